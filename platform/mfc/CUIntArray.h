#pragma once
// CUIntArray: a CArray of unsigned numbers.

#include "platform/mfc/CArray.h"

class CUIntArray : public CArray<UINT, UINT> {
public:
    CUIntArray() = default;
};
