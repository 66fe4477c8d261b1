#pragma once
// The project file type in the desktop: a MIME type for "*.<extension>"
// files and a desktop entry that opens them with this program, written the
// freedesktop way into the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share). Each file is written only when it is missing, so a start
// never overrides what the user or another program has set up.

#include "platform/mfc/CString.h"

class ShellFileType {
public:
    static constexpr const char* MimeType = "application/x-hvacdesk-project";

    static CString MimePackageFile();
    static CString DesktopEntryFile();
    // Writes what is missing; true when both files exist afterwards.
    static bool RegisterWhenMissing(const CString& extension, const CString& programPath, const CString& typeName);
};
