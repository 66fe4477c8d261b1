/*
 * Keeps DXF groups as a list of code and text, in the order they were written, and hands them out
 * again in that order or as a chain of result buffers. Numbers pass through the same text form as
 * in a file, while references also keep their stub, so reading one back needs no handle lookup.
 * Writing appends at the end and reading moves a separate position, so a filer can be filled first
 * and then read from its start.
 */
#include "platform/arx/DxfMemoryFiler.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbValueItem.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfNumbers.h"

#include <cstring>

void DxfMemoryFiler::writeText(int code, std::u16string_view text) { m_entries.push_back({code, arxToUtf8(text)}); }

void DxfMemoryFiler::writeAscii(int code, std::string_view text) { m_entries.push_back({code, std::string(text)}); }

void DxfMemoryFiler::writeReal(int code, double value)
{
    char buf[40];
    m_entries.push_back({code, std::string(buf, static_cast<std::size_t>(dxfFormatReal(value, buf)))});
}

void DxfMemoryFiler::writeCoords(int code, double x, double y, double z, bool withZ)
{
    // A point becomes separate entries, such as 10, 20 and 30; toResbufChain joins them again by
    // these distances.
    writeReal(code, x);
    writeReal(code + 10, y);
    if (withZ) writeReal(code + 20, z);
}

void DxfMemoryFiler::writeInteger(int code, Adesk::Int64 value)
{
    char buf[40];
    m_entries.push_back({code, std::string(buf, static_cast<std::size_t>(dxfFormatInteger(value, buf)))});
}

void DxfMemoryFiler::writeReference(int code, AcDbObjectId id)
{
    char buf[17];
    const int n = id.handle().toChars(buf); // "0" for the null id
    Entry e{code, std::string(buf, static_cast<std::size_t>(n))};
    e.ref = id.stub();
    // Set for a null id too, so that referenceOf returns the stored null instead of parsing the
    // text.
    e.hasRef = true;
    m_entries.push_back(std::move(e));
}

void DxfMemoryFiler::writeHandleValue(int code, Adesk::UInt64 handle)
{
    char buf[17];
    const int n = AcDbHandle(handle).toChars(buf);
    m_entries.push_back({code, std::string(buf, static_cast<std::size_t>(n))});
}

void DxfMemoryFiler::writeBinary(int code, const unsigned char* data, std::size_t size)
{
    Entry e{code, std::string()};
    dxfFormatHex(data, size, e.text);
    m_entries.push_back(std::move(e));
}

bool DxfMemoryFiler::nextItem(AcDbDxfItem& item)
{
    if (m_pos >= m_entries.size()) {
        // With three entries, the failed read moves the position from 3 to 4 and a push-back
        // returns it to 3, so the next read reports the end again. Without the step, the push-back
        // would land on 2 and deliver the last group twice.
        ++m_pos; // so that a push-back after the end is balanced
        return false;
    }
    const Entry& e = m_entries[m_pos++];
    item.code = e.code;
    item.value = e.text;
    item.ref = e.ref;
    item.hasRef = e.hasRef;
    return true;
}

void DxfMemoryFiler::pushBackItem()
{
    if (m_pos > 0) --m_pos;
}

std::u16string DxfMemoryFiler::decodeText(std::string_view raw) const { return arxFromUtf8(raw); }

AcDbObjectId DxfMemoryFiler::referenceOf(const AcDbDxfItem& item)
{
    if (item.hasRef) return AcDbObjectId(item.ref);
    // Entries from writeText or writeHandleValue carry no stub and are resolved by their hex text;
    // an unreadable or zero handle, or a filer without a database, gives the null id.
    Adesk::UInt64 h = 0;
    if (!AcDbHandle::parse(item.value.data(), item.value.data() + item.value.size(), h) || h == 0 || !m_db)
        return AcDbObjectId::kNull;
    return AcDbObjectId(m_db->stubOfHandle(h));
}

namespace {

// Codes of a point's first coordinate, whose second and third follow at 10 and 20 more: 1010 goes
// with 1020 and 1030.
bool isPointStart(int code)
{
    return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
           (code >= 1010 && code <= 1013);
}

} // namespace

resbuf* DxfMemoryFiler::toResbufChain() const
{
    resbuf* head = nullptr;
    // Points at the link to fill next, so the first node is attached like the others; without
    // entries the result is null.
    resbuf** tail = &head;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        resbuf* rb = acutNewRb(e.code);
        if (isPointStart(e.code)) {
            dxfParseReal(e.text, rb->resval.rpoint[0]);
            // Takes over the following entries while their codes fit: 10, 20, 30 become one node,
            // while in 10, 20, 40 the 40 ends the point and gets a node of its own.
            for (int k = 1; k <= 2 && i + 1 < m_entries.size() && m_entries[i + 1].code == e.code + 10 * k; ++k)
                dxfParseReal(m_entries[++i].text, rb->resval.rpoint[k]);
        } else {
            Adesk::Int64 v = 0;
            switch (acdbValueKindOf(e.code)) {
            case AcDbValueKind::kText:
                rb->resval.rstring = arxNewString(arxFromUtf8(e.text));
                break;
            case AcDbValueKind::kReal:
                dxfParseReal(e.text, rb->resval.rreal);
                break;
            case AcDbValueKind::kInt16:
            case AcDbValueKind::kBool:
                dxfParseInteger(e.text, v);
                rb->resval.rint = static_cast<short>(v);
                break;
            case AcDbValueKind::kInt32:
                dxfParseInteger(e.text, v);
                rb->resval.rlong = static_cast<Adesk::Int32>(v);
                break;
            case AcDbValueKind::kInt64:
                dxfParseInteger(e.text, v);
                rb->resval.mnInt64 = v;
                break;
            case AcDbValueKind::kName:
                acdbIdToName(AcDbObjectId(e.ref), rb->resval.rlname);
                break;
            case AcDbValueKind::kBinary: {
                std::vector<unsigned char> bytes;
                dxfParseHex(e.text, bytes);
                rb->resval.rbinary.clen = static_cast<short>(bytes.size());
                if (!bytes.empty()) {
                    rb->resval.rbinary.buf = new char[bytes.size()];
                    std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
                }
                break;
            }
            // Other kinds leave the value as acutNewRb set it up, but the node still joins the
            // chain with its code.
            default:
                break;
            }
        }
        *tail = rb;
        tail = &rb->rbnext;
    }
    return head;
}
