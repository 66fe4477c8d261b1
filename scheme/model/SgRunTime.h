#pragma once
// Small run-time types of the scheme records: filled by the drawing, never
// stored, cleared by CSgFiler::ResetDrawLinks.

#include "platform/basekit/CArrayEx.h"

#include <cstdint>

namespace SG {

// The value of a drawn entity's object id (0 for none). The records only keep
// and compare it; the drawing turns it into a database object id.
using tObjectId = std::uintptr_t;
using tObjectIdList = CArrayEx<tObjectId>;

// Adds a non-null id to a run-time id list, at the end or at the front.
inline void AddObjectIdToList(tObjectIdList& list, tObjectId id, bool atEnd)
{
    if (id == 0) return;
    if (atEnd) list.Add(id);
    else list.InsertAt(0, id);
}

// An index range; -1, -1 when empty.
struct tRange {
    int From = -1;
    int To = -1;

    void Reset() { From = To = -1; }
    void Extend(int v)
    {
        if (From < 0 && To < 0) {
            From = To = v;
        } else {
            if (v < From) From = v;
            if (v > To) To = v;
        }
    }
    bool IsValid() const { return From >= 0 && To >= From; }
    bool Contains(int v) const { return From <= v && v <= To; }
};

} // namespace SG
