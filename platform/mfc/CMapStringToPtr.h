#pragma once
// CMapStringToPtr: a CMap from text to an untyped pointer it does not own, in insertion order (see CMap.h).

#include "platform/mfc/CMap.h"
#include "platform/mfc/CString.h"

class CMapStringToPtr : public CMap<CString, const CString&, void*, void*> {
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
