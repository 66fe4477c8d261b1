#pragma once
// CCmdTarget: the base of everything that handles commands. OnCmdMsg looks
// a command, a command-update request or a notification up in the class's
// message map chain; windows, documents and the application extend the
// routing (view -> document -> frame -> application).

#include "platform/mfc/CObject.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/win/MessageMap.h"

class CCmdUI;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // nCode: CN_COMMAND or a control notification, CN_UPDATE_COMMAND_UI
    // (pExtra = CCmdUI*), or MAKELONG(code, WM_NOTIFY) (pExtra = AFX_NOTIFY*).
    // With pHandlerInfo the handler is only looked up, not called.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The program's wait cursor: counted, so nested calls are balanced.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Finds the first entry for a window message in the chain of maps.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// DDX/DDV and CDataExchange::Fail throw this to end UpdateData quietly
// (the user has already been told).
class CUserException : public CException {
public:
    CUserException() = default;
};
