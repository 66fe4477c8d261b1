#pragma once
// The memory of a database's objects. Lines, references, attributes and the
// other objects of one drawing are made by the thousand and live as long as
// the drawing: a pool hands their room out one after the other from chunks
// of 64 KiB, so a drawing's objects lie next to each other (a walk over them
// reads memory in order, away from the other heap blocks) and are made
// without the heap's search for a block. A chunk is aligned to its size,
// so an object's address names its chunk: the room is the object's size
// rounded up to 16 bytes, with no record before it (a drawing's hundreds
// of thousands of objects are that much less memory to write and read).
// A freed object's room goes on a list of its size and is handed out again;
// when no object of a pool lives any more, it gives its chunks back but one.
//
// Objects are still made and deleted one by one (AcDbObject's operator new
// and delete come here): the pool of the working database is used, the
// process's own pool while there is none. A database releases its pool when
// it goes: chunks without a living object are given back at once, the others
// when their last object is deleted (an object never added to a database,
// which its creator deletes later, or one made while this database was the
// working one and added to another).
//
// The databases are used from one thread (as the CAD host's are), so the
// pools take no locks. Under the address sanitizer the objects come from the
// heap as before, so that it sees every object on its own (valgrind's
// memcheck sees a pool's chunk as one block and misses a use after free of
// an object inside it: check such faults with the sanitizer build).

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ARX_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARX_OBJECT_POOL 0
#endif
#endif
#ifndef ARX_OBJECT_POOL
#define ARX_OBJECT_POOL 1
#endif

class ArxObjectPool {
public:
    // Room of up to that many bytes comes from a pool; larger objects come
    // from the heap.
    static constexpr std::size_t kMaxPooled = 1024;
    static constexpr std::size_t kChunkBytes = std::size_t(64) * 1024;

    ArxObjectPool() = default;
    ArxObjectPool(const ArxObjectPool&) = delete;
    ArxObjectPool& operator=(const ArxObjectPool&) = delete;

    // Room for an object of that size (at most kMaxPooled), aligned for any
    // object the default operator new serves.
    void* allocate(std::size_t size);
    // Gives back room that a pool handed out for an object of that size;
    // whichever pool made it.
    static void deallocate(void* p, std::size_t size);

    // The database is gone: chunks without a living object are freed, and
    // the pool itself once its last chunk is.
    void release();

    // Chunks the pool holds now (for tests).
    std::size_t chunkCount() const { return m_chunks; }
    // The process's pool, used while no database is the working one.
    static ArxObjectPool& processPool();
    // Whether objects come from pools in this build (false under the address
    // sanitizer).
    static constexpr bool enabled() { return ARX_OBJECT_POOL != 0; }

private:
    struct Chunk;
    // A free room: the next free room of its size.
    struct FreeSlot {
        FreeSlot* next;
    };
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kClasses = kMaxPooled / kGrain + 1;

    ~ArxObjectPool() = default;
    static Chunk* chunkOf(const void* room);
    Chunk* newChunk();
    void freeChunk(Chunk* chunk);
    // No object of the pool lives any more: all chunks but the newest are
    // given back (the process's pool would otherwise keep what a large
    // drawing read without a working database once took).
    void trim();

    FreeSlot* m_free[kClasses] = {};
    char* m_next = nullptr; // room not yet handed out in the newest chunk
    char* m_end = nullptr;
    std::vector<Chunk*> m_all; // every chunk made while the pool is in use
    std::size_t m_chunks = 0;
    std::size_t m_living = 0; // objects handed out and not yet given back
    bool m_released = false;
};
