/*
 * Steps through the stubs of sub-entities held in its own copy of the list, so changes to the
 * owner's list do not disturb a walk. start() picks an end and skips erased stubs, step() moves on
 * until done() is true, and entity() or objectId() reads the current place.
 */
#include "platform/arx/AcDbObjectIterator.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbStub.h"

#include <algorithm>

AcDbObjectIterator::AcDbObjectIterator(const std::vector<AcDbStub*>& items)
    : AcDbObjectIterator(items.data(), items.size())
{
}

AcDbObjectIterator::AcDbObjectIterator(AcDbStub* const* items, std::size_t count) : m_count(static_cast<int>(count))
{
    // Six stubs still fit inside the iterator; a seventh sends the whole list to m_heap.
    if (count <= kInline) {
        std::copy(items, items + count, m_inline);
        m_items = m_inline;
    } else {
        m_heap.assign(items, items + count);
        m_items = m_heap.data();
    }
    start();
}

void AcDbObjectIterator::skipErased(bool backwards)
{
    while (!done() && m_items[m_index]->erased) m_index += backwards ? -1 : 1;
}

void AcDbObjectIterator::start(bool atEnd)
{
    m_index = atEnd ? m_count - 1 : 0;
    skipErased(atEnd);
}

void AcDbObjectIterator::step(bool backwards, bool skipErasedObjects)
{
    if (done()) return;
    m_index += backwards ? -1 : 1;
    if (skipErasedObjects) skipErased(backwards);
}

AcDbEntity* AcDbObjectIterator::entity() const
{
    if (done()) return nullptr;
    AcDbStub* s = m_items[m_index];
    return s->object ? AcDbEntity::cast(s->object) : nullptr;
}

// Finds erased objects too; a failed search leaves the position alone.
bool AcDbObjectIterator::seek(AcDbObjectId id)
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] == id.stub()) {
            m_index = i;
            return true;
        }
    return false;
}
