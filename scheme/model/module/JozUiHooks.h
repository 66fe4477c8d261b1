#pragma once
// What the module service object needs of the layers above it (the editor's
// windows, the drawing's layer framework). Each registers its part at
// start-up; an unset hook makes the operation that needs it answer failure
// (null, FALSE or 0) and change nothing. The net objects are called
// directly: they live below the scheme model.

#include "platform/mfc/CString.h"

#include <functional>

class CWnd;
class CSgFiler;
class CDlgSchemeGenerator;

struct tJozUiHooks {
    // Editor windows, created modeless from the template as child of the
    // parent under the module's resources; null when creation fails.
    std::function<CDlgSchemeGenerator*(CSgFiler* filer, CWnd* parent, int templateId)> CreateSchemeGenerator;
    std::function<CWnd*(CSgFiler* filer, CWnd* parent, int templateId)> CreateSchemeOptions;
    std::function<CWnd*(CSgFiler* filer, CWnd* parent, int templateId)> CreateStoreyOptions;

    // An error box with the text (the window layer shows it).
    std::function<void(const CString& text)> ShowError;
    // A warning box with the text (a drawing's failed scheme check).
    std::function<void(const CString& text)> ShowWarning;

    // The drawing's layer framework set up in the current drawing.
    std::function<void()> InitLayerFramework;
};

tJozUiHooks& JozUiHooks();
