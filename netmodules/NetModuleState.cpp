/*
 * Holds the plug-in's one state object behind free functions. SelectNet fills in the row, the
 * scheme document and the export object; ModuleKey and the net object look-up read that row
 * through CurrentNet, which throws until it is set. The controller, the warning hook and the
 * translation module are set separately, and the functions using them cope with their absence.
 */
#include "netmodules/NetModuleState.h"

#include "netmodules/CSgFilerZeqImpl.h"
#include "netmodules/ZeqExports.h"
#include "platform/basekit/Translation.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/namedptr/NamedPointers.h"
#include "scheme/model/CSgFiler.h"

#include <memory>
#include <stdexcept>

namespace NetModules {
namespace {

struct ModuleState {
    const tNetConstants* net = nullptr;
    // A document's drawing object is made for its net: another net gets a
    // document of its own.
    std::unique_ptr<CSgFiler> scheme = std::make_unique<CSgFiler>();
    CSgFilerZeqImpl zeq;
    std::unique_ptr<CZeqRnModuleExports> exports;
    // Not owned: whoever sets a controller must reset this to null before the controller is
    // destroyed.
    CalcControllerLink* controller = nullptr;
    WarningBoxHook warningBox;
    CTranslationModule* translation = nullptr;
};

// Built on the first call, so it is ready even when a net is selected during static
// initialisation.
ModuleState& State()
{
    static ModuleState state;
    return state;
}

} // namespace

bool SelectNet(int netType)
{
    const tNetConstants* row = FindNetByType(netType);
    if (!row) return false;
    ModuleState& s = State();
    // Selecting the same row again keeps the document object, so references from SchemeDocument
    // stay valid; another row replaces it and leaves them dangling.
    if (s.net && s.net != row) s.scheme = std::make_unique<CSgFiler>();
    // Has to come before CreateExportObject, whose constructors read the net object's name through
    // CurrentNet.
    s.net = row;
    s.scheme->SetZeqImplPtr(&s.zeq);
    s.scheme->New(netType);
    // The export object looks the net object up in its constructor.
    s.exports = CreateExportObject(netType);
    return true;
}

bool IsNetSelected() { return State().net != nullptr; }

const tNetConstants& CurrentNet()
{
    if (!State().net) throw std::logic_error("pipe-network module used before its net was selected");
    return *State().net;
}

CString ModuleKey() { return CString(CurrentNet().moduleKey); }
bool IsHeating() { return CurrentNet().netType == SG::eNetHeating; }
bool IsDrinkingWater() { return CurrentNet().netType == SG::eNetDrinkingWater; }

CSgFiler& SchemeDocument() { return *State().scheme; }
CSgFilerZeq* SchemeCallbacks() { return &State().zeq; }
CZeqRnModuleExports* ExportObject() { return State().exports.get(); }
// Looked up when the export object was made; a net object published later is not seen here until
// the next SelectNet.
CJozRnModuleExports* NetObject() { return State().exports ? State().exports->m_pJozModule : nullptr; }

CJozRnModuleExports* LookUpNetObject()
{
    // The CAD-side net modules publish their objects as CJozRnModuleExports.
    return static_cast<CJozRnModuleExports*>(NamedObjectLookup(CurrentNet().netObjectName));
}

bool ActivateModuleDrawing() { return HostbridgeInterface::setCurDb(ModuleKey(), 1); }

void SetCalcController(CalcControllerLink* controller) { State().controller = controller; }
CalcControllerLink* CalcController() { return State().controller; }

void SetCalculationOutdated()
{
    if (State().controller) State().controller->SetOutdated(1);
}

void ReportCalculationMessages()
{
    if (State().controller) State().controller->ReportMessages();
}

// A valid calculation returns true without asking about the drawing. Otherwise a failed drawing
// ends the road, so Calculate does not run on it.
bool EnsureCalculated(bool quietDrawing)
{
    CalcControllerLink* controller = State().controller;
    if (!controller) return false;
    if (!controller->NeedsCalculation()) return true;
    if (controller->NeedsDrawing() && !controller->Draw(quietDrawing)) return false;
    return controller->Calculate();
}

void SetWarningBoxHook(WarningBoxHook hook) { State().warningBox = std::move(hook); }

void ShowNetWarning(const CString& text)
{
    if (State().warningBox) State().warningBox(text);
}

void SetTranslationModule(CTranslationModule* module) { State().translation = module; }

CString NetTr(const CString& text)
{
    return State().translation ? State().translation->TranslateText(text) : CTranslationModule::StripContext(text);
}

} // namespace NetModules
