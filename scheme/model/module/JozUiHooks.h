#pragma once
// What the module service object needs of the layers above it (the editor's
// windows, the drawing's layer framework) and of the outside net objects.
// Each registers its part at start-up; an unset hook makes the operation
// that needs it answer failure (null, FALSE or 0) and change nothing.

#include "platform/mfc/CString.h"
#include "scheme/model/SgFHManifoldData.h"

#include <functional>

class CWnd;
class CSgFiler;
class CDlgSchemeGenerator;
class CJozRnModuleExports;

struct tJozUiHooks {
    // Editor windows, created modeless from the template as child of the
    // parent under the module's resources; null when creation fails.
    std::function<CDlgSchemeGenerator*(CSgFiler* filer, CWnd* parent, int templateId)> CreateSchemeGenerator;
    std::function<CWnd*(CSgFiler* filer, CWnd* parent, int templateId)> CreateSchemeOptions;
    std::function<CWnd*(CSgFiler* filer, CWnd* parent, int templateId)> CreateStoreyOptions;

    // An error box with the text (the window layer shows it).
    std::function<void(const CString& text)> ShowError;

    // The drawing's layer framework set up in the current drawing.
    std::function<void()> InitLayerFramework;

    // Operations of a net object: its activation with a value, and the
    // update of a drawn entity's data (by handle) with a parent window.
    std::function<int(CJozRnModuleExports* net, int value)> Activate;
    std::function<BOOL(CJozRnModuleExports* net, const CString& handle, CWnd* parent)> UpdateEntityData;
    // The heating net object's record of a drawn manifold block (by handle);
    // its answer, 0 when the net object is not the heating one.
    std::function<int(CJozRnModuleExports* net, const CString& handle, SG::tFHManifoldData& data)> GetManifoldData;
};

tJozUiHooks& JozUiHooks();
