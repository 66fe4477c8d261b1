#pragma once
// What the about box shows: its picture and its revision text.

#include "platform/mfc/CString.h"

#include <vector>

namespace AboutInfo {

// "<first word of the company>_About.png" in the edition's support folder,
// then in the support folder; else the support folder's localised
// "About.png". Folders end with '/'.
CString Picture(const CString& company, const CString& editionFolder, const CString& supportFolder,
                const CString& versionName);

struct Revision {
    CString title;        // the product title ("HVAC Desk 22")
    CString version;      // the program's version
    CString programFile;  // the program file, with its date
    int firstRevision = 0, lastRevision = 0; // the project file versions it reads
    std::vector<CString> modules; // the modules that loaded, by title
};
CString Text(const Revision& revision);

} // namespace AboutInfo
