// Files of other programs that are untidy but open in every CAD program:
// each is read with a note on what was repaired, written back tidy (the
// audit reads every file written here) and read again unchanged.
#include "ArxDxfSupport.h"

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/AcDbEntGet.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfReader.h"
#include "platform/arx/DxfWriter.h"

#include <functional>

namespace {

// The bare name, without folder or extension, is what the table below holds, because the same
// string also goes into the name of the file written back.
std::string dataFile(const std::string& name) { return std::string(ARX_TEST_DATA_DIR) + "/" + name + ".dxf"; }

// Model space as "TYPE@layer" and, for texts, ":text", in drawing order.
std::vector<std::u16string> modelSpace(AcDbDatabase& db)
{
    // The result is compared whole with a list in the table, so a missing, additional or reordered
    // entity fails as surely as a wrong layer.
    std::vector<std::u16string> out;
    for (AcDbStub* e : static_cast<AcDbBlockTableRecord*>(db.modelSpaceId().stub()->object)->entities()) {
        // The list can still hold stubs that are erased or have no object behind them; they are no
        // part of the drawing, and the cast below needs an object.
        if (!e->object || e->erased) continue;
        auto* ent = static_cast<AcDbEntity*>(e->object);
        // The layer's name is fetched through the entity's layer id, so "LINE@Heizung" also shows
        // that the id leads to the right record.
        std::u16string s = arxFromUtf8(ent->dxfTypeName()) + u"@" + arxRecordName(ent->layerId());
        if (auto* text = AcDbText::cast(ent)) s += u":" + std::u16string(text->textStringConst());
        out.push_back(s);
    }
    return out;
}

// Handles are written in hexadecimal in the cases below, as in the DXF file. The result is null
// both for a handle the database does not know and for a stub without an object, so callers assert
// on it before use.
AcDbObject* objectOf(AcDbDatabase& db, Adesk::UInt64 handle)
{
    AcDbStub* s = db.stubOfHandle(handle);
    return s ? s->object : nullptr;
}

// How many records of a table carry a name.
int recordsNamed(AcDbObjectId table, std::u16string_view name)
{
    // Counting, where a lookup by name would give one record, tells a name kept twice from a name
    // kept once. The comparison is exact, upper and lower case included.
    int n = 0;
    for (AcDbStub* r : static_cast<AcDbSymbolTable*>(table.stub()->object)->records())
        if (r->object && !r->erased && static_cast<AcDbSymbolTableRecord*>(r->object)->name() == name) ++n;
    return n;
}

// The index counts the list as it stands, erased entries included, unlike modelSpace() above. Past
// the end the result is null, which the caller has to check.
AcDbEntity* modelSpaceEntity(AcDbDatabase& db, std::size_t index)
{
    const auto& entities = static_cast<AcDbBlockTableRecord*>(db.modelSpaceId().stub()->object)->entities();
    return index < entities.size() ? static_cast<AcDbEntity*>(entities[index]->object) : nullptr;
}

// One input file and what reading it must give. The notes and the model space are checked again
// after the drawing was written and read back; the check function runs on the first database
// alone.
struct Untidy {
    const char* file;
    // Further notes do not fail the first reading, so an empty list demands nothing there. After
    // writing back the list is the limit instead: a note outside it fails.
    std::vector<std::string> notes; // each must be among the reader's notes
    std::vector<std::u16string> modelSpace;
    std::function<void(AcDbDatabase&)> check; // what else the repair must give
};

// The notes are the reader's own German wording, with singular and plural forms, so a change to a
// message there has to be followed here. The lambdas capture nothing and work on the database they
// are handed.
std::vector<Untidy> untidyFiles()
{
    return {
        {"dangling_plot_style",
         {"2 Plotstil-Verweise auf fehlende Objekte wurden entfernt."},
         {u"LINE@Heizung", u"LINE@Lueftung"},
         [](AcDbDatabase& db) {
             const AcDbObjectId layer = arxFindRecord(&db, AcDbRecordKind::kLayer, u"Heizung");
             // A failed ASSERT leaves just this lambda; the test goes on with writing the file
             // back and with the next case.
             ASSERT_FALSE(layer.isNull());
             // With no default to fall back on the reference ends up null. The case
             // plot_style_default below is the counterpart, where the same repair gives the
             // drawing's standard style.
             EXPECT_TRUE(static_cast<AcDbLayerTableRecord*>(layer.stub()->object)->plotStyleInternal().isNull());
         }},
        {"dangling_owner",
         {"3 Besitzer-Verweise auf fehlende Objekte wurden entfernt.",
          "1 Besitz-Verweis auf fehlende Objekte wurde entfernt.", "Besitzerangaben wurden berichtigt."},
         {u"LINE@Heizung"},
         [](AcDbDatabase& db) {
             // The root stays the root; the others name the dictionary that lists them.
             EXPECT_EQ(db.state().namedObjects.handle().value(), 0xCu);
             AcDbObject* nod = objectOf(db, 0xC);
             ASSERT_NE(nod, nullptr);
             EXPECT_FALSE(static_cast<AcDbDictionary*>(nod)->has(u"GONE"));
             // Pairs of an object and the owner it must name. They cover two levels: 0x18 belongs
             // to the dictionary 0x17, which belongs to the root 0xC.
             for (const auto& [object, owner] : std::vector<std::pair<Adesk::UInt64, Adesk::UInt64>>{
                      {0xD, 0xC}, {0x17, 0xC}, {0x18, 0x17}}) {
                 AcDbObject* obj = objectOf(db, object);
                 ASSERT_NE(obj, nullptr) << object;
                 EXPECT_EQ(obj->ownerId().handle().value(), owner) << object;
             }
             // The reactor naming nothing is gone from the kept groups.
             const auto* style = dynamic_cast<AcDbRawObject*>(objectOf(db, 0x18));
             // The cast gives null for a missing object and also for one read into a class of its
             // own; the groups searched below exist on the raw object.
             ASSERT_NE(style, nullptr);
             // Raw groups are kept as text, so the handle is looked for as the string "AB", under
             // every group code.
             for (const auto& [code, text] : style->groups()) EXPECT_NE(text, "AB") << code;
         }},
        {"root_without_handle",
         {"1 Besitzer-Verweis auf fehlende Objekte wurde entfernt.", "1 Besitzerangabe wurde berichtigt."},
         {u"LINE@Heizung"},
         [](AcDbDatabase& db) {
             // The root is the dictionary no other lists, though it came without a handle.
             AcDbObject* d = objectOf(db, 0xD);
             ASSERT_NE(d, nullptr);
             // The root had no handle in the file, so it cannot be looked up by a known number.
             // The test pins it from the other side: it is not 0xD, and 0xD is owned by it.
             EXPECT_NE(db.state().namedObjects, d->objectId());
             EXPECT_EQ(d->ownerId(), db.state().namedObjects);
         }},
        {"variables_after_header",
         {"2 Kopfvariablen nach dem Ende des Kopfbereichs wurden übergangen."},
         {u"LINE@0"},
         {}},
        {"variables_at_end",
         {"2 Kopfvariablen nach dem Ende des Kopfbereichs wurden übergangen."},
         {u"LINE@0"},
         {}},
        {"ansi_1252", {}, {u"TEXT@Wärme:Größe Heizkörper ßaß"}, {}},
        {"ansi_1251", {}, {u"TEXT@Отопление:Радиатор № 5"}, {}},
        {"unknown_code_page",
         {"Die Codepage \"KLINGON_1\" ist unbekannt; Texte wurden als ANSI_1252 gelesen."},
         {u"TEXT@Kälte:Kühler"},
         {}},
        {"invalid_layer_name",
         {"Der Layername \"Rohr?Vorlauf\" enthält Zeichen, die CAD-Programme in Namen nicht zulassen; er wurde "
          "unverändert übernommen."},
         {u"LINE@Rohr?Vorlauf"},
         {}},
        {"split_view",
         {"Die Tabelle LAYER enthält den Namen \"Heizung\" zweimal; der zweite Eintrag wurde übergangen."},
         {u"LINE@Heizung"},
         [](AcDbDatabase& db) {
             // Both viewports of the split view; the first layer of the name.
             EXPECT_EQ(recordsNamed(db.state().vportTable, u"*Active"), 2);
             // The same repeated name is judged by table: two *Active viewports together describe
             // one split screen and both stay, while a second layer of a name is dropped.
             EXPECT_EQ(recordsNamed(db.state().layerTable, u"Heizung"), 1);
             const AcDbObjectId layer = arxFindRecord(&db, AcDbRecordKind::kLayer, u"Heizung");
             ASSERT_FALSE(layer.isNull());
             // The colour tells the two entries apart: index 1 shows that the first was kept and
             // not overwritten by the second.
             EXPECT_EQ(static_cast<AcDbLayerTableRecord*>(layer.stub()->object)->color().colorIndex(), 1);
         }},
        {"no_active_viewport",
         {},
         {u"LINE@Heizung"},
         [](AcDbDatabase& db) {
             // Both counts are needed: an active viewport has to be there beside the named one,
             // not in its place.
             EXPECT_EQ(recordsNamed(db.state().vportTable, u"*Active"), 1);
             EXPECT_EQ(recordsNamed(db.state().vportTable, u"Ansicht 1"), 1);
         }},
        {"ellipse_ratio_2",
         {},
         {u"ELLIPSE@Heizung"},
         [](AcDbDatabase& db) {
             // The same quarter ellipse, its axes swapped.
             auto* e = AcDbEllipse::cast(modelSpaceEntity(db, 0));
             ASSERT_NE(e, nullptr);
             // A major axis (4, 0) with ratio 2 and one of (0, 8) with ratio 0.5 draw the same
             // curve around (1, 2): the radii are 4 and 8 either way, and the new ratio is 1 / 2.
             EXPECT_DOUBLE_EQ(e->radiusRatio(), 0.5);
             EXPECT_TRUE(e->majorAxis().isEqualTo(AcGeVector3d(0, 8, 0)));
             AcGePoint3d start, end;
             // Swapping the axes shifts the parameters by a quarter turn: with the normal along
             // +Z, 0 to 90 degrees becomes 270 to 360. The end points must stay put, so they are
             // what is compared; axes swapped without that shift would give another quarter.
             ASSERT_EQ(e->getStartPoint(start), Acad::eOk);
             ASSERT_EQ(e->getEndPoint(end), Acad::eOk);
             EXPECT_TRUE(start.isEqualTo(AcGePoint3d(5, 2, 0))) << start.x << ", " << start.y;
             EXPECT_TRUE(end.isEqualTo(AcGePoint3d(1, 10, 0))) << end.x << ", " << end.y;
         }},
        {"layer_with_comma",
         {"Der Layer \"a,b\" fehlte in der Layertabelle und wurde angelegt."},
         {u"LINE@a,b"},
         {}},
        {"frame_references",
         {},
         {u"INSERT@Heizung", u"POLYLINE@Heizung"},
         [](AcDbDatabase& db) {
             // No reference counts as missing: the block's line belongs to
             // its block, the record's references name the block and the polyline.
             for (const std::string& note : db.dxfInNotes()) EXPECT_EQ(note.find("fehlende"), std::string::npos) << note;
             const AcDbObjectId block = arxFindRecord(&db, AcDbRecordKind::kBlock, u"Ventil");
             ASSERT_FALSE(block.isNull());
             const auto* btr = static_cast<AcDbBlockTableRecord*>(block.stub()->object);
             ASSERT_EQ(btr->entities().size(), 1u);
             // The line must name the block record as its owner, not model space or nothing.
             EXPECT_EQ(static_cast<AcDbEntity*>(btr->entities()[0]->object)->ownerId(), block);
             auto* record = AcDbXrecord::cast(objectOf(db, 0xE));
             ASSERT_NE(record, nullptr);
             resbuf* chain = nullptr;
             ASSERT_EQ(record->rbChain(&chain), Acad::eOk);
             std::vector<Adesk::UInt64> named;
             for (resbuf* rb = chain; rb; rb = rb->rbnext) {
                 AcDbObjectId id;
                 if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) named.push_back(id.handle().value());
             }
             // The chain belongs to the caller. It can go before the comparison because the
             // handles were copied out as plain numbers.
             acutRelRb(chain);
             // Compared as a sequence, so a reference lost, doubled or out of order fails. The
             // block's handle is taken from the database, the polyline's is the fixed 0x21.
             EXPECT_EQ(named, (std::vector<Adesk::UInt64>{block.handle().value(), 0x21}));
         }},
        {"foreign_dimension",
         {},
         {u"DIMENSION@Heizung", u"INSERT@Heizung"},
         [](AcDbDatabase& db) {
             // The model space list shows just the dimension and the insert; the counts show that
             // the contents of their anonymous blocks came along, three entities and one.
             for (const auto& [name, count] : std::vector<std::pair<const char16_t*, std::size_t>>{{u"*D1", 3}, {u"*U2", 1}}) {
                 const AcDbObjectId block = arxFindRecord(&db, AcDbRecordKind::kBlock, name);
                 ASSERT_FALSE(block.isNull()) << arxToUtf8(name);
                 EXPECT_EQ(static_cast<AcDbBlockTableRecord*>(block.stub()->object)->entities().size(), count);
             }
         }},
        {"plot_style_default",
         {"1 Plotstil-Verweis auf fehlende Objekte wurde entfernt; es gilt der Standard der Zeichnung."},
         {u"LINE@Heizung"},
         [](AcDbDatabase& db) {
             const AcDbObjectId layer = arxFindRecord(&db, AcDbRecordKind::kLayer, u"Heizung");
             ASSERT_FALSE(layer.isNull());
             // Here the lost reference is replaced and not cleared: the layer must point at the
             // object with handle 0xF1.
             EXPECT_EQ(static_cast<AcDbLayerTableRecord*>(layer.stub()->object)->plotStyleInternal().handle().value(),
                       0xF1u);
         }},
    };
}

} // namespace

TEST(UntidyDxf, ReadRepairedWrittenBackTidyAndReadAgainUnchanged)
{
    for (const Untidy& u : untidyFiles()) {
        SCOPED_TRACE(u.file);
        AcDbDatabase db(false);
        DxfReadReport report;
        // A refused file is reported and skipped, where an ASSERT would end the test and leave the
        // remaining files untried.
        if (dxfReadFile(db, dataFile(u.file), report) != Acad::eOk) {
            ADD_FAILURE() << "refused: " << report.error;
            continue;
        }
        for (const std::string& note : u.notes) EXPECT_TRUE(noted(report.notes, note)) << note;
        // The database keeps the notes of its own reading. The second reading below is judged by
        // them, as writeAndRead hands back no report.
        EXPECT_EQ(db.dxfInNotes(), report.notes);
        EXPECT_EQ(modelSpace(db), u.modelSpace);
        // Cases without a check hold an empty function, and calling one would throw.
        if (u.check) u.check(db);

        // Written back (as UTF-8), the file needs no repair: only a name the
        // input brought is noted again. The audit knows such files by
        // "input_name".
        const std::string stem = std::string(u.file) == "invalid_layer_name" ? "untidy_input_name_" : "untidy_";
        std::unique_ptr<AcDbDatabase> back = writeAndRead(db, stem + u.file);
        // The direction is turned round here: each note of the second reading must be among those
        // expected of the first. A case that expects none therefore demands a reading without
        // notes.
        for (const std::string& note : back->dxfInNotes()) EXPECT_TRUE(noted(u.notes, note)) << note;
        // The two databases are compared with each other and then the second with the table.
        EXPECT_TRUE(sameDrawing(db, *back));
        EXPECT_EQ(modelSpace(*back), u.modelSpace);
    }
}

// A line that ends in CR CR LF ends where a single CR LF would: "ENDSEC"
// closes its section instead of naming an entity that reads back otherwise.
TEST(UntidyDxf, LinesEndingInTwoCarriageReturnsEndLikeOne)
{
    // The doubled carriage return stands after ENDSEC alone; the other lines end normally, so a
    // failure points at that one line.
    const std::string text =
        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n"
        " 30\r\n0.0\r\n 11\r\n10.0\r\n 21\r\n5.0\r\n 31\r\n0.0\r\n  0\r\nENDSEC\r\r\n  0\r\nEOF\r\n";
    AcDbDatabase db;
    DxfReadReport report;
    ASSERT_EQ(dxfReadFromString(db, text, report), Acad::eOk) << report.error;
    // Exactly one entity: with a carriage return left on it, "ENDSEC" would no longer match the
    // section's end and could turn up as a second entry.
    EXPECT_EQ(modelSpace(db), std::vector<std::u16string>{u"LINE@0"});
    AcDbDatabase again(false);
    DxfReadReport second;
    ASSERT_EQ(dxfReadFromString(again, dxfWriteToString(db), second), Acad::eOk) << second.error;
    EXPECT_EQ(modelSpace(again), std::vector<std::u16string>{u"LINE@0"});
}
