#pragma once
// The database's growable array. Indexes are int; an index outside the
// array throws std::out_of_range instead of reading or writing past the end.

#include <algorithm>
#include <stdexcept>
#include <vector>

template <typename T>
class AcArray {
public:
    // physicalLength reserves room; growLength is kept for callers that ask
    // for it (the vector below decides its own growth).
    explicit AcArray(int physicalLength = 0, int growLength = 8) : m_growLength(growLength > 0 ? growLength : 8)
    {
        if (physicalLength > 0) m_data.reserve(static_cast<size_t>(physicalLength));
    }

    int length() const { return static_cast<int>(m_data.size()); }
    int logicalLength() const { return length(); }
    int physicalLength() const { return static_cast<int>(m_data.capacity()); }
    int growLength() const { return m_growLength; }
    bool isEmpty() const { return m_data.empty(); }

    // Shrinks or grows the array; new elements are value-initialised.
    AcArray& setLogicalLength(int n)
    {
        if (n < 0) throw std::out_of_range("AcArray: negative length");
        m_data.resize(static_cast<size_t>(n));
        return *this;
    }
    AcArray& setPhysicalLength(int n)
    {
        if (n < 0) throw std::out_of_range("AcArray: negative length");
        if (n < length()) m_data.resize(static_cast<size_t>(n));
        m_data.reserve(static_cast<size_t>(n));
        return *this;
    }
    AcArray& setGrowLength(int n)
    {
        if (n > 0) m_growLength = n;
        return *this;
    }
    AcArray& removeAll()
    {
        m_data.clear();
        return *this;
    }

    T& at(int i) { return m_data[check(i)]; }
    const T& at(int i) const { return m_data[check(i)]; }
    T& operator[](int i) { return at(i); }
    const T& operator[](int i) const { return at(i); }
    AcArray& setAt(int i, const T& value)
    {
        m_data[check(i)] = value;
        return *this;
    }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    T& last() { return at(length() - 1); }
    const T& last() const { return at(length() - 1); }
    T* asArrayPtr() { return m_data.data(); }
    const T* asArrayPtr() const { return m_data.data(); }

    // Returns the new element's index.
    int append(const T& value)
    {
        m_data.push_back(value);
        return length() - 1;
    }
    AcArray& append(const AcArray& other)
    {
        if (&other == this) {
            const std::vector<T> copy = m_data;
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        }
        return *this;
    }
    // index may equal length() (append).
    AcArray& insertAt(int index, const T& value)
    {
        if (index < 0 || index > length()) throw std::out_of_range("AcArray: index out of range");
        const T copy = value; // value may refer into the array
        m_data.insert(m_data.begin() + index, copy);
        return *this;
    }
    AcArray& removeAt(int index)
    {
        m_data.erase(m_data.begin() + check(index));
        return *this;
    }
    AcArray& removeSubArray(int startIndex, int endIndex)
    {
        check(startIndex);
        check(endIndex);
        if (endIndex < startIndex) throw std::out_of_range("AcArray: reversed range");
        m_data.erase(m_data.begin() + startIndex, m_data.begin() + endIndex + 1);
        return *this;
    }
    AcArray& removeFirst() { return removeAt(0); }
    AcArray& removeLast() { return removeAt(length() - 1); }
    // Elements compare with their operator== (points within the global tolerance).
    // Removes the first element equal to value at or after start; false when none.
    bool remove(const T& value, int start = 0)
    {
        int index = -1;
        if (!find(value, index, start)) return false;
        removeAt(index);
        return true;
    }

    bool contains(const T& value, int start = 0) const { return findFrom(value, start) >= 0; }
    bool find(const T& value, int& foundAt, int start = 0) const
    {
        const int index = findFrom(value, start);
        if (index < 0) return false;
        foundAt = index;
        return true;
    }
    // Index of the first equal element, -1 when none.
    int find(const T& value) const { return findFrom(value, 0); }
    AcArray& reverse()
    {
        std::reverse(m_data.begin(), m_data.end());
        return *this;
    }

    bool operator==(const AcArray& other) const { return m_data == other.m_data; }
    bool operator!=(const AcArray& other) const { return !(*this == other); }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

private:
    size_t check(int i) const
    {
        if (i < 0 || i >= length()) throw std::out_of_range("AcArray: index out of range");
        return static_cast<size_t>(i);
    }
    int findFrom(const T& value, int start) const
    {
        for (int i = std::max(start, 0); i < length(); ++i)
            if (m_data[static_cast<size_t>(i)] == value) return i;
        return -1;
    }

    std::vector<T> m_data;
    int m_growLength;
};
