#pragma once
// CMapPtrToPtr: a CMap between untyped pointers, in insertion order (see CMap.h).

#include "platform/mfc/CMap.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
