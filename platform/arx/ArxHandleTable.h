#pragma once
// The stubs of a database by handle. Handles are handed out one after the
// other, so most of them index an array (of pages); a handle far beyond the
// others (a file may give any) is kept in a hash map beside it. Each
// object added costs a slot, not a node of a hash map.

#include "platform/arx/AcDb.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

struct AcDbStub;

class ArxHandleTable {
public:
    AcDbStub* find(Adesk::UInt64 handle) const
    {
        if (handle < reach()) {
            if (AcDbStub* const* page = m_pages[handle / kPage].get())
                if (AcDbStub* stub = page[handle % kPage]) return stub;
        }
        if (m_sparse.empty()) return nullptr;
        const auto it = m_sparse.find(handle);
        return it == m_sparse.end() ? nullptr : it->second;
    }

    // Enters the stub under the handle; a stub entered before under it is
    // replaced.
    void set(Adesk::UInt64 handle, AcDbStub* stub)
    {
        // Inline only what nearly every new object takes: a handle on a page
        // that is there already, with no map beside it.
        if (handle < reach() && m_sparse.empty()) {
            if (AcDbStub** page = m_pages[handle / kPage].get()) {
                page[handle % kPage] = stub;
                ++m_denseCount;
                return;
            }
        }
        setElsewhere(handle, stub);
    }

    // Room for that many handles from 1 on.
    void reserve(std::size_t count)
    {
        if (count > reach() && count <= kMaxDense) m_pages.resize((count + kPage - 1) / kPage);
    }

private:
    // The array is kept in pages of 1024 entries, each made when a handle
    // on it is first entered: a growing drawing adds pages and never copies
    // or clears what it holds already.
    static constexpr std::size_t kPage = 1024;
    // set for the others: a new page, the array reaching further, or the
    // handle going to the map.
    void setElsewhere(Adesk::UInt64 handle, AcDbStub* stub);
    // Handles below this one have their place in the array.
    std::size_t reach() const { return m_pages.size() * kPage; }
    // The array grows to a handle up to twice as far as it holds stubs (and
    // at least the first 64 K): sparse handles go to the map instead.
    static constexpr std::size_t kMaxDense = std::size_t(1) << 26;
    Adesk::UInt64 denseReach() const
    {
        const std::size_t reach = 2 * (m_denseCount + m_sparse.size()) + 65536;
        return reach < kMaxDense ? reach : kMaxDense - 1;
    }

    std::vector<std::unique_ptr<AcDbStub*[]>> m_pages;
    std::unordered_map<Adesk::UInt64, AcDbStub*> m_sparse;
    std::size_t m_denseCount = 0; // entries made in the array (a replaced one counts again)
};
