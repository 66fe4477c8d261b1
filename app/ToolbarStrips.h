#pragma once
// The toolbar image strips of the support folder. The program names them
// as Windows bitmaps ("BaseToolbar.bmp"); on disk they are our PNG strips
// of the same name ("BaseToolbar.png"). A strip is taken only when its file
// holds at most MaxStripBytes and the image is ImageSize pixels high and a
// whole number of ImageSize-wide images; anything else is refused with a
// German reason, and the buttons that needed it show their tooltip text.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <QImage>
#include <QString>

constexpr qint64 MaxStripBytes = 819200;
constexpr int ToolbarImageSize = 20;

// The strip `bmpName` of `folder` (with its trailing separator); null with
// `error` set when it is missing, too large or misshapen.
QImage LoadToolbarStrip(const CString& folder, const CString& bmpName, CString& error);

// The images of commands the program does not place itself, registered
// process-wide (CommandImages.h): "CommonUserToolbarImages.bmp" for the
// modules' toolbar commands, images 0 to 2 of "BaseControlImages.bmp" for
// the module tab window's activation commands 30003 to 30005. A strip that
// cannot be taken is logged; its commands keep no image.
void RegisterStripCommandImages(const CString& folder);

// The freedesktop icon name of a standard command's themed icon; empty for
// the commands that only have ours.
QString ThemedIconName(UINT commandId);
