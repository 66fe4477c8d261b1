#pragma once
// CMapStringToOb: a CMap from text to a CObject pointer it does not own, in insertion order (see CMap.h).

#include "platform/mfc/CMap.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CMapStringToOb : public CMap<CString, const CString&, CObject*, CObject*> {
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
