/*
 * Turns stored values into result buffers and back, choosing the field of the buffer's value by
 * the item's kind. toResbuf() goes by the kind already stored, while fromResbuf() first derives it
 * from the buffer's type code. Ids pass through the two name functions, which carry them in the
 * first slot of an entity name.
 */
#include "platform/arx/AcDbValueItem.h"

#include <cstring>

void acdbIdToName(AcDbObjectId id, ads_name name)
{
    name[0] = id.asOldId();
    // The second slot is cleared so that two names made from the same id are equal in both slots.
    name[1] = 0;
}

AcDbObjectId acdbNameToId(const ads_name name)
{
    AcDbObjectId id;
    id.setFromOldId(name[0]);
    return id;
}

resbuf* AcDbValueItem::toResbuf() const
{
    resbuf* rb = acutNewRb(code);
    switch (kind) {
    case AcDbValueKind::kText:
        acutRbSetString(rb, text.c_str());
        break;
    case AcDbValueKind::kReal:
        rb->resval.rreal = real[0];
        break;
    case AcDbValueKind::kPoint:
        rb->resval.rpoint[0] = real[0];
        rb->resval.rpoint[1] = real[1];
        rb->resval.rpoint[2] = real[2];
        break;
    case AcDbValueKind::kInt16:
    case AcDbValueKind::kBool:
        rb->resval.rint = static_cast<short>(integer);
        break;
    case AcDbValueKind::kInt32:
        rb->resval.rlong = static_cast<Adesk::Int32>(integer);
        break;
    case AcDbValueKind::kInt64:
        rb->resval.mnInt64 = integer;
        break;
    case AcDbValueKind::kName:
        acdbIdToName(id, rb->resval.rlname);
        break;
    case AcDbValueKind::kBinary:
        rb->resval.rbinary.clen = static_cast<short>(bytes.size());
        if (!bytes.empty()) {
            // The buffer gets its own copy, made with new[], so it does not depend on the item's
            // lifetime and must be released with delete[].
            rb->resval.rbinary.buf = new char[bytes.size()];
            std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
        }
        break;
    case AcDbValueKind::kNone:
        break;
    }
    return rb;
}

bool AcDbValueItem::fromResbuf(const resbuf& rb)
{
    // Code and kind change before the value is checked, so after a false return the item is half
    // filled and should be dropped.
    code = rb.restype;
    kind = acdbValueKindOf(rb.restype);
    switch (kind) {
    case AcDbValueKind::kText:
        if (!rb.resval.rstring) return false;
        text = rb.resval.rstring;
        return true;
    case AcDbValueKind::kReal:
        real[0] = rb.resval.rreal;
        return true;
    case AcDbValueKind::kPoint:
        real[0] = rb.resval.rpoint[0];
        real[1] = rb.resval.rpoint[1];
        real[2] = rb.resval.rpoint[2];
        return true;
    case AcDbValueKind::kInt16:
    case AcDbValueKind::kBool:
        integer = rb.resval.rint;
        return true;
    case AcDbValueKind::kInt32:
        integer = rb.resval.rlong;
        return true;
    case AcDbValueKind::kInt64:
        integer = rb.resval.mnInt64;
        return true;
    case AcDbValueKind::kName:
        id = acdbNameToId(rb.resval.rlname);
        return true;
    case AcDbValueKind::kBinary:
        // A null pointer is accepted only with length 0, which gives an empty byte list.
        if (rb.resval.rbinary.clen < 0 || (rb.resval.rbinary.clen > 0 && !rb.resval.rbinary.buf)) return false;
        bytes.assign(rb.resval.rbinary.buf, rb.resval.rbinary.buf + rb.resval.rbinary.clen);
        return true;
    case AcDbValueKind::kNone:
        return false;
    }
    return false;
}
