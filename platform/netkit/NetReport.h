#pragma once
// One report of a calculated net as the library hands it to the CAD
// interface, which keeps it in the drawing's report dictionary.

#include "platform/basekit/tvkBasePoint3d.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

#include <cstdint>

struct NetReport {
    CString firstText;
    CString secondText;
    int reportType = 0;            // type 3 is never written
    std::int64_t linkFlags[3] = {0, 0, 0}; // any of them set: the handles are linked
    tvkBasePoint3d position;       // world coordinates
    CStringArray handles;          // the objects concerned
    int reportGroup = 0;           // only the requested group is written
};
