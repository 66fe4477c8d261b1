#pragma once
// A scheme document whose storeys and risers live in memory.

#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/CSgFilerZeqMemory.h"

struct MemoryDocument {
    CSgFilerZeqMemory zeq;
    CSgFiler filer;
    MemoryDocument() { filer.SetZeqImplPtr(&zeq); }
};
