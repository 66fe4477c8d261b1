#pragma once
// Storage of tree items: trees hold hundreds of thousands of leaves and nodes
// that are made and dropped together, so they come from per-thread free lists
// of fixed-size slots instead of one heap call each. Slots go back to the
// list of the thread that frees them; the blocks stay reserved for reuse
// (they outlive their thread, so an item may move between threads).

#include <cstddef>

namespace NodePool {

// Slots of at most this size are pooled; larger objects (derived nodes with
// more members) use the global heap.
constexpr std::size_t MaxSlotSize = 128;

void* Allocate(std::size_t size);
void Release(void* p, std::size_t size) noexcept;

} // namespace NodePool
