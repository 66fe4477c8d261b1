#pragma once
// Linetypes of a drawing (the working database when none is given), loaded
// on demand from a linetype file (LinetypeFile.h). The program names its
// files by Windows-style paths; they are looked up through ToDiskPath. When
// the named file does not exist, the program's own linetype file
// "linetypes.lin" in the same folder is read instead, so the program's
// names reach the definitions we ship in data/.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;

class tvkLineTypeUtil {
public:
    // The linetype of that name; a missing one is loaded from the file when
    // `load` is set. "Continuous", "ByLayer" and "ByBlock" are always there.
    static AcDbObjectId getTypeId(const CString& name, AcDbDatabase* pDb = nullptr, bool load = true,
                                  const CString& file = CString());
    // Loads the definition from the file into the drawing (a linetype that
    // is there already is kept). Its id, null when the file or the name is
    // not found.
    static AcDbObjectId loadLinetype(const CString& name, const CString& file, AcDbDatabase* pDb = nullptr);

    // The file read when a caller names none (set by the layer framework).
    static void setStandardFile(const CString& file);
    static CString standardFile();
};
