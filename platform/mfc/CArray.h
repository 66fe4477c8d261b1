#pragma once
// CArray: MFC's growable array over std::vector. An index outside the array
// throws CInvalidArgException instead of reading or writing past the end.

#include "platform/mfc/Exceptions.h"

#include <algorithm>
#include <utility>
#include <vector>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    virtual ~CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;
    CArray(CArray&&) noexcept = default;
    CArray& operator=(CArray&&) noexcept = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // newSize < 0 is refused; growBy only tunes how storage grows (-1 keeps it).
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        if (newSize < 0) throw CInvalidArgException();
        if (growBy >= 0) m_growBy = growBy;
        m_data.resize(static_cast<size_t>(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data[check(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[check(i)]; }
    void SetAt(INT_PTR i, ARG_TYPE e) { m_data[check(i)] = e; }
    TYPE& ElementAt(INT_PTR i) { return m_data[check(i)]; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[check(i)]; }
    const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
    TYPE& operator[](INT_PTR i) { return GetAt(i); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAtGrow(INT_PTR i, ARG_TYPE e)
    {
        if (i < 0) throw CInvalidArgException();
        if (i >= GetSize()) grow(i + 1);
        m_data[static_cast<size_t>(i)] = e;
    }
    // The element is copied into place rather than made and then assigned.
    INT_PTR Add(ARG_TYPE e)
    {
        if (m_growBy > 0 && m_data.size() == m_data.capacity()) {
            TYPE value = e; // e may refer into the array, which reserving moves
            reserveFor(GetSize() + 1);
            m_data.push_back(std::move(value));
        } else {
            m_data.push_back(e); // copies e before it moves the elements
        }
        return GetSize() - 1;
    }
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR old = GetSize();
        if (&src == this) {
            const std::vector<TYPE> copy = m_data;
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return old;
    }
    void Copy(const CArray& src)
    {
        if (&src != this) m_data = src.m_data;
    }
    void InsertAt(INT_PTR i, ARG_TYPE e, INT_PTR count = 1)
    {
        if (i < 0 || count < 0) throw CInvalidArgException();
        if (i > GetSize()) grow(i); // MFC grows the array to reach the index
        const TYPE value = e;       // e may refer into the array
        m_data.insert(m_data.begin() + i, static_cast<size_t>(count), value);
    }
    void InsertAt(INT_PTR start, const CArray* src)
    {
        if (!src || start < 0) throw CInvalidArgException();
        if (start > GetSize()) grow(start);
        const std::vector<TYPE> copy = src->m_data;
        m_data.insert(m_data.begin() + start, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR i, INT_PTR count = 1)
    {
        if (i < 0 || count < 0 || i + count > GetSize()) throw CInvalidArgException();
        m_data.erase(m_data.begin() + i, m_data.begin() + i + count);
    }

    // Range-for support.
    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

protected:
    size_t check(INT_PTR i) const
    {
        if (i < 0 || i >= GetSize()) throw CInvalidArgException();
        return static_cast<size_t>(i);
    }
    // Storage grows by growBy where it was given, else as the vector grows.
    void reserveFor(INT_PTR newSize)
    {
        if (m_growBy > 0 && static_cast<size_t>(newSize) > m_data.capacity())
            m_data.reserve(std::max(static_cast<size_t>(newSize), m_data.capacity() + static_cast<size_t>(m_growBy)));
    }
    void grow(INT_PTR newSize)
    {
        reserveFor(newSize);
        m_data.resize(static_cast<size_t>(newSize));
    }

    std::vector<TYPE> m_data;
    INT_PTR m_growBy = 0;
};
