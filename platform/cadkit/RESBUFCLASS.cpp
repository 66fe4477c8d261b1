/*
 * Builds a linked chain of result buffers, checking each value against the kind its group code
 * carries before the buffer joins the chain. The cadkitNewRb overloads and the object id form of
 * Add go through make, which yields a filled buffer or null, and append and insert pass that null
 * on without touching the chain. Head, tail and cursor are shared by the methods: appending works
 * at the tail, inserting and stepping at the cursor. Whatever relinks the chain must keep the tail
 * on the last item.
 */
#include "platform/cadkit/RESBUFCLASS.h"

#include "platform/arx/AcDbValueItem.h"

namespace {

// Puts a number into a buffer of a numeric kind; false for other kinds.
bool putNumber(resbuf* rb, double value, bool isInteger)
{
    // The kind comes from the buffer's own code, so an int 5 for a real group is stored as 5.0,
    // while the double 5.0 for a 16-bit group is refused instead of being rounded.
    switch (acdbValueKindOf(rb->restype)) {
    case AcDbValueKind::kInt16:
    case AcDbValueKind::kBool:
        if (!isInteger) return false;
        rb->resval.rint = static_cast<short>(value);
        return true;
    case AcDbValueKind::kInt32:
        if (!isInteger) return false;
        rb->resval.rlong = static_cast<Adesk::Int32>(value);
        return true;
    case AcDbValueKind::kInt64:
        if (!isInteger) return false;
        rb->resval.mnInt64 = static_cast<Adesk::Int64>(value);
        return true;
    case AcDbValueKind::kReal:
        rb->resval.rreal = value;
        return true;
    default:
        return false;
    }
}

bool putText(resbuf* rb, const CString& text)
{
    if (acdbValueKindOf(rb->restype) != AcDbValueKind::kText) return false;
    acutRbSetString(rb, text.GetString());
    return true;
}

bool putPoint(resbuf* rb, const AcGePoint3d& p)
{
    if (acdbValueKindOf(rb->restype) != AcDbValueKind::kPoint) return false;
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    return true;
}

template <typename Put>
resbuf* make(int code, Put put)
{
    resbuf* rb = acutNewRb(code);
    if (!rb) return nullptr;
    // A refused buffer is released here, since no chain owns it yet.
    if (!put(rb)) {
        acutRelRb(rb);
        return nullptr;
    }
    return rb;
}

} // namespace

resbuf* cadkitNewRb(int code, int value)
{
    // The int travels as a double, which holds every 32-bit integer exactly; the flag records that
    // it came in as an integer.
    return make(code, [&](resbuf* rb) { return putNumber(rb, value, true); });
}
resbuf* cadkitNewRb(int code, double value)
{
    return make(code, [&](resbuf* rb) { return putNumber(rb, value, false); });
}
resbuf* cadkitNewRb(int code, const CString& text)
{
    return make(code, [&](resbuf* rb) { return putText(rb, text); });
}
resbuf* cadkitNewRb(int code, const AcGePoint3d& point)
{
    return make(code, [&](resbuf* rb) { return putPoint(rb, point); });
}

RESBUFCLASS::RESBUFCLASS(resbuf* chain) : m_head(chain)
{
    // Stops on the last item, or leaves the tail null for a null chain, so that append can link
    // without walking.
    for (m_tail = chain; m_tail && m_tail->rbnext; m_tail = m_tail->rbnext) {
    }
}

RESBUFCLASS::~RESBUFCLASS() { Empty(); }

resbuf* RESBUFCLASS::append(resbuf* rb)
{
    if (!rb) return nullptr;
    rb->rbnext = nullptr;
    if (m_tail)
        m_tail->rbnext = rb;
    else
        m_head = rb;
    m_tail = rb;
    return rb;
}

resbuf* RESBUFCLASS::insert(resbuf* rb)
{
    if (!rb) return nullptr;
    if (m_cursor) {
        // The new item takes over the cursor's successor before the cursor links to it; the other
        // order would lose the rest of the chain.
        rb->rbnext = m_cursor->rbnext;
        m_cursor->rbnext = rb;
    } else {
        rb->rbnext = m_head;
        m_head = rb;
    }
    // An item inserted at the end becomes the tail; otherwise the next append would overwrite its
    // link and drop it.
    if (!rb->rbnext) m_tail = rb;
    // Moving the cursor keeps repeated inserts in call order: with the cursor on X, inserting A
    // and then B gives X, A, B.
    m_cursor = rb;
    return rb;
}

resbuf* RESBUFCLASS::firstOf(int code) const
{
    for (resbuf* rb = m_head; rb; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

resbuf* RESBUFCLASS::Add(int code, int value) { return append(cadkitNewRb(code, value)); }
resbuf* RESBUFCLASS::Add(int code, double value) { return append(cadkitNewRb(code, value)); }
resbuf* RESBUFCLASS::Add(int code, const CString& text) { return append(cadkitNewRb(code, text)); }
resbuf* RESBUFCLASS::Add(int code, const AcGePoint3d& point) { return append(cadkitNewRb(code, point)); }

resbuf* RESBUFCLASS::Add(int code, AcDbObjectId id)
{
    return append(make(code, [&](resbuf* rb) {
        if (acdbValueKindOf(code) != AcDbValueKind::kName) return false;
        acdbIdToName(id, rb->resval.rlname);
        return true;
    }));
}

resbuf* RESBUFCLASS::Add(const resbuf* item) { return item ? append(acutDupRb(item)) : nullptr; }

void RESBUFCLASS::AddChain(const resbuf* chain)
{
    // A buffer that cannot be copied is skipped and the rest still follow.
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) Add(rb);
}

resbuf* RESBUFCLASS::Set(int code, int value)
{
    resbuf* rb = firstOf(code);
    if (!rb) return Add(code, value);
    // On a refusal the existing item keeps its old value. The search starts at the head and leaves
    // the cursor alone.
    return putNumber(rb, value, true) ? rb : nullptr;
}

resbuf* RESBUFCLASS::Set(int code, double value)
{
    resbuf* rb = firstOf(code);
    if (!rb) return Add(code, value);
    return putNumber(rb, value, false) ? rb : nullptr;
}

resbuf* RESBUFCLASS::Set(int code, const CString& text)
{
    resbuf* rb = firstOf(code);
    if (!rb) return Add(code, text);
    return putText(rb, text) ? rb : nullptr;
}

resbuf* RESBUFCLASS::Set(int code, const AcGePoint3d& point)
{
    resbuf* rb = firstOf(code);
    if (!rb) return Add(code, point);
    return putPoint(rb, point) ? rb : nullptr;
}

resbuf* RESBUFCLASS::Insert(int code, int value) { return insert(cadkitNewRb(code, value)); }
resbuf* RESBUFCLASS::Insert(int code, double value) { return insert(cadkitNewRb(code, value)); }
resbuf* RESBUFCLASS::Insert(int code, const CString& text) { return insert(cadkitNewRb(code, text)); }

resbuf* RESBUFCLASS::Find(int code)
{
    resbuf* rb = firstOf(code);
    if (rb) m_cursor = rb;
    return rb;
}

resbuf* RESBUFCLASS::FindAgain(int code)
{
    // In a chain 10, 40, 10, Find(10) stops on the first item and FindAgain(10) on the third; a
    // further call answers null with the cursor still there.
    for (resbuf* rb = m_cursor ? m_cursor->rbnext : m_head; rb; rb = rb->rbnext)
        if (rb->restype == code) return m_cursor = rb;
    return nullptr;
}

resbuf* RESBUFCLASS::Step()
{
    resbuf* next = m_cursor ? m_cursor->rbnext : m_head;
    // Staying on the last item lets a later Step reach items appended since.
    if (next) m_cursor = next;
    return next;
}

resbuf* RESBUFCLASS::testedStep(int code)
{
    resbuf* next = m_cursor ? m_cursor->rbnext : m_head;
    if (!next || next->restype != code) return nullptr;
    return m_cursor = next;
}

int RESBUFCLASS::GetCount() const
{
    int n = 0;
    for (const resbuf* rb = m_head; rb; rb = rb->rbnext) ++n;
    return n;
}

resbuf* RESBUFCLASS::Detach()
{
    resbuf* chain = m_head;
    // Clearing all three keeps the destructor from freeing a chain that now belongs to the caller.
    m_head = m_tail = m_cursor = nullptr;
    return chain;
}

void RESBUFCLASS::Empty()
{
    if (m_head) acutRelRb(m_head);
    m_head = m_tail = m_cursor = nullptr;
}
