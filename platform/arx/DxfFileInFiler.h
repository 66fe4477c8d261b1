#pragma once
// The filer the DXF reader hands to objects: the groups of one object, out
// of the tokenized file, with references resolved through the handles of
// the database being read. A reference to a handle the file does not hold
// is an error of the file.

#include "platform/arx/AcDbDxfFiler.h"
#include "platform/arx/DxfTokenizer.h"

#include <string>
#include <unordered_map>

class DxfFileInFiler : public AcDbDxfFiler {
public:
    DxfFileInFiler(AcDbDatabase* db, const std::vector<DxfPair>& pairs, bool utf8)
        : m_db(db), m_pairs(pairs), m_utf8(utf8)
    {
    }

    void setRange(std::size_t begin, std::size_t end)
    {
        m_pos = begin;
        m_begin = begin;
        m_end = end;
    }
    std::size_t position() const { return m_pos; }
    // Older files keep their texts in the ANSI code page.
    void setUtf8(bool utf8) { m_utf8 = utf8; }

    AcDbDatabase* database() const override { return m_db; }
    bool nextItem(AcDbDxfItem& item) override;
    void pushBackItem() override;
    std::u16string decodeText(std::string_view raw) const override;
    AcDbObjectId referenceOf(const AcDbDxfItem& item) override;
    AcDbObjectId recordByName(int kind, const AcDbDxfItem& item) override;

    // Reading only.
    void writeText(int, std::u16string_view) override {}
    void writeAscii(int, std::string_view) override {}
    void writeReal(int, double) override {}
    void writeCoords(int, double, double, double, bool) override {}
    void writeInteger(int, Adesk::Int64) override {}
    void writeReference(int, AcDbObjectId) override {}
    void writeHandleValue(int, Adesk::UInt64) override {}
    void writeBinary(int, const unsigned char*, std::size_t) override {}

    // The record caches must forget names when records are added.
    void forgetNames() { m_names.clear(); }

private:
    AcDbDatabase* m_db;
    const std::vector<DxfPair>& m_pairs;
    bool m_utf8;
    std::size_t m_pos = 0;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::unordered_map<std::string, AcDbObjectId> m_names; // kind + raw name
};
