/*
 * Builds, copies and frees chains of tagged values, where the type code decides how the value
 * union is read. acdbValueKindOf is the shared key: acutBuildList uses it to choose which argument
 * type to read, acutDupRb to find the pointers that need their own copy, and acutRelRb to find
 * those to delete. Moving a code to another kind therefore changes ownership in all three at once.
 * Buffers come from new and their texts and chunks from new[], matching the deletes in acutRelRb.
 */
#include "platform/arx/ResBuf.h"

#include <cstdarg>
#include <cstring>

namespace {

// Counts ACHAR units, not bytes, without the terminator; null counts as zero, which lets copyText
// skip its memcpy.
std::size_t textLength(const ACHAR* s)
{
    std::size_t n = 0;
    if (s)
        while (s[n]) ++n;
    return n;
}

// The caller owns the result. A null source gives an allocated empty text, not null; a text of 3
// units takes an array of 4.
ACHAR* copyText(const ACHAR* s)
{
    const std::size_t n = textLength(s);
    auto* copy = new ACHAR[n + 1];
    if (n) std::memcpy(copy, s, n * sizeof(ACHAR));
    copy[n] = 0;
    return copy;
}

} // namespace

// The RT* codes are matched by name first, then group codes by range. Codes in the gaps, such as
// 18 or 80, end as kNone, which acutBuildList refuses. Handles differ from entity names: 1005 is
// text, 330 is a name.
AcDbValueKind acdbValueKindOf(int t)
{
    switch (t) {
    case RTREAL:
    case RTANG:
        return AcDbValueKind::kReal;
    case RTPOINT:
    case RT3DPOINT:
        return AcDbValueKind::kPoint;
    case RTSHORT:
        return AcDbValueKind::kInt16;
    case RTLONG:
        return AcDbValueKind::kInt32;
    case RTINT64:
    case RTLONG_PTR:
        return AcDbValueKind::kInt64;
    case RTSTR:
    case RTDXF0:
        return AcDbValueKind::kText;
    case RTENAME:
    case RTPICKS:
        return AcDbValueKind::kName;
    case RTLB:
    case RTLE:
    case RTNIL:
    case RTT:
    case RTVOID:
    case RTNONE:
        return AcDbValueKind::kNone;
    default:
        break;
    }
    if (t == -1 || t == -2) return AcDbValueKind::kName;
    if (t == -3) return AcDbValueKind::kNone;
    if (t == -4) return AcDbValueKind::kText; // filter operators "<OR" ...
    if (t >= 0 && t <= 9) return AcDbValueKind::kText;
    if (t >= 10 && t <= 17) return AcDbValueKind::kPoint;
    if (t >= 38 && t <= 59) return AcDbValueKind::kReal;
    if (t >= 60 && t <= 79) return AcDbValueKind::kInt16;
    if (t >= 90 && t <= 99) return AcDbValueKind::kInt32;
    if (t == 100 || t == 101 || t == 102) return AcDbValueKind::kText;
    if (t == 105) return AcDbValueKind::kText;
    if (t >= 110 && t <= 112) return AcDbValueKind::kPoint;
    if (t >= 140 && t <= 149) return AcDbValueKind::kReal;
    if (t >= 160 && t <= 169) return AcDbValueKind::kInt64;
    if (t >= 170 && t <= 179) return AcDbValueKind::kInt16;
    if (t == 210) return AcDbValueKind::kPoint;
    if (t >= 270 && t <= 289) return AcDbValueKind::kInt16;
    if (t >= 290 && t <= 299) return AcDbValueKind::kBool;
    if (t >= 300 && t <= 309) return AcDbValueKind::kText;
    if (t >= 310 && t <= 319) return AcDbValueKind::kBinary;
    if (t >= 320 && t <= 329) return AcDbValueKind::kText; // arbitrary handles as hex text
    if (t >= 330 && t <= 369) return AcDbValueKind::kName;
    if (t >= 370 && t <= 389) return AcDbValueKind::kInt16;
    if (t >= 390 && t <= 399) return AcDbValueKind::kName;
    if (t >= 400 && t <= 409) return AcDbValueKind::kInt16;
    if (t >= 410 && t <= 419) return AcDbValueKind::kText;
    if (t >= 420 && t <= 429) return AcDbValueKind::kInt32;
    if (t >= 430 && t <= 439) return AcDbValueKind::kText;
    if (t >= 440 && t <= 459) return AcDbValueKind::kInt32;
    if (t >= 460 && t <= 469) return AcDbValueKind::kReal;
    if (t >= 470 && t <= 479) return AcDbValueKind::kText;
    if (t >= 480 && t <= 481) return AcDbValueKind::kName;
    if (t == 999) return AcDbValueKind::kText;
    if (t >= 1000 && t <= 1003) return AcDbValueKind::kText;
    if (t == 1004) return AcDbValueKind::kBinary;
    if (t == 1005) return AcDbValueKind::kText;
    if (t >= 1006 && t <= 1009) return AcDbValueKind::kText;
    if (t >= 1010 && t <= 1013) return AcDbValueKind::kPoint;
    if (t >= 1040 && t <= 1042) return AcDbValueKind::kReal;
    if (t >= 1060 && t <= 1070) return AcDbValueKind::kInt16;
    if (t == 1071) return AcDbValueKind::kInt32;
    return AcDbValueKind::kNone;
}

resbuf* acutNewRb(int type)
{
    auto* rb = new resbuf;
    // Zero filling leaves rbnext and the value's pointers null, so acutRelRb can free a buffer
    // whose value was never set.
    std::memset(rb, 0, sizeof(resbuf));
    rb->restype = static_cast<short>(type);
    return rb;
}

int acutRelRb(resbuf* rb)
{
    while (rb) {
        // The link has to be read before the buffer holding it is deleted.
        resbuf* next = rb->rbnext;
        const AcDbValueKind kind = acdbValueKindOf(rb->restype);
        // Only these two kinds own heap memory; for the others the same union bytes hold numbers
        // and must not be deleted as pointers.
        if (kind == AcDbValueKind::kText) delete[] rb->resval.rstring;
        else if (kind == AcDbValueKind::kBinary) delete[] rb->resval.rbinary.buf;
        delete rb;
        rb = next;
    }
    return RTNORM;
}

// The buffer has to be of a text kind, because the old value is deleted as a text pointer. A fresh
// buffer's null text is fine there, and a null argument stores an empty text.
void acutRbSetString(resbuf* rb, const ACHAR* text)
{
    if (!rb) return;
    delete[] rb->resval.rstring;
    rb->resval.rstring = copyText(text);
}

resbuf* acutDupRb(const resbuf* src)
{
    if (!src) return nullptr;
    resbuf* rb = acutNewRb(src->restype);
    // Copying the whole union is enough for numbers, points and names. For texts and chunks it
    // copies the source's pointer, which the switch replaces so that the two buffers never free
    // the same memory.
    rb->resval = src->resval;
    rb->rbnext = nullptr;
    switch (acdbValueKindOf(src->restype)) {
    case AcDbValueKind::kText:
        // Null stays null here, whereas copyText alone would turn it into an empty text.
        rb->resval.rstring = src->resval.rstring ? copyText(src->resval.rstring) : nullptr;
        break;
    case AcDbValueKind::kBinary: {
        // clen is signed, so a negative length is taken as 0. The copy ends with either a positive
        // length and its own bytes, or length 0 and a null pointer.
        const short n = src->resval.rbinary.clen > 0 ? src->resval.rbinary.clen : 0;
        rb->resval.rbinary.clen = n;
        rb->resval.rbinary.buf = nullptr;
        if (n > 0 && src->resval.rbinary.buf) {
            rb->resval.rbinary.buf = new char[static_cast<std::size_t>(n)];
            std::memcpy(rb->resval.rbinary.buf, src->resval.rbinary.buf, static_cast<std::size_t>(n));
        } else {
            rb->resval.rbinary.clen = 0;
        }
        break;
    }
    default:
        break;
    }
    return rb;
}

resbuf* acutDupRbChain(const resbuf* rb)
{
    resbuf* head = nullptr;
    // tail addresses the link to fill next, first head and then each copy's rbnext, so the first
    // buffer needs no special case and order is kept.
    resbuf** tail = &head;
    for (; rb; rb = rb->rbnext) {
        *tail = acutDupRb(rb);
        tail = &(*tail)->rbnext;
    }
    return head;
}

resbuf* acutBuildList(int rtype, ...)
{
    va_list args;
    va_start(args, rtype);
    resbuf* head = nullptr;
    resbuf** tail = &head;
    // A type of 0 ends the list, so text for group 0 cannot be passed under a plain 0; RTDXF0 is a
    // text kind too and does not stop the loop.
    for (int type = rtype; type != 0; type = va_arg(args, int)) {
        resbuf* rb = acutNewRb(type);
        bool ok = true;
        switch (acdbValueKindOf(type)) {
        case AcDbValueKind::kText:
            rb->resval.rstring = copyText(va_arg(args, const ACHAR*));
            break;
        case AcDbValueKind::kReal:
            rb->resval.rreal = va_arg(args, double);
            break;
        case AcDbValueKind::kPoint: {
            const ads_real* p = va_arg(args, const ads_real*);
            if (p) {
                rb->resval.rpoint[0] = p[0];
                rb->resval.rpoint[1] = p[1];
                // For RTPOINT the third coordinate is not read, so a two-element array will do;
                // the other point types need three.
                rb->resval.rpoint[2] = type == RTPOINT ? 0.0 : p[2];
            }
            break;
        }
        case AcDbValueKind::kInt16:
        case AcDbValueKind::kBool:
            // A short or bool passed through the ellipsis arrives promoted to int, so it must be
            // read as int and then narrowed.
            rb->resval.rint = static_cast<short>(va_arg(args, int));
            break;
        case AcDbValueKind::kInt32:
            rb->resval.rlong = va_arg(args, Adesk::Int32);
            break;
        case AcDbValueKind::kInt64:
            rb->resval.mnInt64 = va_arg(args, Adesk::Int64);
            break;
        case AcDbValueKind::kName: {
            const Adesk::LongPtr* n = va_arg(args, const Adesk::LongPtr*);
            if (n) {
                rb->resval.rlname[0] = n[0];
                rb->resval.rlname[1] = n[1];
            }
            break;
        }
        case AcDbValueKind::kBinary: {
            const ads_binary* b = va_arg(args, const ads_binary*);
            if (b && b->clen > 0 && b->buf) {
                rb->resval.rbinary.clen = b->clen;
                rb->resval.rbinary.buf = new char[static_cast<std::size_t>(b->clen)];
                std::memcpy(rb->resval.rbinary.buf, b->buf, static_cast<std::size_t>(b->clen));
            }
            break;
        }
        case AcDbValueKind::kNone:
            // kNone covers both markers without a value and unknown codes; only the markers listed
            // here are accepted, and they consume no argument.
            ok = type == RTLB || type == RTLE || type == RTNIL || type == RTT || type == RTVOID || type == RTNONE ||
                 type == -3;
            break;
        }
        if (!ok) {
            // The rejected buffer is not linked yet, so it is freed separately from the chain
            // built so far.
            acutRelRb(rb);
            acutRelRb(head);
            va_end(args);
            return nullptr;
        }
        *tail = rb;
        tail = &rb->rbnext;
    }
    va_end(args);
    return head;
}
