#pragma once
// Helpers of the window tests: a Qt application and an event pump with a deadline.

#include "platform/mfc/win/WndDispatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// Runs the event loop until `done` holds or `ms` pass; answers whether it held.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 2000)
{
    AfxEnsureQtApplication();
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop for `ms` milliseconds.
inline void PumpFor(int ms)
{
    AfxEnsureQtApplication();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
