#pragma once
// The dialogs the generator opens, as answers the editor's start fills with
// the real windows and tests script. Unset, the radiator and gas-meter
// dialogs answer as a user who confirms them unchanged; the text and number
// inputs run the base kit's dialogs. The option, copy, section and component
// dialogs answer "cancelled" while unset and change nothing.

#include "platform/mfc/CString.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgRadiatorData.h"

#include <functional>
#include <vector>

class CWnd;
class CSgFiler;
class CSgUndoHistory;
struct tGeneratorHitGeometry;
namespace SG {
struct tSymbol;
struct tHotWaterTankData;
}

// What the section dialog shows: a symbol's section (Pos valid, Part), a
// strang's section in one storey (Storey and Strang, riser mode), or a
// strang's manifold section (Strang, Manifold).
struct tSectionRequest {
    SG::tSymbolPos Pos;
    int Part = 1;
    int Storey = -1;
    int Strang = -1;
    bool Manifold = false;
    // The generator's painted lines, for the arrow walk; null: none.
    const tGeneratorHitGeometry* Hits = nullptr;
};

struct tGeneratorDialogs {
    // Edits the record with the strang's flow and return temperatures; TRUE on OK.
    std::function<BOOL(SG::tRadiatorData& record, double flow, double returnFlow, CWnd* parent)> Radiator;
    // Edits the symbol's gas-meter record; TRUE on OK.
    std::function<BOOL(SG::tSymbol& symbol, CWnd* parent)> GasMeter;
    // One line of text under a prompt; TRUE on OK with the text typed.
    std::function<BOOL(const CString& caption, const CString& prompt, CString& text, CWnd* parent)> InputText;
    // One number with its unit; TRUE on OK with the value typed.
    std::function<BOOL(const CString& prompt, const CString& caption, const CString& unit, double& value, CWnd* parent)>
        InputNumber;
    // TRUE on OK or when the dialog changed the section.
    std::function<BOOL(CSgFiler& scheme, const tSectionRequest& request, CWnd* parent)> Section;
    // Copies a storey's or a strang's content; the structural changes are
    // noted in the history. TRUE on OK.
    std::function<BOOL(CSgFiler& scheme, int storey, int strang, CSgUndoHistory& history, CWnd* parent)> CopyStorey;
    std::function<BOOL(CSgFiler& scheme, int strang, CSgUndoHistory& history, CWnd* parent)> CopyStrang;
    // The storey options at (storey, strang, side -1, key -1); TRUE on OK.
    std::function<BOOL(CSgFiler& scheme, const SG::tSymbolPos& pos, CWnd* parent)> StoreyOptions;
    // The scheme options of the net, modal; TRUE on OK.
    std::function<BOOL(CSgFiler& scheme, CWnd* parent)> SchemeOptions;
    // The strang options of the net; TRUE on OK.
    std::function<BOOL(CSgFiler& scheme, int strang, CWnd* parent)> StrangOptions;
    // The component dialogs of the symbol menu; TRUE on OK.
    std::function<BOOL(CSgFiler& scheme, SG::tSymbol& symbol, CWnd* parent)> HouseConnection;
    std::function<BOOL(SG::tHotWaterTankData& record, CWnd* parent)> HotWaterTank;
    std::function<BOOL(CString& text, CWnd* parent)> WaterHeater;
    std::function<BOOL(CSgFiler& scheme, SG::tSymbol& symbol, BOOL& changed, CWnd* parent)> ConsumerArmatures;
};

tGeneratorDialogs& GeneratorDialogs();

BOOL RunRadiatorDialog(SG::tRadiatorData& record, double flow, double returnFlow, CWnd* parent);
BOOL RunGasMeterDialog(SG::tSymbol& symbol, CWnd* parent);
BOOL RunInputTextDialog(const CString& caption, const CString& prompt, CString& text, CWnd* parent);
BOOL RunInputNumberDialog(const CString& prompt, const CString& caption, const CString& unit, double& value, CWnd* parent);
BOOL RunSectionDialog(CSgFiler& scheme, const tSectionRequest& request, CWnd* parent);
BOOL RunCopyStoreyDialog(CSgFiler& scheme, int storey, int strang, CSgUndoHistory& history, CWnd* parent);
BOOL RunCopyStrangDialog(CSgFiler& scheme, int strang, CSgUndoHistory& history, CWnd* parent);
BOOL RunStoreyOptionsDialog(CSgFiler& scheme, const SG::tSymbolPos& pos, CWnd* parent);
BOOL RunStrangOptionsDialog(CSgFiler& scheme, int strang, CWnd* parent);
BOOL RunSchemeOptionsDialog(CSgFiler& scheme, CWnd* parent);
BOOL RunHouseConnectionDialog(CSgFiler& scheme, SG::tSymbol& symbol, CWnd* parent);
BOOL RunHotWaterTankDialog(SG::tHotWaterTankData& record, CWnd* parent);
BOOL RunWaterHeaterDialog(CString& text, CWnd* parent);
BOOL RunConsumerArmaturesDialog(CSgFiler& scheme, SG::tSymbol& symbol, BOOL& changed, CWnd* parent);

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
