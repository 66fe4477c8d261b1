#pragma once
// What an open for read of a stub's object answers, asked without opening
// it (internal to the database): the open itself and the iterator's read in
// place ask this one test, so that both answer alike.

#include "platform/arx/AcDbStub.h"
#include "platform/arx/base/AcadErrorStatus.h"

// The stub not null. ePermanentlyErased without an object, eWasErased for an
// erased one unless openErased, eWasOpenedForWrite while a writer holds it,
// eAtMaxReaders when no reader more fits.
inline Acad::ErrorStatus arxReadOpenStatus(const AcDbStub* s, bool openErased)
{
    if (!s->object) return Acad::ePermanentlyErased;
    if (s->erased && !openErased) return Acad::eWasErased;
    if (s->writer) return Acad::eWasOpenedForWrite;
    if (s->readers >= 256) return Acad::eAtMaxReaders;
    return Acad::eOk;
}
