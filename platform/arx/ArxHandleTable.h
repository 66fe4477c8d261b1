#pragma once
// The stubs of a database by handle. Handles are handed out one after the
// other, so most of them index a plain array; a handle far beyond the
// others (a file may give any) is kept in a hash map beside it. Each
// object added costs a slot, not a node of a hash map.

#include "platform/arx/AcDb.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

struct AcDbStub;

class ArxHandleTable {
public:
    AcDbStub* find(Adesk::UInt64 handle) const
    {
        if (handle < m_dense.size() && m_dense[handle]) return m_dense[handle];
        if (m_sparse.empty()) return nullptr;
        const auto it = m_sparse.find(handle);
        return it == m_sparse.end() ? nullptr : it->second;
    }

    // Enters the stub under the handle; a stub entered before under it is
    // replaced.
    void set(Adesk::UInt64 handle, AcDbStub* stub)
    {
        // Inline only what nearly every new object takes: a handle the array
        // reaches already, with no map beside it.
        if (handle < m_dense.size() && m_sparse.empty()) {
            m_dense[handle] = stub;
            ++m_denseCount;
            return;
        }
        setElsewhere(handle, stub);
    }

    // Room for that many handles from 1 on.
    void reserve(std::size_t count)
    {
        if (count > m_dense.size() && count <= kMaxDense) m_dense.resize(count, nullptr);
    }

private:
    // set for the others: the array grows, or the handle goes to the map.
    void setElsewhere(Adesk::UInt64 handle, AcDbStub* stub);
    // The array grows to a handle up to twice as far as it holds stubs (and
    // at least the first 64 K): sparse handles go to the map instead.
    static constexpr std::size_t kMaxDense = std::size_t(1) << 26;
    Adesk::UInt64 denseReach() const
    {
        const std::size_t reach = 2 * (m_denseCount + m_sparse.size()) + 65536;
        return reach < kMaxDense ? reach : kMaxDense - 1;
    }

    std::vector<AcDbStub*> m_dense;
    std::unordered_map<Adesk::UInt64, AcDbStub*> m_sparse;
    std::size_t m_denseCount = 0; // entries made in the array (a replaced one counts again)
};
