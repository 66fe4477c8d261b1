#pragma once
// CStringList: a CList of CString; text arguments may be CString, UTF-8 or
// UTF-16 literals.

#include "platform/mfc/CList.h"
#include "platform/mfc/CString.h"

class CStringList : public CList<CString, const CString&> {
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
