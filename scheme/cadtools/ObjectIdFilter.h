#pragma once
// A set of object ids that may answer yes for an id it does not hold, and
// never no for one it holds: one bit per hash of an id, in a small table.
// For a walk over many ids of which few are in a small set (the objects a
// write log lists, among every entity a build read): nearly every id is let
// go on its bit, and only the others are asked of the set itself.

#include "platform/arx/AcDbObjectId.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class ObjectIdFilter {
public:
    // Sixty-four bits an id (a false yes for one id in about 64), up to a
    // table of 128 KB: past that, more false answers rather than a table
    // that leaves the cache.
    explicit ObjectIdFilter(std::size_t expected)
    {
        std::size_t bits = 512;
        while (bits < expected * 64 && bits < kMaxBits) bits *= 2;
        m_words.assign(bits / 64, 0);
        m_shift = 64 - static_cast<unsigned>(std::countr_zero(bits));
    }
    void Insert(const AcDbObjectId& id)
    {
        const std::size_t b = bit(id);
        m_words[b / 64] |= std::uint64_t{1} << (b % 64);
    }
    // False only for an id never inserted.
    bool MayContain(const AcDbObjectId& id) const
    {
        const std::size_t b = bit(id);
        return (m_words[b / 64] >> (b % 64) & 1) != 0;
    }

private:
    static constexpr std::size_t kMaxBits = std::size_t{1} << 20;
    // Stubs lie apart in memory: the product spreads the pointer's middle
    // bits over the high ones the bit is taken from.
    std::size_t bit(const AcDbObjectId& id) const
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id.stub()));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    std::vector<std::uint64_t> m_words;
    unsigned m_shift = 55;
};
