#pragma once
// CByteArray: a CArray of bytes.

#include "platform/mfc/CArray.h"

class CByteArray : public CArray<BYTE, BYTE> {
public:
    CByteArray() = default;
};
