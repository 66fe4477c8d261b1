#pragma once
// The stream that objects write their DXF groups to and read them from:
// files, entity lists (acdbEntGet / acdbEntMod) and copies (clone) all go
// through it. Each class writes its own groups in dxfOutFields and reads
// them in dxfInFields; the frame around an object (its type group 0 and its
// extended data) belongs to whoever drives the filer.
//
// Reading hands out one group at a time as raw text; the conversions below
// note a malformed value in the filer's status, so a reader can refuse the
// file as a whole.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ResBuf.h"
#include "platform/arx/base/AcGePoint2d.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/arx/base/AcadErrorStatus.h"

#include <string>
#include <string_view>

namespace AcDb {
enum FilerType { kFileFiler = 0, kCopyFiler = 1, kUndoFiler = 2, kBagFiler = 3, kIdXlateFiler = 4 };
}

// What a reference names, where a missing object has a stand-in: the
// database's default of that kind.
enum class AcDbReferenceKind { kObject, kPlotStyle, kLinetype, kTextStyle, kLayer, kMaterial };

struct AcDbDxfItem {
    int code = 0;
    std::string_view value;
    // Set by filers whose pointer groups carry ids rather than handle text.
    AcDbStub* ref = nullptr;
    bool hasRef = false;
};

class AcDbDxfFiler {
public:
    virtual ~AcDbDxfFiler() = default;

    virtual AcDbDatabase* database() const = 0;
    virtual AcDb::FilerType filerType() const { return AcDb::kFileFiler; }

    // ---- writing: the primitives
    virtual void writeText(int code, std::u16string_view text) = 0;
    // The name of a symbol table record (a layer, a block), `fallback` for
    // none; a writer of files remembers the text of each record it wrote.
    virtual void writeRecordName(int code, AcDbObjectId record, std::u16string_view fallback);
    // Text known to be plain ASCII (class names, subclass markers).
    virtual void writeAscii(int code, std::string_view text) = 0;
    virtual void writeReal(int code, double value) = 0;
    // Writes code, code + 10 and (with z) code + 20.
    virtual void writeCoords(int code, double x, double y, double z, bool withZ) = 0;
    virtual void writeInteger(int code, Adesk::Int64 value) = 0;
    // A reference to another object (groups 330 to 369 and 390 to 399).
    virtual void writeReference(int code, AcDbObjectId id) = 0;
    // A handle value (groups 5, 105, 320 to 329, 1005).
    virtual void writeHandleValue(int code, Adesk::UInt64 handle) = 0;
    virtual void writeBinary(int code, const unsigned char* data, std::size_t size) = 0;

    // ---- writing: the named forms
    Acad::ErrorStatus writeString(int code, const ACHAR* text);
    Acad::ErrorStatus writeString(int code, const std::u16string& text);
    Acad::ErrorStatus writeDouble(int code, double value, int precision = -1);
    Acad::ErrorStatus writePoint2d(int code, const AcGePoint2d& p);
    Acad::ErrorStatus writePoint3d(int code, const AcGePoint3d& p);
    Acad::ErrorStatus writeVector3d(int code, const AcGeVector3d& v);
    Acad::ErrorStatus writeInt8(int code, Adesk::Int8 value);
    Acad::ErrorStatus writeInt16(int code, Adesk::Int16 value);
    Acad::ErrorStatus writeInt32(int code, Adesk::Int32 value);
    Acad::ErrorStatus writeInt64(int code, Adesk::Int64 value);
    Acad::ErrorStatus writeUInt16(int code, Adesk::UInt16 value);
    Acad::ErrorStatus writeUInt32(int code, Adesk::UInt32 value);
    Acad::ErrorStatus writeBool(int code, bool value);
    Acad::ErrorStatus writeObjectId(int code, const AcDbObjectId& id);
    Acad::ErrorStatus writeHardOwnershipId(int code, const AcDbObjectId& id) { return writeObjectId(code, id); }
    Acad::ErrorStatus writeSoftOwnershipId(int code, const AcDbObjectId& id) { return writeObjectId(code, id); }
    Acad::ErrorStatus writeHardPointerId(int code, const AcDbObjectId& id) { return writeObjectId(code, id); }
    Acad::ErrorStatus writeSoftPointerId(int code, const AcDbObjectId& id) { return writeObjectId(code, id); }
    Acad::ErrorStatus writeHandle(int code, const AcDbHandle& handle);
    Acad::ErrorStatus writeBytes(int code, const void* data, std::size_t size);
    // Any buffer whose type is a group code.
    Acad::ErrorStatus writeResBuf(const resbuf& rb);

    // ---- reading
    // The next group of the object; false at its end.
    virtual bool nextItem(AcDbDxfItem& item) = 0;
    // Gives the last group back, to be read again.
    virtual void pushBackItem() = 0;
    // A text value as the program's text.
    virtual std::u16string decodeText(std::string_view raw) const = 0;
    // The object a reference group names; the null id for "0" or nothing.
    virtual AcDbObjectId referenceOf(const AcDbDxfItem& item) = 0;
    // The same, for a reference that a file may leave dangling: a reader of
    // files puts the database's default of that kind in place of an object
    // the file does not hold (null for kObject) and notes it.
    virtual AcDbObjectId referenceOrDefault(const AcDbDxfItem& item, AcDbReferenceKind kind)
    {
        (void)kind;
        return referenceOf(item);
    }
    // True (and noted) when a reader of files finds that a pointer group of
    // an object kept as read names an object the file does not hold.
    virtual bool refersToMissing(const AcDbDxfItem&) { return false; }
    // Whether names are taken as the file gives them (a reader of files:
    // a layer an entity names is made under that name).
    virtual bool keepsNamesAsRead() const { return false; }

    // The symbol table record a name group names (layer, linetype, text
    // style, block); null when the database has none. Readers of files
    // remember the answers.
    virtual AcDbObjectId recordByName(int kind, const AcDbDxfItem& item);

    // Conversions that record a malformed value in the status.
    double realOf(const AcDbDxfItem& item);
    Adesk::Int64 integerOf(const AcDbDxfItem& item);
    bool boolOf(const AcDbDxfItem& item) { return integerOf(item) != 0; }
    std::u16string textOf(const AcDbDxfItem& item) const { return decodeText(item.value); }
    Adesk::UInt64 handleOf(const AcDbDxfItem& item);
    std::vector<unsigned char> bytesOf(const AcDbDxfItem& item);

    // The next group as a buffer (points gathered from their three groups);
    // eEndOfFile at the object's end. The caller frees the buffer's text
    // and binary values (acutRelRb on a copy, or delete[]).
    Acad::ErrorStatus readResBuf(resbuf* rb);
    // True, with the marker consumed, when the next group is the subclass
    // marker (group 100) of that name.
    bool atSubclassData(const ACHAR* subClassName);

    Acad::ErrorStatus filerStatus() const { return m_status; }
    const std::string& errorText() const { return m_errorText; }
    // Keeps the first error.
    void setError(Acad::ErrorStatus status, const std::string& text);
    void resetFilerStatus()
    {
        m_status = Acad::eOk;
        m_errorText.clear();
    }

private:
    Acad::ErrorStatus m_status = Acad::eOk;
    std::string m_errorText;
};
