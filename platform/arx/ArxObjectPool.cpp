#include "platform/arx/ArxObjectPool.h"

#include <cstdlib>
#include <new>

// A chunk starts with this record and is aligned to its size, so that the
// room of any object finds its chunk (and so its pool) by its address.
struct ArxObjectPool::Chunk {
    ArxObjectPool* pool;
    std::size_t living; // objects handed out and not yet given back
    std::size_t pad[2]; // keeps the first object 16-byte aligned
};

static_assert(sizeof(void*) <= 16 && alignof(std::max_align_t) <= 16);

namespace {

constexpr std::size_t kHeader = 32;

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
    void* room = std::aligned_alloc(kChunkBytes, kChunkBytes);
    if (!room) throw std::bad_alloc();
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
    std::free(chunk);
    --m_chunks;
}

void* ArxObjectPool::allocate(std::size_t size)
{
    if (size == 0) size = 1;
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    const std::size_t rounded = cls * kGrain;
    void* p;
    if (FreeSlot* slot = m_free[cls]) {
        m_free[cls] = slot->next;
        p = slot;
    } else {
        if (static_cast<std::size_t>(m_end - m_next) < rounded) newChunk();
        p = m_next;
        m_next += rounded;
    }
    ++reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(kChunkBytes - 1))->living;
    ++m_living;
    return p;
}

void ArxObjectPool::deallocate(void* p, std::size_t size)
{
    if (!p) return;
    if (size == 0) size = 1;
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(kChunkBytes - 1));
    ArxObjectPool* pool = chunk->pool;
    --chunk->living;
    if (!pool->m_released) {
        if (--pool->m_living == 0) {
            pool->trim();
            return;
        }
        auto* slot = static_cast<FreeSlot*>(p);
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
