#pragma once
// Internal: how a message reaches a window procedure. Every delivery path
// (SendMessage, the posted-message queue, Qt input events, timers) goes
// through AfxCallWndProc, which remembers the message for Default() and,
// for messages made from a Qt event, lets DefWindowProc hand the event to the
// widget's own Qt handling.

#include "platform/mfc/win/WinDef.h"

class QEvent;
class QObject;
class CWnd;

struct AfxCurrentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    QEvent* event = nullptr;      // the Qt event the message stands for, if any
    QObject* eventTarget = nullptr;
    bool defaultRan = false;      // DefWindowProc already gave the event to Qt
};

LRESULT AfxCallWndProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event = nullptr,
                       QObject* eventTarget = nullptr, bool* defaultRan = nullptr);
// The innermost message being handled on this thread (null outside handlers).
AfxCurrentMessage* AfxGetCurrentMessage();
// PreTranslateMessage for a queued or input message: the application's when
// there is one, else the window chain. TRUE: the message is consumed.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Makes sure a QApplication exists (windows need one); returns it.
class QApplication;
QApplication* AfxEnsureQtApplication();

// Handle table.
HWND AfxAllocWindowHandle(class WndRecord* rec);
void AfxFreeWindowHandle(HWND hwnd);
class WndRecord* AfxLookupWindowHandle(HWND hwnd);
