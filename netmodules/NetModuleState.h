#pragma once
// The module-wide state of one pipe-network plug-in: its row of the net
// table, its scheme document, its export object with the cached net object,
// and the few services of the layers above that this code calls (the
// calculation controller, the message box). Each plug-in library holds its
// own copy of this state.

#include "netmodules/NetConstants.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgSchemeDrawParams.h"

#include <functional>

class CJozRnModuleExports;
class CSgFiler;
class CSgFilerZeq;
class CTranslationModule;
class CZeqRnModuleExports;

namespace NetModules {

// What the element extensions and callbacks ask of the calculation
// controller.
class CalcControllerLink {
public:
    virtual ~CalcControllerLink() = default;
    virtual void SetOutdated(int flag) = 0;
    // The net object's messages of the last calculation become output lines.
    virtual void ReportMessages() = 0;
    // The road the print and the material export take before they use the
    // results. A link without drawing and calculation answers "needed" and
    // fails both, so nothing is taken from a net that was not calculated.
    virtual bool NeedsCalculation() { return true; }
    virtual bool NeedsDrawing() { return true; }
    // `quiet`: the drawing shows no boxes. False when the drawing failed.
    virtual bool Draw(bool) { return false; }
    // The scheme view's drawing with its label and paper options; a link
    // that knows only the quiet flag draws with that.
    virtual bool DrawWithParams(const SG::tSchemeDrawParams& params) { return Draw(params.Quiet != 0); }
    virtual bool Calculate() { return false; }
    // The label symbols of the last calculation into the drawing.
    virtual bool DrawLabels() { return false; }
};

// Draws (when needed) and calculates the net when its calculation is
// needed; true when the results are there afterwards. False without a
// controller.
bool EnsureCalculated(bool quietDrawing);

// Shows a warning box (exclamation icon, OK) with the text.
using WarningBoxHook = std::function<void(const CString& text)>;

// Picks the module's row, once per plug-in (tests pick each row in turn).
// The scheme document becomes an empty scheme of the net that reaches its
// storeys and risers through the module's callbacks, and the net's export
// object is made, which looks up the net object. False for a net type no row
// has; nothing changes then.
bool SelectNet(int netType);
bool IsNetSelected();
// The selected row; SelectNet comes first (std::logic_error otherwise).
const tNetConstants& CurrentNet();
CString ModuleKey();
bool IsHeating();
bool IsDrinkingWater();

CSgFiler& SchemeDocument();
// The module's callbacks that the scheme document reaches the project through.
CSgFilerZeq* SchemeCallbacks();
// The net's export object; null before SelectNet.
CZeqRnModuleExports* ExportObject();
// The cached net object (null when its CAD-side module is not loaded).
CJozRnModuleExports* NetObject();
// The net object published under the row's name, or null.
CJozRnModuleExports* LookUpNetObject();

// Makes the module's own drawing (the CAD host's database under the module
// key, created when missing) the current one; false while the CAD host is
// not started.
bool ActivateModuleDrawing();

void SetCalcController(CalcControllerLink* controller);
CalcControllerLink* CalcController();
// Both do nothing while no controller is set.
void SetCalculationOutdated();
void ReportCalculationMessages();

// The window layer sets the hook; without it no box is shown (headless).
void SetWarningBoxHook(WarningBoxHook hook);
void ShowNetWarning(const CString& text);

// The plug-in's texts through its translation module (the source text
// while there is none).
void SetTranslationModule(CTranslationModule* module);
CString NetTr(const CString& text);

} // namespace NetModules
