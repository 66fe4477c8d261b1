#pragma once
// CWordArray: a CArray of 16-bit unsigned numbers.

#include "platform/mfc/CArray.h"

class CWordArray : public CArray<WORD, WORD> {
public:
    CWordArray() = default;
};
