#pragma once
// CPtrList: a CList of untyped pointers; it never owns what they point to.

#include "platform/mfc/CList.h"

class CPtrList : public CList<void*, void*> {
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
