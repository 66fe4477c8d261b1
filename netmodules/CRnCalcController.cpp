/*
 * Runs drawing and calculation of one pipe net. Drawing brings the project's data into the scheme,
 * erases the old scheme and has the scheme module draw a new one; calculating discards old
 * results, prepares the net object according to the net type and starts it. Two flags, outdated
 * and drawn, tell the callers which of the two is due: a successful drawing clears the first and
 * sets the second. The net-specific preparations can stop a run by returning 0, and most helpers
 * work on the symbols of the current section's storeys.
 */
#include "netmodules/CRnCalcController.h"

#include "netmodules/CElexGeschoss.h"
#include "netmodules/CZeqNetHeatingImpl.h"
#include "netmodules/CalcMessages.h"
#include "netmodules/NetNavigation.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/ProElementClasses.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgSchemeDrawParams.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"

#include <functional>
#include <memory>
#include <vector>

namespace NetModules {
namespace {

// The radiator design module keeps the project's valve names on the building.
constexpr UINT kRadiatorDesignModule = 96;
// Integer and text properties of a radiator element: its own valve and
// return-flow fitting (the integer 0 means the text applies).
constexpr int kPropValve = 2054847163;
// This number and the one above equal PropEditValve and PropEditReturnFitting of CElexGebaeude,
// which writes the texts that PushConsumerValves reads. They must stay equal.
constexpr int kPropReturnFitting = 2054847164;
// Marker inside the riser valve settings text: once it is found there, PrepareHeating skips the
// question about old valves.
const CString kDontShowOldValves("DontShowOldValves");

CJozUiModule& Ui() { return *CJozUiModule::GetImplPtr(); }

CString DrawnHandle(const SG::tSymbol& symbol) { return ToHandle(FromRecordId(symbol.RunTime.DrawnId)); }

// A tree that exists but has neither children nor leaves counts as no record.
bool HasXDataText(const SG::tSymbol& symbol)
{
    return symbol.xData && (symbol.xData->GetChildCount() > 0 || symbol.xData->GetLeafCount() > 0);
}

CWnd* MainWindow() { return kivgd()->pMainWnd; }

// The symbol's main part gets the net's record in the drawing, once: false
// when the record was refused (the run stops).
bool EnsureSymbolRecord(SG::tSymbol* symbol)
{
    // No symbol, no main part or a record already present all count as success, so callers may
    // pass the result of a failed search. The project is marked modified just when a record was
    // newly written.
    SG::tSymbol* sub = symbol ? symbol->GetMainSubElem() : nullptr;
    if (!sub || HasXDataText(*sub)) return true;
    if (!Ui().UpdateSymbolXData(&SchemeDocument(), sub, MainWindow())) return false;
    kivMarkModified();
    return true;
}

// Every storey element of the current section that carries this module's
// storey extension.
void ForEachStoreyExtension(const std::function<void(CElexGeschoss&)>& visit)
{
    // Without a current section nothing is visited. The direct children are looked at, in tree
    // order, and storeys lacking this module's extension are passed over.
    CBauabschnitt* section = GetCurrentSection();
    if (!section) return;
    const CString key = ModuleKey();
    for (int i = 0; i < section->GetChildCount(); ++i) {
        CProElement* child = section->GetChild(i);
        if (child->GetType() != PRO_GESCHOSS) continue;
        if (auto* elex = dynamic_cast<CElexGeschoss*>(child->FindElex(key))) visit(*elex);
    }
}

// The storey's symbols; the module's list is copied, as the calls made for
// each symbol may collect again.
std::vector<SG::tSymbol*> SymbolsOf(const SG::tStorey& storey)
{
    const CArrayEx<SG::tSymbol*>& all = Ui().CollectAllSymbols(storey);
    std::vector<SG::tSymbol*> symbols;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) symbols.push_back(all[i]);
    return symbols;
}

// A pin of 0 or below means that the symbol is not linked to a project element.
CProElement* ElementOf(const SG::tSymbol& symbol)
{
    CProjekt* prj = kivPrj();
    return prj && symbol.Pin > 0 ? prj->GetPinel(symbol.Pin) : nullptr;
}

// The radiator's own fitting text, or none while the integer says the
// default applies.
bool OwnFitting(const CProElement& element, int id, CString& text)
{
    // When the integer is not 0 the text is not even read, so the caller's string stays empty.
    return element.GetIntProp(id, 0) == 0 && element.getStrProp(id, text);
}

// A missing node and a missing attribute both give an empty text, so callers need a single test.
CString AttributeOf(const CProNodeBase* node, const char* name)
{
    const CLeaf* leaf = node ? node->findAttr(CString(name)) : nullptr;
    return leaf ? leaf->GetValue() : CString();
}

} // namespace

// Both flags are 0 already, so this erases no drawing; it discards results of the net object if a
// net is selected.
CRnCalcController::CRnCalcController() { Reset(); }

bool CRnCalcController::NeedsDrawing()
{
    // The building may have changed without a scheme view to notice it (a
    // storey added through the project tree): the project's storeys and
    // risers are taken into the scheme first, and a changed one makes the
    // drawing outdated.
    if (m_drawn != 0 && m_outdated == 0 && !SchemeDocument().IsEmpty()) SyncSchemeWithProject(0);
    return m_outdated != 0 || m_drawn == 0;
}

bool CRnCalcController::NeedsCalculation()
{
    // The flag is tested first: an outdated scheme answers true even without a net object.
    if (m_outdated) return true;
    CJozRnModuleExports* net = NetObject();
    return net && !net->IsCalculated();
}

void CRnCalcController::SetOutdated(int flag) { m_outdated = flag; }

void CRnCalcController::ActivateDrawing() { ActivateModuleDrawing(); }

void CRnCalcController::Reset()
{
    // Erasing and discarding need a selected net, the flags are cleared regardless. The drawn flag
    // must be read before it is cleared, or the old scheme would stay in the drawing.
    if (m_drawn && IsNetSelected()) Ui().EraseScheme(&SchemeDocument());
    if (CJozRnModuleExports* net = IsNetSelected() ? NetObject() : nullptr) net->ResetResults();
    m_outdated = 0;
    m_drawn = 0;
}

int CRnCalcController::PrepareDrawing()
{
    // An empty scheme is turned away before the drawing is switched or any data moves.
    if (SchemeDocument().IsEmpty()) return 0;
    ActivateDrawing();
    SyncSchemeWithProject(0);
    // The records come after the sync, so that the consumers are read for storeys that already
    // match the project.
    if (IsHeating()) ForEachStoreyExtension([this](CElexGeschoss& storey) { PushConsumerData(storey); });
    return 1;
}

int CRnCalcController::Draw(const SG::tSchemeDrawParams& params)
{
    if (!PrepareDrawing()) return 0;
    CSgFiler& scheme = SchemeDocument();
    // The drawing is derived data: what was drawn goes first, so a failed
    // run leaves no stale scheme counted as drawn.
    if (m_drawn) Ui().EraseScheme(&scheme);
    m_drawn = 0;
    Ui().FixMeterOrder(&scheme);
    // The title block texts are set when a sheet format is chosen. Missing project data gives
    // empty texts, so a field does not keep an earlier project's entry.
    if (scheme.Settings.DrawSheetFormat != 0) {
        CProjekt* prj = kivPrj();
        CAllgProdaten* data = prj ? prj->getAllgProdaten() : nullptr;
        const CProjektAdresse* project = data ? data->GetAdresse(CAllgProdaten::ADR_PROJEKT) : nullptr;
        const CProjektAdresse* firm = data ? data->GetAdresse(CAllgProdaten::ADR_FIRMA) : nullptr;
        Ui().SetDrawingText(&scheme, "PROJEKT", project ? project->name : CString());
        Ui().SetDrawingText(&scheme, "GEWERK", NetTr(CurrentNet().netName));
        Ui().SetDrawingText(&scheme, "FIRMA", firm ? firm->name : CString());
        Ui().SetDrawingText(&scheme, "GEZ_NAME", firm ? firm->sachbearbeiter : CString());
        Ui().SetDrawingText(&scheme, "GEZ_DAT", data ? data->m_strDatum : CString());
        Ui().SetDrawingText(&scheme, "BEMERKUNGEN", data ? data->m_strBemerkungen : CString());
    }
    m_drawn = Ui().DrawScheme(&scheme, params) ? 1 : 0;
    // After a failed drawing the outdated flag keeps its value, but drawn is 0, so NeedsDrawing
    // still answers true.
    if (m_drawn) m_outdated = 0;
    return m_drawn;
}

// The explicit parameter object selects the overload above, so both forms take the same road.
bool CRnCalcController::Draw(bool quiet) { return Draw(SG::tSchemeDrawParams(quiet ? 1 : 0)) != 0; }

int CRnCalcController::PrepareCalculation()
{
    // The module's drawing must be current first, because the preparations below may write symbol
    // records into it.
    ActivateDrawing();
    switch (CurrentNet().netType) {
    case SG::eNetHeating: return PrepareHeating();
    case SG::eNetDrinkingWater: return PrepareDrinkingWater();
    case SG::eNetGas: return PrepareGas();
    default: return 1;
    }
}

int CRnCalcController::PrepareHeating()
{
    CSgFiler& scheme = SchemeDocument();
    auto* heating = dynamic_cast<CJozNetHeating2*>(NetObject());
    SG::tSymbolPos pos;
    // A heat generator is preferred; a small heater is searched for when there is none. The search
    // that succeeds fills the position, whose riser supplies the temperatures below.
    if (scheme.FindSymbolOfType(SG::eSymHeatGenerator, pos) || scheme.FindSymbolOfType(SG::eSymSmallHeater, pos)) {
        SG::tSymbol* source = &scheme.GetSymbol(pos);
        SG::tSymbol* sub = source->GetMainSubElem();
        // The riser's temperatures are handed over while the main part has no record yet, and
        // before that record is written. A source with a record is left alone.
        if (sub && !HasXDataText(*sub)) {
            const SG::tStrangDataHZ& riser = scheme.GetStrangData(pos.Strang).HZ;
            if (heating) heating->SetSupplyTemperatures(DrawnHandle(*sub), riser.VLTemp, riser.RLTemp);
            if (!EnsureSymbolRecord(source)) return 0;
        }
    }

    SG::tSchemeSettingsHZ& settings = scheme.Settings.HZ;
    CProElement* building = kivCurGeb();
    CProElex* design = building ? building->FindElex(kRadiatorDesignModule) : nullptr;
    // Asking needs a heating net, the design module's extension on the building and no marker from
    // an earlier answer.
    if (heating && design && settings.STRVSettings.Find(kDontShowOldValves) < 0) {
        const std::unique_ptr<CProNodeBase> node(design->CreateProNode());
        const CString valve = AttributeOf(node.get(), "hkVentil");
        const CString returnFitting = AttributeOf(node.get(), "hkRlv");
        // With neither valve name, return fitting name nor riser valve text there is nothing to
        // ask about.
        if (!valve.IsEmpty() || !returnFitting.IsEmpty() || !settings.STRV.IsEmpty()) {
            heating->SetRiserValveSettings(settings.STRV, settings.STRVSettings);
            heating->SetValveNames(valve, returnFitting);
            const int answer = heating->AskOldValves();
            // 0 stops the whole run. 2 appends the marker, so settings "X" become
            // "X:::::DontShowOldValves" and the next run does not ask. Another answer goes on and
            // leaves the question for next time.
            if (answer == 0) return 0;
            if (answer == 2) settings.STRVSettings += ":::::" + kDontShowOldValves;
        }
    }

    // Reached after the question, so a refused run has not passed on the consumers' fittings.
    ForEachStoreyExtension([this](CElexGeschoss& storey) { PushConsumerValves(storey); });
    return 1;
}

int CRnCalcController::PrepareDrinkingWater()
{
    CSgFiler& scheme = SchemeDocument();
    if (!scheme.IsMorvanaSmart() && !EnsureSymbolRecord(scheme.GetSymbolOfType(SG::eSymHouseConnection))) return 0;
    SG::tSchemeSettingsTW& settings = scheme.Settings.TW;
    // The names are handed over once: they are emptied afterwards, so the next run finds nothing
    // pending and leaves the net object's catalogs alone.
    if (!settings.STRV.IsEmpty() || !settings.TSTRV.IsEmpty()) {
        if (auto* water = dynamic_cast<CJozNetDrinkwater*>(NetObject())) water->SetPendingCatalogs(settings.STRV, settings.TSTRV);
        settings.STRV.Empty();
        settings.TSTRV.Empty();
    }
    return 1;
}

int CRnCalcController::PrepareGas()
{
    CSgFiler& scheme = SchemeDocument();
    // Null when the scheme has no shut-off, which EnsureSymbolRecord accepts. The search below
    // starts at index 1: "AB_FLUE_1" matches at 2, a name that begins with "_FLUE_" does not.
    // Without a tank the shut-off itself keeps its role.
    SG::tSymbol* symbol = scheme.GetSymbolOfType(SG::eSymGasMainShutOff);
    // A shut-off drawn as a flue connection stands for the liquid-gas tank.
    if (symbol && symbol->BlockName.Find(CString("_FLUE_"), 1) >= 0)
        if (SG::tSymbol* tank = scheme.GetSymbolOfType(SG::eSymLiquidGasTank)) symbol = tank;
    if (!EnsureSymbolRecord(symbol)) return 0;
    CProjekt* prj = kivPrj();
    CAllgProdaten* data = prj ? prj->getAllgProdaten() : nullptr;
    // A missing net object or missing project data skips the altitude without stopping the run.
    if (auto* gas = dynamic_cast<CJozNetGas*>(NetObject()); gas && data) gas->SetAltitude(data->hoeheNN());
    return 1;
}

bool CRnCalcController::Calculate()
{
    CJozRnModuleExports* net = NetObject();
    if (!net) return false;
    // Old results go before the preparation, so a run stopped there does not leave them looking
    // like the answer to the present scheme.
    net->ResetResults();
    if (!PrepareCalculation()) return false;
    net->Calculate();
    return net->IsCalculated() != FALSE;
}

bool CRnCalcController::DrawLabels()
{
    CJozRnModuleExports* net = NetObject();
    if (!net) return false;
    net->DrawLabels();
    return true;
}

void CRnCalcController::ReportMessages() { ReportAllMessages(); }

int CRnCalcController::ReportAllMessages()
{
    CJozRnModuleExports* net = NetObject();
    if (!net) return 0;
    // The handles name objects of the module's own drawing.
    ActivateDrawing();
    // The qualifier is needed: inside the class the plain name would find the member
    // ReportMessages, which takes no arguments.
    return NetModules::ReportMessages(SchemeDocument(), *net, CurrentNet().moduleId);
}

void CRnCalcController::PushConsumerData(CElexGeschoss& storey)
{
    auto* exports = dynamic_cast<CZeqNetHeatingImpl*>(ExportObject());
    if (!IsHeating() || !exports) return;
    // Symbols without a project element are skipped, and so are those that are neither radiator
    // nor manifold.
    for (SG::tSymbol* symbol : SymbolsOf(storey.Storey())) {
        CProElement* element = ElementOf(*symbol);
        if (!element) continue;
        if (symbol->Is(SG::eSymRadiator)) {
            // The returned tree is owned here and freed after reading. A null tree leaves the
            // symbol's record as it was.
            const std::unique_ptr<CNode> tree(exports->GetConsumerData(element));
            if (tree) Ui().ReadRadiatorRecord(symbol, tree.get());
        } else if (symbol->Is(SG::eSymFHManifold)) {
            const std::unique_ptr<CNode> tree(exports->GetDistributorData(element));
            if (tree) Ui().ReadFHManifoldRecord(symbol, tree.get());
        }
    }
}

void CRnCalcController::PushConsumerValves(CElexGeschoss& storey)
{
    auto* heating = dynamic_cast<CJozNetHeating2*>(NetObject());
    if (!IsHeating() || !heating) return;
    for (SG::tSymbol* symbol : SymbolsOf(storey.Storey())) {
        CProElement* element = symbol->Is(SG::eSymRadiator) ? ElementOf(*symbol) : nullptr;
        if (!element) continue;
        CString valve, returnFitting;
        // A null pointer tells the net object that this fitting has no text of its own. A radiator
        // with a valve text but a non-zero return fitting integer sends the valve and null; one
        // with neither is not sent.
        const bool hasValve = OwnFitting(*element, kPropValve, valve);
        const bool hasReturn = OwnFitting(*element, kPropReturnFitting, returnFitting);
        if (hasValve || hasReturn)
            heating->SetConsumerValveSettings(DrawnHandle(*symbol), hasValve ? &valve : nullptr,
                                              hasReturn ? &returnFitting : nullptr);
    }
}

} // namespace NetModules
