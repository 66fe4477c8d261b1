/*
 * Holds one process-wide timer that stays invalid until the first mark; later marks leave it
 * running.
 */
#include "app/StartupClock.h"

#include <QElapsedTimer>

namespace {
QElapsedTimer& startTimer()
{
    static QElapsedTimer timer;
    return timer;
}
} // namespace

void StartupClock::MarkProgramStart()
{
    if (!startTimer().isValid()) startTimer().start();
}

qint64 StartupClock::MillisecondsSinceStart() { return startTimer().isValid() ? startTimer().elapsed() : -1; }
