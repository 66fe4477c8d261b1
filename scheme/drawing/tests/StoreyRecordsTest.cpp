// The storey records of the layer framework follow the scheme's storeys.
#include "scheme/drawing/SgStoreyRecords.h"
#include "scheme/drawing/tests/DrawingFixture.h"

#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"

namespace {
// Fixes the first part of the fallback keys: storey 1 gets "17_01" on every run.
unsigned FixedTicks() { return 4217; } // 17 modulo 100

struct RecordView {
    CString key, name;
    double height = 0;
};

RecordView Read(int number)
{
    // If no record has this number, the view keeps its empty texts and height 0, so a comparison
    // fails plainly. The values are copied out before the record is closed.
    RecordView view;
    tvkGeschossRecord record;
    const AcDbObjectId id = tvkGeschossManager::instance()->getAtNummer(number);
    if (id.isNull() || record.open(id, AcDb::kForRead) != Acad::eOk) return view;
    view.key = record.getDictKuerzel();
    view.name = record.getBezeichnung();
    view.height = record.Height;
    record.close();
    return view;
}

void AppendRecord(const char16_t* key, int number)
{
    tvkGeschossRecord record;
    record.setDictKuerzel(CString(key));
    // A name no scheme storey has, so that a changed name proves the record was updated.
    record.setBezeichnung(CString(u"alt"));
    ASSERT_FALSE(tvkGeschossManager::instance()->appendRec(record, number).isNull());
}
} // namespace

class StoreyRecords : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        // The tick source is set globally, so TearDown has to reset it or later tests would get
        // the fixed value too.
        SetStoreyKeyTickSource(&FixedTicks);
    }
    void TearDown() override
    {
        SetStoreyKeyTickSource(nullptr);
        DrawingFixture::TearDown();
    }
};

TEST_F(StoreyRecords, SurplusRecordsAreErasedAndExistingOnesUpdated)
{
    // Three records meet a scheme of two storeys: 0 and 1 are updated in place and 2 has to go.
    for (int n = 0; n < 3; ++n) AppendRecord(CString::Formatted(CString("K%d"), n).GetString(), n);
    Scheme(SG::eNetHeating, 2, 1);
    doc.zeq.Storeys[1].LayerKey.Empty(); // an empty key keeps the record's
    Drawing().SyncStoreyRecords();
    EXPECT_EQ(tvkGeschossManager::instance()->getCount(), 2);
    EXPECT_EQ(Read(0).key, CString(u"G0"));
    EXPECT_EQ(Read(0).name, CString(u"Geschoss 0"));
    EXPECT_DOUBLE_EQ(Read(0).height, 2750);
    EXPECT_EQ(Read(1).key, CString(u"K1"));
    EXPECT_TRUE(tvkGeschossManager::instance()->getAtNummer(2).isNull());
}

TEST_F(StoreyRecords, MissingRecordsAreAppendedWithUniqueKeys)
{
    AppendRecord(u"17_02", 9); // takes the first fallback key of storey 2
    Scheme(SG::eNetHeating, 4, 1);
    // The blank becomes an underscore, and this converted key is the one storey 2 collides with.
    // Its fallback "17_02" is held by record 9, so it moves on to "18_02".
    doc.zeq.Storeys[0].LayerKey = CString(u"Erd geschoss");
    doc.zeq.Storeys[1].LayerKey = CString(u"X");          // too short
    doc.zeq.Storeys[2].LayerKey = CString(u"Erd_geschoss"); // taken by storey 0 by then
    doc.zeq.Storeys[3].LayerKey = CString(u"G3");
    Drawing().SyncStoreyRecords();
    EXPECT_EQ(Read(0).key, CString(u"Erd_geschoss"));
    EXPECT_EQ(Read(1).key, CString(u"17_01"));
    EXPECT_EQ(Read(2).key, CString(u"18_02")) << "the fallback's first part counts up";
    EXPECT_EQ(Read(3).key, CString(u"G3"));
    EXPECT_EQ(Read(1).name, CString(u"Geschoss 1"));
}

TEST_F(StoreyRecords, NoFreeKeySkipsTheStorey)
{
    // Takes "00_00" to "99_00", all hundred fallback keys storey 0 could try, under numbers from
    // 10 up so that number 0 stays free. The search has to end there without appending a record.
    for (int t = 0; t < 100; ++t) AppendRecord(CString::Formatted(CString("%.2d_00"), t).GetString(), 10 + t);
    Scheme(SG::eNetHeating, 1, 1);
    doc.zeq.Storeys[0].LayerKey.Empty();
    Drawing().SyncStoreyRecords();
    EXPECT_TRUE(tvkGeschossManager::instance()->getAtNummer(0).isNull());
}
