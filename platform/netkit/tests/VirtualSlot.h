#pragma once
// The table slot of a virtual operation: a virtual member pointer carries
// its slot's byte offset in the table plus one (Itanium ABI). -1 for an
// operation that is not virtual.

#include <cstdint>
#include <cstring>

template <typename Member>
long VirtualSlot(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    std::memcpy(words, &member, sizeof words);
    if ((words[0] & 1u) == 0) return -1;
    return static_cast<long>((words[0] - 1) / sizeof(void*));
}
