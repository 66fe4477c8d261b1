/*
 * Runs the radiator and gas-meter dialogs on copies of a symbol's record and writes the result to
 * the symbol only on IDOK. The dialogs are reached through a replaceable pointer, and radiator
 * values also pass through one shared record that serves the next symbol without a record.
 */
#include "scheme/editor/ComponentDialogs.h"

#include "platform/mfc/win/WinStyles.h"
#include "scheme/editor/SymbolCommands.h"

namespace {

// A user who confirms every dialog as it opens.
class ConfirmingDialogs : public IComponentDialogs {
public:
    INT_PTR EditRadiator(SG::tRadiatorData&, double, double, CWnd*) override { return IDOK; }
    INT_PTR EditGasMeter(SG::tGasMeterData&, CWnd*) override { return IDOK; }
};

ConfirmingDialogs g_confirming;
IComponentDialogs* g_dialogs = &g_confirming;

struct tSharedRadiator {
    SG::tRadiatorData Record{};
    bool Preset = false;
};

tSharedRadiator& shared()
{
    static tSharedRadiator radiator;
    return radiator;
}

} // namespace

IComponentDialogs& ComponentDialogs() { return *g_dialogs; }

// The pointer is kept without taking ownership, so the object must outlive its use here or be
// replaced first.
void SetComponentDialogs(IComponentDialogs* dialogs) { g_dialogs = dialogs ? dialogs : &g_confirming; }

SG::tRadiatorData& SharedRadiatorRecord() { return shared().Record; }

BOOL RunRadiatorDialog(SG::tSymbol& symbol, double flowTemp, double returnTemp, CWnd* parent)
{
    tSharedRadiator& radiator = shared();
    // The symbol's own record replaces the shared values before the dialog opens, and they stay
    // replaced even when the user cancels.
    if (const SG::tRadiatorData* own = symbol.FindRadiatorData()) {
        radiator.Record = *own;
        radiator.Preset = true;
    } else if (!radiator.Preset) {
        // The defaults are made on a temporary symbol with the same ConnSetName, so that a cancel
        // leaves the dropped symbol without a record.
        SG::tSymbol preset;
        preset.ConnSetName = symbol.ConnSetName;
        InitRadiatorDefaults(preset);
        if (const SG::tRadiatorData* values = preset.FindRadiatorData()) radiator.Record = *values;
        radiator.Preset = true;
    }
    SG::tRadiatorData edited = radiator.Record;
    if (ComponentDialogs().EditRadiator(edited, flowTemp, returnTemp, parent) != IDOK) return FALSE;
    radiator.Record = edited;
    symbol.GetRadiatorData() = edited;
    return TRUE;
}

BOOL RunGasMeterDialog(SG::tSymbol& symbol, CWnd* parent)
{
    const SG::tGasMeterData* own = symbol.FindGasMeterData();
    // A symbol without a record is edited from a default-constructed one, and gets its own only
    // after IDOK.
    SG::tGasMeterData edited = own ? *own : SG::tGasMeterData();
    if (ComponentDialogs().EditGasMeter(edited, parent) != IDOK) return FALSE;
    symbol.GetGasMeterData() = edited;
    return TRUE;
}
