#pragma once
// CMapStringToString: a CMap from text to text, case-sensitive, in insertion order (see CMap.h).

#include "platform/mfc/CMap.h"
#include "platform/mfc/CString.h"

class CMapStringToString : public CMap<CString, const CString&, CString, const CString&> {
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
