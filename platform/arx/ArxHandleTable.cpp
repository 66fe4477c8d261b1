/*
 * Enters stubs that need a new page, a longer array or the map.
 */
#include "platform/arx/ArxHandleTable.h"

void ArxHandleTable::setElsewhere(Adesk::UInt64 handle, AcDbStub* stub)
{
    if (handle >= reach() && handle <= denseReach()) m_pages.resize(handle / kPage + 1);
    if (handle < reach()) {
        std::unique_ptr<AcDbStub*[]>& page = m_pages[handle / kPage];
        if (!page) page = std::make_unique<AcDbStub*[]>(kPage);
        page[handle % kPage] = stub;
        // The array may have grown past a handle that went to the map earlier.
        if (!m_sparse.empty()) m_sparse.erase(handle);
        ++m_denseCount;
        return;
    }
    m_sparse[handle] = stub;
}
