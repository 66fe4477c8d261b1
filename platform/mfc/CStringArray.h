#pragma once
// CStringArray: a CArray of CString; text arguments may be CString, UTF-8 or UTF-16 literals.

#include "platform/mfc/CArray.h"
#include "platform/mfc/CString.h"

class CStringArray : public CArray<CString, const CString&> {
public:
    CStringArray() = default;
};
