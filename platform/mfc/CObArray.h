#pragma once
// CObArray: a CArray of CObject pointers; it never owns the objects.

#include "platform/mfc/CArray.h"
#include "platform/mfc/CObject.h"

class CObArray : public CArray<CObject*, CObject*> {
public:
    CObArray() = default;
};
