#pragma once
// The resources our code defines (dialog templates, menus, bitmaps) and the
// current resource module. A module registers its resources under its
// instance handle; look-ups try the current resource module first and then
// every registered module, as the framework's resource chain does.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinDef.h"

#include <QImage>

class CDialogTemplate;
class CMenuTemplate;

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE hInstance);

void AfxRegisterDialogTemplate(HINSTANCE module, UINT id, const CDialogTemplate& dialogTemplate);
const CDialogTemplate* AfxFindDialogTemplate(UINT id);
void AfxRegisterMenuTemplate(HINSTANCE module, UINT id, const CMenuTemplate& menuTemplate);
const CMenuTemplate* AfxFindMenuTemplate(UINT id);
void AfxRegisterBitmap(HINSTANCE module, UINT id, const QImage& image);
const QImage* AfxFindBitmapResource(UINT id);
// String resources (document strings, prompts); FALSE when there is none.
void AfxRegisterString(HINSTANCE module, UINT id, const CString& text);
BOOL AfxLoadString(UINT id, CString& text);

// Makes a module's resources current for the scope and restores the previous
// handle in every case (also when an exception leaves the scope). A null
// module switches nothing.
class CModuleResourceScope {
public:
    explicit CModuleResourceScope(HINSTANCE module);
    ~CModuleResourceScope();
    CModuleResourceScope(const CModuleResourceScope&) = delete;
    CModuleResourceScope& operator=(const CModuleResourceScope&) = delete;

private:
    HINSTANCE m_previous = nullptr;
    bool m_switched = false;
};
