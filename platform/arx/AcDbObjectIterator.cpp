#include "platform/arx/AcDbObjectIterator.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbStub.h"

AcDbObjectIterator::AcDbObjectIterator(std::vector<AcDbStub*> items) : m_items(std::move(items)) { start(); }

bool AcDbObjectIterator::done() const { return m_index < 0 || m_index >= static_cast<int>(m_items.size()); }

void AcDbObjectIterator::skipErased(bool backwards)
{
    while (!done() && m_items[static_cast<std::size_t>(m_index)]->erased) m_index += backwards ? -1 : 1;
}

void AcDbObjectIterator::start(bool atEnd)
{
    m_index = atEnd ? static_cast<int>(m_items.size()) - 1 : 0;
    skipErased(atEnd);
}

void AcDbObjectIterator::step(bool backwards, bool skipErasedObjects)
{
    if (done()) return;
    m_index += backwards ? -1 : 1;
    if (skipErasedObjects) skipErased(backwards);
}

AcDbObjectId AcDbObjectIterator::objectId() const
{
    return done() ? AcDbObjectId::kNull : AcDbObjectId(m_items[static_cast<std::size_t>(m_index)]);
}

AcDbEntity* AcDbObjectIterator::entity() const
{
    if (done()) return nullptr;
    AcDbStub* s = m_items[static_cast<std::size_t>(m_index)];
    return s->object ? AcDbEntity::cast(s->object) : nullptr;
}

bool AcDbObjectIterator::seek(AcDbObjectId id)
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == id.stub()) {
            m_index = static_cast<int>(i);
            return true;
        }
    return false;
}
