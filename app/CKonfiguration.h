#pragma once
// CKonfiguration: the configuration sheet, a page list beside the pages:
// the program's online page first, then the pages the modules registered
// with the project (CProjekt::AddKonfigPage), in their order. Its help (F1,
// "Hilfe") is the configuration topic of the help, or with the project
// core's new help the main window's context help.

#include "platform/mfc/win/CPropertySheet.h"

class CKonfiguration : public CMFCPropertySheet {
public:
    static constexpr DWORD HelpId = 0xFC40000;
    // The help topic of the configuration without the new help.
    static constexpr DWORD ConfigurationTopic = 0x20080;
    CKonfiguration(const CString& title, CWnd* pParent = nullptr, UINT selectedPage = 0);
    ~CKonfiguration() override;

protected:
    void OnInitSheet() override;
    void OnHelp() override;
};
