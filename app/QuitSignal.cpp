/*
 * Carries SIGTERM and SIGINT from the signal handler into the event loop through a socket pair.
 * The handler writes one byte to g_pipe[1]; the notifier on g_pipe[0] reads it and closes the main
 * window, or ends the message loop when there is none.
 */
#include "app/QuitSignal.h"

#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageQueue.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

// A signal handler may call only async-signal-safe functions; write is one, window calls are not.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}
} // namespace

bool QuitSignal::Install()
{
    if (g_pipe[0] >= 0) return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0) return false;
    // Owned by the application object, so it goes with it at exit.
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_pipe[0], &byte, 1);
        CWnd* main = AfxGetMainWnd();
        if (main && main->m_hWnd)
            AfxDeliverForeignMessage(main->m_hWnd, WM_CLOSE, 0, 0);
        else
            PostQuitMessage(0);
    });
    struct sigaction action = {};
    // The handlers go in last, because onSignal needs the open socket pair.
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return true;
}
