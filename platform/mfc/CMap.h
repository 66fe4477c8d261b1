#pragma once
// CMap: MFC's hash map with a fixed, documented iteration order.
//
// Order: GetStartPosition/GetNextAssoc visit the entries in the order their
// keys were first inserted. Assigning to a key that is present (SetAt,
// operator[]) keeps its place; removing a key and inserting it again puts it
// last. The order does not depend on the hash table size, on the hash values
// or on earlier removals of other keys.
//
// Positions: each entry is a node of its own, and a POSITION is that node.
// GetNextAssoc hands out the entry at the position and moves the position to
// the next entry first, so the usual loop may remove the entry it was just
// given:
//     POSITION pos = map.GetStartPosition();
//     while (pos) { map.GetNextAssoc(pos, key, value); if (...) map.RemoveKey(key); }
// Entries inserted during such a loop are visited too (they come last).
// Removing any other entry than the current one ends its positions.
//
// Lookups go through a std::unordered_map over std::hash<KEY>. A null
// position, or one of another map, throws CInvalidArgException. The block
// size MFC takes only tuned its allocator; it is accepted and ignored.

#include "platform/mfc/Exceptions.h"

#include <functional>
#include <memory>
#include <unordered_map>

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap {
public:
    // What PLookup hands out: the stored key and its value.
    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY k) : key(k), value() {}
    };

    explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
    virtual ~CMap() { RemoveAll(); }
    // Positions and pairs point into the map, so it is neither copied nor moved.
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_index.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CPair* p = PLookup(key);
        if (!p) return FALSE;
        rValue = p->value;
        return TRUE;
    }
    // The stored pair, or null; valid until its key is removed.
    CPair* PLookup(ARG_KEY key)
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second;
    }

    // The value for `key`, inserted last with a value-initialised VALUE when absent.
    VALUE& operator[](ARG_KEY key)
    {
        const auto it = m_index.find(key);
        if (it != m_index.end()) return it->second->value;
        return insert(key)->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        const auto it = m_index.find(key);
        if (it == m_index.end()) return FALSE;
        Assoc* a = it->second;
        m_index.erase(it);
        unlink(a);
        delete a;
        return TRUE;
    }
    void RemoveAll()
    {
        Assoc* a = m_head;
        while (a) {
            Assoc* next = a->next;
            delete a;
            a = next;
        }
        m_head = m_tail = nullptr;
        m_index.clear();
    }

    POSITION GetStartPosition() const { return toPos(m_head); }
    // Returns the entry at `rNextPosition` and moves it to the next (null after the last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const Assoc* a = assoc(rNextPosition);
        rNextPosition = toPos(a->next);
        rKey = a->key;
        rValue = a->value;
    }

    // MFC sizes its table up front; here it only reserves buckets.
    void InitHashTable(UINT hashSize, BOOL /*bAllocNow*/ = TRUE) { m_index.reserve(hashSize); }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_index.bucket_count()); }

private:
    struct Assoc : CPair {
        Assoc(ARG_KEY k, const CMap* o) : CPair(k), owner(o) {}
        Assoc* prev = nullptr;
        Assoc* next = nullptr;
        const CMap* owner;
    };

    static POSITION toPos(const Assoc* a) { return reinterpret_cast<POSITION>(const_cast<Assoc*>(a)); }
    const Assoc* assoc(POSITION pos) const
    {
        const Assoc* a = reinterpret_cast<const Assoc*>(pos);
        if (!a || a->owner != this) throw CInvalidArgException();
        return a;
    }
    Assoc* insert(ARG_KEY key)
    {
        auto owned = std::make_unique<Assoc>(key, this);
        m_index.emplace(owned->key, owned.get());
        Assoc* a = owned.release();
        a->prev = m_tail;
        (m_tail ? m_tail->next : m_head) = a;
        m_tail = a;
        return a;
    }
    void unlink(Assoc* a)
    {
        (a->prev ? a->prev->next : m_head) = a->next;
        (a->next ? a->next->prev : m_tail) = a->prev;
    }

    std::unordered_map<KEY, Assoc*> m_index;
    Assoc* m_head = nullptr;
    Assoc* m_tail = nullptr;
};
