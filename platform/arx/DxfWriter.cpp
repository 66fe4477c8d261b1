/*
 * Turns a database into DXF text in one pass: the constructor measures model space, run() writes
 * the sections one after another into a shared buffer, and dxfWriteFile() puts the finished text
 * on disk. Pairs go either straight to the buffer or through the filer, which writes into the same
 * buffer, so the order of calls is the order in the file. Each object is meant for one place:
 * tables and records go under TABLES, block contents under BLOCKS or ENTITIES, the rest under
 * OBJECTS. Erased objects are passed over throughout, and the database itself is only read.
 */
#include "platform/arx/DxfWriter.h"

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfActiveView.h"
#include "platform/arx/DxfFileOutFiler.h"
#include "platform/arx/base/WideCase.h"
#include "platform/basekit/SafeFileWriter.h"

#include <map>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <set>

namespace {

class Writer {
public:
    // The extents are measured once, before anything is written, because both the header and the
    // viewport table use them.
    explicit Writer(const AcDbDatabase& db) : m_st(db.state()), m_filer(&db, m_w)
    {
        m_hasExtents = dxfModelSpaceExtents(db, m_extents);
    }

    std::string run()
    {
        m_w.text().reserve(estimateSize());
        header();
        classes();
        tables();
        blocks();
        entities();
        objects();
        m_w.dxfString(0, "EOF");
        // Moving the buffer out saves a copy of the whole file but leaves the writer empty, so a
        // Writer serves for one run.
        return std::move(m_w.text());
    }

private:
    // Only a reservation to avoid repeated growth: 1000 stubs reserve 1000 * 320 + 65536 = 385536
    // bytes. A larger drawing text still fits, as the string grows.
    std::size_t estimateSize() const { return m_st.stubs.size() * 320 + 65536; }

    // Takes null, a stub without an object and an erased one alike as not live, so callers can
    // pass a stub without testing it first.
    static bool live(const AcDbStub* s) { return s && s->object && !s->erased; }

    void var(const char* name) { m_w.dxfString(9, name); }

    void header()
    {
        m_w.dxfString(0, "SECTION");
        m_w.dxfString(2, "HEADER");
        var("$ACADVER");
        m_w.dxfString(1, "AC1027");
        var("$DWGCODEPAGE");
        m_w.dxfString(3, "ANSI_1252");
        var("$INSBASE");
        m_filer.writeCoords(10, 0, 0, 0, true);
        if (m_hasExtents) {
            // An empty drawing has no extents; it keeps those it was read with.
            var("$EXTMIN");
            m_filer.writePoint3d(10, m_extents.minPoint());
            var("$EXTMAX");
            m_filer.writePoint3d(10, m_extents.maxPoint());
        }
        var("$LTSCALE");
        m_w.dxfReal(40, m_st.ltscale);
        var("$MIRRTEXT");
        m_filer.writeInteger(70, m_st.mirrtext ? 1 : 0);
        var("$TEXTSIZE");
        m_w.dxfReal(40, m_st.textsize);
        var("$TEXTSTYLE");
        m_filer.writeText(7, arxRecordName(m_st.textstyle, u"Standard"));
        var("$CLAYER");
        m_filer.writeText(8, arxRecordName(m_st.clayer, u"0"));
        var("$CELTYPE");
        m_w.dxfString(6, "ByLayer");
        var("$CECOLOR");
        m_filer.writeInteger(62, 256);
        var("$MEASUREMENT");
        m_filer.writeInteger(70, m_st.measurement);
        var("$INSUNITS");
        m_filer.writeInteger(70, m_st.insunits);
        for (const AcDbRawHeaderVariable& v : m_st.extraHeader) {
            // Measured extents were already written above; the kept values would be a second,
            // outdated entry for the same variable.
            if (m_hasExtents && (v.name == "$EXTMIN" || v.name == "$EXTMAX")) continue;
            m_w.dxfString(9, v.name);
            // Kept texts are held as UTF-8, while writeText takes UTF-16, hence the conversion
            // here and for the class entries below.
            for (const auto& [code, text] : v.groups) m_filer.writeText(code, arxFromUtf8(text));
        }
        var("$HANDSEED");
        m_filer.writeHandleValue(5, m_st.handseed);
        m_w.dxfString(0, "ENDSEC");
    }

    void classEntry(const std::string& dxfName, const std::string& cppName, const std::string& app, int proxy,
                    int count, bool entity)
    {
        m_w.dxfString(0, "CLASS");
        m_w.dxfString(1, dxfName);
        m_w.dxfString(2, cppName);
        m_w.dxfString(3, app);
        m_filer.writeInteger(90, proxy);
        m_filer.writeInteger(91, count);
        m_filer.writeInteger(280, 0);
        m_filer.writeInteger(281, entity ? 1 : 0);
    }

    // Works in two steps. First the live objects are counted by DXF type name. Then the entries
    // the file brought are written for names still in use, followed by entries for the names left
    // over, from the fixed list or the class registry.
    void classes()
    {
        m_w.dxfString(0, "SECTION");
        m_w.dxfString(2, "CLASSES");
        // Objects whose type is no plain DXF type are declared here: the
        // layouts, the database's image classes, kept types the file brought
        // and the classes of modules.
        std::map<std::string, std::pair<int, bool>> used;
        // What a class needs here depends on the object's type alone: asked
        // once per type, not for each of the drawing's objects.
        struct TypeFacts {
            bool raw;
            bool entity;
            std::pair<int, bool>* declared; // the count of a declared class, null for none
        };
        std::unordered_map<std::type_index, TypeFacts> facts;
        for (const AcDbStub& s : m_st.stubs) {
            if (!live(&s)) continue;
            auto known = facts.find(typeid(*s.object));
            if (known == facts.end()) {
                const AcRxClass* cls = s.object->isA();
                TypeFacts f{dynamic_cast<const AcDbRawContent*>(s.object) != nullptr,
                            AcDbEntity::cast(s.object) != nullptr, nullptr};
                // A built-in class is counted only if m_classTypes lists it; a class that is not
                // built in is always counted. Raw objects are left to the loop below.
                if (!f.raw && (!cls->isBuiltIn() || m_classTypes.count(arxToUtf8(cls->dxfName()))))
                    f.declared = &used[arxToUtf8(cls->dxfName())];
                known = facts.emplace(typeid(*s.object), f).first;
            }
            const TypeFacts& f = known->second;
            std::pair<int, bool>* u = f.declared;
            // Objects of one raw C++ type can carry different DXF names, so their counter is
            // looked up for each object and cannot be cached by type.
            if (f.raw) u = &used[static_cast<const AcDbRawContent*>(dynamic_cast<const AcDbRawContent*>(s.object))->typeName()];
            if (!u) continue;
            ++u->first;
            u->second = f.entity;
        }
        std::set<std::string> written;
        for (const AcDbRawClassEntry& c : m_st.extraClasses) {
            // An entry without live objects is dropped, and of several entries with the same name
            // only the first is written.
            if (!used.count(c.dxfName) || written.count(c.dxfName)) continue;
            m_w.dxfString(0, "CLASS");
            for (const auto& [code, text] : c.groups) {
                // The instance count is replaced by the one just taken: if the file said 5 and two
                // of those objects were erased since, 3 is written. The other groups pass through.
                if (code == 91) m_filer.writeInteger(91, used[c.dxfName].first);
                else m_filer.writeText(code, arxFromUtf8(text));
            }
            written.insert(c.dxfName);
        }
        for (const auto& [name, u] : used) {
            if (written.count(name)) continue;
            const auto known = m_classTypes.find(name);
            if (known != m_classTypes.end()) {
                classEntry(name, known->second, "hvacdesk", 0, u.first, u.second);
                continue;
            }
            if (AcRxClass* cls = acrxFindClassByDxfName(arxFromUtf8(name).c_str())) {
                classEntry(name, arxToUtf8(cls->name()), arxToUtf8(cls->appName()), cls->proxyFlags(), u.first,
                           u.second);
            }
            // Other kept types need no declaration (plain DXF types).
        }
        m_w.dxfString(0, "ENDSEC");
    }

    void object(const AcDbObject* obj)
    {
        m_w.dxfString(0, obj->dxfTypeName());
        obj->dxfOutFields(&m_filer);
        // Objects that handle extended data in their own fields must not get it a second time
        // here.
        if (!obj->readsOwnExtendedData()) xdata(obj);
    }

    void xdata(const AcDbObject* obj)
    {
        const std::vector<AcDbXDataRecord>* recs = obj->xdataRecords();
        if (!recs) return;
        for (const AcDbXDataRecord& rec : *recs) {
            // When the application's record is gone, its whole group of items is left out, since
            // 1001 would have no registered name to refer to.
            if (!live(rec.regAppId.stub())) continue;
            m_filer.writeRecordName(1001, rec.regAppId, u"");
            for (const AcDbValueItem& item : rec.items) {
                switch (item.kind) {
                case AcDbValueKind::kText:
                    // Code 1005 holds a handle kept as text; it is parsed to its value and written
                    // the way other handles are.
                    if (item.code == 1005) m_filer.writeHandleValue(1005, AcDbHandle(item.text.c_str()).value());
                    else m_filer.writeText(item.code, item.text);
                    break;
                case AcDbValueKind::kBinary:
                    m_filer.writeBinary(item.code, item.bytes.data(), item.bytes.size());
                    break;
                case AcDbValueKind::kPoint:
                    m_filer.writeCoords(item.code, item.real[0], item.real[1], item.real[2], true);
                    break;
                case AcDbValueKind::kReal:
                    m_filer.writeReal(item.code, item.real[0]);
                    break;
                default:
                    m_filer.writeInteger(item.code, item.integer);
                    break;
                }
            }
        }
    }

    // Writes the table's own fields and extended data before its records, then closes it with
    // ENDTAB. Nothing is written for a table that is not live, not even an empty frame.
    void tableWithRecords(AcDbObjectId tableId)
    {
        AcDbStub* ts = tableId.stub();
        if (!live(ts)) return;
        auto* table = static_cast<const AcDbSymbolTable*>(ts->object);
        m_w.dxfString(0, "TABLE");
        if (!dynamic_cast<const AcDbRawSymbolTable*>(table)) m_w.dxfString(2, table->tableName());
        table->dxfOutFields(&m_filer);
        xdataIfAny(table);
        // The active viewports (several in a split view) show the drawing's extents.
        const bool fit = m_hasExtents && tableId == m_st.vportTable;
        for (AcDbStub* r : table->records()) {
            if (!live(r)) continue;
            auto* raw = fit ? dynamic_cast<const AcDbRawSymbolTableRecord*>(r->object) : nullptr;
            // Table names ignore case, so the comparison is made in lower case. Records with other
            // names, and those not kept raw, are written unchanged by object().
            if (raw && wideLowerKey(raw->name()) != u"*active") raw = nullptr;
            if (!raw) {
                object(r->object);
                continue;
            }
            // The database is const and must keep its view, so a copy of the groups is fitted. The
            // copy is only the raw content; type name, handle and owner are therefore taken from
            // the original record.
            AcDbRawContent fitted = *raw;
            dxfFitViewport(fitted.groups(), m_extents);
            m_w.dxfString(0, raw->dxfTypeName());
            fitted.writeAll(&m_filer, raw->handle().value(), raw->ownerId());
        }
        m_w.dxfString(0, "ENDTAB");
    }

    // For tables, whose opening pair is TABLE and not their type name, so that object() cannot be
    // used for them.
    void xdataIfAny(const AcDbObject* obj)
    {
        if (!obj->readsOwnExtendedData()) xdata(obj);
    }

    void tables()
    {
        m_w.dxfString(0, "SECTION");
        m_w.dxfString(2, "TABLES");
        for (const AcDbObjectId id : {m_st.vportTable, m_st.linetypeTable, m_st.layerTable, m_st.textStyleTable,
                                      m_st.viewTable, m_st.ucsTable, m_st.regAppTable, m_st.dimStyleTable,
                                      m_st.blockTable})
            tableWithRecords(id);
        // Tables the fixed list does not know follow after it, inside the same section.
        for (const AcDbObjectId id : m_st.extraTables) tableWithRecords(id);
        m_w.dxfString(0, "ENDSEC");
    }

    // Writes an entity and, when it has an end handle, the sequence it owns: the entity, its live
    // sub-objects, then SEQEND. An entity with such a handle but no live sub-objects still gets
    // its SEQEND, because readers expect the sequence to be closed.
    void entity(const AcDbEntity* ent)
    {
        object(ent);
        const Adesk::UInt64 seqEnd = ent->seqEndHandle();
        if (seqEnd == 0) return;
        std::vector<AcDbStub*> subs;
        ent->getOwnedSubObjects(subs);
        for (AcDbStub* s : subs)
            if (live(s)) object(s->object);
        m_w.dxfString(0, "SEQEND");
        m_filer.writeHandleValue(5, seqEnd);
        m_filer.writeReference(330, ent->objectId());
        m_w.dxfString(100, "AcDbEntity");
        // Group 67 marks paper space. The end marker repeats the space and layer of the entity it
        // closes.
        if (ent->ownerId() == m_st.paperSpace) m_filer.writeInteger(67, 1);
        m_filer.writeRecordName(8, ent->layerId(), u"0");
    }

    void blockEntities(const AcDbBlockTableRecord* btr)
    {
        for (AcDbStub* e : btr->entities())
            if (live(e)) entity(static_cast<const AcDbEntity*>(e->object));
    }

    void blocks()
    {
        m_w.dxfString(0, "SECTION");
        m_w.dxfString(2, "BLOCKS");
        AcDbStub* bt = m_st.blockTable.stub();
        if (live(bt)) {
            for (AcDbStub* r : static_cast<const AcDbSymbolTable*>(bt->object)->records()) {
                if (!live(r)) continue;
                auto* btr = static_cast<const AcDbBlockTableRecord*>(r->object);
                // True only for the block that is the current paper space; blocks of other layouts
                // count as ordinary ones here and keep their entities between BLOCK and ENDBLK.
                const bool paper = r == m_st.paperSpace.stub();
                const std::u16string layer = arxRecordName(btr->beginLayerId(), u"0");
                m_w.dxfString(0, "BLOCK");
                m_filer.writeHandleValue(5, btr->blockBeginHandle());
                m_filer.writeReference(330, btr->objectId());
                m_w.dxfString(100, "AcDbEntity");
                if (paper) m_filer.writeInteger(67, 1);
                m_filer.writeText(8, layer);
                m_w.dxfString(100, "AcDbBlockBegin");
                m_filer.writeText(2, btr->name());
                m_filer.writeInteger(70, btr->blockFlags());
                m_filer.writePoint3d(10, btr->origin());
                m_filer.writeText(3, btr->name());
                m_w.dxfString(1, "");
                if (!btr->commentsText().empty()) m_filer.writeText(4, btr->commentsText());
                // The contents of model space and the current paper space follow in ENTITIES.
                // Writing them here as well would put the same handles into the file twice.
                if (r != m_st.modelSpace.stub() && !paper) blockEntities(btr);
                m_w.dxfString(0, "ENDBLK");
                m_filer.writeHandleValue(5, btr->blockEndHandle());
                m_filer.writeReference(330, btr->objectId());
                m_w.dxfString(100, "AcDbEntity");
                if (paper) m_filer.writeInteger(67, 1);
                m_filer.writeText(8, layer);
                m_w.dxfString(100, "AcDbBlockEnd");
            }
        }
        m_w.dxfString(0, "ENDSEC");
    }

    void entities()
    {
        m_w.dxfString(0, "SECTION");
        m_w.dxfString(2, "ENTITIES");
        // Model space comes first, then the current paper space; these are exactly the two blocks
        // that blocks() leaves empty.
        for (const AcDbObjectId id : {m_st.modelSpace, m_st.paperSpace})
            if (live(id.stub())) blockEntities(static_cast<const AcDbBlockTableRecord*>(id.stub()->object));
        m_w.dxfString(0, "ENDSEC");
    }

    void objects()
    {
        m_w.dxfString(0, "SECTION");
        m_w.dxfString(2, "OBJECTS");
        AcDbStub* nod = m_st.namedObjects.stub();
        // The named object dictionary has to be the first object of the section, as readers take
        // it for the root of the others. The loop then skips it by address.
        if (live(nod)) object(nod->object);
        for (const AcDbStub& s : m_st.stubs) {
            if (!live(&s) || &s == nod) continue;
            const AcDbObject* obj = s.object;
            // These were written by the earlier sections or belong to them, and would otherwise
            // appear twice.
            if (AcDbEntity::cast(obj) || AcDbSymbolTable::cast(obj) || AcDbSymbolTableRecord::cast(obj)) continue;
            // live() looks only at the stub's own flag; objects whose id reports them as
            // effectively erased are left out too.
            if (s.object->objectId().isEffectivelyErased()) continue;
            object(obj);
        }
        m_w.dxfString(0, "ENDSEC");
    }

    // A reference into the database, which must therefore outlive the writer.
    const AcDbDatabaseState& m_st;
    AcDbExtents m_extents; // of model space, when m_hasExtents
    bool m_hasExtents = false;
    // Declared before m_filer, which is constructed with it; members are built in this order
    // whatever the initializer list says.
    DxfBufferWriter m_w;
    DxfFileOutFiler m_filer;
    // Types of the database's own classes that the file declares.
    const std::map<std::string, std::string> m_classTypes{{"LAYOUT", "AcDbLayout"},
                                                          {"IMAGE", "AcDbRasterImage"},
                                                          {"IMAGEDEF", "AcDbRasterImageDef"},
                                                          {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor"},
                                                          {"RASTERVARIABLES", "AcDbRasterVariables"},
                                                          {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
                                                          {"ACDBPLACEHOLDER", "AcDbPlaceHolder"}};
};

} // namespace

std::string dxfWriteToString(const AcDbDatabase& db) { return Writer(db).run(); }

Acad::ErrorStatus dxfWriteFile(const AcDbDatabase& db, const std::string& path, std::string& error)
{
    // The text is complete in memory before the file is opened, so nothing on disk is touched
    // while the database is being read.
    const std::string text = dxfWriteToString(db);
    SafeFileWriter file;
    CString message;
    if (!file.Open(CString::FromUtf8(path.data(), static_cast<int>(path.size())), message)) {
        error = message.ToUtf8();
        return Acad::eFileAccessErr;
    }
    // Commit runs only after a full write. If either fails the function returns without a
    // committed file, and the message comes from the step that failed.
    if (!file.Write(text.data(), static_cast<qint64>(text.size()), message) || !file.Commit(message)) {
        error = message.ToUtf8();
        return Acad::eFileSystemErr;
    }
    return Acad::eOk;
}
