#include "platform/mfc/win/CWinThread.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
CWinThread* g_thread = nullptr;
}

CWinThread::CWinThread()
{
    if (!g_thread) g_thread = this;
}

CWinThread::~CWinThread()
{
    if (g_thread == this) g_thread = nullptr;
}

CWinThread* AfxGetThread()
{
    return g_thread;
}

CWnd* AfxGetMainWnd()
{
    return g_thread ? g_thread->m_pMainWnd : nullptr;
}

void CWinThread::RequestQuit(int exitCode)
{
    m_quit = true;
    m_exitCode = exitCode;
}

BOOL CWinThread::OnIdle(LONG)
{
    // Idle command updates of the main window and its bars.
    if (m_pMainWnd && IsWindow(m_pMainWnd->m_hWnd)) {
        m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    }
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* mainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(mainWnd ? mainWnd->m_hWnd : nullptr, pMsg)) return TRUE;
    // Windows outside the main window (modeless dialogs of their own) get the main window's turn too.
    if (mainWnd && pMsg->hwnd) {
        CWnd* wnd = CWnd::FromHandle(pMsg->hwnd);
        if (wnd && wnd->GetTopLevelParent() != mainWnd && mainWnd->m_hWnd) return mainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    AfxEnsureQtApplication();
    if (m_quit) return FALSE;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
    return !m_quit;
}

int CWinThread::Run()
{
    QApplication* app = AfxEnsureQtApplication();
    // OnIdle runs whenever the loop is about to wait, counting up while it asks for more.
    LONG idleCount = 0;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread());
    QMetaObject::Connection idle;
    QMetaObject::Connection awake;
    if (dispatcher) {
        idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, app, [this, &idleCount] {
            if (m_quit) return;
            // A handler that always asks for more would never let the loop wait; stop after a while.
            while (idleCount >= 0 && idleCount < 1000 && OnIdle(idleCount)) {
                ++idleCount;
                if (AfxPendingPostedMessages() > 0) break;
            }
            idleCount = -1; // no more idle calls until something happens
        });
        awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, app, [&idleCount] {
            if (idleCount < 0) idleCount = 0;
        });
    }
    if (!m_quit) {
        const int code = QApplication::exec();
        if (!m_quit) m_exitCode = code;
    }
    QObject::disconnect(idle);
    QObject::disconnect(awake);
    return ExitInstance();
}
