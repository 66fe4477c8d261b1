// The drinking-water house connection drawn from the library's blocks: the
// standard rows, the partner edition's row over the modes of its record,
// the pressure values handed to the net object, and the garden-valve
// branch up to a pipe-run end or a connection type.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/cadtools/BlockExtents.h"
#include "scheme/model/SgPropertyBlocks.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/tests/TestDrawingCad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Block-unit measures in the expectations are multiplied by this before they meet drawing
// coordinates: a valve 6.25 block units long covers 156.25 drawing units. Plain distances such as
// 150, 200 or 400 are already in drawing units and are not scaled.
constexpr double kScale = 25.0; // the symbol factor at one drawing unit per millimetre

CString Sanitary() { return GetStandardDataFolder() + CString(u"Symbol Toolbars\\Sanitaer\\Symbols\\"); }

// The drinking-water drawing's own symbol pass; the pipe label data it is
// asked for kept by line.
class HouseConnectionDrawing : public ChainTestDrawing<CSgDrawingSanitary> {
public:
    using ChainTestDrawing::ChainTestDrawing;
    // The qualified call goes straight to the sanitary drawing's implementation, past whatever the
    // test template between the two classes puts in its place.
    BOOL DrawNetSymbol(SG::tSymbol& s, BOOL measure) override { return CSgDrawingSanitary::DrawNetSymbol(s, measure); }
    // Stands in for the labelling itself: the request is only recorded and reported as done. A
    // second request for the same line overwrites the first, so the map's size counts distinct
    // labelled lines, not calls.
    BOOL SetPipeLabelData(int medium, double length, const AcDbObjectId& pipe) override
    {
        labels[pipe] = {medium, length};
        return TRUE;
    }
    // Medium and length by line id. It is filled over the whole life of the drawing, so a test
    // that runs several cases has to clear it between them.
    std::map<AcDbObjectId, std::pair<int, double>> labels;
};

struct Placed {
    CString Block;
    AcGePoint3d At;
};

// The block references of the drawing, in drawing order.
std::vector<Placed> References(AcDbDatabase* db)
{
    std::vector<Placed> out;
    for (const auto& [name, at] : ModelSpaceReferences(db)) out.push_back({name, at});
    return out;
}

std::vector<CString> Names(const std::vector<Placed>& refs)
{
    std::vector<CString> out;
    for (const Placed& p : refs) out.push_back(p.Block);
    return out;
}

// A part's outlet: its free connection, from which the next part is reached.
const SG::tAttrConn* OutletOf(SgDraw::tArmature& part)
{
    // Medium 8 is the one all tests here draw with. A part without a record for it, or with a
    // record but no connection list, has no outlet and gives null, which callers check before they
    // dereference.
    const SgDraw::tArmature::tMedium* r = part.GetMedium(8, FALSE);
    if (!r || !r->Connections) return nullptr;
    auto& conns = static_cast<SG::AttrConnList&>(*r->Connections);
    // The first match by index wins, and both conditions must hold: nothing is connected yet, and
    // the connection's own segment starts on its position. The returned pointer reaches into the
    // part's list, so it is good only as long as the part is.
    for (int i = 0; i < conns.GetCount(); ++i)
        if (!conns[i].Connected && conns[i].Seg.start.isEqualTo(conns[i].Position)) return &conns[i];
    return nullptr;
}

// A full 3D distance, so a difference in z counts too. The tolerance absorbs rounding in the
// summed offsets and is far below any distance the tests tell apart.
bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-6; }

// Empties model space for the next case.
void EraseAllModelSpace(AcDbDatabase* db)
{
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
        AcDbEntity* e = nullptr;
        // An entity that does not open for writing is passed over and stays in the drawing, where
        // it would show up in the next case's names and line counts.
        if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
        e->erase();
        e->close();
    }
}

// Returns -1.0 when the id is not a block reference, because the typed open fails for a line.
// Callers rely on this to tell the two apart: a value of zero or more is a rotation, a negative
// one means another kind of entity.
double RotationOf(const AcDbObjectId& id)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return -1.0;
    const double r = ref->rotation();
    ref->close();
    return r;
}

// Common ground for the tests: a drinking-water scheme, a sanitary drawing on top of it, and a net
// object that can be asked what it was given. A test places a house connection, calls Init and
// then Draw, and compares model space with the expected row; the branch tests then draw a chain
// from the house connection to an end symbol. The database is shared by all cases within one test,
// so cases in a loop empty model space themselves.
class HouseConnectionTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
        // Registered with a module that is reached through a global accessor, not through this
        // object, so the registration has to be taken back in TearDown.
        CJozUiModule::GetImplPtr()->SetZeqModule(&exports, SG::eNetDrinkingWater);
        // The net object keeps its values by entity of the drawing it sees.
        CadInterface::Set(&cad);
        // The folders must be set before the first Draw, since the rows are built from the
        // library's block files found there.
        drawing.State().SymbolFolder = Sanitary();
        drawing.State().FittingsFolder = GetStandardDataFolder() + CString(u"Fittings\\");
        drawing.State().PipeConnector = CPipeConnector::GetInstance();
    }
    void TearDown() override
    {
        // Both registrations point at members of this object, which is destroyed right after
        // TearDown. They are cleared first, and the base class tears down last, in the reverse
        // order of SetUp.
        CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 0);
        CadInterface::Set(nullptr);
        DrawingTest::TearDown();
    }

    // The house connection on the side, its row drawn towards `direction`
    // (a distributor on that side of it), the insertion point at `at`.
    SG::tSymbol& HouseConnection(const char* block, int direction)
    {
        // Direction 1 takes side 1 and any other value takes side 0. The side goes both into the
        // scheme slot and into RunTime.Pos, and the tests expect the Direction found by Init to
        // equal it.
        const int side = direction == 1 ? 1 : 0;
        SG::tSymbol& hc = scheme.Put(0, 0, side, 0, block);
        hc.Type = SG::eSymHouseConnection;
        hc.RunTime.Pos.Set(0, 0, static_cast<SG::ESide>(side), 0);
        SgDraw::SetInsertPoint(hc, at);
        return hc;
    }
    CSgHouseConnection* Init(SG::tSymbol& hc)
    {
        // The draw data hangs on the symbol and the caller gets a plain pointer to it, so it must
        // not be used once the symbol's RunTime.DrawData has been reset. A failing Init is
        // reported but does not stop the test, because a function with a return value cannot use
        // ASSERT.
        CSgHouseConnection* data = hc.GetOrCreateHouseConnection();
        EXPECT_TRUE(data->Init(&drawing, hc, nullptr));
        return data;
    }
    void Partner() { scheme.filer.EditionName = u"MorvanaSmart"; }
    // The symbol the garden-valve branch ends at, one storey up.
    SG::tSymbol& BranchEnd(const char* block, int type, const AcGePoint3d& p)
    {
        // A fixed slot, apart from those used for the house connection, so both symbols can stand
        // in the scheme at once. Cases in a loop place their end symbol in this same slot again.
        SG::tSymbol& end = scheme.Put(1, 0, 0, 5, block);
        end.Type = static_cast<SG::ESymbolType>(type);
        SgDraw::SetInsertPoint(end, p);
        return end;
    }
    static SG::tSymbolChain ChainOf(SG::tSymbol& hc, SG::tSymbol& end)
    {
        // The order matters: the house connection comes first and the end second, which is why
        // Entities[1] can be handed on as the branch end. The symbols are passed by address and
        // have to outlive the chain.
        SG::tSymbolChain chain(8);
        chain.AddSymbol(&hc);
        chain.AddSymbol(&end);
        return chain;
    }
    // Adds a blank symbol by address. For the cases here it is enough that the list is not empty;
    // nothing about the valve itself is set or compared.
    void GardenValves() { drawing.m_gardenValves.Add(&gardenValve); }

    // Each part stands at its offset from the previous part's outlet (the
    // first from the insertion point, a part after the garden-valve branch
    // from the branch start) in the row's direction.
    void ExpectRow(const CSgHouseConnection& data, const std::vector<const char16_t*>& names,
                   const std::vector<double>& offsets, int afterBranch = -1)
    {
        // Takes every block reference in model space as part of the row. It therefore has to run
        // before a branch end is drawn, which adds the drain valve, and after the previous case
        // has been erased.
        const std::vector<Placed> refs = References(db.get());
        std::vector<CString> expected;
        for (const char16_t* n : names) expected.push_back(CString(n));
        ASSERT_EQ(Names(refs), expected);
        ASSERT_EQ(data.Parts.size(), names.size());
        // Offsets are given as positive distances along the row and get their sign here. From the
        // insertion point at x 5000, a first offset of 200 puts the part at 4800 towards -x and at
        // 5200 towards +x.
        const double d = data.Direction == 1 ? 1.0 : -1.0;
        AcGePoint3d from = at;
        for (size_t i = 0; i < refs.size(); ++i) {
            // From this part on, distances count from the branch start instead of the previous
            // outlet. With 0 even the first part is measured from the branch; the default -1
            // matches no index.
            if (static_cast<int>(i) == afterBranch) {
                ASSERT_NE(data.GardenValveBranch, nullptr);
                from = data.GardenValveBranch->start;
            }
            EXPECT_TRUE(Near(refs[i].At, from + AcGeVector3d(d * offsets[i], 0, 0)))
                << refs[i].Block.ToUtf8() << " at x " << refs[i].At.x << ", expected " << from.x + d * offsets[i];
            // Each part, the last one included, needs a free outlet here. A row holding a part
            // without connection points can't be checked with this helper and is compared by hand
            // in its own test.
            const SG::tAttrConn* outlet = OutletOf(*data.Parts[i]);
            ASSERT_NE(outlet, nullptr) << i;
            from = outlet->Position;
        }
    }

    // The declaration order is needed: the drawing takes the address of the scheme's filer and the
    // exports take the address of the net object. Members are built top down and destroyed bottom
    // up, so what is pointed to outlives its user.
    ChainScheme scheme{SG::eNetDrinkingWater, 2, 1};
    HouseConnectionDrawing drawing{&scheme.filer};
    CJozNetDrinkwater net;
    TestNetExports exports{&net};
    TestDrawingCad cad;
    SG::tSymbol gardenValve;
    const AcGePoint3d at{5000, 1650, 0};
};

} // namespace

// The standard rows: each fitting at its offset from the previous outlet,
// the meter's name by the direction.
TEST_F(HouseConnectionTest, TheStandardRowsStandAtTheirOffsetsFromEachPreviousOutlet)
{
    struct Case {
        const char* block;
        int direction;
        std::vector<const char16_t*> names;
        std::vector<double> offsets;
    };
    // The two families name the meter differently: the plain one has a suffix for each direction,
    // _L and _R, while the EN806 one has a suffix only towards +x. The offsets do not depend on
    // the direction.
    const std::vector<Case> cases = {
        {"HouseConnection", 0, {u"S_VALVE", u"S_FILTER", u"S_NONRETURN_VALVE_COMB", u"S_HWZ_L"}, {200, 256, 178, 150}},
        {"HouseConnection", 1, {u"S_VALVE", u"S_FILTER", u"S_NONRETURN_VALVE_COMB", u"S_HWZ_R"}, {200, 256, 178, 150}},
        {"EN806_HouseConnection", 0, {u"EN806_6_3_1", u"EN806_6_7_10", u"EN806_6_6_5", u"EN806_HWZ"}, {200, 287, 200, 150}},
        {"EN806_HouseConnection", 1, {u"EN806_6_3_1", u"EN806_6_7_10", u"EN806_6_6_5", u"EN806_HWZ_R"}, {200, 287, 200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + (c.direction ? " to +x" : " to -x"));
        EraseAllModelSpace(db.get());
        SG::tSymbol& hc = HouseConnection(c.block, c.direction);
        CSgHouseConnection* data = Init(hc);
        // Checked before the row, because ExpectRow takes its sign from this same field. A row
        // drawn to the wrong side would otherwise agree with itself.
        ASSERT_EQ(data->Direction, c.direction);
        ASSERT_TRUE(data->Draw(hc, FALSE));
        ExpectRow(*data, c.names, c.offsets);
        EXPECT_EQ(SgDraw::DrawnEntity(hc), data->Parts.back()->GetMedium(8, FALSE)->Block) << "the meter stands for it";
        EXPECT_EQ(data->GardenValveBranch, nullptr) << "no branch in the standard form";
        // Drops the parts and pointers of this case before the loop places another house
        // connection in the same slot.
        hc.RunTime.DrawData.reset();
    }
}

// The partner edition's row by its record, over the filter-and-reducer
// modes, the water softener and the booster; k is 10 block units for the
// SIA410 family and 8 for EN806, at the symbol factor.
TEST_F(HouseConnectionTest, ThePartnerRowFollowsItsRecordOverItsModes)
{
    Partner();
    struct Case {
        const char* what;
        const char* block;
        int direction;
        // The mode picks how filter and reducer are drawn: 0 as one combined unit, 1 as separate
        // parts of which each needs its own flag, 2 as neither. Under mode 2 the filter and
        // reducer flags have no effect, as the cases with both set to 1 show.
        int softener, mode, filter, reducer, booster;
        std::vector<const char16_t*> names;
        std::vector<double> offsets;
    };
    // Worked out, the softener stands 100 + 366.66625 = 466.66625 from the previous outlet.
    const double softener = 100 + 14.66665 * kScale;
    // Half the scaled block length: 125 for the SIA410 unit, 100 for the EN806 one and 187.5 for
    // the filter. With the gap in front this gives 100 + 125 = 225 for the first and 200 + 100 =
    // 300 for the second.
    const double sia = 10 * kScale * 0.5, en = 8 * kScale * 0.5, filter = 15 * kScale * 0.5;
    // 150 + 400.29375 = 550.29375.
    const double booster = 150 + 16.01175 * kScale;
    // The softener adds 200 to the distance of whatever part comes next, whichever that is: the
    // EN806 unit goes from 200 + 100 to 400 + 100, the filter from 100 + 187.5 to 300 + 187.5, and
    // the meter from 150 to 350. Parts after that one are back at their usual offsets.
    const std::vector<Case> cases = {
        {"defaults", "HouseConnection", 0, 0, 0, 1, 1, 0, {u"SIA410_FILTER_DRV", u"SIA410_HWZ_L"}, {100 + sia, 150}},
        {"combined unit", "EN806_HouseConnection", 1, 0, 0, 1, 1, 0, {u"EN806_FILTER_DRV", u"EN806_HWZ_R"},
         {200 + en, 150}},
        {"softener carries 200 to the unit", "EN806_HouseConnection", 0, 1, 0, 1, 1, 0,
         {u"SVGW_EH", u"EN806_FILTER_DRV", u"EN806_HWZ"}, {softener, 400 + en, 150}},
        {"separate reducer and filter", "HouseConnection", 1, 0, 1, 1, 1, 0,
         {u"SIA410_DRV", u"EN806_6_7_10", u"SIA410_HWZ_R"}, {100 + sia, 100 + filter, 150}},
        {"separate, reducer off, filter after the softener", "EN806_HouseConnection", 0, 1, 1, 1, 0, 0,
         {u"SVGW_EH", u"EN806_6_7_10", u"EN806_HWZ"}, {softener, 300 + filter, 150}},
        {"separate reducer only", "EN806_HouseConnection", 0, 0, 1, 0, 1, 0, {u"EN806_6_3_12", u"EN806_HWZ"},
         {200 + en, 150}},
        {"separate, neither set", "HouseConnection", 0, 0, 1, 0, 0, 0, {u"SIA410_HWZ_L"}, {150}},
        {"none, softener carries to the meter", "HouseConnection", 0, 1, 2, 1, 1, 0, {u"SVGW_EH", u"SIA410_HWZ_L"},
         {softener, 350}},
        {"booster", "HouseConnection", 1, 0, 2, 1, 1, 1, {u"SVGW_DEA", u"SIA410_HWZ_R"}, {booster, 150}},
        {"unknown mode draws as none", "HouseConnection", 0, 0, 7, 1, 1, 0, {u"SIA410_HWZ_L"}, {150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EraseAllModelSpace(db.get());
        SG::tSymbol& hc = HouseConnection(c.block, c.direction);
        // The cases reuse the same scheme slots, so a record left by an earlier case must go
        // first. The defaults case in particular only means something on a symbol that has none.
        hc.DeletePropertyBlock();
        // Asking for the record with GetHouseConnectionData creates it, so the defaults case must
        // not even touch it. The combined-unit case then writes the same values explicitly and
        // expects the same kind of row.
        if (std::string(c.what) != "defaults") {
            SG::tHouseConnData& r = hc.GetHouseConnectionData();
            r.WaterSoftener = c.softener;
            r.FilterReducerKind = c.mode;
            r.HasFilter = c.filter;
            r.HasReducer = c.reducer;
            r.HasBooster = c.booster;
        }
        CSgHouseConnection* data = Init(hc);
        // A measuring pass also puts the blocks into model space, which is what lets the row be
        // compared here.
        ASSERT_TRUE(data->Draw(hc, TRUE));
        ExpectRow(*data, c.names, c.offsets);
        EXPECT_EQ(SgDraw::DrawnEntity(hc), data->Parts.back()->GetMedium(8, FALSE)->Block);
        EXPECT_EQ(data->GardenValveBranch, nullptr) << "no garden valves";
        if (std::string(c.what) == "defaults") {
            // The Find form looks without creating, so it can show that drawing fell back on
            // defaults without leaving a record on the symbol.
            EXPECT_EQ(hc.FindHouseConnectionData(), nullptr) << "drawing adds no record";
        }
        hc.RunTime.DrawData.reset();
    }
}

// The extents take in every part of the partner row, relative to the
// insertion point.
TEST_F(HouseConnectionTest, ThePartnerRowsExtentsHoldEveryPartRelativeToTheInsertionPoint)
{
    Partner();
    SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
    SG::tHouseConnData& r = hc.GetHouseConnectionData();
    // The filter and reducer fields keep their defaults, which draw the combined unit. Together
    // with the softener, the booster and the meter that makes the four parts asserted below.
    r.WaterSoftener = 1;
    r.HasBooster = 1;
    CSgHouseConnection* data = Init(hc);
    ASSERT_TRUE(data->Draw(hc, TRUE));
    ASSERT_EQ(data->Parts.size(), 4u);
    // Builds the expected box independently of the drawing code, as the union of each part's own
    // entity extents.
    AcDbExtents all;
    for (const auto& part : data->Parts) {
        AcDbExtents e;
        ASSERT_TRUE(GetEntityExtents(part->GetMedium(8, FALSE)->Block, e));
        all.addPoint(e.minPoint());
        all.addPoint(e.maxPoint());
    }
    // The insertion point belongs to the box as well. It lies at the right-hand edge of a row
    // running to -x, so the relative maximum in x is exactly 0 and not the near edge of the first
    // part.
    all.addPoint(at);
    const SG::tExtents3& x = hc.RunTime.Extents;
    EXPECT_NEAR(x.Min.X, all.minPoint().x - at.x, 1e-9);
    EXPECT_NEAR(x.Max.X, 0.0, 1e-9) << "the row runs to -x from the insertion point";
    EXPECT_NEAR(x.Min.Y, all.minPoint().y - at.y, 1e-9);
    EXPECT_NEAR(x.Max.Y, all.maxPoint().y - at.y, 1e-9);
}

// With garden valves the branch opens before the booster and the meter:
// 150 past the last part, its start on the house connection's own point
// when nothing came before and the scheme has a main manifold.
TEST_F(HouseConnectionTest, TheGardenValveBranchOpensBeforeTheMeter)
{
    Partner();
    GardenValves();
    {
        SCOPED_TRACE("after the combined unit");
        SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
        CSgHouseConnection* data = Init(hc);
        ASSERT_TRUE(data->Draw(hc, TRUE));
        // The unit stands at 100 + 125 = 225 from the insertion point. The meter's 150 then count
        // from the branch start, which itself lies 150 past the unit's outlet, so the meter is
        // inserted 300 from that outlet.
        ExpectRow(*data, {u"SIA410_FILTER_DRV", u"SIA410_HWZ_L"}, {100 + 5 * kScale, 150}, 1);
        const SG::tAttrConn* unitOutlet = OutletOf(*data->Parts[0]);
        ASSERT_NE(unitOutlet, nullptr);
        const tLineSeg& branch = *data->GardenValveBranch;
        EXPECT_TRUE(Near(branch.start, unitOutlet->Position - AcGeVector3d(150, 0, 0))) << "150 on from the unit";
        // 400 is a provisional height. The segment has no entity yet, because how far the branch
        // really goes is only settled when the chain to its end is drawn.
        EXPECT_TRUE(Near(branch.end, branch.start + AcGeVector3d(0, 400, 0)));
        EXPECT_TRUE(branch.id.isNull()) << "drawn once its end is known";
        bool lead = false;
        // Searches all lines, since the lead's place in the drawing order is not part of what is
        // promised. It must run from outlet to branch, as the reversed direction would not match.
        for (const tLineSeg& l : ModelSpaceLines(db.get())) lead = lead || (Near(l.start, unitOutlet->Position) && Near(l.end, branch.start));
        EXPECT_TRUE(lead) << "the lead from the unit's outlet to the branch start";
        // Drawing moves the current connection along from part to part, so it has to be set back
        // to the house connection's own one at the end.
        EXPECT_TRUE(Near(data->Current->Position, at)) << "the own connection is current again";
        hc.RunTime.DrawData.reset();
    }
    {
        SCOPED_TRACE("the softener's carry goes into the branch");
        EraseAllModelSpace(db.get());
        SG::tSymbol& hc = HouseConnection("EN806_HouseConnection", 1);
        SG::tHouseConnData& r = hc.GetHouseConnectionData();
        r.WaterSoftener = 1;
        r.FilterReducerKind = 2;
        CSgHouseConnection* data = Init(hc);
        ASSERT_TRUE(data->Draw(hc, TRUE));
        ExpectRow(*data, {u"SVGW_EH", u"EN806_HWZ_R"}, {100 + 14.66665 * kScale, 150}, 1);
        // 350 is the usual 150 plus the 200 carried over from the softener. The branch uses the
        // carry up, so the meter after it is back at a plain 150.
        EXPECT_TRUE(Near(data->GardenValveBranch->start, OutletOf(*data->Parts[0])->Position + AcGeVector3d(350, 0, 0)));
        hc.RunTime.DrawData.reset();
        // The next block places its house connection on the same side, and the softener set here
        // must not reach it through a leftover record.
        hc.DeletePropertyBlock();
    }
    {
        SCOPED_TRACE("no part before it: the lead is the symbol's first line");
        EraseAllModelSpace(db.get());
        SG::tSymbol& hc = HouseConnection("HouseConnection", 1);
        hc.GetHouseConnectionData().FilterReducerKind = 2;
        CSgHouseConnection* data = Init(hc);
        ASSERT_TRUE(data->Draw(hc, TRUE));
        ExpectRow(*data, {u"SIA410_HWZ_R"}, {150}, 0);
        EXPECT_TRUE(Near(data->GardenValveBranch->start, at + AcGeVector3d(150, 0, 0)));
        // With no part before the branch, the lead goes into the symbol's own connection for
        // medium 8. Its segment carries the entity id of the drawn line, unlike the branch, whose
        // id is still null at this stage.
        const tLineSeg& first = hc.GetAttrConns()->Find(static_cast<ConnTypes::EPipeType>(8), FALSE)->Seg;
        EXPECT_TRUE(Near(first.start, at));
        EXPECT_TRUE(Near(first.end, data->GardenValveBranch->start));
        EXPECT_FALSE(first.id.isNull());
        hc.RunTime.DrawData.reset();
        hc.DeletePropertyBlock();
    }
    {
        SCOPED_TRACE("no part before it and a main manifold in the scheme");
        EraseAllModelSpace(db.get());
        // Only the manifold's presence in the scheme counts here; it is not drawn itself. It goes
        // on side 1 so that the house connection can stand on side 0 of the same cell.
        scheme.Put(0, 0, 1, 1, "S_MainManifold").Type = SG::eSymMainManifold;
        SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
        SG::tHouseConnData& r = hc.GetHouseConnectionData();
        r.FilterReducerKind = 2;
        CSgHouseConnection* data = Init(hc);
        ASSERT_TRUE(data->Draw(hc, TRUE));
        ExpectRow(*data, {u"SIA410_HWZ_L"}, {150}, 0);
        EXPECT_TRUE(Near(data->GardenValveBranch->start, at)) << "on the house connection's own point";
        // The branch starts on the insertion point, so a lead between the two would have no
        // length. The case expects no such line at all, which leaves the one from the branch start
        // to the meter.
        for (const tLineSeg& l : ModelSpaceLines(db.get()))
            EXPECT_FALSE(Near(l.end, at) && Near(l.start, at)) << "no lead line of no length";
        EXPECT_EQ(ModelSpaceLines(db.get()).size(), 1u) << "only the line to the meter";
    }
}

// The pressure values go to the net object when the symbol is drawn for
// good, by meaning: the reducer's setting and its drop, the booster's gain,
// the meter's pressure mode, pressure and losses.
TEST_F(HouseConnectionTest, ThePressureValuesReachTheNetObjectOnlyWhenNotMeasuring)
{
    Partner();
    SG::tSymbol& hc = HouseConnection("EN806_HouseConnection", 0);
    SG::tHouseConnData& r = hc.GetHouseConnectionData();
    // Separate parts, so that the reducer, the filter and the booster each have a block of their
    // own to look up. Indexes 0 to 3 of Parts are then reducer, filter, booster and meter.
    r.FilterReducerKind = 1;
    r.HasBooster = 1;
    r.BoosterSetting = 900000;
    r.ReducerSetting = 350000;
    r.PressureMode = 1;
    r.MinPressure = 600000;
    CSgHouseConnection* data = Init(hc);

    ASSERT_TRUE(data->Draw(hc, TRUE));
    ASSERT_EQ(data->Parts.size(), 4u);
    // The measuring pass has drawn real blocks with handles, yet none of them may have an entry.
    // Entries made for these temporary blocks would refer to entities that the final pass
    // replaces.
    for (const auto& part : data->Parts)
        EXPECT_EQ(net.ValuesOf(ToHandle(part->GetMedium(8, FALSE)->Block)), nullptr) << "measuring hands over nothing";

    EraseAllModelSpace(db.get());
    ASSERT_TRUE(data->Draw(hc, FALSE));
    ASSERT_EQ(data->Parts.size(), 4u) << "reducer, filter, booster, meter";
    // Values are looked up by the handle of the drawn block, so the handles have to be taken after
    // the second Draw, which builds new parts.
    const CString reducer = ToHandle(data->Parts[0]->GetMedium(8, FALSE)->Block);
    const CString booster = ToHandle(data->Parts[2]->GetMedium(8, FALSE)->Block);
    const CString meter = ToHandle(data->Parts[3]->GetMedium(8, FALSE)->Block);
    const CJozNetDrinkwater::EntityValues* v = net.ValuesOf(reducer);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->hasReducer);
    EXPECT_FLOAT_EQ(v->reducerSetting, 350000.0f);
    // 900000 - 350000 + 40000 = 590000. With a booster in the row, its setting is the pressure the
    // reducer has to bring down.
    EXPECT_FLOAT_EQ(v->reducerDrop, 900000.0f - 350000.0f + 40000.0f) << "from the booster's setting";
    v = net.ValuesOf(booster);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->hasBooster);
    // 900000 - 600000: the booster's setting less the pressure given for the meter.
    EXPECT_FLOAT_EQ(v->boosterGain, 300000.0f) << "above the pressure at the meter (mode 1)";
    v = net.ValuesOf(meter);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->hasPressure);
    EXPECT_EQ(v->pressureMode, 1);
    EXPECT_DOUBLE_EQ(v->pressure, 600000.0);
    // The two losses are not set by this test; they are values the drawing supplies when the
    // record is left as created.
    EXPECT_DOUBLE_EQ(v->lineLoss, 20000.0);
    EXPECT_DOUBLE_EQ(v->meterLoss, 65000.0);
    EXPECT_EQ(net.ValuesOf(ToHandle(data->Parts[1]->GetMedium(8, FALSE)->Block)), nullptr) << "the filter has none";

    // Without a net object the row is the same.
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, 0);
    EraseAllModelSpace(db.get());
    ASSERT_TRUE(data->Draw(hc, FALSE));
    EXPECT_EQ(Names(References(db.get())),
              (std::vector<CString>{u"EN806_6_3_12", u"EN806_6_7_10", u"SVGW_DEA", u"EN806_HWZ"}));
}

// A record of another kind reads as none: the defaults draw and the
// scheme's record stays as it was.
TEST_F(HouseConnectionTest, ARecordOfAnotherKindReadsAsNone)
{
    Partner();
    SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
    // Turns the symbol's property block into a gas meter's. House-connection fields must not be
    // read out of it, nor may drawing replace it with a record of its own kind.
    hc.GetGasMeterData().Form = 1;
    // Remembered before drawing so that the comparison afterwards notices a block that was
    // converted on the way.
    const auto kind = hc.GetPropertyBlockKind();
    CSgHouseConnection* data = Init(hc);
    ASSERT_TRUE(data->Draw(hc, FALSE));
    EXPECT_EQ(Names(References(db.get())), (std::vector<CString>{u"SIA410_FILTER_DRV", u"SIA410_HWZ_L"}));
    EXPECT_EQ(hc.GetPropertyBlockKind(), kind);
    ASSERT_NE(hc.FindGasMeterData(), nullptr);
    EXPECT_EQ(hc.FindGasMeterData()->Form, 1);
}

// Bad input: another block name draws nothing in either edition; a part
// whose block has no free connection stands unconnected and the next part
// joins the previous outlet.
TEST_F(HouseConnectionTest, AnotherBlockNameDrawsNothingAndAPartWithoutConnectionIsSkippedOver)
{
    for (bool partner : {false, true}) {
        SCOPED_TRACE(partner ? "partner edition" : "standard");
        // Set on both rounds, since the standard and the partner form each check the block name on
        // a path of their own.
        scheme.filer.EditionName = partner ? u"MorvanaSmart" : u"";
        SG::tSymbol& other = HouseConnection("S_461", 0);
        // Init accepts the unknown name; the refusal comes from Draw, which must leave neither
        // blocks, lines nor parts behind.
        CSgHouseConnection* data = Init(other);
        EXPECT_FALSE(data->Draw(other, FALSE));
        EXPECT_TRUE(References(db.get()).empty());
        EXPECT_TRUE(ModelSpaceLines(db.get()).empty());
        EXPECT_TRUE(data->Parts.empty());
        other.RunTime.DrawData.reset();
    }

    // "S_FILTER" as a block without connection points.
    scheme.filer.EditionName = u"";
    auto* block = new AcDbBlockTableRecord;
    // The definition has to be in the drawing before the row is drawn, so that the row uses it for
    // the filter. It holds a single line and nothing that marks a connection.
    block->setName(u"S_FILTER");
    const AcDbObjectId def = InsertBlockDef(block);
    ASSERT_FALSE(def.isNull());
    appendAcDbEntity(new AcDbLine(AcGePoint3d(-3, 0, 0), AcGePoint3d(3, 0, 0)), def);
    SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
    CSgHouseConnection* data = Init(hc);
    ASSERT_TRUE(data->Draw(hc, FALSE));
    const std::vector<Placed> refs = References(db.get());
    ASSERT_EQ(Names(refs), (std::vector<CString>{u"S_VALVE", u"S_FILTER", u"S_NONRETURN_VALVE_COMB", u"S_HWZ_L"}));
    const AcGePoint3d valveOutlet = OutletOf(*data->Parts[0])->Position;
    // The filter keeps its normal offset of 256 from the valve's outlet. The next part is measured
    // from that same outlet with its own 178, so here it stands nearer to the valve than the
    // filter does.
    EXPECT_TRUE(Near(refs[1].At, valveOutlet - AcGeVector3d(256, 0, 0))) << "inserted at its place";
    EXPECT_TRUE(Near(refs[2].At, valveOutlet - AcGeVector3d(178, 0, 0))) << "the next from the valve's outlet";
    // The standard row has four lead lines, one to each part. The one to the filter falls away,
    // and the line to the non-return valve starts at the valve's outlet instead.
    EXPECT_EQ(ModelSpaceLines(db.get()).size(), 3u) << "no line to the filter";
    bool join = false;
    for (const tLineSeg& l : ModelSpaceLines(db.get())) join = join || Near(l.start, valveOutlet);
    EXPECT_TRUE(join);
}

// The branch up to a pipe-run end: down to 115 below it, the drain valve
// 200 above the branch start, across and up; with a garden-valve distance
// each line carries its own length, with none no line is labelled.
TEST_F(HouseConnectionTest, TheBranchEndsAtAPipeRunEndWithTheDrainValve)
{
    Partner();
    GardenValves();
    for (double distance : {2.5, 0.0}) {
        SCOPED_TRACE(distance > 0 ? "with distance" : "distance 0");
        EraseAllModelSpace(db.get());
        drawing.labels.clear();
        SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
        hc.GetHouseConnectionData().Distance5LU = distance;
        SG::tSymbol& end = BranchEnd("PipeRunEnd", SG::eSymPipeRunEnd, AcGePoint3d(3000, 2400, 0));
        CSgHouseConnection* data = Init(hc);
        ASSERT_TRUE(data->Draw(hc, FALSE));
        const AcGePoint3d start = data->GardenValveBranch->start;
        // New entities are appended, so the lines past this count are exactly those the chain
        // adds.
        const size_t before = ModelSpaceLines(db.get()).size();
        SG::tSymbolChain chain = ChainOf(hc, end);
        ASSERT_TRUE(drawing.DrawTwoSymbolChain(chain)) << "handed over through the chain drawing";

        // For an end at y 2400 the branch turns at 2285.
        const double low = 2400 - 115;
        std::vector<tLineSeg> added;
        const std::vector<tLineSeg> lines = ModelSpaceLines(db.get());
        added.assign(lines.begin() + static_cast<long>(before), lines.end());
        ASSERT_EQ(added.size(), 4u) << "the branch in two pieces, across, up";
        double branchLength = 0;
        // Adds up the vertical pieces on the branch's own x. From a start at y 1650 to the turn at
        // 2285 they cover 635, less the 156.25 taken up by the valve, which leaves 478.75.
        for (const tLineSeg& l : added)
            if (std::fabs(l.start.x - start.x) < 1e-6 && std::fabs(l.end.x - start.x) < 1e-6) branchLength += l.Length();
        EXPECT_NEAR(branchLength, low - start.y - 6.25 * kScale, 1e-6) << "cut by the valve";
        bool across = false, up = false;
        for (const tLineSeg& l : added) {
            across = across || (Near(l.start, AcGePoint3d(start.x, low, 0)) && Near(l.end, AcGePoint3d(3000, low, 0)));
            up = up || (Near(l.start, AcGePoint3d(3000, low, 0)) && Near(l.end, AcGePoint3d(3000, 2400, 0)));
        }
        EXPECT_TRUE(across);
        EXPECT_TRUE(up);
        const std::vector<Placed> refs = References(db.get());
        ASSERT_EQ(refs.back().Block, CString(u"S_VALVE_W_DRAIN"));
        EXPECT_TRUE(Near(refs.back().At, start + AcGeVector3d(0, 200, 0)));
        // The last entity is a line, for which RotationOf gives -1. The valve therefore has to be
        // searched for instead of being taken from the end.
        EXPECT_NEAR(RotationOf(ModelSpaceIds(db.get()).back()), -1.0, 1e-9) << "lines come last";
        double valveRotation = -1.0;
        // Each reference overwrites the one before, so the value left at the end is that of the
        // last block drawn, which the check above found to be the drain valve.
        for (const AcDbObjectId& id : ModelSpaceIds(db.get()))
            if (RotationOf(id) >= 0.0) valveRotation = RotationOf(id);
        EXPECT_NEAR(valveRotation, M_PI / 2, 1e-9) << "upright on the branch";
        const size_t drawn = ModelSpaceIds(db.get()).size();
        // A further chain to a branch that already has its end reports success, so the caller goes
        // on, but it must add no entity.
        EXPECT_TRUE(drawing.DrawTwoSymbolChain(chain)) << "a second chain to it";
        EXPECT_EQ(ModelSpaceIds(db.get()).size(), drawn) << "changes nothing";
        if (distance > 0) {
            ASSERT_EQ(drawing.labels.size(), 4u);
            for (const AcDbObjectId& id : ModelSpaceIds(db.get())) {
                tLineSeg l;
                // Blocks do not read as a line, and lines of the row have no entry in the map.
                // What remains are the four pieces the chain has drawn.
                if (!l.Read(id)) continue;
                const auto it = drawing.labels.find(id);
                if (it == drawing.labels.end()) continue;
                EXPECT_EQ(it->second.first, 8);
                // Drawing units are millimetres and the label length is in metres. The configured
                // distance of 2.5 only switches labelling on; it is not the length that is
                // written.
                EXPECT_NEAR(it->second.second, l.Length() * 0.001, 1e-12) << "each its own length";
            }
        } else {
            EXPECT_TRUE(drawing.labels.empty()) << "no pipe label data";
        }
        hc.RunTime.DrawData.reset();
        hc.DeletePropertyBlock();
    }
}

// A pipe-run end standing close above the row, or below it: the branch keeps
// the 400 u it was opened with, so the drain valve 200 u up sits on it, and
// the last piece runs down to the end. An end higher up turns 115 u below it.
TEST_F(HouseConnectionTest, TheBranchToALowPipeRunEndKeepsItsLengthForTheDrainValve)
{
    Partner();
    GardenValves();
    struct Case {
        const char* name;
        double above; // the end's height over the branch start
        // The larger of 400 and the end's height less 115. Heights of 50 and -300 stay at 400, 515
        // meets the limit exactly, and 900 gives 785.
        double turn;  // where the branch turns, over the branch start
    } cases[] = {{"close above", 50.0, 400.0}, {"below the row", -300.0, 400.0}, {"just high enough", 515.0, 400.0},
                 {"high above", 900.0, 785.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EraseAllModelSpace(db.get());
        SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
        CSgHouseConnection* data = Init(hc);
        ASSERT_TRUE(data->Draw(hc, FALSE));
        const AcGePoint3d start = data->GardenValveBranch->start;
        const AcGePoint3d endAt(start.x + 1500.0, start.y + c.above, 0.0);
        SG::tSymbol& end = BranchEnd("PipeRunEnd", SG::eSymPipeRunEnd, endAt);
        const size_t before = ModelSpaceLines(db.get()).size();
        SG::tSymbolChain chain = ChainOf(hc, end);
        ASSERT_TRUE(drawing.DrawTwoSymbolChain(chain));

        const std::vector<tLineSeg> lines = ModelSpaceLines(db.get());
        const std::vector<tLineSeg> added(lines.begin() + static_cast<long>(before), lines.end());
        const AcGePoint3d corner(start.x, start.y + c.turn, 0.0);
        const AcGePoint3d over(endAt.x, corner.y, 0.0);
        // Accepts a line in either direction, since only the geometry matters here and not which
        // end it was drawn from.
        auto has = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
            return std::any_of(added.begin(), added.end(), [&](const tLineSeg& l) {
                return (Near(l.start, a) && Near(l.end, b)) || (Near(l.start, b) && Near(l.end, a));
            });
        };
        EXPECT_TRUE(has(corner, over)) << "across at the turn";
        EXPECT_TRUE(has(over, endAt)) << "on to the end";
        // The valve's two points are the ends of the two branch pieces.
        const std::vector<Placed> refs = References(db.get());
        ASSERT_EQ(refs.back().Block, CString(u"S_VALVE_W_DRAIN"));
        const AcGePoint3d valve = refs.back().At;
        EXPECT_TRUE(Near(valve, start + AcGeVector3d(0, 200, 0)));
        // 78.125 to each side, so the valve takes up the branch from 121.875 to 278.125 above its
        // start. This fits within the 400 but would not fit on a branch cut down to a low end.
        const AcGeVector3d half(0.0, 3.125 * kScale, 0.0);
        EXPECT_TRUE(has(start, valve - half)) << "from the row to the valve";
        EXPECT_TRUE(has(valve + half, corner)) << "from the valve to the turn";
        // Both symbols drop their draw data, so the next case starts with an unused branch and an
        // unused end.
        hc.RunTime.DrawData.reset();
        end.RunTime.DrawData.reset();
    }
}

// A connection type standing just above the row: the branch keeps its 400 u
// with the drain valve on it, runs across above the outlet and down into it;
// the outlet takes that last piece.
TEST_F(HouseConnectionTest, TheBranchToALowConnectionTypeComesDownIntoItsOutlet)
{
    Partner();
    GardenValves();
    SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
    CSgHouseConnection* data = Init(hc);
    ASSERT_TRUE(data->Draw(hc, FALSE));
    const AcGePoint3d start = data->GardenValveBranch->start;
    SG::tSymbol& type = BranchEnd("ConnType_Reihe", SG::eSymConnType, start + AcGeVector3d(900.0, 20.0, 0.0));
    const size_t before = ModelSpaceLines(db.get()).size();
    SG::tSymbolChain chain = ChainOf(hc, type);
    ASSERT_TRUE(drawing.DrawHouseConnectionChain(chain, hc));

    const SgDraw::tArmature::tMedium* r = type.GetArmature()->GetMedium(8, FALSE);
    ASSERT_TRUE(r && r->Connections);
    auto& conns = static_cast<SG::AttrConnList&>(*r->Connections);
    const SG::tAttrConn* taken = nullptr;
    for (int i = 0; i < conns.GetCount(); ++i)
        if (conns[i].Connected) taken = &conns[i];
    ASSERT_NE(taken, nullptr);
    // Makes sure the case tests what it is meant to: with the outlet above the opened branch's
    // end, the last piece would not have to come down.
    ASSERT_LT(taken->Position.y, start.y + 400.0) << "the outlet lies below the opened branch's end";
    const AcGePoint3d corner(start.x, start.y + 400.0, 0.0), over(taken->Position.x, corner.y, 0.0);
    const std::vector<tLineSeg> lines = ModelSpaceLines(db.get());
    const std::vector<tLineSeg> added(lines.begin() + static_cast<long>(before), lines.end());
    auto has = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        return std::any_of(added.begin(), added.end(), [&](const tLineSeg& l) {
            return (Near(l.start, a) && Near(l.end, b)) || (Near(l.start, b) && Near(l.end, a));
        });
    };
    const AcGePoint3d valve = start + AcGeVector3d(0, 200, 0);
    const AcGeVector3d half(0.0, 3.125 * kScale, 0.0);
    EXPECT_TRUE(has(start, valve - half) && has(valve + half, corner)) << "the drain valve on the branch";
    EXPECT_TRUE(has(corner, over)) << "across above the outlet";
    EXPECT_TRUE(has(over, taken->Position)) << "down into the outlet";
    // The line into the outlet is also kept in the outlet's own connection, running from the
    // corner above it to its position.
    EXPECT_TRUE(Near(taken->Seg.start, over) && Near(taken->Seg.end, taken->Position)) << "the outlet's line";
}

// The branch up to a connection type: its manifold block turned by pi at
// its point, the branch down to the free outlet nearest the branch, across
// to it; the outlet is taken.
TEST_F(HouseConnectionTest, TheBranchEndsAtAConnectionTypesNearestFreeOutlet)
{
    Partner();
    GardenValves();
    SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
    hc.GetHouseConnectionData().Distance5LU = 1.0;
    SG::tSymbol& type = BranchEnd("ConnType_Reihe", SG::eSymConnType, AcGePoint3d(3500, 2600, 0));
    CSgHouseConnection* data = Init(hc);
    ASSERT_TRUE(data->Draw(hc, FALSE));
    const AcGePoint3d start = data->GardenValveBranch->start;
    const size_t before = ModelSpaceLines(db.get()).size();
    SG::tSymbolChain chain = ChainOf(hc, type);
    ASSERT_TRUE(drawing.DrawHouseConnectionChain(chain, hc));

    const SgDraw::tArmature::tMedium* r = type.GetArmature()->GetMedium(8, FALSE);
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->Block.isNull());
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, r->Block, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(Near(ref->position(), AcGePoint3d(3500, 2600, 0)));
    EXPECT_NEAR(ref->rotation(), M_PI, 1e-9);
    ref->close();
    auto& conns = static_cast<SG::AttrConnList&>(*r->Connections);
    const SG::tAttrConn* taken = nullptr;
    double best = 1e300;
    // Nearness is judged from the branch's x at the height of the connection type's insertion
    // point, not from the branch start.
    const AcGePoint3d probe(start.x, 2600, 0);
    for (int i = 0; i < conns.GetCount(); ++i) {
        // All outlets take part in the search for the smallest distance, the taken one included,
        // since each was free before the chain was drawn.
        if (conns[i].Position.distanceTo(probe) < best) best = conns[i].Position.distanceTo(probe);
        if (conns[i].Connected) {
            EXPECT_EQ(taken, nullptr) << "one outlet taken";
            taken = &conns[i];
        }
    }
    ASSERT_NE(taken, nullptr);
    EXPECT_NEAR(taken->Position.distanceTo(probe), best, 1e-9) << "the nearest";
    const std::vector<tLineSeg> lines = ModelSpaceLines(db.get());
    const std::vector<tLineSeg> added(lines.begin() + static_cast<long>(before), lines.end());
    bool across = false;
    // Starts out of reach, so a chain that left no vertical piece on the branch fails the
    // comparison below instead of passing by chance.
    double branchLow = 1e300;
    for (const tLineSeg& l : added) {
        across = across || (Near(l.start, AcGePoint3d(start.x, taken->Position.y, 0)) && Near(l.end, taken->Position));
        if (std::fabs(l.start.x - start.x) < 1e-6 && std::fabs(l.end.x - start.x) < 1e-6)
            branchLow = std::min({branchLow, l.start.y, l.end.y});
    }
    EXPECT_TRUE(across);
    // The branch may not run on past the outlet: its lowest point is either its own start or the
    // outlet's height, whichever is lower.
    EXPECT_NEAR(branchLow, std::min(start.y, taken->Position.y), 1e-9);
    EXPECT_EQ(Names(References(db.get())).back(), CString(u"S_VALVE_W_DRAIN"));
    EXPECT_EQ(drawing.labels.size(), added.size()) << "the branch's pieces and the line across";
}

// What the branch refuses: no draw data, no branch (standard form or no
// garden valves), no symbol at the end, another kind of symbol.
TEST_F(HouseConnectionTest, TheBranchRefusesWhatItCannotReach)
{
    SG::tSymbol& end = BranchEnd("PipeRunEnd", SG::eSymPipeRunEnd, AcGePoint3d(3000, 2400, 0));
    SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
    // One chain serves all attempts below. What changes between them is the state of the house
    // connection, so each refusal has a single cause.
    SG::tSymbolChain chain = ChainOf(hc, end);
    EXPECT_FALSE(drawing.DrawHouseConnectionChain(chain, hc)) << "no draw data";

    CSgHouseConnection* data = Init(hc);
    ASSERT_TRUE(data->Draw(hc, FALSE));
    EXPECT_FALSE(drawing.DrawHouseConnectionChain(chain, hc)) << "the standard form opens no branch";

    Partner();
    // Drawn again on purpose: the branch is opened, or not, while the row is drawn, so a change of
    // edition or of garden valves takes effect only with the next Draw.
    ASSERT_TRUE(data->Draw(hc, FALSE));
    EXPECT_FALSE(drawing.DrawHouseConnectionChain(chain, hc)) << "no garden valves";

    GardenValves();
    ASSERT_TRUE(data->Draw(hc, FALSE));
    // Taken after the last Draw. Rows from the earlier attempts are still in model space, so only
    // a change in this number tells whether a refusal drew something.
    const size_t lines = ModelSpaceLines(db.get()).size();
    SG::tSymbolEntity riser;
    riser.Kind = SG::tSymbolEntity::eStrang;
    // From here on the branch is there and the end is at fault, so the step that joins the end is
    // called directly with each unsuitable entity.
    EXPECT_FALSE(data->ConnectBranchEnd(chain, hc, riser)) << "no symbol";
    SG::tSymbol valve;
    valve.Type = SG::eSymShutOffValve;
    SG::tSymbolEntity other;
    other.Kind = SG::tSymbolEntity::eSymbol;
    other.Symbol = &valve;
    EXPECT_FALSE(data->ConnectBranchEnd(chain, hc, other)) << "another kind";
    EXPECT_EQ(ModelSpaceLines(db.get()).size(), lines) << "nothing drawn";

    CSgHouseConnection invalid;
    // The end passed here is a proper pipe-run end, so the refusal comes from the object itself,
    // which has never been through Init.
    EXPECT_FALSE(invalid.ConnectBranchEnd(chain, hc, chain.Entities[1]));
}

// The symbol pass draws the row; drawn for good, the lead lines get the
// symbol's sections.
TEST_F(HouseConnectionTest, TheSymbolPassDrawsTheRowAndSectionsItsLinesOnlyWhenNotMeasuring)
{
    SG::tSymbol& hc = HouseConnection("HouseConnection", 0);
    // Gives the symbol a section for its lines to take over.
    hc.Section0.Dim[0] = 25;
    hc.Section0.MatInd = 1;
    // No Init call is needed in this test; the symbol pass sets up the draw data itself.
    ASSERT_TRUE(drawing.DrawNetSymbol(hc, TRUE));
    EXPECT_EQ(Names(References(db.get())).size(), 4u);
    EXPECT_EQ(drawing.State().Sections.GetSize(), 0) << "measuring sections nothing";
    EraseAllModelSpace(db.get());
    ASSERT_TRUE(drawing.DrawNetSymbol(hc, FALSE));
    EXPECT_EQ(drawing.State().Sections.GetSize(), 4) << "one per lead line";
}

// A partner row with every part and its branch, saved where the audit
// reads it.
TEST_F(HouseConnectionTest, ThePartnerRowWithItsBranchSavesAsAnAuditedDrawing)
{
    Partner();
    GardenValves();
    SG::tSymbol& end = BranchEnd("PipeRunEnd", SG::eSymPipeRunEnd, AcGePoint3d(3000, 2400, 0));
    SG::tSymbol& hc = HouseConnection("EN806_HouseConnection", 0);
    SG::tHouseConnData& r = hc.GetHouseConnectionData();
    r.WaterSoftener = 1;
    r.FilterReducerKind = 1;
    r.HasBooster = 1;
    r.Distance5LU = 1.5;
    CSgHouseConnection* data = Init(hc);
    ASSERT_TRUE(data->Draw(hc, FALSE));
    SG::tSymbolChain chain = ChainOf(hc, end);
    ASSERT_TRUE(drawing.DrawTwoSymbolChain(chain));
    // The drain valve comes last although the branch leaves the row before the booster, because
    // the chain is drawn only after the whole row is complete.
    EXPECT_EQ(Names(References(db.get())),
              (std::vector<CString>{u"SVGW_EH", u"EN806_6_3_12", u"EN806_6_7_10", u"SVGW_DEA", u"EN806_HWZ",
                                    u"S_VALVE_W_DRAIN"}));
    // When the variable is unset or empty, the file goes to the path the test support supplies.
    const char* dir = std::getenv("ARX_TEST_DXF_DIR");
    const CString file = dir && *dir ? CString(QString::fromUtf8(dir) + QStringLiteral("/housecon_partner.dxf")) : path("housecon_partner.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    // Reads the written file back with the Python library ezdxf and prints the number of errors
    // its audit finds, so the output is judged by a reader independent of the drawing code.
    EXPECT_EQ(ezdxf(file, "print(len(ezdxf.readfile(path).audit().errors))\n"), QStringLiteral("0"));
}

// The garden valve the scheme check finds opens the branch when the
// symbol pass draws the partner edition's house connection; without one
// the row has no branch.
TEST_F(HouseConnectionTest, AGardenValveOfTheSchemeOpensTheBranchInTheSymbolPass)
{
    for (bool withValve : {true, false}) {
        SCOPED_TRACE(withValve ? "with a garden valve" : "without");
        // Each round gets its own scheme and drawing, so the list of garden valves starts empty
        // and can only be filled by the scheme check.
        ChainScheme own(SG::eNetDrinkingWater, 2, 1);
        own.filer.EditionName = u"MorvanaSmart";
        own.Put(0, 0, 0, 0, "HouseConnection").Type = SG::eSymHouseConnection;
        SG::tSymbol& consumer = own.Put(1, 0, 1, 0, withValve ? "S_Auslaufventil_5LU" : "S_461");
        if (withValve) consumer.Type = SG::eSymOutlet5LU;
        HouseConnectionDrawing pass(&own.filer);
        pass.State().SymbolFolder = Sanitary();
        pass.State().PipeConnector = CPipeConnector::GetInstance();
        // Index comes first, then the check that collects the garden valves, then the symbol pass
        // that reads the list. Without the check the list would still be empty when the row is
        // drawn, and no branch would open.
        pass.Index();
        CString message;
        SG::tSymbolPos where;
        ASSERT_TRUE(pass.CheckScheme(message, where)) << message.ToUtf8();
        EXPECT_EQ(pass.m_gardenValves.GetSize(), withValve ? 1 : 0);
        SG::tSymbol& hc = own.Side(0, 0, 0).GetSymbol(0);
        SgDraw::SetInsertPoint(hc, at);
        ASSERT_TRUE(pass.DrawNetSymbol(hc, FALSE));
        CSgHouseConnection* data = hc.GetHouseConnection();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GardenValveBranch != nullptr, withValve);
        // Scheme and drawing are new in each round, but the database is not.
        EraseAllModelSpace(db.get());
    }
}
