#include "platform/arx/ArxObjectPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

// A chunk starts with this record and is aligned to its own size, so that
// an object finds its chunk and pool from its address alone: the rooms
// carry no record of their own (a freed room holds its list's link).
struct ArxObjectPool::Chunk {
    ArxObjectPool* pool;
    std::size_t living; // objects handed out and not yet given back
};

namespace {

constexpr std::size_t kHeader = 16; // the chunk record; the first room follows, 16-byte aligned
constexpr std::align_val_t kChunkAlignment{ArxObjectPool::kChunkBytes};

} // namespace

inline ArxObjectPool::Chunk* ArxObjectPool::chunkOf(const void* room)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(room) & ~(kChunkBytes - 1));
}

ArxObjectPool& ArxObjectPool::processPool()
{
    // Never released: objects made without a working database may live until
    // the process ends.
    static ArxObjectPool* const pool = new ArxObjectPool;
    return *pool;
}

ArxObjectPool::Chunk* ArxObjectPool::newChunk()
{
    static_assert(sizeof(Chunk) == kHeader && sizeof(FreeSlot) <= kGrain && alignof(std::max_align_t) <= kGrain,
                  "objects must stay 16-byte aligned");
    static_assert((kChunkBytes & (kChunkBytes - 1)) == 0 && kMaxPooled + kHeader <= kChunkBytes,
                  "a chunk is found by masking a room's address");
    void* room = ::operator new(kChunkBytes, kChunkAlignment);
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
    ::operator delete(chunk, kChunkAlignment);
    --m_chunks;
}

void* ArxObjectPool::allocate(std::size_t size)
{
    if (size == 0) size = 1;
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    void* room = m_free[cls];
    if (room) {
        m_free[cls] = m_free[cls]->next;
    } else {
        const std::size_t bytes = cls * kGrain;
        if (static_cast<std::size_t>(m_end - m_next) < bytes) [[unlikely]]
            newChunk();
        room = m_next;
        m_next += bytes;
    }
    ++chunkOf(room)->living;
    ++m_living;
    return room;
}

void ArxObjectPool::deallocate(void* p, std::size_t size)
{
    if (!p) return;
    if (size == 0) size = 1;
    Chunk* chunk = chunkOf(p);
    ArxObjectPool* pool = chunk->pool;
    --chunk->living;
    if (!pool->m_released) {
        if (--pool->m_living == 0) {
            pool->trim();
            return;
        }
        const std::size_t cls = (size + kGrain - 1) / kGrain;
        auto* slot = static_cast<FreeSlot*>(p);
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
