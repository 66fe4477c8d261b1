#pragma once
// Plain helpers of the insertion operations: line weights from widths, the
// plane of a placement, the reducer block and the text properties of an
// entity's framework layer.

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePlane.h"
#include "platform/basekit/tvkBasePlane3d.h"
#include "platform/mfc/CString.h"

struct tvkEntPropsContainer;

namespace Insertion {

// w = width × 100 truncated: 15 up to w = 15, else the first of 20, 25, 30,
// 35, 40, 50, 60, 70, 80, 90 not below w, else 100; a width that is no
// number gives "by layer", as no width does.
AcDb::LineWeight LineWeightOfWidth(double width);

// The plane through the origin spanned by the two axes; false when an axis
// is not finite, zero, or both are parallel.
bool PlaneOf(const tvkBasePlane3d& placement, AcGePlane& plane);

// The reducer block "Reduzierung_DN<dn1>_DN<dn2>" of the working drawing,
// made on first use; null for a diameter that is not positive.
AcDbObjectId GetReducerBlock(int dn1, int dn2);

// The properties of the text layer ("TEXTE" component) belonging to the
// entity's framework layer; false when there is none in the drawing.
bool GetTextEntityProps(const CString& handle, tvkEntPropsContainer& props);

// The linetype "CONTINUOUS" of the working drawing.
AcDbObjectId ContinuousLinetype();

} // namespace Insertion
