#pragma once
// The stubs of a database in the order they were made. A stub never moves
// (an object id is its address), so the list grows by blocks; the blocks
// grow from 64 stubs to 4096, so that a small drawing stays small and a
// large one keeps its stubs in long runs that a walk over ids reads in order.

#include "platform/arx/AcDbStub.h"

#include <cstddef>
#include <iterator>
#include <new>
#include <vector>

class ArxStubList {
    struct Block {
        AcDbStub* data;
        std::size_t capacity;
    };

public:
    ArxStubList() = default;
    ArxStubList(const ArxStubList&) = delete;
    ArxStubList& operator=(const ArxStubList&) = delete;
    ~ArxStubList()
    {
        for (const Block& b : m_blocks) ::operator delete(b.data);
    }

    // A new default stub at the end; the reference stays valid while the
    // list lives.
    AcDbStub& emplace_back()
    {
        if (m_blocks.empty() || m_lastUsed == m_blocks.back().capacity) addBlock();
        AcDbStub* s = new (m_blocks.back().data + m_lastUsed) AcDbStub();
        ++m_lastUsed;
        ++m_size;
        return *s;
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    template <class Stub>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AcDbStub;
        using difference_type = std::ptrdiff_t;
        using pointer = Stub*;
        using reference = Stub&;

        Iter() = default;
        Iter(const ArxStubList* list, std::size_t block, std::size_t offset)
            : m_list(list), m_block(block), m_offset(offset)
        {
        }
        reference operator*() const { return m_list->m_blocks[m_block].data[m_offset]; }
        pointer operator->() const { return &**this; }
        Iter& operator++()
        {
            if (++m_offset == m_list->m_blocks[m_block].capacity) {
                ++m_block;
                m_offset = 0;
            }
            return *this;
        }
        Iter operator++(int)
        {
            Iter before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iter& o) const { return m_block == o.m_block && m_offset == o.m_offset; }
        bool operator!=(const Iter& o) const { return !(*this == o); }

    private:
        const ArxStubList* m_list = nullptr;
        std::size_t m_block = 0;
        std::size_t m_offset = 0;
    };
    using iterator = Iter<AcDbStub>;
    using const_iterator = Iter<const AcDbStub>;

    iterator begin() { return {this, 0, 0}; }
    iterator end() { return endAt<iterator>(); }
    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return endAt<const_iterator>(); }

private:
    static constexpr std::size_t kFirstBlock = 64;
    static constexpr std::size_t kLargestBlock = 4096;

    template <class It>
    It endAt() const
    {
        if (m_blocks.empty()) return {this, 0, 0};
        if (m_lastUsed == m_blocks.back().capacity) return {this, m_blocks.size(), 0};
        return {this, m_blocks.size() - 1, m_lastUsed};
    }
    // Out of line: a new block is rare, and the append stays small.
    void addBlock();

    std::vector<Block> m_blocks;
    std::size_t m_lastUsed = 0; // stubs made in the last block
    std::size_t m_size = 0;
};
