#pragma once
// What a transform does to a text's frame, kept by the exact bits of its
// inputs.
//
// The new normal, the factors of height, width and thickness and the new
// rotation follow from the matrix's linear part, the vector tolerance and
// the text's normal and rotation alone; the positions take the whole
// matrix. The attributes of a drawing's fittings meet a handful of such
// inputs thousands of times (each block's placement, then each fitting's
// alignment), so the frame is worked out once for each and handed back
// while the positions are still transformed each time. Bits, not values:
// a zero of either sign and a NaN are keys of their own, so what is handed
// back is bit for bit what the computation gives for those inputs.
//
// Kept in two levels: under(xform) finds the frames of one linear part
// (and tolerance), once for all the attributes a matrix places; within
// it, a text's normal and rotation find its frame.

#include "platform/arx/base/AcGeContext.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/arx/base/AcadErrorStatus.h"

#include <bit>
#include <cstdint>
#include <cstring>

class ArxTextFrames {
public:
    // The outcome; on a refusal (status not eOk) the rest is not used.
    // Plain numbers, so that an empty memo costs no construction.
    struct Frame {
        Acad::ErrorStatus status;
        double heightScale, widthScale, thicknessScale, rotation;
        double normalX, normalY, normalZ;
    };

    // The frames kept for one linear part and tolerance, by the text's
    // normal and rotation.
    class Under {
    public:
        const Frame* find(const AcGeVector3d& normal, double rotation) const
        {
            const uint64_t x = std::bit_cast<uint64_t>(normal.x), y = std::bit_cast<uint64_t>(normal.y),
                           z = std::bit_cast<uint64_t>(normal.z), r = std::bit_cast<uint64_t>(rotation);
            for (int i = 0; i < m_count; ++i) {
                const Entry& e = m_entries[i];
                if (e.text[0] == x && e.text[1] == y && e.text[2] == z && e.text[3] == r) return &e.frame;
            }
            return nullptr;
        }
        // Keeps the frame (the oldest gives way when all places are taken).
        const Frame& keep(const AcGeVector3d& normal, double rotation, const Frame& frame)
        {
            const int at = m_count < kTexts ? m_count++ : m_next;
            if (m_count == kTexts) m_next = (at + 1) % kTexts;
            Entry& e = m_entries[at];
            e.text[0] = std::bit_cast<uint64_t>(normal.x);
            e.text[1] = std::bit_cast<uint64_t>(normal.y);
            e.text[2] = std::bit_cast<uint64_t>(normal.z);
            e.text[3] = std::bit_cast<uint64_t>(rotation);
            e.frame = frame;
            return e.frame;
        }

    private:
        friend class ArxTextFrames;
        static constexpr int kTexts = 4;
        struct Entry {
            uint64_t text[4];
            Frame frame;
        };
        uint64_t m_matrix[10];
        Entry m_entries[kTexts];
        int m_count = 0, m_next = 0;
    };

    // The frames of xform's linear part under today's tolerance, empty
    // when it was not met before (the oldest gives way when all places
    // are taken, never the one handed out last: a placement's and an
    // alignment's are used together).
    Under& under(const AcGeMatrix3d& xform)
    {
        uint64_t key[10];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) key[3 * r + c] = std::bit_cast<uint64_t>(xform.entry[r][c]);
        key[9] = std::bit_cast<uint64_t>(AcGeContext::gTol.equalVector());
        if (m_count > 0 && same(m_under[m_last].m_matrix, key)) return m_under[m_last];
        for (int i = 0; i < m_count; ++i)
            if (i != m_last && same(m_under[i].m_matrix, key)) return use(i);
        int at = m_count;
        if (m_count < kMatrices) {
            ++m_count;
        } else {
            if (m_next == m_last) m_next = (m_next + 1) % kMatrices;
            at = m_next;
            m_next = (at + 1) % kMatrices;
        }
        Under& made = m_under[at];
        std::memcpy(made.m_matrix, key, sizeof key);
        made.m_count = made.m_next = 0;
        return use(at);
    }

    int size() const { return m_count; }

private:
    // Entry by entry, in line: keys of different matrices mostly differ in
    // their first entries, and a call to memcmp cost more than the compare.
    static bool same(const uint64_t* a, const uint64_t* b)
    {
        for (int i = 0; i < 10; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    Under& use(int i)
    {
        m_last = i;
        return m_under[i];
    }

    static constexpr int kMatrices = 16;
    Under m_under[kMatrices];
    int m_count = 0, m_next = 0, m_last = 0;
};
