#pragma once
// The program's use of the toolbar image strips of the support folder
// (platform/projectcore/win/ToolbarStrip.h: the one rule from the ".bmp"
// names to the PNG strips and their high-DPI twins, and what is refused).

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/win/ToolbarStrip.h"

#include <QString>

// The images of commands the program does not place itself, registered
// process-wide (CommandImages.h): "CommonUserToolbarImages.bmp" for the
// modules' toolbar commands, images 0 to 2 of "BaseControlImages.bmp" for
// the module tab window's activation commands 30003 to 30005, localised for
// the edition's version name. A strip that cannot be taken is logged; its
// commands keep no image.
void RegisterStripCommandImages(const CString& folder, const CString& versionName = kivAppVersionName());

// The freedesktop icon name of a standard command's themed icon; empty for
// the commands that only have ours.
QString ThemedIconName(UINT commandId);
