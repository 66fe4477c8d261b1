#pragma once
// The component dialogs that dropping a symbol opens: the radiator dialog
// and the gas-meter dialog. Their windows come later; until then each
// answers as a user who confirms it unchanged (IDOK, the record as it
// was). A dialog of its own, or a test script, takes their place through
// SetComponentDialogs.

#include "platform/mfc/Types.h"
#include "scheme/model/SgSymbol.h"

class CWnd;

class IComponentDialogs {
public:
    virtual ~IComponentDialogs() = default;
    // The radiator dialog on `record` with the strang's flow and return
    // temperature; IDOK keeps the record's values, IDCANCEL leaves it as it was.
    virtual INT_PTR EditRadiator(SG::tRadiatorData& record, double flowTemp, double returnTemp, CWnd* parent) = 0;
    // The gas-meter dialog on `record`; as above.
    virtual INT_PTR EditGasMeter(SG::tGasMeterData& record, CWnd* parent) = 0;
};

// The dialogs in use.
IComponentDialogs& ComponentDialogs();
// Null puts the confirming dialogs back.
void SetComponentDialogs(IComponentDialogs* dialogs);

// The one radiator record of the module the radiator dialog edits; it keeps
// the last values from one drop to the next.
SG::tRadiatorData& SharedRadiatorRecord();
// The radiator dialog for a dropped radiator: the shared record is taken
// from the symbol's record when it has one, else (the first time) from the
// radiator presets. On OK the symbol's record becomes the shared one and
// TRUE; on cancel the symbol is unchanged and FALSE.
BOOL RunRadiatorDialog(SG::tSymbol& symbol, double flowTemp, double returnTemp, CWnd* parent);
// The gas-meter dialog on a copy of the symbol's record (made when it has
// none); written back on OK (TRUE), untouched on cancel (FALSE).
BOOL RunGasMeterDialog(SG::tSymbol& symbol, CWnd* parent);
