#pragma once
// The texts of the CAD view dialog that need no window: the line about the
// printer and its paper, and the name proposed for saving the drawing.

#include "platform/mfc/CString.h"

namespace NetModules {

// "<printer>, <orientation>, <paper> (<w> x <h> mm)" with the parts that
// exist. The printer's name is cut before a "(" after its first character
// and trimmed, and left out when empty or holding "{"; orientation 1 is
// "Hochformat", 2 "Querformat", others none; an empty form is
// "Benutzerdef."; the printable size in whole millimetres (rounded half up)
// follows only with a usable resolution, and an A4 form of A3's size is
// named "A3".
CString FormatPaperInfo(const CString& deviceName, int orientation, const CString& formName, int horzRes, int vertRes,
                        int logPixelsX, int logPixelsY);

// The project's folder and base name with the net's drawing suffix
// ("…/Muster" + "_HZ"); the suffix alone for a project without a file.
CString ProposedDrawingName(const CString& workingPath, const CString& title, const char* drawingSuffix);

} // namespace NetModules
