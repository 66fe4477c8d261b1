#pragma once
// CKonfiguration: the configuration sheet, a page list beside the pages:
// the program's online page first, then the pages the modules registered
// with the project (CProjekt::AddKonfigPage), in their order.

#include "platform/mfc/win/CPropertySheet.h"

class CKonfiguration : public CMFCPropertySheet {
public:
    static constexpr DWORD HelpId = 0xFC40000;
    CKonfiguration(const CString& title, CWnd* pParent = nullptr, UINT selectedPage = 0);
    ~CKonfiguration() override;

protected:
    void OnInitSheet() override;
};
