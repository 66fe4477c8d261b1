#pragma once
// Entities read in place, without opening them (internal to the database
// and its nearest callers): one by its id, as an open for read would give
// it, and a walk over a block's entities that reads each so, meeting what a
// walk with the block's iterator reading each with readEntity meets, in one
// loop of the caller's own, with no call per entity into the database.
// What is read in place is read at once and not kept: it is not closed, and
// holds only until the database next changes.

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ArxReadOpen.h"

#include <cstddef>
#include <vector>

// The object behind the stub as a typed open for read would give it, without
// the open: eOk and the object, or that open's error (eNotThatKindOfClass for
// an object that is no T) and null.
template <class T>
Acad::ErrorStatus arxReadObject(const AcDbStub* s, bool openErased, const T*& obj)
{
    obj = nullptr;
    if (!s) return Acad::eNullObjectId;
    if (const Acad::ErrorStatus es = arxReadOpenStatus(s, openErased); es != Acad::eOk) return es;
    obj = T::cast(s->object);
    return obj ? Acad::eOk : Acad::eNotThatKindOfClass;
}

inline Acad::ErrorStatus arxReadEntityOf(const AcDbStub* s, bool openErased, const AcDbEntity*& pEntity)
{
    return arxReadObject(s, openErased, pEntity);
}

// A walk over a large block reads one entity after the other, and each lies
// in memory apart from the last: every first touch (the stub's erased flag,
// the object's class and its fields) waits for memory. So the walk at
// `index` asks ahead of time for the stub a few steps further and for the
// object of the stub asked for before, whose address is known by then.
// Asking ahead changes nothing the walk reads. Inline at once: a call to a
// function that only asks ahead reads as one without effect, and the
// compiler drops it.
[[gnu::always_inline]] inline void arxPrefetchEntitiesAhead(const std::vector<AcDbStub*>& ents, std::ptrdiff_t index, bool forward)
{
    constexpr std::ptrdiff_t kAhead = 8;
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(ents.size());
    const std::ptrdiff_t stubAt = index + (forward ? 2 * kAhead : -2 * kAhead);
    if (stubAt >= 0 && stubAt < n) __builtin_prefetch(ents[static_cast<std::size_t>(stubAt)]);
    const std::ptrdiff_t objectAt = index + (forward ? kAhead : -kAhead);
    if (objectAt >= 0 && objectAt < n) {
        const char* object = reinterpret_cast<const char*>(ents[static_cast<std::size_t>(objectAt)]->object);
        if (object) {
            // The class and the entity's common fields, then the first of
            // the class's own (a line's points start at byte 96).
            __builtin_prefetch(object);
            __builtin_prefetch(object + 64);
            __builtin_prefetch(object + 128);
        }
    }
}

// Calls visit(const AcDbEntity*) for the block's entities in their order,
// erased ones passed over, each read in place: those a forward walk of the
// block's iterator reads with readEntity, and none it refuses (held by a
// writer, no entity, ...). The list is read anew at each step, as the
// iterator reads it; visit keeps no entity, and changes none.
template <class Visit>
void arxReadEntities(const AcDbBlockTableRecord& block, Visit&& visit)
{
    const std::vector<AcDbStub*>& ents = block.entities();
    for (std::size_t i = 0; i < ents.size(); ++i) {
        arxPrefetchEntitiesAhead(ents, static_cast<std::ptrdiff_t>(i), true);
        const AcDbStub* s = ents[i];
        if (!s || s->erased) continue;
        const AcDbEntity* e = nullptr;
        if (arxReadEntityOf(s, false, e) == Acad::eOk) visit(e);
    }
}
