#pragma once
// Named objects shared between processes of one user, as the Win32 named
// file mapping and named auto-reset events are used: a POSIX shared-memory
// block and named semaphores. They are made owner-only (0600), and an object
// of that name that belongs to another user is refused, never used. A name is
// a plain word of letters, digits, '_', '-' and '.', at most 200 characters.

#include <cstddef>
#include <cstdint>
#include <string>

namespace NamedObjects {

// Whether `name` may name a shared object.
bool IsValidName(const std::string& name);

// A block of shared memory, mapped read/write for the object's lifetime.
class SharedBlock {
public:
    SharedBlock() = default;
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // Opens the block of that name or creates it with `size` bytes (zeroed);
    // false for an invalid name, a block of another user or of another size,
    // or when it cannot be mapped.
    bool OpenOrCreate(const std::string& name, size_t size);
    bool IsOpen() const { return m_data != nullptr; }
    std::uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    // Removes the name (the memory stays while mapped); for tests and owners.
    static void Remove(const std::string& name);

private:
    std::uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

// An auto-reset event: Set wakes one Wait, which clears it again; setting a
// set event keeps it set once.
class Event {
public:
    Event() = default;
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Opens the event of that name or creates it not set; false for an
    // invalid name or an event of another user.
    bool OpenOrCreate(const std::string& name);
    bool IsOpen() const { return m_sem != nullptr; }
    void Set();
    // Clears the event (any number of pending sets).
    void Reset();
    // Waits until the event is set and clears it; false after `ms`
    // milliseconds (negative: no limit).
    bool Wait(int ms);
    static void Remove(const std::string& name);

private:
    void* m_sem = nullptr;
};

} // namespace NamedObjects
