/*
 * Routes each dialog the generator needs through a replaceable function slot and settles what the
 * caller gets when that slot is empty. The Run functions look their slot up in one shared table on
 * every call, so an assignment made through GeneratorDialogs() takes effect from the next call.
 * Two further shared records, the radiator template and the section on show, carry values between
 * callers in the same way.
 */
#include "scheme/editor/GeneratorDialogs.h"

#include "platform/basekit/win/CDlgInput.h"
#include "platform/basekit/win/CDlgInputText.h"
#include "platform/basekit/win/CDlgStringSelect.h"

#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CWnd.h"

tGeneratorDialogs& GeneratorDialogs()
{
    // Built on the first call and kept until the program ends; callers get a reference, so filling
    // a slot changes it for everyone.
    static tGeneratorDialogs dialogs;
    return dialogs;
}

BOOL RunRadiatorDialog(SG::tRadiatorData& record, double flow, double returnFlow, CWnd* parent)
{
    // Calling an empty std::function throws, so the slot is tested first, here and in the
    // functions below.
    const auto& answer = GeneratorDialogs().Radiator;
    return answer ? answer(record, flow, returnFlow, parent) : TRUE;
}

BOOL RunGasMeterDialog(SG::tSymbol& symbol, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().GasMeter;
    return answer ? answer(symbol, parent) : TRUE;
}

BOOL RunInputTextDialog(const CString& caption, const CString& prompt, CString& text, CWnd* parent)
{
    if (const auto& answer = GeneratorDialogs().InputText) return answer(caption, prompt, text, parent);
    CDlgInputText dlg(caption, prompt, text, parent);
    // The caller's text is written only after OK, so a cancelled dialog leaves it as it was.
    if (dlg.DoModal() != IDOK) return FALSE;
    text = dlg.m_strText;
    return TRUE;
}

// Prompt comes before caption here, the reverse of RunInputTextDialog. Both are CString, so
// swapped arguments still compile.
BOOL RunInputNumberDialog(const CString& prompt, const CString& caption, const CString& unit, double& value, CWnd* parent)
{
    if (const auto& answer = GeneratorDialogs().InputNumber) return answer(prompt, caption, unit, value, parent);
    CDlgInput dlg(prompt, caption, unit, value, parent);
    if (dlg.DoModal() != IDOK) return FALSE;
    value = dlg.m_dValue;
    return TRUE;
}

// Unset (no editor started), these answer "cancelled" and change nothing.
BOOL RunSectionDialog(CSgFiler& scheme, const tSectionRequest& request, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().Section;
    return answer ? answer(scheme, request, parent) : FALSE;
}

BOOL RunCopyStoreyDialog(CSgFiler& scheme, int storey, int strang, CSgUndoHistory& history, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().CopyStorey;
    return answer ? answer(scheme, storey, strang, history, parent) : FALSE;
}

BOOL RunCopyStrangDialog(CSgFiler& scheme, int strang, CSgUndoHistory& history, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().CopyStrang;
    return answer ? answer(scheme, strang, history, parent) : FALSE;
}

BOOL RunStoreyOptionsDialog(CSgFiler& scheme, const SG::tSymbolPos& pos, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().StoreyOptions;
    return answer ? answer(scheme, pos, parent) : FALSE;
}

BOOL RunStrangOptionsDialog(CSgFiler& scheme, int strang, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().StrangOptions;
    return answer ? answer(scheme, strang, parent) : FALSE;
}

BOOL RunSchemeOptionsDialog(CSgFiler& scheme, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().SchemeOptions;
    return answer ? answer(scheme, parent) : FALSE;
}

BOOL RunHouseConnectionDialog(CSgFiler& scheme, SG::tSymbol& symbol, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().HouseConnection;
    return answer ? answer(scheme, symbol, parent) : FALSE;
}

BOOL RunHotWaterTankDialog(SG::tHotWaterTankData& record, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().HotWaterTank;
    return answer ? answer(record, parent) : FALSE;
}

BOOL RunWaterHeaterDialog(CString& text, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().WaterHeater;
    return answer ? answer(text, parent) : FALSE;
}

BOOL RunConsumerArmaturesDialog(CSgFiler& scheme, SG::tSymbol& symbol, BOOL& changed, CWnd* parent)
{
    // Cleared before the slot is looked up, so the caller reads a defined value even when no
    // dialog is set.
    changed = FALSE;
    const auto& answer = GeneratorDialogs().ConsumerArmatures;
    return answer ? answer(scheme, symbol, changed, parent) : FALSE;
}

tModuleRadiator& ModuleRadiator()
{
    static tModuleRadiator radiator;
    return radiator;
}

int ChooseByName(const CString& title, const std::vector<CString>& names, CWnd* parent)
{
    // The names are copied in order, so a position in the shown list is also an index into names.
    CStringArray texts;
    for (const CString& name : names) texts.Add(name);
    return CDlgStringSelect::ShowSelection(title, texts, parent);
}

tSectionDialogState& SectionDialogState()
{
    // Nothing here resets the state: the section set last stays until a caller overwrites it.
    static tSectionDialogState state;
    return state;
}
