#pragma once
// CPtrArray: a CArray of untyped pointers; it never owns what they point to.

#include "platform/mfc/CArray.h"

class CPtrArray : public CArray<void*, void*> {
public:
    CPtrArray() = default;
};
