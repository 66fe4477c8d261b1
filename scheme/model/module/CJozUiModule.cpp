/*
 * Gives the rest of the program one shared object through which scheme dialogs are created,
 * schemes drawn or erased, symbols found and radiator or manifold records read. Drawing calls go
 * from the filer to its drawing and return an empty result when either is null. Dialogs come from
 * hooks, so a hook that is not set yields no window. The module pointers are kept per net type,
 * and the one for the filer's net has to be set before a scheme generator can be created.
 */
#include "scheme/model/module/CJozUiModule.h"

#include "platform/netobjects/CJozRnModuleExports.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/CFBHVerteiler.h"
#include "scheme/model/CHeizkoerper.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/JozUiHooks.h"

namespace {

// Net type of the latest generator request that reached its hook; it is not reset when the dialog
// closes.
int g_generatorNetType = SG::eNetNone;

// Guards the index into m_exports, so the net types have to stay consecutive between these two
// bounds.
bool IsNetIndex(int netType) { return netType >= SG::eNetDrinkingWater && netType <= SG::eNetWasteWater; }

CSgDrawing* DrawingOf(CSgFiler* filer) { return filer ? filer->GetDrawing() : nullptr; }

// The drawing's symbols are the document's own; the list hands them out
// read-only because most callers only look.
SG::tSymbol* Writable(const SG::tSymbol* s) { return const_cast<SG::tSymbol*>(s); }

} // namespace

CJozUiModule* CJozUiModule::GetImplPtr()
{
    static CJozUiModule module;
    return &module;
}

int CJozUiModule::GetGeneratorNetType() { return g_generatorNetType; }

CDlgSchemeGenerator* CJozUiModule::CreateSchemeGenerator(CSgFiler* filer, CWnd* parent)
{
    if (!filer || !GetJozModule(filer->NetType)) return nullptr;
    const auto& create = JozUiHooks().CreateSchemeGenerator;
    if (!create) return nullptr;
    // Set before the hook runs, so code called from it can already ask GetGeneratorNetType. A
    // request refused above leaves the former value in place.
    g_generatorNetType = filer->NetType;
    return create(filer, parent, IDD_SCHEME_GENERATOR);
}

// The net type selects the dialog template, and only drinking water has two of them. A net type
// without a template returns null before the hook is looked at.
CWnd* CJozUiModule::CreateSchemeOptions(CSgFiler* filer, CWnd* parent)
{
    if (!filer) return nullptr;
    int templateId = 0;
    switch (filer->NetType) {
    case SG::eNetDrinkingWater:
        templateId = filer->IsMorvanaSmart() ? IDD_OPTIONS_SANITARY_PARTNER : IDD_OPTIONS_SANITARY;
        break;
    case SG::eNetHeating: templateId = IDD_OPTIONS_HEATING; break;
    case SG::eNetGas: templateId = IDD_OPTIONS_GAS; break;
    case SG::eNetWasteWater: templateId = IDD_OPTIONS_SEWERAGE; break;
    default: return nullptr;
    }
    const auto& create = JozUiHooks().CreateSchemeOptions;
    return create ? create(filer, parent, templateId) : nullptr;
}

CWnd* CJozUiModule::CreateStoreyOptions(CSgFiler* filer, CWnd* parent)
{
    if (!filer) return nullptr;
    const auto& create = JozUiHooks().CreateStoreyOptions;
    return create ? create(filer, parent, IDD_STOREY_OPTIONS) : nullptr;
}

BOOL CJozUiModule::DrawScheme(CSgFiler* filer, const SG::tSchemeDrawParams& params)
{
    CSgDrawing* drawing = DrawingOf(filer);
    return drawing ? drawing->Draw(params) : FALSE;
}

BOOL CJozUiModule::EraseScheme(CSgFiler* filer)
{
    CSgDrawing* drawing = DrawingOf(filer);
    return drawing ? drawing->EraseScheme() : FALSE;
}

BOOL CJozUiModule::Reserved6() { return FALSE; }

void CJozUiModule::SetDrawingText(CSgFiler* filer, const CString& key, const CString& text)
{
    if (CSgDrawing* drawing = DrawingOf(filer)) drawing->SetTitleBlockAttribute(key, text);
}

int CJozUiModule::EraseStrangLines(CSgFiler* filer, BOOL erase)
{
    CSgDrawing* drawing = DrawingOf(filer);
    return drawing ? drawing->EraseStrangLines(erase) : 0;
}

// Looks at each riser side for a connection symbol and the first water or heat meter in list
// order. The keys are swapped only when the meter follows directly: connection 4 and meter 5 are
// swapped, connection 4 and meter 6 stay as they are.
void CJozUiModule::FixMeterOrder(CSgFiler* filer)
{
    if (!filer) return;
    for (int s = 0; s < filer->GetStoreyCount(); ++s) {
        SG::tStorey& storey = filer->GetStorey(s);
        for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r) {
            for (SG::tStrangSide& side : storey.Strangs[r].Sides) {
                const SG::tSymbol* conn = side.FindSymbolOfType(SG::eSymConnType);
                if (!conn) continue;
                const SG::tSymbol* meter = nullptr;
                for (INT_PTR i = 0; i < side.Symbols.GetSize() && !meter; ++i)
                    if (side.Symbols[i].Is(SG::eSymWaterMeter) || side.Symbols[i].Is(SG::eSymHeatMeter))
                        meter = &side.Symbols[i];
                if (meter && meter->Key == conn->Key + 1) side.SwapKeys(conn->Key, meter->Key);
            }
        }
    }
}

SG::tSymbol* CJozUiModule::FindSymbolByEntity(CSgFiler* filer, AcDbObjectId id)
{
    CSgDrawing* drawing = DrawingOf(filer);
    return drawing ? drawing->FindSymbolByEntity(id) : nullptr;
}

SG::tSymbol* CJozUiModule::FindSymbolByPin(CSgFiler* filer, int pin)
{
    // Pins count from 1, so zero or a negative value means no pin and must not match symbols that
    // carry such a value. If several symbols share a pin, the first in the drawing's list is
    // returned.
    if (pin < 1) return nullptr;
    CSgDrawing* drawing = DrawingOf(filer);
    if (!drawing) return nullptr;
    const auto& symbols = drawing->GetAllSymbols(TRUE);
    for (INT_PTR i = 0; i < symbols.GetSize(); ++i)
        if (symbols[i] && symbols[i]->Pin == pin) return Writable(symbols[i]);
    return nullptr;
}

// The list is a single static one that is emptied and refilled by each call, so a caller who needs
// the symbols of two storeys has to copy the first result. Its pointers lead into the storey's own
// symbol arrays and hold only as long as those elements stay where they are.
CArrayEx<SG::tSymbol*>& CJozUiModule::CollectAllSymbols(const SG::tStorey& storey)
{
    static CArrayEx<SG::tSymbol*> all(128);
    all.RemoveAll();
    for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r)
        for (const SG::tStrangSide& side : storey.Strangs[r].Sides)
            for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i) all.Add(Writable(&side.Symbols[i]));
    return all;
}

// Passing null takes the net's module away again, after which GetJozModule answers null for that
// net. A net type out of range is ignored.
void CJozUiModule::SetZeqModule(CZeqRnModuleExports* exports, int netType)
{
    if (IsNetIndex(netType)) m_exports[netType] = exports;
}

CZeqRnModuleExports* CJozUiModule::GetZeqModule(int netType)
{
    return IsNetIndex(netType) ? m_exports[netType] : nullptr;
}

CJozRnModuleExports* CJozUiModule::GetJozModule(int netType)
{
    CZeqRnModuleExports* exports = GetZeqModule(netType);
    return exports ? exports->m_pJozModule : nullptr;
}

int CJozUiModule::NotifyJozModule(int netType, int value)
{
    CJozRnModuleExports* net = GetJozModule(netType);
    return net ? net->Activate(value) : 0;
}

// Appends to the list without clearing it, so results of several calls can be gathered. A negative
// riser index takes the radiators of all risers, while 2 takes only those whose run-time position
// is on riser 2.
void CJozUiModule::CollectRadiatorSymbols(CSgFiler* filer, CArrayEx<SG::tSymbol*>& out, int strang)
{
    CSgDrawing* drawing = DrawingOf(filer);
    if (!drawing) return;
    const auto& symbols = drawing->GetAllSymbols(TRUE);
    for (INT_PTR i = 0; i < symbols.GetSize(); ++i) {
        const SG::tSymbol* s = symbols[i];
        if (s && s->Is(SG::eSymRadiator) && (strang < 0 || s->RunTime.Pos.Strang == strang)) out.Add(Writable(s));
    }
}

void CJozUiModule::ReadRadiatorRecord(SG::tSymbol* symbol, const CNode* node)
{
    if (!symbol || !node) return;
    CHeizkoerper radiator;
    ReadRadiatorData(*node, radiator);
    // The default has to be filled in before the copy below, or the symbol's radiator data would
    // receive the empty code.
    if (radiator.ConnectionCode.IsEmpty()) radiator.ConnectionCode = CString("MNU");
    CopyHeizkoerperToRadiatorData(radiator, symbol->GetRadiatorData());
    // The pin is also put on the symbol itself, because that is where FindSymbolByPin compares it.
    symbol->Pin = radiator.Pin;
    symbol->ConnSetName = radiator.ConnectionSet;
}

void CJozUiModule::ReadFHManifoldRecord(SG::tSymbol* symbol, const CNode* node)
{
    if (!symbol || !node) return;
    CFBHVerteiler distributor;
    ReadFHManifoldData(*node, distributor);
    CopyFBHVerteilerToManifoldData(distributor, symbol->GetFHManifoldData());
    symbol->Pin = distributor.Pin;
}

void CJozUiModule::SetGlobalOptions(UINT msg1, UINT msg2, UINT msg3)
{
    m_messageIds[0] = msg1;
    m_messageIds[1] = msg2;
    m_messageIds[2] = msg3;
}

void CJozUiModule::SetupLayers()
{
    if (const auto& init = JozUiHooks().InitLayerFramework) init();
}

void CJozUiModule::CollectUsageUnitEntities(CSgFiler* filer)
{
    if (!filer) return;
    // The lists are emptied before the drawing is checked, so without a drawing no unit keeps
    // entity ids from an earlier run.
    for (INT_PTR u = 0; u < filer->UsageUnits.GetSize(); ++u) filer->UsageUnits[u].Entities.RemoveAll();
    CSgDrawing* drawing = filer->GetDrawing();
    if (!drawing) return;
    const auto& symbols = drawing->GetAllSymbols(FALSE);
    for (INT_PTR i = 0; i < symbols.GetSize(); ++i) {
        const SG::tSymbol* s = symbols[i];
        // Symbols without a usage unit and symbols not drawn have nothing to contribute.
        // ConsumUnitId is a unit's id and not its index, so FindUsageUnit has to translate it, and
        // an id it does not find is skipped.
        if (!s || s->ConsumUnitId <= 0 || s->RunTime.DrawnId == 0) continue;
        const int u = filer->FindUsageUnit(s->ConsumUnitId);
        if (u >= 0) filer->UsageUnits[u].Entities.Add(s->RunTime.DrawnId);
    }
}
