/*
 * Turns typed calls and result buffers into DXF groups and back. On the way out the typed calls
 * and writeResBuf end in a few basic writers such as writeText, writeInteger and writeCoords. On
 * the way in nextItem delivers raw items, and realOf, integerOf, handleOf and bytesOf convert
 * their text. A failed conversion still returns a value and records the error through setError, so
 * a caller must look at filerStatus before using the data. Reading one item too far is undone with
 * pushBackItem.
 */
#include "platform/arx/AcDbDxfFiler.h"

#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfNumbers.h"

#include <cstring>

// A null text is written as an empty one, so the group still appears in the output.
Acad::ErrorStatus AcDbDxfFiler::writeString(int code, const ACHAR* text)
{
    writeText(code, text ? std::u16string_view(text) : std::u16string_view());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeString(int code, const std::u16string& text)
{
    writeText(code, text);
    return Acad::eOk;
}

// The unnamed third argument is ignored; it has no effect on the digits written.
Acad::ErrorStatus AcDbDxfFiler::writeDouble(int code, double value, int)
{
    writeReal(code, value);
    return Acad::eOk;
}

// The flag is false here and true in the 3d calls, so a point with only x and y can be told from
// one whose z happens to be 0.
Acad::ErrorStatus AcDbDxfFiler::writePoint2d(int code, const AcGePoint2d& p)
{
    writeCoords(code, p.x, p.y, 0.0, false);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writePoint3d(int code, const AcGePoint3d& p)
{
    writeCoords(code, p.x, p.y, p.z, true);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeVector3d(int code, const AcGeVector3d& v)
{
    writeCoords(code, v.x, v.y, v.z, true);
    return Acad::eOk;
}

// The integer calls all end in writeInteger and do not pass their width on, so the caller must
// choose a group code that fits the value.
Acad::ErrorStatus AcDbDxfFiler::writeInt8(int code, Adesk::Int8 value)
{
    writeInteger(code, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeInt16(int code, Adesk::Int16 value)
{
    writeInteger(code, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeInt32(int code, Adesk::Int32 value)
{
    writeInteger(code, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeInt64(int code, Adesk::Int64 value)
{
    writeInteger(code, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeUInt16(int code, Adesk::UInt16 value)
{
    writeInteger(code, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeUInt32(int code, Adesk::UInt32 value)
{
    writeInteger(code, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeBool(int code, bool value)
{
    writeInteger(code, value ? 1 : 0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeObjectId(int code, const AcDbObjectId& id)
{
    writeReference(code, id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeHandle(int code, const AcDbHandle& handle)
{
    writeHandleValue(code, handle.value());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::writeBytes(int code, const void* data, std::size_t size)
{
    writeBinary(code, static_cast<const unsigned char*>(data), size);
    return Acad::eOk;
}

// The group code alone decides which member of the resval union is read. The caller must have
// filled the member that belongs to restype, otherwise the bytes of another type are written.
Acad::ErrorStatus AcDbDxfFiler::writeResBuf(const resbuf& rb)
{
    const int code = rb.restype;
    switch (acdbValueKindOf(code)) {
    case AcDbValueKind::kText:
        // These codes count as text in a result buffer but carry handles, so the string is parsed
        // and written as a handle value.
        if (code == 5 || code == 105 || (code >= 320 && code <= 329) || code == 1005) {
            writeHandleValue(code, AcDbHandle(rb.resval.rstring).value());
        } else {
            writeText(code, rb.resval.rstring ? std::u16string_view(rb.resval.rstring) : std::u16string_view());
        }
        return Acad::eOk;
    case AcDbValueKind::kReal:
        writeReal(code, rb.resval.rreal);
        return Acad::eOk;
    case AcDbValueKind::kPoint:
        writeCoords(code, rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2], true);
        return Acad::eOk;
    case AcDbValueKind::kInt16:
    case AcDbValueKind::kBool:
        writeInteger(code, rb.resval.rint);
        return Acad::eOk;
    case AcDbValueKind::kInt32:
        writeInteger(code, rb.resval.rlong);
        return Acad::eOk;
    case AcDbValueKind::kInt64:
        writeInteger(code, rb.resval.mnInt64);
        return Acad::eOk;
    case AcDbValueKind::kName: {
        AcDbObjectId id;
        // The counterpart of readResBuf, which stores asOldId in the same slot.
        id.setFromOldId(rb.resval.rlname[0]);
        writeReference(code, id);
        return Acad::eOk;
    }
    case AcDbValueKind::kBinary:
        // The length is signed. A negative one cast to size_t would become huge, so it counts as
        // 0.
        writeBinary(code, reinterpret_cast<const unsigned char*>(rb.resval.rbinary.buf),
                    rb.resval.rbinary.clen > 0 ? static_cast<std::size_t>(rb.resval.rbinary.clen) : 0);
        return Acad::eOk;
    case AcDbValueKind::kNone:
        break;
    }
    // Reached for codes without a value kind; nothing has been written for them.
    return Acad::eInvalidDxfCode;
}

// The first error is kept and later ones are ignored: if group 10 fails and then group 40, the
// text still names group 10.
void AcDbDxfFiler::setError(Acad::ErrorStatus status, const std::string& text)
{
    if (m_status != Acad::eOk) return;
    m_status = status;
    m_errorText = text;
}

// The message quotes at most 40 bytes of the value, so a garbage line cannot swell it.
double AcDbDxfFiler::realOf(const AcDbDxfItem& item)
{
    double v = 0.0;
    if (!dxfParseReal(item.value, v))
        setError(Acad::eBadDxfFile, "Gruppe " + std::to_string(item.code) + ": keine Zahl: \"" +
                                        std::string(item.value.substr(0, 40)) + "\"");
    return v;
}

// The text "1.0" fails as an integer, parses as a real and returns 1; "2.5" is no whole number and
// sets the error.
Adesk::Int64 AcDbDxfFiler::integerOf(const AcDbDxfItem& item)
{
    Adesk::Int64 v = 0;
    if (!dxfParseInteger(item.value, v)) {
        // Some writers put integer groups as reals ("1.0"); whole values
        // pass. The range is checked first: converting a real beyond it is
        // undefined.
        double d = 0.0;
        if (dxfParseReal(item.value, d) && dxfRealIsInteger(d)) return static_cast<Adesk::Int64>(d);
        setError(Acad::eBadDxfFile, "Gruppe " + std::to_string(item.code) + ": keine ganze Zahl: \"" +
                                        std::string(item.value.substr(0, 40)) + "\"");
    }
    return v;
}

// Outer blanks are cut off, but not tabs. The parser gets both ends of the text because a
// string_view need not end in a zero.
Adesk::UInt64 AcDbDxfFiler::handleOf(const AcDbDxfItem& item)
{
    std::string_view t = item.value;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    Adesk::UInt64 v = 0;
    if (!AcDbHandle::parse(t.data(), t.data() + t.size(), v))
        setError(Acad::eBadDxfFile, "Gruppe " + std::to_string(item.code) + ": kein Handle: \"" +
                                        std::string(item.value.substr(0, 40)) + "\"");
    return v;
}

std::vector<unsigned char> AcDbDxfFiler::bytesOf(const AcDbDxfItem& item)
{
    std::vector<unsigned char> out;
    if (!dxfParseHex(item.value, out))
        setError(Acad::eBadDxfFile, "Gruppe " + std::to_string(item.code) + ": fehlerhafte Binärdaten");
    return out;
}

namespace {

// The codes that carry an x coordinate. Their y and z follow at code + 10 and code + 20, so 1011
// goes with 1021 and 1031.
bool isPointStart(int code)
{
    return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
           (code >= 1010 && code <= 1013);
}

} // namespace

// Strings and binary data are newly allocated and belong to the holder of rb. The returned status
// is that of the filer, so after one bad group later calls report the error as well, even when
// their own group is fine.
Acad::ErrorStatus AcDbDxfFiler::readResBuf(resbuf* rb)
{
    if (!rb) return Acad::eNullObjectPointer;
    AcDbDxfItem item;
    if (!nextItem(item)) return Acad::eEndOfFile;
    // Zeroing the whole union gives a missing y or z the value 0 and leaves the buffer pointer
    // null for empty binary data. Pointers already in rb are overwritten without being freed, so
    // it must not own any when passed in.
    std::memset(&rb->resval, 0, sizeof rb->resval);
    rb->restype = static_cast<short>(item.code);
    const int code = item.code;
    if (isPointStart(code)) {
        rb->resval.rpoint[0] = realOf(item);
        for (int k = 1; k <= 2; ++k) {
            AcDbDxfItem next;
            if (!nextItem(next)) break;
            // For code 10 the loop expects 20 and then 30. If 10 and 20 are followed by 40, the 40
            // goes back for the next call and z stays 0.
            if (next.code != code + 10 * k) {
                pushBackItem();
                break;
            }
            rb->resval.rpoint[k] = realOf(next);
        }
        return filerStatus();
    }
    switch (acdbValueKindOf(code)) {
    case AcDbValueKind::kText:
        rb->resval.rstring = arxNewString(decodeText(item.value));
        break;
    case AcDbValueKind::kReal:
        rb->resval.rreal = realOf(item);
        break;
    case AcDbValueKind::kInt16:
    case AcDbValueKind::kBool:
        rb->resval.rint = static_cast<short>(integerOf(item));
        break;
    case AcDbValueKind::kInt32:
        rb->resval.rlong = static_cast<Adesk::Int32>(integerOf(item));
        break;
    case AcDbValueKind::kInt64:
        rb->resval.mnInt64 = integerOf(item);
        break;
    case AcDbValueKind::kName: {
        const AcDbObjectId id = referenceOf(item);
        rb->resval.rlname[0] = id.asOldId();
        break;
    }
    case AcDbValueKind::kBinary: {
        const std::vector<unsigned char> bytes = bytesOf(item);
        rb->resval.rbinary.clen = static_cast<short>(bytes.size());
        if (!bytes.empty()) {
            rb->resval.rbinary.buf = new char[bytes.size()];
            std::memcpy(rb->resval.rbinary.buf, bytes.data(), bytes.size());
        }
        break;
    }
    // The code is still in restype and the value is zero. This is not an error here, while
    // writeResBuf refuses a code of no kind.
    default:
        break; // a group without a value kind carries nothing
    }
    return filerStatus();
}

// Consumes the marker only when it matches. Any other item is put back, so the caller can test for
// another subclass or read the item as data.
bool AcDbDxfFiler::atSubclassData(const ACHAR* subClassName)
{
    AcDbDxfItem item;
    if (!nextItem(item)) return false;
    if (item.code == 100 && decodeText(item.value) == arxText(subClassName)) return true;
    pushBackItem();
    return false;
}

void AcDbDxfFiler::writeRecordName(int code, AcDbObjectId record, std::u16string_view fallback)
{
    writeText(code, arxRecordName(record, fallback));
}

// The reverse of writeRecordName: the file refers to records by name, and the name is looked up in
// the filer's database. The kind must be a value of AcDbRecordKind, as the cast does not check it.
AcDbObjectId AcDbDxfFiler::recordByName(int kind, const AcDbDxfItem& item)
{
    return arxFindRecord(database(), static_cast<AcDbRecordKind>(kind), decodeText(item.value));
}
