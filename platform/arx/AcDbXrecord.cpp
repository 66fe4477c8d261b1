/*
 * Keeps an ordered list of tagged values and moves it to and from result-buffer chains and DXF.
 * storableCode() guards both ways in: setFromRbChain() rejects the whole chain for one bad code,
 * while dxfInFields() skips just that group. Writing puts the marker and the merge style ahead of
 * the values, and reading depends on that order, since a value may carry code 280 as well.
 */
#include "platform/arx/AcDbXrecord.h"

#include "platform/arx/AcDbStub.h"
#include "platform/arx/DxfNumbers.h"

ACRX_HVAC_DXF_MEMBERS(AcDbXrecord, AcDbObject, u"XRECORD")

namespace {

bool storableCode(int code)
{
    // Codes 100 and 102 are refused as well, because in DXF they mark subclasses and group
    // brackets rather than plain values.
    if (code < 1 || code == 5 || code == 105 || code >= 1000 || code == 100 || code == 102) return false;
    return acdbValueKindOf(code) != AcDbValueKind::kNone;
}

bool isPointStart(int code)
{
    // These codes carry an X coordinate; the matching Y and Z codes are 10 and 20 higher, as in
    // 210, 220, 230.
    return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210;
}

} // namespace

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() = default;

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** ppRb, AcDbDatabase*) const
{
    if (!ppRb) return Acad::eNullObjectPointer;
    resbuf* head = nullptr;
    // Points at the link to fill next, first head and then each buffer's rbnext, so order is kept
    // and the first item needs no special case.
    resbuf** tail = &head;
    for (const AcDbValueItem& item : m_items) {
        *tail = item.toResbuf();
        tail = &(*tail)->rbnext;
    }
    *ppRb = head;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& pRb, AcDbDatabase*)
{
    if (const Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
    // Filled aside and moved in only after the whole chain has passed, so a failure part way
    // leaves m_items as it was.
    std::vector<AcDbValueItem> items;
    for (const resbuf* rb = &pRb; rb; rb = rb->rbnext) {
        if (!storableCode(rb->restype)) return Acad::eInvalidInput;
        AcDbValueItem item;
        if (!item.fromResbuf(*rb)) return Acad::eInvalidInput;
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    AcDbObject::dxfOutFields(filer);
    filer->writeAscii(100, "AcDbXrecord");
    filer->writeInteger(280, m_mergeStyle);
    for (const AcDbValueItem& item : m_items) {
        switch (item.kind) {
        case AcDbValueKind::kText:
            // These handles are held as text, so they are parsed into a number before being
            // written.
            if (item.code == 320 || (item.code >= 321 && item.code <= 329))
                filer->writeHandleValue(item.code, AcDbHandle(item.text.c_str()).value());
            else
                filer->writeText(item.code, item.text);
            break;
        case AcDbValueKind::kReal:
            filer->writeReal(item.code, item.real[0]);
            break;
        case AcDbValueKind::kPoint:
            filer->writeCoords(item.code, item.real[0], item.real[1], item.real[2], true);
            break;
        case AcDbValueKind::kInt16:
        case AcDbValueKind::kBool:
        case AcDbValueKind::kInt32:
        case AcDbValueKind::kInt64:
            filer->writeInteger(item.code, item.integer);
            break;
        case AcDbValueKind::kName:
            filer->writeReference(item.code, item.id);
            break;
        case AcDbValueKind::kBinary:
            filer->writeBinary(item.code, item.bytes.data(), item.bytes.size());
            break;
        case AcDbValueKind::kNone:
            break;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer)
{
    // The record's own values can use any code, 280 and 100 included, so
    // the groups are read in order: the object part, the marker, the
    // merge style, then values to the end.
    m_items.clear();
    bool inRecord = false;
    bool styleRead = false;
    AcDbDxfItem item;
    while (filer->filerStatus() == Acad::eOk && filer->nextItem(item)) {
        // Extended data begins here; the group is pushed back so that the next reader gets it.
        if (item.code >= 1000) {
            filer->pushBackItem();
            break;
        }
        if (!inRecord) {
            if (item.code == 100 && item.value == "AcDbXrecord") inRecord = true;
            else if (item.code != 100) dxfInItem(filer, item, {});
            continue;
        }
        // Only the first group after the marker can be the merge style. With 280=1, 280=5 the 1
        // becomes the style and the 5 a value; with 70=3, 280=5 both are values and the style
        // stays as it was.
        if (!styleRead && item.code == 280) {
            m_mergeStyle = static_cast<Adesk::Int16>(filer->integerOf(item));
            styleRead = true;
            continue;
        }
        styleRead = true;
        if (!storableCode(item.code)) continue;
        AcDbValueItem v;
        v.code = static_cast<short>(item.code);
        v.kind = acdbValueKindOf(item.code);
        switch (v.kind) {
        case AcDbValueKind::kText:
            v.text = filer->textOf(item);
            break;
        case AcDbValueKind::kReal:
            v.real[0] = filer->realOf(item);
            break;
        case AcDbValueKind::kPoint: {
            v.real[0] = filer->realOf(item);
            // Y and Z are taken only if they follow at once. If 10, 20, 40 arrive, the 40 is
            // pushed back to be read as the next value and Z stays 0.
            for (int k = 1; k <= 2; ++k) {
                AcDbDxfItem next;
                if (!filer->nextItem(next)) break;
                if (next.code != item.code + 10 * k) {
                    filer->pushBackItem();
                    break;
                }
                v.real[k] = filer->realOf(next);
            }
            break;
        }
        case AcDbValueKind::kInt16:
        case AcDbValueKind::kBool:
        case AcDbValueKind::kInt32:
        case AcDbValueKind::kInt64:
            v.integer = filer->integerOf(item);
            break;
        case AcDbValueKind::kName:
            v.id = filer->referenceOf(item);
            break;
        case AcDbValueKind::kBinary:
            v.bytes = filer->bytesOf(item);
            break;
        case AcDbValueKind::kNone:
            continue;
        }
        if (!isPointStart(item.code) && v.kind == AcDbValueKind::kPoint) continue;
        m_items.push_back(std::move(v));
    }
    return filer->filerStatus();
}
