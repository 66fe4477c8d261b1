#pragma once
// The list in which extended data and object records cross the CAD
// interface. It owns its nodes: every node appended is a deep copy (texts
// and binary chunks of every group code included), and copying the list
// copies every node, so nothing in it points into its source. The current
// node is the caller's read position.

#include "platform/arx/ResBuf.h"

class ResultBufferList {
public:
    ResultBufferList() = default;
    // Copies of every node of the chain, in order.
    explicit ResultBufferList(const resbuf* chain);
    ResultBufferList(const ResultBufferList& other);
    ResultBufferList& operator=(const ResultBufferList& other);
    ResultBufferList(ResultBufferList&& other) noexcept;
    ResultBufferList& operator=(ResultBufferList&& other) noexcept;
    ~ResultBufferList();

    // Appends a copy of the node (its own next pointer ignored); the copy,
    // null for a null node. Into an empty list it becomes first, current and
    // last node.
    resbuf* Append(const resbuf* node);
    // Clears the list, then appends a copy of every node of the chain.
    void CopyFrom(const resbuf* chain);
    // A new chain with a copy of every node, owned by the caller (free it
    // with FreeChain); null for an empty list.
    resbuf* ToChain() const;

    void Clear();
    bool IsEmpty() const { return m_first == nullptr; }
    int Count() const;
    // Removes the node at a 0-based index; false for an empty list or an
    // index outside it. A removed current node moves the read position to
    // the node that followed it.
    bool RemoveAt(int index);

    const resbuf* First() const { return m_first; }
    const resbuf* Last() const { return m_last; }
    const resbuf* Current() const { return m_current; }
    void ResetCurrent() { m_current = m_first; }
    // Moves the read position on; the new current node, null at the end.
    const resbuf* Next();

    // Frees a chain with every text and chunk its nodes own.
    static void FreeChain(resbuf* chain);

private:
    resbuf* m_first = nullptr;
    resbuf* m_current = nullptr;
    resbuf* m_last = nullptr;
};
