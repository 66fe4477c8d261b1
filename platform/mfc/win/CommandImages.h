#pragma once
// The images of commands, process-wide (the framework's toolbar image
// store): a toolbar that loads a command's image registers it, and every
// menu entry of that command shows it beside its text.

#include "platform/mfc/Types.h"

#include <QIcon>

void AfxSetCommandImage(UINT nID, const QIcon& icon);
// Null when the command has none.
QIcon AfxGetCommandImage(UINT nID);
void AfxClearCommandImages();
