#pragma once
// The filer the DXF writer hands to objects: it formats every group into
// the text of dxflib's writer interface (DL_Writer), kept in memory until
// the file is written in one go.

#include "platform/arx/AcDbDxfFiler.h"

#include <dxflib/dl_writer.h>

#include <string>
#include <unordered_map>

// dxflib's writer interface over a memory buffer.
class DxfBufferWriter : public DL_Writer {
public:
    DxfBufferWriter();
    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;
    // The same with a known length (no terminating zero needed).
    void put(int gc, const char* value, std::size_t length) const;
    std::string& text() const { return m_out; }

private:
    void code(int gc) const;
    mutable std::string m_out;
};

class DxfFileOutFiler : public AcDbDxfFiler {
public:
    DxfFileOutFiler(const AcDbDatabase* db, DxfBufferWriter& writer) : m_db(db), m_w(writer) {}

    AcDbDatabase* database() const override { return const_cast<AcDbDatabase*>(m_db); }
    void writeText(int code, std::u16string_view text) override;
    void writeRecordName(int code, AcDbObjectId record, std::u16string_view fallback) override;
    void writeAscii(int code, std::string_view text) override;
    void writeReal(int code, double value) override;
    void writeCoords(int code, double x, double y, double z, bool withZ) override;
    void writeInteger(int code, Adesk::Int64 value) override;
    void writeReference(int code, AcDbObjectId id) override;
    void writeHandleValue(int code, Adesk::UInt64 handle) override;
    void writeBinary(int code, const unsigned char* data, std::size_t size) override;

    // Writing only.
    bool nextItem(AcDbDxfItem&) override { return false; }
    void pushBackItem() override {}
    std::u16string decodeText(std::string_view) const override { return {}; }
    AcDbObjectId referenceOf(const AcDbDxfItem&) override { return AcDbObjectId::kNull; }

private:
    const AcDbDatabase* m_db;
    DxfBufferWriter& m_w;
    std::string m_scratch;
    // The encoded names of the records written so far: every entity names
    // its layer, and the names do not change while a file is written.
    std::unordered_map<const AcDbStub*, std::string> m_recordNames;
};
