#pragma once
// CCadBuddy: the project core's link between project elements and the
// entities of a CAD drawing (handle strings under a key per element). No
// CAD program runs beside this system, so the link starts empty and stays
// so unless a connected drawing's map is imported (tests script one).

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"

class CProElement;

class CCadBuddy {
public:
    // The handle of `element` under `key` ("" the element itself, "LABEL"
    // its label, "RAD_2D", "RAD_3D", "RAD_2D_LABEL" for radiators); empty when none.
    static CString getId(const CProElement* element, const CString& key);
    static void setId(const CProElement* element, const CString& key, const CString& handle);
    // The element a handle belongs to. `strict`: only the element's own
    // handle (empty key) counts; else any of its keys. Null when none.
    static CProElement* getProEl(const CString& handle, int reserved, int strict);
    // Whether the current drawing is the project's (always, with no drawing to differ).
    static BOOL checkWorkInCurDocIsOk();
    // A map from the drawing: children "<pin>" with leaves "<key>" = handle
    // (the element's own handle under "Handle"). Elements not in the project
    // are passed over; the number of handles taken.
    static int importOldDwgHndlMap(const CProNodeBase* map);
    static void Clear();
};
