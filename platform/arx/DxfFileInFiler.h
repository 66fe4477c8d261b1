#pragma once
// The filer the DXF reader hands to objects: the groups of one object, out
// of the tokenized file, with references resolved through the handles of
// the database being read. A reference to a handle the file does not hold
// becomes the null id, or the database's default where the object needs
// one, and is counted for the reader's notes.

#include "platform/arx/AcDbDxfFiler.h"
#include "platform/arx/DxfTokenizer.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class DxfCodePage;

class DxfFileInFiler : public AcDbDxfFiler {
public:
    // Texts are UTF-8 until a code page is set.
    DxfFileInFiler(AcDbDatabase* db, const std::vector<DxfPair>& pairs) : m_db(db), m_pairs(pairs) {}

    void setRange(std::size_t begin, std::size_t end)
    {
        m_pos = begin;
        m_begin = begin;
        m_end = end;
    }
    std::size_t position() const { return m_pos; }
    // Older files keep their texts in an ANSI code page; null for UTF-8.
    void setCodePage(const DxfCodePage* ansi) { m_ansi = ansi; }

    AcDbDatabase* database() const override { return m_db; }
    bool nextItem(AcDbDxfItem& item) override;
    void pushBackItem() override;
    std::u16string decodeText(std::string_view raw) const override;
    AcDbObjectId referenceOf(const AcDbDxfItem& item) override;
    AcDbObjectId referenceOrDefault(const AcDbDxfItem& item, AcDbReferenceKind kind) override;
    bool refersToMissing(const AcDbDxfItem& item) override;
    bool keepsNamesAsRead() const override { return true; }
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

    // Handles of a block's frame (BLOCK, ENDBLK) stand for its block
    // record, a SEQEND's for the entity whose sequence it ends: they are no
    // objects of their own, but other programs refer to them.
    void addFrameAlias(Adesk::UInt64 handle, AcDbStub* stands) { m_aliases[handle] = stands; }
    // The object of a handle, a frame's through its alias; null when none.
    AcDbStub* stubOf(Adesk::UInt64 handle) const;
    // The plot-style default: the default entry of the file's plot-style
    // name dictionary.
    void setPlotStyleDefault(AcDbObjectId id) { m_plotStyleDefault = id; }

    // The references to missing objects, one German note per kind.
    std::vector<std::string> missingReferenceNotes() const;

private:
    // 0 for "0" or an empty value, and for a value that is no handle (noted
    // in the status).
    Adesk::UInt64 handleValueOf(const AcDbDxfItem& item);
    void noteMissing(int code, AcDbReferenceKind kind);
    AcDbObjectId defaultOf(AcDbReferenceKind kind) const;

    AcDbDatabase* m_db;
    const std::vector<DxfPair>& m_pairs;
    const DxfCodePage* m_ansi = nullptr;
    std::size_t m_pos = 0;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::unordered_map<std::string, AcDbObjectId> m_names; // kind + raw name
    std::map<std::string, int> m_missing;                  // per note kind
    std::unordered_map<Adesk::UInt64, AcDbStub*> m_aliases; // frame handle -> what it stands for
    AcDbObjectId m_plotStyleDefault;
};
