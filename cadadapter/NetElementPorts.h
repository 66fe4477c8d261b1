#pragma once
// Where the 3D net objects connect: their connection records (which ports
// count per element class, in which order, with the position moved across
// transitions, flanges and connection gaps), the vertices of pipes and
// ducts, and their cross-section texts.

#include "platform/arx/AcDbObjectId.h"
#include "platform/basekit/tvkBasePoint3d.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CMap.h"
#include "platform/mfc/CString.h"

struct tvkNetAnschluss;

namespace NetElements {

// Appends the object's connection records; false only when it does not
// open as a connected object.
bool ConnectionRecords(AcDbObjectId id, CArray<tvkNetAnschluss*>& records);
// The port positions of pipes and straight ducts (ports 0 and 1); none for
// other classes.
void PipeVertices(AcDbObjectId id, CArray<tvkBasePoint3d>& points);
// Shape and dimension texts; false when none were found or the object is
// no connected object.
bool CrossSection(AcDbObjectId id, CMap<int, int, CString, const CString&>& texts);

} // namespace NetElements
