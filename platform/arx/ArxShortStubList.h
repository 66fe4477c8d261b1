#pragma once
// A list of stubs that is nearly always short (the attributes of a block
// reference: one to three for most): up to three are kept in the list
// itself, so that a drawing's references need no heap block each; a
// longer list moves to the heap, doubling its room as it grows.

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct AcDbStub;

class ArxShortStubList {
public:
    using const_iterator = AcDbStub* const*;

    ArxShortStubList() = default;
    ArxShortStubList(const ArxShortStubList&) = delete;
    ArxShortStubList& operator=(const ArxShortStubList&) = delete;
    ~ArxShortStubList()
    {
        if (onHeap()) delete[] m_heap;
    }

    void push_back(AcDbStub* stub)
    {
        if (m_size == m_capacity) grow();
        data()[m_size++] = stub;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    AcDbStub* operator[](std::size_t i) const { return data()[i]; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }

private:
    static constexpr std::uint32_t kInline = 3;

    bool onHeap() const { return m_capacity > kInline; }
    AcDbStub** data() { return onHeap() ? m_heap : m_inline; }
    AcDbStub* const* data() const { return onHeap() ? m_heap : m_inline; }
    void grow()
    {
        const std::uint32_t capacity = 2 * m_capacity;
        auto* room = new AcDbStub*[capacity];
        std::copy(begin(), end(), room);
        if (onHeap()) delete[] m_heap;
        m_heap = room;
        m_capacity = capacity;
    }

    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;
    union {
        AcDbStub* m_inline[kInline];
        AcDbStub** m_heap;
    };
};
