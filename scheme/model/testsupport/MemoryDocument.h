#pragma once
// A scheme document whose storeys and risers live in memory, for tests,
// benchmarks and fuzz targets.

#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/CSgFilerZeqMemory.h"

struct MemoryDocument {
    CSgFilerZeqMemory zeq;
    CSgFiler filer;
    MemoryDocument() { filer.SetZeqImplPtr(&zeq); }
    // The scheme's text as the writer writes it.
    CString Text() const
    {
        CString text;
        filer.WriteToString(text, false);
        return text;
    }
};
