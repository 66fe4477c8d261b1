#pragma once
// What an open of a stub's object answers, asked without opening it
// (internal to the database): the open itself and the shortcuts that spare
// it (the iterator's read in place, the append that leaves its block closed)
// ask these tests, so that they answer alike.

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

// The same for an open for write: eWasOpenedForWrite while a writer holds it,
// eWasOpenedForRead while a reader does.
inline Acad::ErrorStatus arxWriteOpenStatus(const AcDbStub* s, bool openErased)
{
    if (!s->object) return Acad::ePermanentlyErased;
    if (s->erased && !openErased) return Acad::eWasErased;
    if (s->writer) return Acad::eWasOpenedForWrite;
    if (s->readers > 0) return Acad::eWasOpenedForRead;
    return Acad::eOk;
}
