#include "platform/arx/ArxHandleTable.h"

void ArxHandleTable::setElsewhere(Adesk::UInt64 handle, AcDbStub* stub)
{
    if (handle >= m_dense.size() && handle <= denseReach()) {
        std::size_t size = m_dense.empty() ? 1024 : m_dense.size();
        while (size <= handle) size *= 2;
        m_dense.resize(size, nullptr);
    }
    if (handle < m_dense.size()) {
        m_dense[handle] = stub;
        if (!m_sparse.empty()) m_sparse.erase(handle);
        ++m_denseCount;
        return;
    }
    m_sparse[handle] = stub;
}
