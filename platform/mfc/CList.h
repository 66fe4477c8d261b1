#pragma once
// CList: MFC's doubly linked list. Every element lives in its own node and a
// POSITION is that node, so a position stays valid while other elements are
// inserted or removed; only removing its own element ends it. The usual loop
//     POSITION pos = list.GetHeadPosition();
//     while (pos) { POSITION cur = pos; T& e = list.GetNext(pos); if (...) list.RemoveAt(cur); }
// is safe because GetNext has already moved on.
// A null position, or one that belongs to another list, throws
// CInvalidArgException, as does asking an empty list for its head or tail.
// The block size MFC takes only tuned its allocator; it is accepted and ignored.

#include "platform/mfc/Exceptions.h"

#include <memory>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList {
public:
    explicit CList(INT_PTR /*nBlockSize*/ = 10) {}
    virtual ~CList() { RemoveAll(); }
    // Positions point into the list, so it is neither copied nor moved.
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return nonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return nonEmpty(m_head)->data; }
    TYPE& GetTail() { return nonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return nonEmpty(m_tail)->data; }

    POSITION AddHead(ARG_TYPE e) { return toPos(link(makeNode(e), nullptr, m_head)); }
    POSITION AddTail(ARG_TYPE e) { return toPos(link(makeNode(e), m_tail, nullptr)); }
    // Copies the other list's elements in their order; a list may add itself.
    void AddHead(const CList* other)
    {
        if (!other) throw CInvalidArgException();
        const INT_PTR n = other->m_count;
        const Node* src = other->m_tail;
        for (INT_PTR i = 0; i < n; ++i, src = src->prev) AddHead(src->data);
    }
    void AddTail(const CList* other)
    {
        if (!other) throw CInvalidArgException();
        const INT_PTR n = other->m_count;
        const Node* src = other->m_head;
        for (INT_PTR i = 0; i < n; ++i, src = src->next) AddTail(src->data);
    }

    TYPE RemoveHead()
    {
        Node* n = nonEmpty(m_head);
        TYPE value = std::move(n->data);
        destroy(n);
        return value;
    }
    TYPE RemoveTail()
    {
        Node* n = nonEmpty(m_tail);
        TYPE value = std::move(n->data);
        destroy(n);
        return value;
    }
    void RemoveAll()
    {
        Node* n = m_head;
        while (n) {
            Node* next = n->next;
            delete n;
            n = next;
        }
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return toPos(m_head); }
    POSITION GetTailPosition() const { return toPos(m_tail); }
    // Return the element at `pos` and move `pos` on (null after the last).
    TYPE& GetNext(POSITION& pos)
    {
        Node* n = node(pos);
        pos = toPos(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const
    {
        const Node* n = node(pos);
        pos = toPos(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos)
    {
        Node* n = node(pos);
        pos = toPos(n->prev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const
    {
        const Node* n = node(pos);
        pos = toPos(n->prev);
        return n->data;
    }

    TYPE& GetAt(POSITION pos) { return node(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return node(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE e) { node(pos)->data = e; }
    void RemoveAt(POSITION pos) { destroy(node(pos)); }

    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, ARG_TYPE e)
    {
        if (!pos) return AddHead(e);
        Node* at = node(pos);
        return toPos(link(makeNode(e), at->prev, at));
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE e)
    {
        if (!pos) return AddTail(e);
        Node* at = node(pos);
        return toPos(link(makeNode(e), at, at->next));
    }

    // First element equal to `value` after `startAfter` (from the head when null).
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const
    {
        const Node* n = startAfter ? node(startAfter)->next : m_head;
        for (; n; n = n->next)
            if (n->data == value) return toPos(n);
        return nullptr;
    }
    // Position of the element with 0-based `index`, null when outside the list.
    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0 || index >= m_count) return nullptr;
        const Node* n = m_head;
        while (index-- > 0) n = n->next;
        return toPos(n);
    }

private:
    struct Node {
        TYPE data;
        Node* prev = nullptr;
        Node* next = nullptr;
        const CList* owner = nullptr;
    };

    static POSITION toPos(const Node* n) { return reinterpret_cast<POSITION>(const_cast<Node*>(n)); }
    Node* node(POSITION pos) const
    {
        Node* n = reinterpret_cast<Node*>(pos);
        if (!n || n->owner != this) throw CInvalidArgException();
        return n;
    }
    static Node* nonEmpty(Node* n)
    {
        if (!n) throw CInvalidArgException(CString("Die Liste ist leer."));
        return n;
    }
    std::unique_ptr<Node> makeNode(ARG_TYPE e) const
    {
        auto n = std::unique_ptr<Node>(new Node{TYPE(e)});
        n->owner = this;
        return n;
    }
    // Places the node between `prev` and `next` (either may be null at an end).
    Node* link(std::unique_ptr<Node> owned, Node* prev, Node* next)
    {
        Node* n = owned.release();
        n->prev = prev;
        n->next = next;
        (prev ? prev->next : m_head) = n;
        (next ? next->prev : m_tail) = n;
        ++m_count;
        return n;
    }
    void destroy(Node* n)
    {
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        --m_count;
        delete n;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};
