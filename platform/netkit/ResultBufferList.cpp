/*
 * Keeps a chain of result buffers through three pointers, which are all null when the list is
 * empty. Copying runs through CopyFrom and Append, one duplicated node at a time, while a move
 * takes over the pointers and leaves the source empty. Clear, RemoveAt and the destructor release
 * nodes through FreeChain.
 */
#include "platform/netkit/ResultBufferList.h"

#include <utility>

ResultBufferList::ResultBufferList(const resbuf* chain)
{
    CopyFrom(chain);
}

// The copy's read position is its first node, wherever the source's stood.
ResultBufferList::ResultBufferList(const ResultBufferList& other)
{
    CopyFrom(other.m_first);
}

ResultBufferList& ResultBufferList::operator=(const ResultBufferList& other)
{
    if (this != &other) {
        // The copy is complete before the move assignment frees the old nodes.
        ResultBufferList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ResultBufferList::ResultBufferList(ResultBufferList&& other) noexcept
    : m_first(std::exchange(other.m_first, nullptr)),
      m_current(std::exchange(other.m_current, nullptr)),
      m_last(std::exchange(other.m_last, nullptr))
{
}

ResultBufferList& ResultBufferList::operator=(ResultBufferList&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_first = std::exchange(other.m_first, nullptr);
        m_current = std::exchange(other.m_current, nullptr);
        m_last = std::exchange(other.m_last, nullptr);
    }
    return *this;
}

ResultBufferList::~ResultBufferList()
{
    Clear();
}

resbuf* ResultBufferList::Append(const resbuf* node)
{
    if (!node) return nullptr;
    resbuf* copy = acutDupRb(node);
    // The list must end at the copy, whatever the source node pointed to.
    copy->rbnext = nullptr;
    if (!m_first) {
        m_first = m_current = m_last = copy;
    } else {
        m_last->rbnext = copy;
        m_last = copy;
    }
    return copy;
}

void ResultBufferList::CopyFrom(const resbuf* chain)
{
    // The chain must not be this list's own, since those nodes are freed before the copying
    // starts.
    Clear();
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) Append(rb);
}

resbuf* ResultBufferList::ToChain() const
{
    return acutDupRbChain(m_first);
}

void ResultBufferList::Clear()
{
    FreeChain(m_first);
    m_first = m_current = m_last = nullptr;
}

int ResultBufferList::Count() const
{
    int n = 0;
    for (const resbuf* rb = m_first; rb; rb = rb->rbnext) ++n;
    return n;
}

bool ResultBufferList::RemoveAt(int index)
{
    if (index < 0) return false;
    resbuf* previous = nullptr;
    resbuf* node = m_first;
    for (int i = 0; node && i < index; ++i) {
        previous = node;
        node = node->rbnext;
    }
    if (!node) return false;
    (previous ? previous->rbnext : m_first) = node->rbnext;
    // For the only node `previous` is null, so first and last both become null.
    if (m_last == node) m_last = previous;
    if (m_current == node) m_current = node->rbnext;
    // Cut off first, because acutRelRb frees everything that follows the node as well.
    node->rbnext = nullptr;
    FreeChain(node);
    return true;
}

const resbuf* ResultBufferList::Next()
{
    if (m_current) m_current = m_current->rbnext;
    return m_current;
}

void ResultBufferList::FreeChain(resbuf* chain)
{
    if (chain) acutRelRb(chain);
}
