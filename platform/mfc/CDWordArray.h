#pragma once
// CDWordArray: a CArray of 32-bit unsigned numbers.

#include "platform/mfc/CArray.h"

class CDWordArray : public CArray<DWORD, DWORD> {
public:
    CDWordArray() = default;
};
