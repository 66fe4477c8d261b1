#pragma once
// CKivModuleItem: a module's entry in the workbench — its text ("title\n
// description"), short text, net name, id, the element below which it works,
// the module behind it (none for the master-data button) and whether it is
// switched on.

#include "platform/mfc/CString.h"

class CKivExtensionModule;
class CProElement;

// The master data's module: always on, never listed, with no module behind it;
// the project data form and the building elements' forms are its views.
constexpr UINT kMasterDataModuleId = 0x100A0;

class CKivModuleItem {
public:
    CKivModuleItem() = default;
    CKivModuleItem(const CString& text, UINT moduleId, CProElement* root = nullptr,
                   CKivExtensionModule* module = nullptr)
        : m_strText(text), m_nModulId(moduleId), m_pRootElement(root), m_pModule(module)
    {
    }

    CString m_strText;       // "title\ndescription"
    CString m_strShortText;
    CString m_strNetName;
    UINT m_nModulId = 0;
    CProElement* m_pRootElement = nullptr;
    CKivExtensionModule* m_pModule = nullptr;
    UINT m_nBitmapId = 0;

    BOOL getIsAktiv() const { return m_bAktiv; }
    void setIsAktiv(BOOL active) { m_bAktiv = active ? TRUE : FALSE; }
    // The title: the text up to its first line break.
    CString GetTitle() const;

private:
    BOOL m_bAktiv = FALSE;
};
