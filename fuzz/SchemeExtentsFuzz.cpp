// Fuzz entry of the stored scheme-extents record: any chain of values the
// drawing's variable store hands back is either refused, leaving the record
// as it was, or read into finite values that write and read back the same.
#include "scheme/drawing/SchemeExtentsRecord.h"

#include "platform/arx/ResBuf.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {
// Items from the bytes: a kind byte, then the kind's value.
resbuf* ChainOf(const uint8_t* data, size_t size)
{
    resbuf* head = nullptr;
    resbuf** tail = &head;
    size_t at = 0;
    while (at < size) {
        const uint8_t kind = data[at++] % 5;
        resbuf* rb = nullptr;
        if (kind == 0 && at + 24 <= size) {
            rb = acutNewRb(RT3DPOINT);
            std::memcpy(rb->resval.rpoint, data + at, 24);
            at += 24;
        } else if (kind == 1 && at < size) {
            const size_t length = data[at++];
            const size_t n = std::min<size_t>(length, size - at);
            rb = acutNewRb(RTSTR);
            const CString text = CString(QString::fromLatin1(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(n)));
            rb->resval.rstring = new ACHAR[static_cast<size_t>(text.GetLength()) + 1];
            std::memcpy(rb->resval.rstring, text.GetString(), sizeof(ACHAR) * (static_cast<size_t>(text.GetLength()) + 1));
            at += n;
        } else if (kind == 2 && at + 2 <= size) {
            rb = acutNewRb(RTSHORT);
            std::memcpy(&rb->resval.rint, data + at, 2);
            at += 2;
        } else if (kind == 3 && at + 8 <= size) {
            rb = acutNewRb(RTREAL);
            std::memcpy(&rb->resval.rreal, data + at, 8);
            at += 8;
        } else {
            rb = acutNewRb(RTNIL);
        }
        *tail = rb;
        tail = &rb->rbnext;
    }
    return head;
}

bool Finite(const SG::tPoint3& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resbuf* chain = ChainOf(data, size);
    SG::tSchemeExtents extents;
    extents.Text = CString(u"vorher");
    SchemeExtentsRecord record(extents);
    const BOOL read = record.ReadFromResbuf(chain);
    acutRelRb(chain);
    if (!read) {
        if (extents.Text != CString(u"vorher") || extents.Flag != 0) std::abort();
        return 0;
    }
    if (!Finite(extents.Extents.Min) || !Finite(extents.Extents.Max) || !Finite(extents.Point)) std::abort();
    // Through the drawing's variable store, as a run keeps it.
    static AcDbDatabase db(true, true);
    TORVEKVARS vars(&db);
    if (vars.set(CString(u"SchemeExtents_H"), record, kVarSaveDrawing) != 1) std::abort();
    SG::tSchemeExtents again;
    SchemeExtentsRecord second(again);
    if (!vars.get(CString(u"SchemeExtents_H"), second, kVarSaveDrawing)) std::abort();
    if (!(again.Extents == extents.Extents) || again.Text != extents.Text || !(again.Point == extents.Point)) std::abort();
    return 0;
}
