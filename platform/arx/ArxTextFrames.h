#pragma once
// What a transform does to a text's frame, kept by the exact bits of its
// inputs.
//
// The new normal, the factors of height, width and thickness and the new
// rotation follow from the matrix's linear part, the text's normal and
// rotation and the vector tolerance alone; the positions take the whole
// matrix. The attributes of a drawing's fittings meet a handful of such
// inputs thousands of times (each block's placement, then each fitting's
// alignment), so the frame is worked out once for each and handed back
// while the positions are still transformed each time. Bits, not values:
// a zero of either sign and a NaN are keys of their own, so what is handed
// back is bit for bit what the computation gives for those inputs.

#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/arx/base/AcadErrorStatus.h"

#include <bit>
#include <cstdint>
#include <cstring>

class ArxTextFrames {
public:
    // The inputs: the linear part row by row, the normal, the rotation and
    // the tolerance.
    struct Key {
        uint64_t bits[14];
    };
    // The outcome; on a refusal (status not eOk) the rest is not used.
    // Plain numbers, so that an empty memo costs no construction.
    struct Frame {
        Acad::ErrorStatus status;
        double heightScale, widthScale, thicknessScale, rotation;
        double normalX, normalY, normalZ;
    };

    static Key keyOf(const AcGeMatrix3d& xform, const AcGeVector3d& normal, double rotation, double tol)
    {
        Key key;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) key.bits[3 * r + c] = std::bit_cast<uint64_t>(xform.entry[r][c]);
        key.bits[9] = std::bit_cast<uint64_t>(normal.x);
        key.bits[10] = std::bit_cast<uint64_t>(normal.y);
        key.bits[11] = std::bit_cast<uint64_t>(normal.z);
        key.bits[12] = std::bit_cast<uint64_t>(rotation);
        key.bits[13] = std::bit_cast<uint64_t>(tol);
        return key;
    }

    // The kept frame of these inputs, or null. The two last ones found are
    // looked at first: an attribute's two steps meet two keys by turns,
    // and a reference's attributes come one after another.
    const Frame* find(const Key& key)
    {
        if (m_count == 0) return nullptr;
        if (same(m_keys[m_last], key)) return &m_frames[m_last];
        const int before = m_last;
        if (same(m_keys[m_before], key)) {
            m_last = m_before;
            m_before = before;
            return &m_frames[m_last];
        }
        for (int i = 0; i < m_count; ++i)
            if (i != before && i != m_before && same(m_keys[i], key)) {
                m_before = before;
                m_last = i;
                return &m_frames[i];
            }
        return nullptr;
    }

    // Keeps the frame of these inputs (the oldest gives way when all
    // places are taken) and hands it back.
    const Frame& keep(const Key& key, const Frame& frame)
    {
        const int at = m_count < kPlaces ? m_count++ : m_next;
        if (m_count == kPlaces) m_next = (at + 1) % kPlaces;
        m_keys[at] = key;
        m_frames[at] = frame;
        m_before = m_last;
        m_last = at;
        return m_frames[at];
    }

    int size() const { return m_count; }

private:
    static bool same(const Key& a, const Key& b) { return std::memcmp(a.bits, b.bits, sizeof a.bits) == 0; }

    static constexpr int kPlaces = 16;
    Key m_keys[kPlaces];
    Frame m_frames[kPlaces];
    int m_count = 0, m_next = 0, m_last = 0, m_before = 0;
};
