/*
 * Builds a database from the groups of a DXF text and swaps it into the caller's database once the
 * whole text has been read. The layout is first cut into spans of group indexes, then the handles
 * of the file are claimed, and only after that are tables, blocks, entities and objects built, so
 * a reference can point forward to something not yet read. One filer serves all of these steps,
 * and its status is what tells a step that a value was bad. Errors that end the read are thrown as
 * ReadError and become a status and a text at the entry function; oddities the reader can live
 * with are collected as notes.
 */
#include "platform/arx/DxfReader.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbPolyFaceMesh.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbTextStyleTable.h"
#include "platform/arx/ArxBuiltInClasses.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfCodePage.h"
#include "platform/arx/DxfFileInFiler.h"
#include "platform/arx/DxfNumbers.h"
#include "platform/arx/DxfTokenizer.h"
#include "platform/arx/base/WideCase.h"

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// One object of the file: its type (group 0), the groups after it and its
// handle.
struct Span {
    // A view of the group 0 value among the tokens, not a copy, so the tokens must outlive the
    // span.
    std::string_view type;
    std::size_t begin = 0; // first group after the type
    std::size_t end = 0;   // one past its last group
    // Stays 0 until claim has run, and afterwards where the file gave no handle; parse then takes
    // a new stub.
    Adesk::UInt64 handle = 0;
};

// The table span ends at the first record, so it covers just the groups of the TABLE itself; the
// records are those up to ENDTAB.
struct TableSpan {
    Span table;
    std::string name;
    std::vector<Span> records;
};

struct BlockSpan {
    Span begin;
    Span end;
    // A flat list in file order: VERTEX, ATTRIB and SEQEND are spans of their own after the entity
    // they belong to, and buildEntities puts them together again.
    std::vector<Span> entities;
};

// Carries a status and a text for the user from any depth of the reader up to dxfReadFromString.
// It has no standard exception as a base, so a handler for std::exception would not catch it.
class ReadError {
public:
    ReadError(Acad::ErrorStatus s, std::string t) : status(s), text(std::move(t)) {}
    Acad::ErrorStatus status;
    std::string text;
};

class Reader {
public:
    // The filer takes the database pointer here, so m_db has to stay declared before m_filer. The
    // database must start without tables, because buildTables refuses a table whose slot is
    // already filled.
    Reader(const std::vector<DxfPair>& pairs, DxfReadReport& report)
        : m_p(pairs), m_report(report), m_db(std::make_unique<AcDbDatabase>(false)),
          m_filer(m_db.get(), pairs)
    {
    }

    // Can run once per reader, as the result is moved out of m_db. The order of the steps carries
    // the reading: stubs must exist before references are resolved, the largest handle must be
    // known before new handles are given, and tables must stand before blocks and entities look up
    // names in them.
    std::unique_ptr<AcDbDatabase> run()
    {
        arxRegisterBuiltInClasses();
        splitSections();
        // Comes before the first text is decoded, since it decides between UTF-8 and a code page.
        readHeaderVersion();
        reserveHandles();
        readHandseed();
        aliasFrames();
        findPlotStyleDefault();
        buildTables();
        buildBlocks();
        // The null owner makes spaceOf choose model or paper space for each entity; entities of a
        // block get their block record instead.
        buildEntities(m_entities, AcDbObjectId::kNull);
        buildObjects();
        // Needs the finished tables, because the current layer and text style are stored in the
        // header by name.
        applyHeader();
        finish();
        for (std::string& note : m_filer.missingReferenceNotes()) m_report.notes.push_back(std::move(note));
        // What the database noted on the way (layers it made).
        for (std::string& note : m_db->state().notes) m_report.notes.push_back(std::move(note));
        // The strings were moved out above; left in place, their emptied shells would remain in
        // the database as notes.
        m_db->state().notes.clear();
        return std::move(m_db);
    }

private:
    [[noreturn]] void fail(const std::string& text, Acad::ErrorStatus status = Acad::eBadDxfFile)
    {
        throw ReadError(status, text);
    }

    // Includes the bounds check, so callers may ask about an index at or past the end and get
    // false.
    bool is(std::size_t i, int code, std::string_view value) const
    {
        return i < m_p.size() && m_p[i].code == code && m_p[i].value == value;
    }

    // The groups from i up to the next group 0.
    std::size_t objectEnd(std::size_t i) const
    {
        while (i < m_p.size() && m_p[i].code != 0) ++i;
        return i;
    }

    // Expects i at a group 0 and leaves it at the next one, or at the end of the tokens. With LINE
    // at 7, two groups after it and CIRCLE at 10, the span is 8 to 10 and i becomes 10. Since
    // ENDSEC, ENDTAB and ENDBLK are groups 0 too, a span cannot run past the section it lies in.
    Span spanAt(std::size_t& i) const
    {
        Span s;
        s.type = m_p[i].value;
        s.begin = i + 1;
        s.end = objectEnd(i + 1);
        i = s.end;
        return s;
    }

    // ---- the file's layout

    void splitSections()
    {
        std::size_t i = 0;
        bool eof = false;
        bool any = false;
        while (i < m_p.size()) {
            if (is(i, 0, "EOF")) {
                eof = true;
                break;
            }
            // Variables are passed over only after a whole section has been read; a file that
            // opens with a group 9 fails the SECTION test below.
            if (m_p[i].code == 9 && any) {
                // Older writers put header variables after the header's end:
                // they are passed over up to the next group 0.
                for (; i < m_p.size() && m_p[i].code != 0; ++i)
                    if (m_p[i].code == 9) ++m_strayVariables;
                // Some close them with an ENDSEC of their own.
                if (is(i, 0, "ENDSEC")) ++i;
                continue;
            }
            if (!is(i, 0, "SECTION") || i + 1 >= m_p.size() || m_p[i + 1].code != 2)
                fail("Bei Gruppe " + std::to_string(i + 1) + " wurde ein Abschnitt (SECTION) erwartet.");
            const std::string_view name = m_p[i + 1].value;
            std::size_t j = i + 2;
            while (j < m_p.size() && !is(j, 0, "ENDSEC")) {
                // A new SECTION or the EOF before ENDSEC shows that the section was left open;
                // without this test the search would run on to a later ENDSEC and swallow the
                // sections between.
                if (is(j, 0, "SECTION") || is(j, 0, "EOF")) fail("Der Abschnitt " + std::string(name) + " ist nicht abgeschlossen.");
                ++j;
            }
            if (j >= m_p.size()) fail("Die Datei endet im Abschnitt " + std::string(name) + " (abgeschnitten).");
            any = true;
            // The ranges passed on begin after the SECTION group and its name and end before
            // ENDSEC, at index j.
            if (name == "HEADER") m_header = {i + 2, j};
            else if (name == "CLASSES") m_classes = {i + 2, j};
            else if (name == "TABLES") splitTables(i + 2, j);
            else if (name == "BLOCKS") splitBlocks(i + 2, j);
            else if (name == "ENTITIES") splitEntities(i + 2, j, m_entities);
            else if (name == "OBJECTS") splitObjects(i + 2, j);
            else m_report.notes.push_back("Der Abschnitt " + std::string(name) + " wurde übergangen.");
            i = j + 1;
        }
        if (!any) fail("Die Datei enthält keine DXF-Abschnitte.");
        // A file whose last section is followed by nothing but such
        // variables is read as far as it is whole.
        if (!eof && !(i >= m_p.size() && m_strayVariables > 0 && m_p.back().code != 0))
            fail("Die Endemarke der Datei (EOF) fehlt (abgeschnitten).");
        if (m_strayVariables > 0)
            m_report.notes.push_back(std::to_string(m_strayVariables) +
                                     " Kopfvariablen nach dem Ende des Kopfbereichs wurden übergangen.");
    }

    void splitTables(std::size_t i, std::size_t end)
    {
        while (i < end) {
            if (!is(i, 0, "TABLE")) fail("Bei Gruppe " + std::to_string(i + 1) + " wurde eine Tabelle (TABLE) erwartet.");
            TableSpan t;
            t.table = spanAt(i);
            // The first group 2 holds the table's name; the groups of the records cannot be hit,
            // because the span stops before them.
            for (std::size_t k = t.table.begin; k < t.table.end; ++k)
                if (m_p[k].code == 2) {
                    t.name = std::string(m_p[k].value);
                    break;
                }
            if (t.name.empty()) fail("Eine Tabelle hat keinen Namen.");
            while (i < end && !is(i, 0, "ENDTAB")) t.records.push_back(spanAt(i));
            if (i >= end) fail("Die Tabelle " + t.name + " ist nicht abgeschlossen.");
            // Steps over ENDTAB, so that the next turn stands on another TABLE or at the section's
            // end.
            ++i;
            m_tables.push_back(std::move(t));
        }
    }

    void splitBlocks(std::size_t i, std::size_t end)
    {
        while (i < end) {
            if (!is(i, 0, "BLOCK")) fail("Bei Gruppe " + std::to_string(i + 1) + " wurde ein Block (BLOCK) erwartet.");
            BlockSpan b;
            b.begin = spanAt(i);
            std::size_t j = i;
            while (j < end && !is(j, 0, "ENDBLK")) {
                // A BLOCK before the ENDBLK means the first one was left open. Without this test
                // both blocks would end at the same ENDBLK and be read as one.
                if (is(j, 0, "BLOCK")) fail("Ein Block (BLOCK) ist nicht abgeschlossen.");
                ++j;
            }
            if (j >= end) fail("Ein Block (BLOCK) ist nicht abgeschlossen.");
            // Passes just the groups between the frame, so the BLOCK and ENDBLK markers themselves
            // do not reach the test that refuses them among entities.
            splitEntities(i, j, b.entities);
            i = j;
            b.end = spanAt(i);
            m_blocks.push_back(std::move(b));
        }
    }

    void splitEntities(std::size_t i, std::size_t end, std::vector<Span>& out)
    {
        while (i < end) {
            // Later turns start where spanAt stopped, which is a group 0, so this can trip only on
            // the first group of the range.
            if (m_p[i].code != 0) fail("Bei Gruppe " + std::to_string(i + 1) + " wurde ein Element erwartet.");
            // A block's own markers are no entity: taken as one, it would be
            // written back into a block's definition and break the file.
            if (is(i, 0, "BLOCK") || is(i, 0, "ENDBLK"))
                fail(std::string(m_p[i].value) + " bei Gruppe " + std::to_string(i + 1) + " steht außerhalb des Abschnitts BLOCKS.");
            out.push_back(spanAt(i));
        }
    }

    void splitObjects(std::size_t i, std::size_t end)
    {
        while (i < end) {
            if (m_p[i].code != 0) fail("Bei Gruppe " + std::to_string(i + 1) + " wurde ein Objekt erwartet.");
            m_objects.push_back(spanAt(i));
        }
    }

    // ---- header

    void readHeaderVersion()
    {
        // A file that names no version is taken as UTF-8.
        bool utf8 = true;
        std::string_view page;
        // The bound leaves room for the value, which stands in the group after the name.
        for (std::size_t i = m_header.first; i + 1 < m_header.second; ++i) {
            if (m_p[i].code != 9) continue;
            if (m_p[i].value == "$ACADVER") {
                // The part after "AC" is compared as text, which orders four-digit numbers
                // correctly: AC1015 gives "1015", below "1021", so a code page is used, while
                // AC1032 counts as UTF-8.
                const std::string_view v = m_p[i + 1].value;
                // The 2007 format and later are UTF-8; older ones an ANSI code page.
                utf8 = v.size() >= 6 && v.substr(0, 2) == "AC" && v.substr(2) >= "1021";
            } else if (m_p[i].value == "$DWGCODEPAGE") {
                page = m_p[i + 1].value;
            }
        }
        if (utf8) return;
        // The reader owns the code page, because the filer is given just a pointer to it.
        m_codePage = std::make_unique<DxfCodePage>(page);
        if (!m_codePage->known())
            m_report.notes.push_back("Die Codepage \"" + std::string(page.substr(0, 40)) +
                                     "\" ist unbekannt; Texte wurden als ANSI_1252 gelesen.");
        m_filer.setCodePage(m_codePage.get());
    }

    // ---- handles

    // Dimension styles keep their handle in group 105 (their group 5 is a
    // block name); all others in group 5.
    Adesk::UInt64 handleOf(Span& s)
    {
        const int code = s.type == "DIMSTYLE" ? 105 : 5;
        for (std::size_t k = s.begin; k < s.end; ++k) {
            if (m_p[k].code == code) {
                std::string_view t = m_p[k].value;
                while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
                while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
                Adesk::UInt64 h = 0;
                // A handle group that holds 0 or no hex number ends the read, whereas an object
                // without such a group is accepted and gets a new handle later. The message quotes
                // at most 40 characters of the value.
                if (!AcDbHandle::parse(t.data(), t.data() + t.size(), h) || h == 0)
                    fail(std::string(s.type) + ": \"" + std::string(t.substr(0, 40)) + "\" ist kein Handle.");
                return h;
            }
        }
        return 0;
    }

    // Reserves the handle of a span. Objects of the database get an empty stub, which later
    // references can already point to; frames (BLOCK, ENDBLK, SEQEND) are merely remembered in
    // m_frames, as no object is built for them.
    void claim(Span& s, bool makeStub)
    {
        s.handle = handleOf(s);
        if (s.handle == 0) return; // a new handle is given later
        // Either kind is checked against both sets. An entity with a block frame's handle finds it
        // in m_frames, and a frame with an object's handle enters the set but then meets the stub;
        // both count as used twice.
        const bool fresh = makeStub ? m_db->stubOfHandle(s.handle) == nullptr && !m_frames.count(s.handle)
                                    : m_frames.insert(s.handle).second && m_db->stubOfHandle(s.handle) == nullptr;
        if (!fresh) {
            char buf[17];
            const int n = AcDbHandle(s.handle).toChars(buf);
            fail("Das Handle " + std::string(buf, static_cast<std::size_t>(n)) + " wird zweimal verwendet.");
        }
        if (s.handle > m_maxHandle) m_maxHandle = s.handle;
        if (makeStub) m_db->newStub(s.handle);
    }

    void reserveHandles()
    {
        // Counts one more per table for the table itself and two per block for its frame, with 64
        // to spare for objects made later, so that the handle index need not grow while stubs are
        // added.
        std::size_t count = m_objects.size() + m_entities.size();
        for (const TableSpan& t : m_tables) count += t.records.size() + 1;
        for (const BlockSpan& b : m_blocks) count += b.entities.size() + 2;
        m_db->state().byHandle.reserve(count + 64);
        for (TableSpan& t : m_tables) {
            claim(t.table, true);
            for (Span& r : t.records) claim(r, true);
        }
        for (BlockSpan& b : m_blocks) {
            claim(b.begin, false);
            claim(b.end, false);
            // The SEQEND closes a sequence and is not an entity of its own, so its handle is
            // claimed as a frame's.
            for (Span& e : b.entities) claim(e, e.type != "SEQEND");
        }
        for (Span& e : m_entities) claim(e, e.type != "SEQEND");
        for (Span& o : m_objects) claim(o, true);
    }

    // The value of the first group of a code in a span; empty when none.
    std::string_view groupOf(const Span& s, int code) const
    {
        for (std::size_t k = s.begin; k < s.end; ++k)
            if (m_p[k].code == code) return m_p[k].value;
        return {};
    }

    AcDbStub* stubOfGroup(const Span& s, int code) const
    {
        Adesk::UInt64 h = 0;
        // Null for a group that is absent, unreadable, zero or names a handle without a stub.
        return dxfParseHandle(groupOf(s, code), h) && h ? m_db->stubOfHandle(h) : nullptr;
    }

    // References to a block's BLOCK or ENDBLK stand for its record (the one
    // the BLOCK names as owner, else the one of its name), those to a
    // SEQEND for the entity before it.
    void aliasFrames()
    {
        std::unordered_map<std::string_view, AcDbStub*> recordByName;
        std::unordered_set<AcDbStub*> records;
        for (const TableSpan& t : m_tables) {
            if (t.name != "BLOCK_RECORD") continue;
            for (const Span& r : t.records) {
                AcDbStub* stub = stubFor(r);
                // A record without a handle has no stub yet, so nothing can be aliased to it.
                if (!stub) continue;
                records.insert(stub);
                // Keeps the first record of a name, as addSecondOfName does when the tables are
                // built.
                recordByName.emplace(groupOf(r, 2), stub);
            }
        }
        for (const BlockSpan& b : m_blocks) {
            AcDbStub* record = stubOfGroup(b.begin, 330);
            // The owner counts only if it is one of the block records; null is not in the set, so
            // a BLOCK without a usable owner goes to the lookup by name as well.
            if (!records.count(record)) {
                const auto named = recordByName.find(groupOf(b.begin, 2));
                record = named == recordByName.end() ? nullptr : named->second;
            }
            if (!record) continue;
            for (const Span* frame : {&b.begin, &b.end})
                if (frame->handle) m_filer.addFrameAlias(frame->handle, record);
            aliasSequenceEnds(b.entities);
        }
        aliasSequenceEnds(m_entities);
    }

    void aliasSequenceEnds(const std::vector<Span>& spans)
    {
        // The entity that the next SEQEND would close. For INSERT, ATTRIB, ATTRIB, SEQEND the
        // INSERT sets it, the attributes leave it alone, and the SEQEND's handle is aliased to the
        // INSERT before it is cleared.
        AcDbStub* parent = nullptr;
        for (const Span& s : spans) {
            if (s.type == "SEQEND") {
                if (parent && s.handle) m_filer.addFrameAlias(s.handle, parent);
                parent = nullptr;
            } else if (s.type != "ATTRIB" && s.type != "VERTEX") {
                parent = stubFor(s);
            }
        }
    }

    // The default entry of the dictionary that the named object dictionary
    // lists as "ACAD_PLOTSTYLENAME".
    void findPlotStyleDefault()
    {
        for (const Span& o : m_objects) {
            if (o.type != "DICTIONARY") continue;
            for (std::size_t k = o.begin; k + 1 < o.end; ++k) {
                if (m_p[k].code != 3 || m_p[k].value != "ACAD_PLOTSTYLENAME") continue;
                // In a dictionary the entry's name, group 3, is followed directly by its handle in
                // 350 or 360; another code after it means this is not an entry.
                if (m_p[k + 1].code != 350 && m_p[k + 1].code != 360) continue;
                Adesk::UInt64 h = 0;
                if (!dxfParseHandle(m_p[k + 1].value, h) || h == 0) continue;
                // No object is built at this point, so the dictionary is found among the spans and
                // its default, group 340, is read from the raw groups.
                for (const Span& d : m_objects)
                    if (d.handle == h)
                        if (AcDbStub* entry = stubOfGroup(d, 340)) m_filer.setPlotStyleDefault(AcDbObjectId(entry));
                // The first entry of that name with a usable handle ends the search, whether or
                // not it led to a default.
                return;
            }
        }
    }

    // Everything the reader makes gets a handle above the file's seed and
    // above every handle the file holds, so that no handle is used again.
    void readHandseed()
    {
        for (std::size_t i = m_header.first; i + 1 < m_header.second; ++i)
            if (m_p[i].code == 9 && m_p[i].value == "$HANDSEED") {
                AcDbDxfItem item{m_p[i + 1].code, m_p[i + 1].value};
                // Read through the filer so that a value that is no handle sets its status and
                // fails the file instead of passing as 0.
                m_seed = m_filer.handleOf(item);
                if (m_filer.filerStatus() != Acad::eOk) fail("Kopfvariable $HANDSEED: " + m_filer.errorText());
            }
        // With a seed of 2A0 and 2FF as the largest handle in the file, numbering starts at 300.
        // Without a seed in the header, m_seed is 0 and the largest handle decides.
        m_db->state().handseed = std::max(m_seed, m_maxHandle + 1);
    }

    AcDbStub* stubFor(const Span& s)
    {
        return s.handle ? m_db->stubOfHandle(s.handle) : nullptr;
    }

    // ---- building objects

    // Reads one object into a stub of the database (a new stub when the
    // file gave no handle).
    AcDbObjectId parse(AcDbObject* obj, const Span& s)
    {
        // A stub reserved by claim is reused, so references read earlier now lead to this object.
        AcDbStub* stub = stubFor(s);
        if (!stub) stub = pendingStub();
        stub->object = obj;
        // Attached before the fields are read, because readXData notes the object by its stub
        // while its application is still pending.
        obj->attachStub(stub);
        obj->setBuilding(true);
        // The range keeps the object's own reading code from running into the groups of the next
        // object.
        m_filer.setRange(s.begin, s.end);
        // The filer is shared by all objects, so a status left from earlier use would be blamed on
        // this one.
        m_filer.resetFilerStatus();
        obj->dxfInFields(&m_filer);
        // After a failed read the position in the groups means nothing, so extended data is not
        // tried. Classes that read it themselves are left out, as it would otherwise be read a
        // second time.
        if (m_filer.filerStatus() == Acad::eOk && !obj->readsOwnExtendedData()) readXData(obj);
        obj->setBuilding(false);
        if (m_filer.filerStatus() != Acad::eOk) {
            char buf[17];
            const int n = AcDbHandle(stub->handle).toChars(buf);
            fail(std::string(s.type) + " " + std::string(buf, static_cast<std::size_t>(n)) + ": " +
                     m_filer.errorText(),
                 m_filer.filerStatus());
        }
        return AcDbObjectId(stub);
    }

    // Objects without a handle get theirs after every handle of the file is known.
    AcDbStub* pendingStub()
    {
        AcDbStub* s = m_db->newStub(0);
        return s;
    }

    void readXData(AcDbObject* obj)
    {
        // Collects the groups from the first 1001 onwards into records, one per application name,
        // then drops the records that cannot be kept and links the others to their application. It
        // carries on where the object's dxfInFields stopped, so it must run right after it and
        // within the same range.
        AcDbDxfItem item;
        // Groups the object's class did not read are passed over up to the
        // extended data.
        while (m_filer.nextItem(item) && item.code != 1001) {
        }
        if (item.code != 1001) return;
        std::vector<AcDbXDataRecord>& recs = obj->xdataRecordsForWrite();
        // Records the object already had stay as they are; the sorting out at the end begins here.
        const std::size_t first = recs.size();
        std::vector<std::u16string> names; // of the records from first on
        do {
            if (item.code == 1001) {
                names.push_back(m_filer.textOf(item));
                recs.push_back({AcDbObjectId::kNull, {}});
                // In a do loop this jumps to the condition, which fetches the next group; the
                // record just opened receives the groups after it.
                continue;
            }
            AcDbValueItem v;
            v.code = static_cast<short>(item.code);
            v.kind = acdbValueKindOf(item.code);
            switch (v.kind) {
            case AcDbValueKind::kText:
                // Group 1005 is a handle in hex digits, so its characters are widened one by one
                // and no code page is applied.
                v.text = item.code == 1005 ? std::u16string(item.value.begin(), item.value.end()) : m_filer.textOf(item);
                break;
            case AcDbValueKind::kBinary:
                v.bytes = m_filer.bytesOf(item);
                break;
            case AcDbValueKind::kReal:
                v.real[0] = m_filer.realOf(item);
                break;
            case AcDbValueKind::kPoint: {
                v.real[0] = m_filer.realOf(item);
                // Takes 1020 and 1030 after a 1010 if they follow directly. With 1010, 1020, 1070
                // the 1070 is pushed back and read as the next value, and the third coordinate
                // keeps its initial value.
                for (int k = 1; k <= 2; ++k) {
                    AcDbDxfItem next;
                    if (!m_filer.nextItem(next)) break;
                    if (next.code != item.code + 10 * k) {
                        m_filer.pushBackItem();
                        break;
                    }
                    v.real[k] = m_filer.realOf(next);
                }
                break;
            }
            case AcDbValueKind::kInt16:
            case AcDbValueKind::kInt32:
                v.integer = m_filer.integerOf(item);
                break;
            default:
                // The status set here makes parse fail the file, so the unfinished records left by
                // this return are not used.
                m_filer.setError(Acad::eBadDxfFile, "Gruppe " + std::to_string(item.code) + " gehört nicht zu erweiterten Daten.");
                return;
            }
            // A record exists at this point, because the loop is entered on a 1001, which opens
            // one.
            recs.back().items.push_back(std::move(v));
        } while (m_filer.filerStatus() == Acad::eOk && m_filer.nextItem(item));
        // Records of applications that carried nothing are not kept, nor
        // those of an application without a name, which no table can hold.
        std::size_t kept = first;
        // Closes the gaps in place. Of three new records where the second is empty, the first
        // stays, the third moves to the second's place and the last position is erased. The names
        // are not moved along, so they are read by k, the old position.
        for (std::size_t k = first; k < recs.size(); ++k) {
            const std::u16string& name = names[k - first];
            if (recs[k].items.empty()) continue;
            if (name.empty()) {
                m_report.notes.push_back("Erweiterte Daten ohne Anwendungsnamen wurden übergangen.");
                continue;
            }
            if (kept != k) recs[kept] = std::move(recs[k]);
            // A record read too early is noted by kept, its final position; k would point to the
            // wrong record once an earlier one had been dropped.
            if (m_appsReady) recs[kept].regAppId = appNamed(name);
            else m_pendingApps.push_back({obj->objectId().stub(), kept, name});
            ++kept;
        }
        recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(kept), recs.end());
    }

    // Extended data read before the application table is whole (on the
    // tables read before it, on that table itself and its records) names
    // its application once the table is read: registering it earlier would
    // have no table to go to, or would clash with a record read later.
    void applicationsReady()
    {
        // Called after the APPID table and again at the end of buildTables, which covers files
        // without that table; the second call otherwise finds the list empty.
        m_appsReady = true;
        for (const PendingApp& p : m_pendingApps)
            if (p.object->object) p.object->object->xdataRecordsForWrite()[p.record].regAppId = appNamed(p.name);
        m_pendingApps.clear();
    }

    AcDbObjectId appNamed(const std::u16string& name)
    {
        const AcDbObjectId app = arxFindRecord(m_db.get(), AcDbRecordKind::kRegApp, name);
        return app.isNull() ? registerApp(name) : app;
    }

    AcDbObjectId registerApp(const std::u16string& name)
    {
        auto* rec = new AcDbRegAppTableRecord;
        rec->setNameInternal(name);
        const AcDbObjectId id = m_db->addObjectInternal(rec, m_db->state().regAppTable, false);
        // The new record also goes into the table's own list; until then a search by name would
        // miss it and the same application would be registered again.
        static_cast<AcDbSymbolTable*>(m_db->state().regAppTable.stub()->object)->addRecordInternal(id.stub());
        m_filer.forgetNames();
        m_report.notes.push_back("Die Anwendung \"" + arxToUtf8(name) + "\" war nicht registriert; sie wurde registriert.");
        return id;
    }

    AcDbObject* newObjectOf(std::string_view type, bool entity)
    {
        // The registry is asked once per type.
        auto found = m_classes_by_type.find(type);
        // Types without a registered class are remembered as null, so they are not looked up again
        // either. The keys are views of the tokens.
        if (found == m_classes_by_type.end())
            found = m_classes_by_type.emplace(type, acrxFindClassByDxfName(arxFromUtf8(type).c_str())).first;
        AcRxClass* cls = found->second;
        AcDbObject* obj = cls ? AcDbObject::cast(cls->create()) : nullptr;
        // The class is used only if it fits the place: an entity type among the objects, an object
        // type among the entities, or a table record in either falls through to a raw object that
        // keeps the type's name.
        if (obj && (AcDbEntity::cast(obj) != nullptr) == entity && !AcDbSymbolTableRecord::cast(obj)) return obj;
        delete obj;
        if (entity) {
            auto* raw = new AcDbRawEntity;
            raw->setTypeName(std::string(type));
            return raw;
        }
        auto* raw = new AcDbRawObject;
        raw->setTypeName(std::string(type));
        return raw;
    }

    void buildTables()
    {
        AcDbDatabaseState& st = m_db->state();
        // Linetypes and styles before layers and blocks, which name them.
        static const char* const order[] = {"LTYPE", "STYLE", "APPID", "LAYER", "BLOCK_RECORD"};
        // A table that occurs twice enters this list both times, so it reaches the duplicate test
        // below instead of being lost in the sorting.
        std::vector<TableSpan*> sorted;
        for (const char* name : order)
            for (TableSpan& t : m_tables)
                if (t.name == name) sorted.push_back(&t);
        for (TableSpan& t : m_tables)
            if (std::find(sorted.begin(), sorted.end(), &t) == sorted.end()) sorted.push_back(&t);

        for (TableSpan* t : sorted) {
            // The place in the database state for a table of this name. It stays null for unknown
            // names, whose tables go to extraTables; VPORT, VIEW, UCS and DIMSTYLE have a place
            // although they are built as raw tables.
            AcDbObjectId* slot = nullptr;
            if (t->name == "BLOCK_RECORD") slot = &st.blockTable;
            else if (t->name == "LAYER") slot = &st.layerTable;
            else if (t->name == "LTYPE") slot = &st.linetypeTable;
            else if (t->name == "STYLE") slot = &st.textStyleTable;
            else if (t->name == "APPID") slot = &st.regAppTable;
            else if (t->name == "VPORT") slot = &st.vportTable;
            else if (t->name == "VIEW") slot = &st.viewTable;
            else if (t->name == "UCS") slot = &st.ucsTable;
            else if (t->name == "DIMSTYLE") slot = &st.dimStyleTable;
            if (slot && !slot->isNull()) fail("Die Tabelle " + t->name + " kommt zweimal vor.");
            AcDbSymbolTable* table = nullptr;
            if (t->name == "BLOCK_RECORD") table = new AcDbBlockTable;
            else if (t->name == "LAYER") table = new AcDbLayerTable;
            else if (t->name == "LTYPE") table = new AcDbLinetypeTable;
            else if (t->name == "STYLE") table = new AcDbTextStyleTable;
            else if (t->name == "APPID") table = new AcDbRegAppTable;
            else {
                auto* raw = new AcDbRawSymbolTable;
                raw->setTableName(t->name);
                raw->setTypeName("TABLE");
                table = raw;
            }
            const AcDbObjectId tableId = parse(table, t->table);
            if (slot) *slot = tableId;
            else {
                st.extraTables.push_back(tableId);
                m_report.notes.push_back("Die Tabelle " + t->name + " wurde unverändert übernommen.");
            }
            for (const Span& r : t->records) {
                AcDbSymbolTableRecord* rec = nullptr;
                if (t->name == "BLOCK_RECORD") rec = new AcDbBlockTableRecord;
                else if (t->name == "LAYER") rec = new AcDbLayerTableRecord;
                else if (t->name == "LTYPE") rec = new AcDbLinetypeTableRecord;
                else if (t->name == "STYLE") rec = new AcDbTextStyleTableRecord;
                else if (t->name == "APPID") rec = new AcDbRegAppTableRecord;
                else {
                    auto* raw = new AcDbRawSymbolTableRecord;
                    raw->setTypeName(std::string(r.type));
                    rec = raw;
                }
                const AcDbObjectId id = parse(rec, r);
                // The table being filled becomes the owner, whatever owner the record's own groups
                // gave.
                rec->setOwnerIdInternal(tableId);
                if (rec->name().empty()) fail("Ein Eintrag der Tabelle " + t->name + " hat keinen Namen.");
                noteForbiddenName(t->name, rec->name());
                // The table refuses a name it already has; the record then exists without being
                // listed, and addSecondOfName decides what becomes of it.
                if (!table->addRecordInternal(id.stub())) addSecondOfName(*t, *table, *rec, id);
            }
            // Lookups made while this table was being read may have been cached before its records
            // were there.
            m_filer.forgetNames();
            if (t->name == "APPID") applicationsReady();
        }
        if (st.blockTable.isNull() || st.layerTable.isNull() || st.linetypeTable.isNull() ||
            st.textStyleTable.isNull() || st.regAppTable.isNull()) {
            // Tables that are missing (older or minimal files) are made, so
            // that names can be looked up.
            m_db->ensureStandardContent(false);
            m_filer.forgetNames();
        }
        applicationsReady();
    }

    // A second record of a name: the viewports of a split view all carry
    // the active one's name and are all kept; in the other tables the first
    // record holds the name and the second one is dropped.
    void addSecondOfName(const TableSpan& t, AcDbSymbolTable& table, AcDbSymbolTableRecord& rec, AcDbObjectId id)
    {
        // Compared in lower case, so "*Active" and "*ACTIVE" are both recognised.
        if (t.name == "VPORT" && wideLowerKey(rec.name()) == u"*active") {
            table.addSameNamedRecordInternal(id.stub());
            return;
        }
        m_report.notes.push_back("Die Tabelle " + t.name + " enthält den Namen \"" + arxToUtf8(rec.name()) +
                                 "\" zweimal; der zweite Eintrag wurde übergangen.");
        dropObject(id);
    }

    // Names CAD programs do not allow are kept as the file gives them: the
    // file's entities and our code find the record by that name.
    void noteForbiddenName(const std::string& table, const std::u16string& name)
    {
        // Tables other than these three give null and their names are not examined.
        const char* kind = table == "LAYER"          ? "Layername"
                           : table == "STYLE"        ? "Textstilname"
                           : table == "BLOCK_RECORD" ? "Blockname"
                                                     : nullptr;
        if (!kind) return;
        std::u16string_view tested(name);
        // Names of anonymous blocks and of the spaces begin with '*'.
        if (table == "BLOCK_RECORD" && !tested.empty() && tested.front() == u'*') tested.remove_prefix(1);
        if (!arxNameHasForbiddenCharacter(tested)) return;
        m_report.notes.push_back(std::string("Der ") + kind + " \"" + arxToUtf8(name) +
                                 "\" enthält Zeichen, die CAD-Programme in Namen nicht zulassen; er wurde "
                                 "unverändert übernommen.");
    }

    // Finds the record for a BLOCK by its name, not by the owner handle it gives. The name also
    // goes back to the caller, which uses it in its error message.
    AcDbBlockTableRecord* blockOf(const BlockSpan& b, std::u16string& name)
    {
        for (std::size_t k = b.begin.begin; k < b.begin.end; ++k)
            if (m_p[k].code == 2) {
                name = m_filer.decodeText(m_p[k].value);
                break;
            }
        if (name.empty()) fail("Ein Block (BLOCK) hat keinen Namen.");
        AcDbStub* t = m_db->state().blockTable.stub();
        auto* table = static_cast<AcDbSymbolTable*>(t->object);
        AcDbStub* rec = table->findByName(name);
        if (!rec) {
            // Older files have blocks without block records.
            auto* btr = new AcDbBlockTableRecord;
            btr->setNameInternal(name);
            const AcDbObjectId id = m_db->addObjectInternal(btr, m_db->state().blockTable, false);
            table->addRecordInternal(id.stub());
            m_filer.forgetNames();
            rec = id.stub();
        }
        return static_cast<AcDbBlockTableRecord*>(rec->object);
    }

    void buildBlocks()
    {
        for (const BlockSpan& b : m_blocks) {
            std::u16string name;
            AcDbBlockTableRecord* btr = blockOf(b, name);
            // The BLOCK entity: base point, flags, layer, description.
            AcGePoint3d origin;
            for (std::size_t k = b.begin.begin; k < b.begin.end; ++k) {
                AcDbDxfItem item{m_p[k].code, m_p[k].value};
                // The groups are taken straight from the tokens, with the filer serving as
                // converter only. Bad values collect in its status, which is tested once after the
                // loop; it holds no older error here, as parse throws on one.
                switch (item.code) {
                case 10: origin.x = m_filer.realOf(item); break;
                case 20: origin.y = m_filer.realOf(item); break;
                case 30: origin.z = m_filer.realOf(item); break;
                case 70: btr->setBlockFlagsInternal(static_cast<Adesk::Int16>(m_filer.integerOf(item))); break;
                case 8: btr->setBeginLayerId(layerNamed(item)); break;
                case 4: btr->setCommentsInternal(m_filer.textOf(item)); break;
                default: break;
                }
            }
            if (m_filer.filerStatus() != Acad::eOk) fail("BLOCK " + arxToUtf8(name) + ": " + m_filer.errorText());
            btr->setBuilding(true);
            btr->setOrigin(origin);
            btr->setBuilding(false);
            // A handle the file left out is passed as 0 here and filled in by finish.
            btr->setFrameHandles(b.begin.handle, b.end.handle);
            buildEntities(b.entities, btr->objectId());
        }
    }

    AcDbObjectId layerNamed(const AcDbDxfItem& item)
    {
        AcDbObjectId id = m_filer.recordByName(static_cast<int>(AcDbRecordKind::kLayer), item);
        if (id.isNull()) {
            // An unknown layer is created instead of failing the block; the cached names are
            // dropped so that the next lookup sees it.
            id = arxEnsureLayer(m_db.get(), m_filer.textOf(item), true);
            m_filer.forgetNames();
        }
        return id;
    }

    // Must run after the tables are built, since an owner is accepted only if its stub already
    // holds a block record. Otherwise flag 67 decides between paper and model space.
    AcDbObjectId spaceOf(const Span& s, AcDbObjectId fixedOwner)
    {
        if (!fixedOwner.isNull()) return fixedOwner;
        bool paper = false;
        for (std::size_t k = s.begin; k < s.end; ++k) {
            // Searching for the digit copes with values padded by blanks, such as "     1".
            if (m_p[k].code == 67) paper = m_p[k].value.find('1') != std::string_view::npos;
            if (m_p[k].code == 330) {
                // Looked up here only; the entity's own read notes a missing owner.
                Adesk::UInt64 h = 0;
                AcDbStub* owner = dxfParseHandle(m_p[k].value, h) ? m_filer.stubOf(h) : nullptr;
                // Group 330 can occur several times, for reactors as well as for the owner, so one
                // that leads to no block record is passed over and the search goes on.
                if (owner && owner->object && AcDbBlockTableRecord::cast(owner->object)) return AcDbObjectId(owner);
            }
        }
        return paper ? blockNamedOrMade(ACDB_PAPER_SPACE) : blockNamedOrMade(ACDB_MODEL_SPACE);
    }

    AcDbObjectId blockNamedOrMade(const char16_t* name)
    {
        AcDbStub* rec = static_cast<AcDbSymbolTable*>(m_db->state().blockTable.stub()->object)->findByName(name);
        if (rec) return AcDbObjectId(rec);
        // Creates the standard content when the space has no record, after which the name is
        // looked up anew.
        m_db->ensureStandardContent(false);
        m_filer.forgetNames();
        return AcDbObjectId(static_cast<AcDbSymbolTable*>(m_db->state().blockTable.stub()->object)->findByName(name));
    }

    void buildEntities(const std::vector<Span>& spans, AcDbObjectId fixedOwner)
    {
        // Stays set while sub-entities may follow. In POLYLINE, VERTEX, VERTEX, SEQEND, LINE the
        // polyline sets it, both vertices are adopted by it, the SEQEND hands over its handle and
        // clears it, and the line is read on its own.
        AcDbEntity* parent = nullptr; // an entity whose sub-entities follow
        for (const Span& s : spans) {
            if (s.type == "SEQEND") {
                if (parent) parent->setSeqEndHandle(s.handle);
                else m_report.notes.push_back("Ein SEQEND ohne sein Element wurde übergangen.");
                parent = nullptr;
                continue;
            }
            const bool sub = s.type == "ATTRIB" || s.type == "VERTEX";
            AcDbObject* obj = nullptr;
            // The parent picks the vertex class from the flags in group 70; if it returns null,
            // the type's registered class or a raw entity is used further down.
            if (sub && parent && s.type == "VERTEX") obj = parent->newSubEntity(flagsOf(s));
            if (!obj && s.type == "POLYLINE") obj = newPolyline(flagsOf(s));
            if (!obj) obj = newObjectOf(s.type, true);
            auto* ent = static_cast<AcDbEntity*>(obj);
            if (sub && parent) {
                const AcDbObjectId id = parse(obj, s);
                // Set after parse, so that the entity it follows in the file wins over any owner
                // the sub-entity names itself.
                ent->setOwnerIdInternal(parent->objectId());
                if (!parent->adoptSubEntity(id.stub())) {
                    m_report.notes.push_back("Ein " + std::string(s.type) + ", das nicht zu seinem Element gehört, wurde übergangen.");
                    dropObject(id);
                }
                continue;
            }
            if (sub) {
                m_report.notes.push_back("Ein " + std::string(s.type) + " außerhalb seines Elements wurde übergangen.");
                // An orphan is still read before it is dropped, so bad values in it fail the file
                // as they would elsewhere.
                const AcDbObjectId id = parse(obj, s);
                dropObject(id);
                continue;
            }
            const AcDbObjectId owner = spaceOf(s, fixedOwner);
            const AcDbObjectId id = parse(obj, s);
            ent->setOwnerIdInternal(owner);
            if (!entityUsable(ent, s)) {
                dropObject(id);
                // Sub-entities that follow a dropped INSERT then find no parent and are dropped
                // with notes of their own, instead of being added to a deleted entity.
                parent = nullptr;
                continue;
            }
            // The owner's stub is known to hold a block record here: it comes from buildBlocks,
            // from spaceOf's cast or from the block table.
            static_cast<AcDbBlockTableRecord*>(owner.stub()->object)->appendEntityInternal(id.stub());
            parent = hasSubEntities(s) ? ent : nullptr;
        }
    }

    // Old-style polylines of the three kinds the database models; polygon
    // meshes are kept as read.
    static AcDbObject* newPolyline(int flags)
    {
        // The bits are tested in this order, ignoring the others: flags 9 give a 3D polyline, 65 a
        // polyface mesh and 1 a 2D polyline. Null sends the caller on to newObjectOf.
        if (flags & 16) return nullptr;
        if (flags & 64) return new AcDbPolyFaceMesh;
        if (flags & 8) return new AcDb3dPolyline;
        return new AcDb2dPolyline;
    }

    int flagsOf(const Span& s) const
    {
        for (std::size_t k = s.begin; k < s.end; ++k)
            if (m_p[k].code == 70) {
                Adesk::Int64 v = 0;
                // The first group 70 decides. An unreadable or absent one counts as 0, which for a
                // POLYLINE means the 2D kind.
                return dxfParseInteger(m_p[k].value, v) ? static_cast<int>(v) : 0;
            }
        return 0;
    }

    bool hasSubEntities(const Span& s) const
    {
        if (s.type == "POLYLINE") return true;
        if (s.type != "INSERT") return false;
        // Group 66 says that attributes follow an INSERT. Without it the INSERT is not kept as
        // parent, and an ATTRIB after it is treated as an orphan.
        for (std::size_t k = s.begin; k < s.end; ++k)
            if (m_p[k].code == 66) return m_p[k].value.find('1') != std::string_view::npos;
        return false;
    }

    // Entities that cannot stand in the database are dropped with a note.
    bool entityUsable(AcDbEntity* ent, const Span& s)
    {
        // The cheap tests first: the type's name is made afresh on each call.
        if (ent->isA()->isBuiltIn() && AcDbBlockReference::cast(ent) && ent->dxfTypeName() == "INSERT") {
            if (!arxBlockReferenceHasBlock(ent)) {
                m_report.notes.push_back("Eine Blockreferenz (INSERT) auf einen Block, den die Datei nicht enthält, wurde übergangen.");
                return false;
            }
        }
        (void)s;
        return true;
    }

    // Deletes the object but keeps its stub, marked as erased, because ids read earlier may still
    // point to it. Code that walks the stubs must therefore test for a null object, as
    // repairOwners does.
    void dropObject(AcDbObjectId id)
    {
        AcDbStub* s = id.stub();
        delete s->object;
        s->object = nullptr;
        s->erased = true;
    }

    void buildObjects()
    {
        std::vector<AcDbStub*> stubs; // of the objects, those without a handle too
        stubs.reserve(m_objects.size());
        for (const Span& s : m_objects) {
            AcDbObject* obj = newObjectOf(s.type, false);
            stubs.push_back(parse(obj, s).stub());
        }
        // Waits until every object is read, since a dictionary may list entries that stand after
        // it in the file.
        repairOwners(stubs);
    }

    // Every object names its real owner: the dictionary that lists it, the
    // object whose extension dictionary it is. Files of other programs leave
    // owners out or name objects that do not hold them.
    void repairOwners(const std::vector<AcDbStub*>& objects)
    {
        AcDbDatabaseState& st = m_db->state();
        std::unordered_map<AcDbStub*, AcDbStub*> extensionOf; // dictionary -> its object
        // Goes through the stubs of the whole database, because entities and table records can
        // have extension dictionaries too, not just the objects passed in.
        for (AcDbStub& s : st.stubs) {
            if (!s.object) continue;
            AcDbStub* x = s.object->extensionDictionary().stub();
            if (x && x->object) extensionOf.emplace(x, &s);
        }
        std::vector<AcDbDictionary*> dictionaries;
        std::unordered_set<AcDbStub*> listed;
        for (AcDbStub* stub : objects) {
            auto* dict = stub->object ? AcDbDictionary::cast(stub->object) : nullptr;
            if (!dict) continue;
            dictionaries.push_back(dict);
            for (const auto& [key, e] : dict->entries()) listed.insert(e.object);
        }
        // The named object dictionary: the first dictionary that no other
        // lists and that is no object's extension dictionary.
        for (AcDbDictionary* d : dictionaries) {
            AcDbStub* stub = d->objectId().stub();
            // The first dictionary in file order that passes both tests is taken. An extension
            // dictionary has to be ruled out separately, as no other dictionary need list it.
            if (!listed.count(stub) && !extensionOf.count(stub)) {
                st.namedObjects = AcDbObjectId(stub);
                break;
            }
        }
        std::size_t repaired = 0;
        auto own = [&](AcDbObject* obj, AcDbStub* owner) {
            // Owners that are already right are left alone and not counted, so the note at the end
            // gives the number of real changes.
            if (obj->ownerId().stub() == owner) return;
            obj->setOwnerIdInternal(AcDbObjectId(owner));
            ++repaired;
        };
        auto ownEntry = [&](AcDbStub* e, AcDbStub* dict) {
            AcDbObject* entry = e ? e->object : nullptr;
            // Extension dictionaries are left to the last loop, which gives them to their object
            // even if a dictionary lists them.
            if (!entry || extensionOf.count(e)) return;
            // An entry of two dictionaries keeps the one it names.
            AcDbStub* named = entry->ownerId().stub();
            auto* other = named && named->object ? AcDbDictionary::cast(named->object) : nullptr;
            // An entry listed by A and B that names B keeps B. If it names an object that does not
            // list it, it goes to A when A is visited first, and at B's turn it stays there, since
            // A now is its owner and lists it.
            if (!other || !other->has(entry->objectId())) own(entry, dict);
        };
        for (AcDbDictionary* d : dictionaries) {
            // The named object dictionary is the root, so an owner given by the file is removed.
            if (d->objectId() == st.namedObjects && !d->ownerId().isNull()) own(d, nullptr);
            for (const auto& [key, e] : d->entries()) ownEntry(e.object, d->objectId().stub());
        }
        // Dictionaries of kinds kept as read (with a default, for example)
        // own the entries of their dictionary part.
        for (AcDbStub* stub : objects) {
            auto* raw = stub->object ? dynamic_cast<AcDbRawObject*>(stub->object) : nullptr;
            if (!raw) continue;
            std::string_view subclass;
            for (const auto& [code, text] : raw->groups()) {
                // Remembers the subclass the groups belong to; handles in 350 or 360 count as
                // entries only in the AcDbDictionary part, not after another marker.
                if (code == 100) subclass = text;
                Adesk::UInt64 h = 0;
                if (subclass == "AcDbDictionary" && (code == 350 || code == 360) && dxfParseHandle(text, h))
                    ownEntry(m_db->stubOfHandle(h), stub);
            }
        }
        // Comes last and without conditions, so the link from the object overrides the owner set
        // above.
        for (const auto& [dict, object] : extensionOf) own(dict->object, object);
        if (repaired > 0)
            m_report.notes.push_back(std::to_string(repaired) +
                                     (repaired == 1 ? " Besitzerangabe wurde" : " Besitzerangaben wurden") +
                                     " berichtigt.");
    }

    void applyHeader()
    {
        AcDbDatabaseState& st = m_db->state();
        std::size_t i = m_header.first;
        while (i < m_header.second) {
            if (m_p[i].code != 9) fail("Kopfbereich: eine Variable ohne Namen bei Gruppe " + std::to_string(i + 1) + ".");
            const std::string_view name = m_p[i].value;
            const std::size_t begin = i + 1;
            std::size_t end = begin;
            while (end < m_header.second && m_p[end].code != 9) ++end;
            i = end;
            const AcDbDxfItem first = begin < end ? AcDbDxfItem{m_p[begin].code, m_p[begin].value} : AcDbDxfItem{};
            // A name followed directly by another name has no value and is skipped, so the
            // branches below can rely on a first group.
            if (begin == end) continue;
            if (name == "$ACADVER" || name == "$DWGCODEPAGE" || name == "$INSBASE" || name == "$CELTYPE" ||
                name == "$CECOLOR") {
                continue; // written afresh
            } else if (name == "$HANDSEED") {
                continue; // read first of all
            } else if (name == "$LTSCALE") {
                const double v = m_filer.realOf(first);
                // Zero and negative scales are ignored and the database keeps the value it had;
                // the text size below is treated alike.
                if (v > 0.0) st.ltscale = v;
            } else if (name == "$MIRRTEXT") {
                st.mirrtext = m_filer.integerOf(first) != 0;
            } else if (name == "$TEXTSIZE") {
                const double v = m_filer.realOf(first);
                if (v > 0.0) st.textsize = v;
            } else if (name == "$INSUNITS") {
                st.insunits = static_cast<AcDb::UnitsValue>(m_filer.integerOf(first));
            } else if (name == "$MEASUREMENT") {
                st.measurement = m_filer.integerOf(first) ? AcDb::kMetric : AcDb::kEnglish;
            } else if (name == "$CLAYER") {
                st.clayer = arxFindRecord(m_db.get(), AcDbRecordKind::kLayer, m_filer.textOf(first));
            } else if (name == "$TEXTSTYLE") {
                st.textstyle = arxFindRecord(m_db.get(), AcDbRecordKind::kTextStyle, m_filer.textOf(first));
            } else {
                // Variables the database does not model keep their groups in file order, with the
                // values converted to UTF-8.
                AcDbRawHeaderVariable v;
                v.name = std::string(name);
                for (std::size_t k = begin; k < end; ++k)
                    v.groups.emplace_back(m_p[k].code, arxToUtf8(m_filer.decodeText(m_p[k].value)));
                st.extraHeader.push_back(std::move(v));
            }
            // Tested after every variable, so that the message can name the one with the bad
            // value.
            if (m_filer.filerStatus() != Acad::eOk) fail("Kopfvariable " + std::string(name) + ": " + m_filer.errorText());
        }
        // Classes the file declares are kept for the kept objects.
        i = m_classes.first;
        while (i < m_classes.second) {
            if (!is(i, 0, "CLASS")) {
                ++i;
                continue;
            }
            AcDbRawClassEntry c;
            // Starts behind the CLASS group and ends at the next group 0, where the outer loop
            // takes over.
            for (++i; i < m_classes.second && m_p[i].code != 0; ++i) {
                c.groups.emplace_back(m_p[i].code, arxToUtf8(m_filer.decodeText(m_p[i].value)));
                if (m_p[i].code == 1) c.dxfName = std::string(m_p[i].value);
            }
            st.extraClasses.push_back(std::move(c));
        }
    }

    void finish()
    {
        AcDbDatabaseState& st = m_db->state();
        // Runs before the walk below, so that blocks created here get their frame handles as well.
        m_db->ensureStandardContent();
        // Frame handles (BLOCK, ENDBLK, SEQEND) that the file left out.
        AcDbDatabase* db = m_db.get();
        for (AcDbStub* r : static_cast<AcDbSymbolTable*>(st.blockTable.stub()->object)->records()) {
            auto* btr = static_cast<AcDbBlockTableRecord*>(r->object);
            // A handle the file gave is kept and only the absent one is drawn new: with BLOCK 0
            // and ENDBLK 2B, the BLOCK gets the next free handle and 2B stays.
            if (btr->blockBeginHandle() == 0 || btr->blockEndHandle() == 0)
                btr->setFrameHandles(btr->blockBeginHandle() ? btr->blockBeginHandle() : db->nextHandle(),
                                     btr->blockEndHandle() ? btr->blockEndHandle() : db->nextHandle());
            for (AcDbStub* e : btr->entities()) {
                auto* ent = static_cast<AcDbEntity*>(e->object);
                std::vector<AcDbStub*> subs;
                ent->getOwnedSubObjects(subs);
                // Needed only where sub-entities exist and their sequence is closed by a SEQEND;
                // other entities do not use up a handle.
                if (!subs.empty() && ent->seqEndHandle() == 0 && arxUsesSeqEnd(ent)) ent->setSeqEndHandle(db->nextHandle());
            }
        }
        // Cleared after the last change, so a drawing just read counts as unmodified.
        st.dbmod = 0;
    }

    const std::vector<DxfPair>& m_p;
    DxfReadReport& m_report;
    std::unique_ptr<AcDbDatabase> m_db;
    DxfFileInFiler m_filer;
    std::unique_ptr<DxfCodePage> m_codePage; // null for UTF-8
    // First and one past the last group index of the section. The initial 0, 0 is an empty range,
    // so the loops over an absent section do nothing.
    std::pair<std::size_t, std::size_t> m_header{0, 0};
    std::pair<std::size_t, std::size_t> m_classes{0, 0};
    std::vector<TableSpan> m_tables;
    std::vector<BlockSpan> m_blocks;
    std::vector<Span> m_entities;
    std::vector<Span> m_objects;
    std::unordered_set<Adesk::UInt64> m_frames; // BLOCK, ENDBLK and SEQEND handles
    std::unordered_map<std::string_view, AcRxClass*> m_classes_by_type;
    // Extended data whose application is looked up once the application
    // table is read.
    struct PendingApp {
        AcDbStub* object;
        // Position in the object's extended data records after the empty and nameless ones have
        // been removed.
        std::size_t record;
        std::u16string name;
    };
    std::vector<PendingApp> m_pendingApps;
    bool m_appsReady = false;
    Adesk::UInt64 m_maxHandle = 0;
    Adesk::UInt64 m_seed = 0;
    std::size_t m_strayVariables = 0; // header variables after the header's end
};

} // namespace

Acad::ErrorStatus dxfReadFromString(AcDbDatabase& target, std::string_view text, DxfReadReport& report)
{
    report = DxfReadReport();
    // Open objects would lose the content they belong to when it is swapped, so the read is
    // refused before any work is done.
    if (target.openObjectCount() != 0) {
        report.error = "Objekte der Zeichnung sind noch geöffnet.";
        return Acad::eWasOpenedForWrite;
    }
    std::vector<DxfPair> pairs;
    const DxfTokenizeResult tok = dxfTokenize(text, pairs);
    if (!tok.ok) {
        report.error = tok.error;
        return Acad::eBadDxfFile;
    }
    try {
        Reader reader(pairs, report);
        std::unique_ptr<AcDbDatabase> read = reader.run();
        // The caller's former content moves into the temporary database and goes away with it at
        // the end of this block. A ReadError leaves run before this point, so the target then
        // still has its old drawing.
        target.swapContent(*read);
        target.state().notes = report.notes;
        return Acad::eOk;
    } catch (const ReadError& e) {
        report.error = e.text;
        return e.status;
    } catch (const std::bad_alloc&) {
        // Running out of memory while building is reported like any other failure; the half-built
        // database is freed as the reader is unwound.
        report.error = "Nicht genug Speicher, um die Datei zu lesen.";
        return Acad::eOutOfMemory;
    }
}

Acad::ErrorStatus dxfReadFile(AcDbDatabase& target, const std::string& path, DxfReadReport& report)
{
    report = DxfReadReport();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        report.error = "Die Datei " + path + " kann nicht geöffnet werden.";
        return Acad::eFileNotFound;
    }
    std::string text;
    // Drawings are read whole; a file above 2 GiB is not a drawing of ours.
    constexpr long kLimit = 2047L * 1024 * 1024;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        // The limit of 2047 MiB is 2146435072 bytes, which still fits a 32-bit long. A failed
        // ftell gives -1, which passes this test and leaves the text empty.
        if (size > kLimit) {
            std::fclose(f);
            report.error = "Die Datei " + path + " ist für eine Zeichnung zu groß.";
            return Acad::eBadDxfFile;
        }
        if (size > 0) text.resize(static_cast<std::size_t>(size));
        std::fseek(f, 0, SEEK_SET);
    }
    // An empty file skips the read, as there is nothing to fetch, and is turned down later by the
    // parser.
    const std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // Getting fewer bytes than the size measured before counts as a failure too; otherwise the
    // rest of the text would be zero bytes.
    if (failed || got != text.size()) {
        report.error = "Die Datei " + path + " kann nicht gelesen werden.";
        return Acad::eFileAccessErr;
    }
    return dxfReadFromString(target, text, report);
}
