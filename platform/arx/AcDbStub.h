#pragma once
// The record behind an object id (internal to the database): which
// database, which object, its handle, its erased flag and how it is open.
// Stubs never move while their database lives, so an id is a pointer to one.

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

    int openCount() const { return readers + notifiers + (writer ? 1 : 0); }
};
