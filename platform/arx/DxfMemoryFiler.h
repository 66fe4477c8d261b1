#pragma once
// A DXF filer that keeps the groups in memory: clone and copyFrom write an
// object into it and read the copy back; acdbEntGet and acdbEntMod turn it
// into result buffers and back.

#include "platform/arx/AcDbDxfFiler.h"

#include <string>
#include <vector>

class DxfMemoryFiler : public AcDbDxfFiler {
public:
    struct Entry {
        int code;
        std::string text; // UTF-8
        AcDbStub* ref = nullptr;
        bool hasRef = false;
    };

    DxfMemoryFiler(AcDbDatabase* db, AcDb::FilerType type) : m_db(db), m_type(type) {}

    AcDbDatabase* database() const override { return m_db; }
    AcDb::FilerType filerType() const override { return m_type; }

    void writeText(int code, std::u16string_view text) override;
    void writeAscii(int code, std::string_view text) override;
    void writeReal(int code, double value) override;
    void writeCoords(int code, double x, double y, double z, bool withZ) override;
    void writeInteger(int code, Adesk::Int64 value) override;
    void writeReference(int code, AcDbObjectId id) override;
    void writeHandleValue(int code, Adesk::UInt64 handle) override;
    void writeBinary(int code, const unsigned char* data, std::size_t size) override;

    bool nextItem(AcDbDxfItem& item) override;
    void pushBackItem() override;
    std::u16string decodeText(std::string_view raw) const override;
    AcDbObjectId referenceOf(const AcDbDxfItem& item) override;

    // Reading starts again at the first group.
    void rewind() { m_pos = 0; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // The groups as a chain (points gathered, references as entity names).
    resbuf* toResbufChain() const;

private:
    AcDbDatabase* m_db;
    AcDb::FilerType m_type;
    std::vector<Entry> m_entries;
    std::size_t m_pos = 0;
};
