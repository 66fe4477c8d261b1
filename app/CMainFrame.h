#pragma once
// CMainFrame: the main window, in the least form start-up needs: a top-level
// window titled with the edition, the two-second timer that drives
// autosave, the autosave message, and the close that asks the save question
// first. Commands go to the frame, then the document, then the application.
// Menus, bars, the workbench and the other private messages come with the
// full main frame.

#include "platform/mfc/win/CWnd.h"

class CHvacdeskApp;

class CMainFrame : public CWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    static constexpr UINT_PTR AutosaveTimer = 1;
    static constexpr UINT AutosaveTimerMs = 2000;

    explicit CMainFrame(CHvacdeskApp& app);
    BOOL CreateFrame(const CString& title);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnDestroy();
    LRESULT OnAutoSave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CHvacdeskApp& m_app;
    bool m_bAutoSaving = false;
};
