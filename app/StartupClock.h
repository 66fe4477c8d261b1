#pragma once
// The program's own start clock: `main` marks its first moment, and start-up
// logs how long it took to the first shown main window.

#include <QtGlobal>

namespace StartupClock {
// Marks the start of `main` (the first call counts).
void MarkProgramStart();
// Milliseconds since that mark; -1 before it.
qint64 MillisecondsSinceStart();
} // namespace StartupClock
