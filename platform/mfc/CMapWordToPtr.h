#pragma once
// CMapWordToPtr: a CMap from a 16-bit number to an untyped pointer, in insertion order (see CMap.h).

#include "platform/mfc/CMap.h"

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
