/*
 * Counts nested requests in g_depth and keeps a single entry on Qt's override-cursor stack, pushed
 * by the first begin and popped by the last end.
 */
#include "platform/mfc/win/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int g_depth = 0;
}

void AfxWaitCursor(int change)
{
    if (change > 0) {
        if (g_depth++ == 0 && qGuiApp) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (change < 0) {
        if (g_depth == 0) return; // an unbalanced end changes nothing
        if (--g_depth == 0 && qGuiApp) QGuiApplication::restoreOverrideCursor();
    } else if (g_depth > 0 && qGuiApp) {
        // Replaces the top entry instead of pushing another, so one restore still suffices.
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

int AfxWaitCursorDepth()
{
    return g_depth;
}
