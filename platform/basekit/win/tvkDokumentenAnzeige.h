#pragma once
// tvkDokumentenAnzeige: shows the program's documents. The tutorials are
// the video files of a folder; it is opened in the desktop's file manager.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <functional>

class tvkDokumentenAnzeige {
public:
    // The tutorials of `folder`: the folder is shown when it holds a file,
    // else "Es sind keine Schulungsvideos installiert." FALSE then.
    static BOOL showTutorials(const CString& folder);
    // How a folder is shown: the desktop's file manager, unless a test sets its own (null resets).
    using FolderOpener = std::function<BOOL(const CString& folder)>;
    static void SetFolderOpener(FolderOpener opener);
};
