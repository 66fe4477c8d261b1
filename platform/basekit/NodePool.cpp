// Per-thread free lists for tree items, one per slot size class.
#include "platform/basekit/NodePool.h"

#include <new>

namespace NodePool {
namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t ClassCount = MaxSlotSize / Granule;
constexpr std::size_t SlotsPerBlock = 1024;

struct FreeSlot {
    FreeSlot* next;
};

// Plain pointers only: no destructor runs at thread exit, so items made on
// one thread stay valid after it ends.
struct Lists {
    FreeSlot* head[ClassCount] = {};
};

// Reached on every item made and dropped: the initial-exec model reads it
// at a fixed offset instead of through a call per access; the lists are
// small enough for the static TLS room kept for libraries loaded later.
[[gnu::tls_model("initial-exec")]] thread_local Lists t_lists;

std::size_t classOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }

void refill(std::size_t cls)
{
    const std::size_t slot = (cls + 1) * Granule;
    char* block = static_cast<char*>(::operator new(slot * SlotsPerBlock));
    FreeSlot* head = t_lists.head[cls];
    for (std::size_t i = SlotsPerBlock; i-- > 0;) {
        auto* s = reinterpret_cast<FreeSlot*>(block + i * slot);
        s->next = head;
        head = s;
    }
    t_lists.head[cls] = head;
}

} // namespace

void* Allocate(std::size_t size)
{
    if (size == 0 || size > MaxSlotSize) return ::operator new(size);
    const std::size_t cls = classOf(size);
    if (!t_lists.head[cls]) refill(cls);
    FreeSlot* s = t_lists.head[cls];
    t_lists.head[cls] = s->next;
    return s;
}

void Release(void* p, std::size_t size) noexcept
{
    if (!p) return;
    if (size == 0 || size > MaxSlotSize) {
        ::operator delete(p);
        return;
    }
    const std::size_t cls = classOf(size);
    auto* s = static_cast<FreeSlot*>(p);
    s->next = t_lists.head[cls];
    t_lists.head[cls] = s;
}

} // namespace NodePool
