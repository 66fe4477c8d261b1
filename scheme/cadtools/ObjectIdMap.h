#pragma once
// A map from object ids to small values in one flat table (open addressing,
// linear probing), for passes that enter every entity of a build once and
// look many of them up: no allocation per entry, and a probe touches one
// run of slots. The null id is no key (it marks a free slot).

#include "platform/arx/AcDbObjectId.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename T>
class ObjectIdMap {
public:
    // Room for that many entries before the table grows.
    explicit ObjectIdMap(std::size_t expected = 0)
    {
        std::size_t length = 16;
        while (length < expected * 2) length *= 2;
        m_slots.assign(length, Slot());
        m_shift = 64 - static_cast<unsigned>(std::countr_zero(length));
    }

    // Enters the value under the id; false (the value kept) when the id is
    // there already or null.
    bool Insert(const AcDbObjectId& id, const T& value)
    {
        if (id.isNull()) return false;
        if ((m_size + 1) * 2 > m_slots.size()) grow();
        Slot& s = slotOf(id);
        if (!s.Key.isNull()) return false;
        s.Key = id;
        s.Value = value;
        ++m_size;
        return true;
    }
    // Enters the value under the id or replaces the one it had (as a
    // standard map's operator[] does); nothing for the null id.
    void Set(const AcDbObjectId& id, const T& value)
    {
        if (id.isNull()) return;
        if ((m_size + 1) * 2 > m_slots.size()) grow();
        Slot& s = slotOf(id);
        if (s.Key.isNull()) {
            s.Key = id;
            ++m_size;
        }
        s.Value = value;
    }
    // The value of the id; null when it has none.
    const T* Find(const AcDbObjectId& id) const
    {
        if (id.isNull()) return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = home(id);; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.Key == id) return &s.Value;
            if (s.Key.isNull()) return nullptr;
        }
    }
    T* Find(const AcDbObjectId& id) { return const_cast<T*>(std::as_const(*this).Find(id)); }
    bool Contains(const AcDbObjectId& id) const { return Find(id) != nullptr; }
    // Takes the id out; false when it had no entry. The entries after it in
    // its run move back into the gap where their home allows, so that every
    // probe still meets its key before a free slot.
    bool Erase(const AcDbObjectId& id)
    {
        if (id.isNull()) return false;
        const std::size_t mask = m_slots.size() - 1;
        std::size_t gap = home(id);
        for (;; gap = (gap + 1) & mask) {
            if (m_slots[gap].Key == id) break;
            if (m_slots[gap].Key.isNull()) return false;
        }
        for (std::size_t i = (gap + 1) & mask; !m_slots[i].Key.isNull(); i = (i + 1) & mask) {
            // The entry at i may fill the gap unless its home lies in the
            // cyclic range (gap, i]: then it would come before its home.
            const std::size_t h = home(m_slots[i].Key);
            const bool homeAfterGap = gap <= i ? (h > gap && h <= i) : (h > gap || h <= i);
            if (homeAfterGap) continue;
            m_slots[gap] = m_slots[i];
            gap = i;
        }
        m_slots[gap] = Slot();
        --m_size;
        return true;
    }
    std::size_t Size() const { return m_size; }
    // No entries; the table keeps its length (filled again to about the
    // same size, it does not grow again).
    void Clear()
    {
        m_slots.assign(m_slots.size(), Slot());
        m_size = 0;
    }
    // Calls f(id, value) for every entry, in the table's order.
    template <typename F>
    void ForEach(F&& f) const
    {
        for (const Slot& s : m_slots)
            if (!s.Key.isNull()) f(s.Key, s.Value);
    }

private:
    struct Slot {
        AcDbObjectId Key;
        T Value{};
    };
    // Stubs are allocated apart: the multiplication spreads the pointer's
    // middle bits over the high ones the slot is taken from.
    std::size_t home(const AcDbObjectId& id) const
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id.stub()));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    // The slot of the id, or the free slot where it would go.
    Slot& slotOf(const AcDbObjectId& id)
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = home(id);; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.Key.isNull() || s.Key == id) return s;
        }
    }
    // Kept at most half full: twice as long, filled anew.
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        --m_shift;
        for (const Slot& s : old)
            if (!s.Key.isNull()) slotOf(s.Key) = s;
    }

    std::vector<Slot> m_slots; // a power of two long
    unsigned m_shift = 60;     // 64 - log2 of the table's length
    std::size_t m_size = 0;
};
