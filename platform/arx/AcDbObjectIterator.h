#pragma once
// Walks a list of objects an entity owns (the attributes of a block
// reference), skipping erased ones.

#include "platform/arx/AcDbObjectId.h"

#include <cstddef>
#include <vector>

class AcDbEntity;

class AcDbObjectIterator {
public:
    // The iterator walks a copy of the list as it is now.
    explicit AcDbObjectIterator(const std::vector<AcDbStub*>& items);
    AcDbObjectIterator(AcDbStub* const* items, std::size_t count);
    AcDbObjectIterator(const AcDbObjectIterator&) = delete;
    AcDbObjectIterator& operator=(const AcDbObjectIterator&) = delete;
    bool done() const { return m_index < 0 || m_index >= m_count; }
    void step(bool backwards = false, bool skipErasedObjects = true);
    void start(bool atEnd = false);
    AcDbObjectId objectId() const { return done() ? AcDbObjectId::kNull : AcDbObjectId(m_items[m_index]); }
    // The entity without opening it (as the platform's iterator hands it out).
    AcDbEntity* entity() const;
    bool seek(AcDbObjectId id);

private:
    void skipErased(bool backwards);
    // A block reference has a few attributes: a list that short is kept
    // inside the iterator, a longer one in m_heap.
    static constexpr std::size_t kInline = 6;
    AcDbStub* m_inline[kInline];
    std::vector<AcDbStub*> m_heap;
    AcDbStub* const* m_items = nullptr;
    int m_count = 0;
    int m_index = 0;
};
