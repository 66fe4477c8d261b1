#pragma once
// The dialogs a palette drop opens for new radiators and gas meters. Their
// windows come later and fill these answers; while an answer is unset the
// dialog answers as a user who confirms it unchanged. Tests script them.

#include "platform/mfc/CString.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgRadiatorData.h"

#include <functional>
#include <vector>

class CWnd;
namespace SG {
struct tSymbol;
}

struct tGeneratorDialogs {
    // Edits the record with the strang's flow and return temperatures; TRUE on OK.
    std::function<BOOL(SG::tRadiatorData& record, double flow, double returnFlow, CWnd* parent)> Radiator;
    // Edits the symbol's gas-meter record; TRUE on OK.
    std::function<BOOL(SG::tSymbol& symbol, CWnd* parent)> GasMeter;
};

tGeneratorDialogs& GeneratorDialogs();

BOOL RunRadiatorDialog(SG::tRadiatorData& record, double flow, double returnFlow, CWnd* parent);
BOOL RunGasMeterDialog(SG::tSymbol& symbol, CWnd* parent);

// The radiator record new radiators start from: it keeps the last values
// the dialog gave; loaded from a symbol's record when the symbol has one,
// else first from the defaults.
struct tModuleRadiator {
    SG::tRadiatorData Record{};
    bool Loaded = false;
};
tModuleRadiator& ModuleRadiator();

// The user picks one of the names under the title; -1 when cancelled.
int ChooseByName(const CString& title, const std::vector<CString>& names, CWnd* parent);

// The section the section dialog shows: the generator sets it before the
// dialog opens and highlights it when the dialog asks.
struct tSectionDialogState {
    SG::tSymbolPos Pos;
    int Part = 1; // 1 the symbol's first section (branch line), 0 its second (drop line)
};
tSectionDialogState& SectionDialogState();
