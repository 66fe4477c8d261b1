#pragma once
// The record behind an object id (internal to the database): which
// database, which object, its handle, its erased flag and how it is open.
// Stubs never move while their database lives, so an id is a pointer to one.
// writes counts the times the object was added or closed (or downgraded)
// after a write: a reader that kept what it read earlier knows it is still
// true while the count, the object and the erased flag are unchanged.

#include "platform/arx/Adesk.h"

class AcDbDatabase;
class AcDbObject;

struct AcDbStub {
    AcDbDatabase* database = nullptr;
    AcDbObject* object = nullptr; // owned by the database
    Adesk::UInt64 handle = 0;
    bool erased = false;
    bool writer = false;
    Adesk::UInt16 readers = 0;
    Adesk::UInt16 notifiers = 0;
    Adesk::UInt32 writes = 0;

    int openCount() const { return readers + notifiers + (writer ? 1 : 0); }
};
