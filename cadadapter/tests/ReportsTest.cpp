// A net's reports in the report dictionary, report graphics erased by
// layer, and the error marker inserted from the block data.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/model3d/TvkReportDict.h"
#include "platform/netkit/NetReport.h"

#include <limits>
#include <memory>
#include <vector>

namespace {

using Reports = AdapterTest;

CString Handle(AcDbObjectId id) { return handleStringFromObjId(id); }

// A missing dictionary reads as no reports. The reports are copied before the dictionary is
// closed, so callers hold no open object.
std::vector<TvkReportDict::Report> Stored(AcDbDatabase* db)
{
    TvkReportDict* dict = TvkReportDict::getInstance(db, false);
    if (!dict) return {};
    std::vector<TvkReportDict::Report> reports = dict->getReports();
    dict->close();
    return reports;
}

// Builds one record. The second text is derived from the first so that it can be recognised later,
// and linked sets slot 1 of the link flags alone.
NetReport Record(const char* text, int type, tvkBasePoint3d at, std::initializer_list<CString> handles,
                 bool linked, int group = 0)
{
    NetReport r;
    r.firstText = text;
    r.secondText = CString(text) + " (2)";
    r.reportType = type;
    r.position = at;
    for (const CString& h : handles) r.handles.Add(h);
    if (linked) r.linkFlags[1] = 1;
    r.reportGroup = group;
    return r;
}

// Feeds one list of good and unusable records to WriteReports and checks which reach the
// dictionary, in what order and with which position and objects. Writing twice and under another
// net id then shows what gets replaced.
TEST_F(Reports, RecordsBecomeReportsOfTheirNet)
{
    const AcDbObjectId a = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId b = append(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
    const AcDbObjectId gone = append(new AcDbLine(AcGePoint3d(0, 2, 0), AcGePoint3d(1, 2, 0)));
    // Taken while the line still exists. After the erase it is a well-formed handle that no longer
    // leads to an entity.
    const CString goneHandle = Handle(gone);
    ASSERT_TRUE(cad->EraseEntity(goneHandle));
    // Used in two roles: as a coordinate in a record it makes the record unusable, and in a stored
    // report it stands where the report points at objects and has no place of its own.
    const double kMax = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // An older report of the net in the group goes, one of another group stays.
    {
        // The dictionary is closed at the end of this block, before WriteReports needs to open it
        // for writing.
        TvkReportDict* dict = TvkReportDict::getInstance(db.get(), true);
        ASSERT_NE(dict, nullptr);
        dict->addReport("Rererudu Heizung", "alt", "", 2, AcGePoint3d(1, 1, 1), AcDbObjectId::kNull, 0);
        dict->addReport("Rererudu Heizung", "andere Gruppe", "", 2, AcGePoint3d(1, 1, 1), AcDbObjectId::kNull, 4);
        dict->close();
    }
    // Three of the nine are stored. Type 3, group 1, NaN and the huge coordinate drop out. So does
    // the unlinked record at the origin, which counts as having no position. A linked record needs
    // at least one living entity: "veraltet und leer" survives through a, "nur veraltet" has none.
    std::vector<NetReport> records = {
        Record("an der Stelle", 2, {5, 6, 0}, {}, false),
        Record("zwei verknüpft", 1, {0, 0, 0}, {Handle(a), Handle(b)}, true),
        Record("unverknüpft am Ursprung", 2, {0, 0, 0}, {Handle(a)}, false),
        Record("verborgen", 3, {5, 6, 0}, {}, false),
        Record("andere Gruppe", 2, {5, 6, 0}, {}, false, 1),
        Record("veraltet und leer", 0, {0, 0, 0}, {goneHandle, CString(), Handle(a)}, true),
        Record("nur veraltet", 0, {0, 0, 0}, {goneHandle, CString("zz")}, true),
        Record("keine Zahl", 2, {nan, 1, 1}, {}, false),
        Record("zu groß", 2, {kMax, 1, 1}, {}, false),
    };
    CArray<NetReport*> pointers;
    // The array points into the vector, so records must not grow or move from here on.
    for (NetReport& r : records) pointers.Add(&r);
    // A null entry is to be passed over without disturbing the others.
    pointers.Add(nullptr);
    cad->WriteReports(1, 0, pointers);

    // The kept report of group 4 was there before and comes first, then the new ones in record
    // order. The handles were given as a, b but the ids are stored as b, a.
    const struct {
        const char* first;
        int type;
        int group;
        AcGePoint3d position;
        std::vector<AcDbObjectId> ids;
    } expected[] = {
        {"andere Gruppe", 2, 4, {1, 1, 1}, {}},
        {"an der Stelle", 2, 0, {5, 6, 0}, {}},
        {"zwei verknüpft", 1, 0, {kMax, kMax, kMax}, {b, a}},
        {"veraltet und leer", 0, 0, {kMax, kMax, kMax}, {a}},
    };
    const std::vector<TvkReportDict::Report> stored = Stored(db.get());
    ASSERT_EQ(stored.size(), std::size(expected));
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].title, CString("Rererudu Heizung"));
        EXPECT_EQ(stored[i].first, CString(expected[i].first)) << i;
        EXPECT_EQ(stored[i].type, expected[i].type) << i;
        EXPECT_EQ(stored[i].group, expected[i].group) << i;
        EXPECT_EQ(stored[i].position, expected[i].position) << i;
        ASSERT_EQ(stored[i].ids.length(), static_cast<int>(expected[i].ids.size())) << i;
        for (size_t k = 0; k < expected[i].ids.size(); ++k)
            EXPECT_EQ(stored[i].ids[static_cast<int>(k)], expected[i].ids[k]) << i;
    }
    // Index 1 is the first written record, behind the kept report of group 4.
    EXPECT_EQ(stored[1].second, CString("an der Stelle (2)"));

    // Writing again replaces the group's reports; net id 6 writes under an empty title.
    cad->WriteReports(1, 0, pointers);
    EXPECT_EQ(Stored(db.get()).size(), std::size(expected));
    CArray<NetReport*> one;
    one.Add(&records[0]);
    // Another net id means another title, so the four reports of the heating net stay and the new
    // one is appended as the fifth.
    cad->WriteReports(6, 0, one);
    const std::vector<TvkReportDict::Report> after = Stored(db.get());
    ASSERT_EQ(after.size(), std::size(expected) + 1);
    EXPECT_EQ(after.back().title, CString());
}

// The layer name decides, by its beginning and without regard to case: Report and REPORT_X are
// taken, while XREPORT merely contains the word and stays.
TEST_F(Reports, EraseReportsTakesWhatLiesOnReportLayers)
{
    const AcDbObjectId onReport = onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "Report");
    const AcDbObjectId onX = onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "REPORT_X");
    const AcDbObjectId pipe = onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "ROHRE");
    const AcDbObjectId beside = onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "XREPORT");
    cad->EraseReports();
    EXPECT_FALSE(cad->IsValidHandle(Handle(onReport)));
    EXPECT_FALSE(cad->IsValidHandle(Handle(onX)));
    EXPECT_TRUE(cad->IsValidHandle(Handle(pipe)));
    EXPECT_TRUE(cad->IsValidHandle(Handle(beside)));
    cad->EraseReports(); // nothing left to take: harmless
    EXPECT_TRUE(cad->IsValidHandle(Handle(pipe)));
}

// Adds the folder with the block data to the adapter fixture. The setting is global, so TearDown
// takes it back for tests that expect none.
class ReportDrawings : public Reports {
protected:
    void SetUp() override
    {
        Reports::SetUp();
        TvkAppDbx::SetSupportFolder(CString(RERERUDU_SYMLIB_DIR) + "/");
    }
    void TearDown() override
    {
        TvkAppDbx::SetSupportFolder(CString());
        Reports::TearDown();
    }
};

TEST_F(ReportDrawings, TheErrorMarkerIsInsertedOnTheReportLayer)
{
    const double at[3] = {12, 34, 0};
    // The caller passes just a point and a name. Layer and scale are the adapter's own choice and
    // are checked on the inserted reference.
    cad->InsertReportDrawing(at, "Error");
    const AcDbObjectId layer = tvkLayerUtil::getLayerId(CString("Report"), 257);
    ASSERT_FALSE(layer.isNull());
    const AcDbObjectId block = getBlockDefId(CString("Error"));
    ASSERT_FALSE(block.isNull()) << "the marker comes from the block data";

    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int refs = 0;
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* ref = AcDbBlockReference::cast(e)) {
            ++refs;
            EXPECT_EQ(ref->blockTableRecord(), block);
            EXPECT_EQ(ref->layerId(), layer);
            EXPECT_EQ(ref->position(), AcGePoint3d(12, 34, 0));
            // The scale of 100 applies to z as well as x, so the marker is enlarged in space and
            // not just in the plane.
            EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 100.0);
            EXPECT_DOUBLE_EQ(ref->scaleFactors().sz, 100.0);
        }
        e->close();
    }
    delete it;
    space->close();
    // Needed besides the checks in the loop, which would all be skipped if nothing had been
    // inserted.
    EXPECT_EQ(refs, 1);

    // Erasing reports takes the marker with it.
    cad->EraseReports();
    // The marker goes because it lies on the Report layer. EraseReports needs no list of what was
    // inserted.
    EXPECT_EQ(entityCount(db->modelSpaceId()), 0);
}

TEST_F(ReportDrawings, OnlyPlainNamesAreInsertedAndTheLayerIsMadeAnyway)
{
    const double at[3] = {1, 2, 0};
    // Two names with a path and one unknown block name. A name is meant to pick a block from the
    // block data, so path parts must not lead to a file elsewhere.
    for (const char* name : {"..\\Blocks\\Error", "/tmp/Error", "GibtEsNicht"}) {
        cad->InsertReportDrawing(at, name);
        EXPECT_EQ(entityCount(db->modelSpaceId()), 0) << name;
    }
    // The layer is there although nothing was inserted, so it is made before the name is settled.
    EXPECT_FALSE(tvkLayerUtil::getLayerId(CString("Report"), 257).isNull());
    // A valid name without a point inserts nothing either.
    cad->InsertReportDrawing(nullptr, "Error");
    EXPECT_EQ(entityCount(db->modelSpaceId()), 0);
}

} // namespace
