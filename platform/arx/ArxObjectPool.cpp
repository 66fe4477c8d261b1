#include "platform/arx/ArxObjectPool.h"

#include <cstdlib>
#include <new>

// A chunk starts with this record. Each object's room is preceded by its
// slot record (ArxObjectPool::FreeSlot), which names the chunk, so that a
// deleted object finds its chunk and pool without any search.
struct ArxObjectPool::Chunk {
    ArxObjectPool* pool;
    std::size_t living; // objects handed out and not yet given back
};

namespace {

constexpr std::size_t kHeader = 16; // the chunk record; the first slot follows, 16-byte aligned

} // namespace

ArxObjectPool& ArxObjectPool::processPool()
{
    // Never released: objects made without a working database may live until
    // the process ends.
    static ArxObjectPool* const pool = new ArxObjectPool;
    return *pool;
}

ArxObjectPool::Chunk* ArxObjectPool::newChunk()
{
    static_assert(sizeof(Chunk) == kHeader && sizeof(FreeSlot) == 16 && alignof(std::max_align_t) <= 16,
                  "objects must stay 16-byte aligned");
    void* room = ::operator new(kChunkBytes);
    auto* chunk = static_cast<Chunk*>(room);
    chunk->pool = this;
    chunk->living = 0;
    m_all.push_back(chunk);
    ++m_chunks;
    m_next = static_cast<char*>(room) + kHeader;
    m_end = static_cast<char*>(room) + kChunkBytes;
    return chunk;
}

void ArxObjectPool::freeChunk(Chunk* chunk)
{
    ::operator delete(chunk);
    --m_chunks;
}

void* ArxObjectPool::allocate(std::size_t size)
{
    if (size == 0) size = 1;
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    FreeSlot* slot = m_free[cls];
    if (slot) {
        m_free[cls] = slot->next;
    } else {
        const std::size_t bytes = sizeof(FreeSlot) + cls * kGrain;
        if (static_cast<std::size_t>(m_end - m_next) < bytes) newChunk();
        slot = reinterpret_cast<FreeSlot*>(m_next);
        slot->chunk = m_all.back();
        m_next += bytes;
    }
    ++slot->chunk->living;
    ++m_living;
    return slot + 1;
}

void ArxObjectPool::deallocate(void* p, std::size_t size)
{
    if (!p) return;
    if (size == 0) size = 1;
    FreeSlot* slot = static_cast<FreeSlot*>(p) - 1;
    Chunk* chunk = slot->chunk;
    ArxObjectPool* pool = chunk->pool;
    --chunk->living;
    if (!pool->m_released) {
        if (--pool->m_living == 0) {
            pool->trim();
            return;
        }
        const std::size_t cls = (size + kGrain - 1) / kGrain;
        slot->next = pool->m_free[cls];
        pool->m_free[cls] = slot;
        return;
    }
    if (chunk->living == 0) {
        pool->freeChunk(chunk);
        if (pool->m_chunks == 0) delete pool;
    }
}

void ArxObjectPool::trim()
{
    // The newest chunk is kept, so that making and deleting one object over
    // and over does not make and free a chunk each time.
    Chunk* kept = m_all.back();
    for (Chunk* chunk : m_all)
        if (chunk != kept) freeChunk(chunk);
    m_all.assign(1, kept);
    for (FreeSlot*& head : m_free) head = nullptr;
    m_next = reinterpret_cast<char*>(kept) + kHeader;
}

void ArxObjectPool::release()
{
    m_released = true;
    for (FreeSlot*& head : m_free) head = nullptr;
    m_next = m_end = nullptr;
    for (Chunk* chunk : m_all)
        if (chunk->living == 0) freeChunk(chunk);
    m_all.clear();
    m_all.shrink_to_fit();
    if (m_chunks == 0) delete this;
}
