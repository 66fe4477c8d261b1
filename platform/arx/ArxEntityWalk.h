#pragma once
// Entities read in place, without opening them (internal to the database
// and its nearest callers): one by its id, as an open for read would give
// it, and a walk over a block's entities that reads each so, meeting what a
// walk with the block's iterator reading each with readEntity meets, in one
// loop of the caller's own, with no call per entity into the database.
// What is read in place is read at once and not kept: it is not closed, and
// holds only until the database next changes.

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbText.h"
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

// The walk of arxReadEntities (below), for a visit that reads beyond the
// entity, along what it points to (a block reference's attributes). The
// walk asks ahead for each entity's first lines 8 steps before it is
// visited; `ahead` is then told of its object 6 steps before
// (ahead(object, 0)) and, where that answered yes, 2 steps before
// (ahead(object, 1)): the first stage asks for what the entity points to,
// the second for what that points to in turn, brought by then. Most
// entities point to nothing the visit reads: they are asked about once.
// ahead only asks ahead: it may be told of an object the walk passes over
// (erased, held by a writer), and changes nothing.
template <class Visit, class Ahead>
void arxReadEntities(const AcDbBlockTableRecord& block, Visit&& visit, Ahead&& ahead)
{
    const std::vector<AcDbStub*>& ents = block.entities();
    constexpr std::size_t kFirst = 6, kSecond = 2;
    // Whether the object at a position wants the second stage, by the
    // position modulo the ring's length (longer than the first distance).
    constexpr std::size_t kRing = 8;
    bool wants[kRing] = {};
    const auto objectAt = [&](std::size_t at) -> const AcDbObject* {
        return at < ents.size() && ents[at] ? ents[at]->object : nullptr;
    };
    for (std::size_t i = 0; i < ents.size(); ++i) {
        arxPrefetchEntitiesAhead(ents, static_cast<std::ptrdiff_t>(i), true);
        const AcDbObject* first = objectAt(i + kFirst);
        wants[(i + kFirst) % kRing] = first && ahead(first, 0);
        if (wants[(i + kSecond) % kRing])
            if (const AcDbObject* second = objectAt(i + kSecond)) ahead(second, 1);
        const AcDbStub* s = ents[i];
        if (!s || s->erased) continue;
        const AcDbEntity* e = nullptr;
        if (arxReadEntityOf(s, false, e) == Acad::eOk) visit(e);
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
    arxReadEntities(block, visit, [](const AcDbObject*, int) { return false; });
}

// The stages of asking ahead for what a read of a reference's attribute
// positions touches (for an ahead of arxReadEntities): 0 the reference's
// list, 1 each attribute's position (the list holds attributes only, see
// AcDbBlockReference::attributeStubs). The attributes'
// stubs are not asked for: made with the reference, they lie next to its
// own, which the walk asked for.
[[gnu::always_inline]] inline void arxPrefetchAttributePositions(const AcDbBlockReference& ref, int stage)
{
    const ArxShortStubList& list = ref.attributeStubs();
    if (stage == 0) {
        __builtin_prefetch(&list);
        __builtin_prefetch(reinterpret_cast<const char*>(&list + 1) - 1);
        return;
    }
    for (const AcDbStub* stub : list) {
        if (!stub || !stub->object) continue;
        static_cast<const AcDbText*>(stub->object)->askForPosition();
    }
}
