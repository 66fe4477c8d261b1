#pragma once
// CWinThread: the user-interface thread with its main window and message
// loop. The loop is Qt's event loop; PreTranslateMessage sees every input
// and posted message before its window does.

#include "platform/mfc/win/CCmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return m_exitCode; }
    // Runs the message loop until PostQuitMessage; then ExitInstance.
    virtual int Run();
    // The loop calls this while no message waits, with a growing count, as
    // long as it answers TRUE.
    virtual BOOL OnIdle(LONG lCount);
    // The window chain from the message's window to the main window, then
    // the main window for windows outside it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Handles the waiting messages once (waiting for one when none is there);
    // FALSE after PostQuitMessage.
    virtual BOOL PumpMessage();

    // Set by PostQuitMessage; read by Run and PumpMessage.
    void RequestQuit(int exitCode);
    BOOL IsQuitRequested() const { return m_quit; }

protected:
    // A module's own application object (a plug-in's): it never becomes the
    // thread AfxGetThread and AfxGetApp answer, whatever was made before it.
    struct ModuleObject {};
    explicit CWinThread(ModuleObject) {}

    int m_exitCode = 0;
    bool m_quit = false;
};

CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
// Whether a message waits in the queue (posted messages, input, timers due).
BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
