#pragma once
// What the net library makes of the 3D net objects: the plain-entity type
// name of each element class, and the symbol key of an element for a net
// (fittings by their angles, transitions by their neighbours, components
// by their variables, their surface-heating values or their cleaned
// description). For surface-heating components the key is written to the
// object with its heating record and named ports, once.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class tvkDbConnectedObject;

namespace NetElements {

// The type name a connected object stands for ("LINE", "POLYLINE",
// "INSERT", empty).
CString TypeName(const tvkDbConnectedObject& object);

// The symbol key of the connected object for net type `net` (cooling, 7,
// as heating). May write to the object (see above), so it is not open.
CString InsertName(AcDbObjectId id, int net);

// A component's description without its sizes; cached by description.
CString CleanedName(const CString& description, const CString& dimension);

} // namespace NetElements
