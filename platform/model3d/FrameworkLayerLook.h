#pragma once
// The look a layer of the framework is made with: colour, lineweight and
// linetype of its medium's record, or of its component's record when the
// layer carries no medium ("$OHNE$" or none). A layer that exists already
// keeps what the drawing gives it; only a missing one is made here.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;

namespace FrameworkLayerLook {

struct tLook {
    int colour = 7;        // index 1 to 255
    int lineWeight = -3;   // hundredths of a millimetre, -3 the default
    CString linetype;      // empty: Continuous
};

// The look from the part records (null ids say nothing).
tLook OfRecords(AcDbObjectId component, AcDbObjectId medium);

// The layer of that name in the drawing, made with the look when missing.
// A linetype the framework's linetype file does not define leaves the new
// layer "Continuous" and writes a line into the run log. Null for an empty
// name or no drawing.
AcDbObjectId Ensure(const CString& name, const tLook& look, AcDbDatabase* db);

} // namespace FrameworkLayerLook
