/*
 * Gets raw room for further stubs, which emplace_back constructs in place.
 */
#include "platform/arx/ArxStubList.h"

void ArxStubList::addBlock()
{
    const std::size_t capacity =
        m_blocks.size() >= 7 ? kLargestBlock : kFirstBlock << m_blocks.size(); // 64, 128, ... 4096
    // Reserved first, so that push_back cannot throw and lose the new room.
    m_blocks.reserve(m_blocks.size() + 1);
    m_blocks.push_back({static_cast<AcDbStub*>(::operator new(capacity * sizeof(AcDbStub))), capacity});
    m_lastUsed = 0;
}
