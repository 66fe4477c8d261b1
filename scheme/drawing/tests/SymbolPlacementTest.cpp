// Where the symbol pass puts each symbol beside its riser side, and the
// measuring and loading of symbol blocks.
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/ModelSpaceIds.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/DrawingFixture.h"

#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/basekit/Node.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "scheme/model/module/SchemeUiVars.h"

#include <QDir>
#include <QFileInfo>

// Checks where symbols land beside their riser and how their blocks are measured, loaded, inserted
// and erased. The layout tests put symbols into a scheme, let Prepare run Init and then overwrite
// extents and riser lines with round numbers, call DrawSymbols and read the insert points back, so
// each expected x is plain arithmetic. Put has to come before Prepare, which fills symbols that
// already exist. The block tests work on definitions in the drawing, on the symbol folder or on
// small files written into the test's folder, and the catalogue tests pass their file to
// InsertCatalogSymbol through a node stored in the symbol's text data.
class Placement : public DrawingFixture {
protected:
    // Init for the run, then the extents and riser lines the layout gives.
    void Prepare(double symbolDist, const std::vector<std::tuple<int, int, int, double, double>>& extents)
    {
        // The setting is a thousandth of the drawing distance: 0.6 here is 600 in the expected
        // positions.
        doc.filer.Settings.SymbolDist = symbolDist;
        ASSERT_TRUE(Drawing().Init());
        // The riser has two lines: symbols on side 0 are measured from x 5000, those on side 1
        // from x 5100.
        Drawing().SetStrangLineX(0, 5000, 5100);
        // The floor level becomes the y of the insert points.
        doc.zeq.Storeys[0].RunTime.FloorLevel = 1650;
        for (auto [side, key, unused, minX, maxX] : extents) {
            (void)unused;
            SG::tSymbol& s = doc.zeq.Storeys[0].Strangs[0].Sides[side].GetSymbol(key);
            // Extents are relative to the insert point, so -300 to 200 means 300 to the left of it
            // and 200 to the right. They replace whatever Init measured.
            s.RunTime.Extents.Min = {minX, -100, 0};
            s.RunTime.Extents.Max = {maxX, 100, 0};
        }
    }
    double X(int side, int key) { return doc.zeq.Storeys[0].Strangs[0].Sides[side].GetSymbol(key).RunTime.InsertPoint.X; }
};

TEST_F(Placement, SymbolsStandOffTheRiserByTheSpacing)
{
    Scheme(SG::eNetHeating, 1, 1);
    Put(0, 0, 0, 0, u"H_VERBRAUCHER");
    Put(0, 0, 0, 1, u"H_VERBRAUCHER");
    Put(0, 0, 1, 0, u"H_VERBRAUCHER");
    Prepare(0.6, {{0, 0, 0, -250, 250}, {0, 1, 0, -300, 200}, {1, 0, 0, -250, 250}});
    Drawing().DrawSymbols();
    // The symbol's right edge stands 600 off the line at 5000, and its insert point 250 further
    // left: 4150.
    EXPECT_DOUBLE_EQ(X(0, 0), 5000 - (600 + 250));
    // The row goes on from the first symbol's left edge, 4150 - 250 = 3900. Less 600 that gives
    // 3300 as the second one's right edge, and with 200 to its right the insert point is 3100.
    EXPECT_DOUBLE_EQ(X(0, 1) + 200, X(0, 0) - 250 - 600) << "600 left of the first one's left edge";
    EXPECT_DOUBLE_EQ(X(1, 0), 5100 + 600 + 250) << "the right side stands off the second line";
    EXPECT_DOUBLE_EQ(doc.zeq.Storeys[0].Strangs[0].Sides[0].GetSymbol(0).RunTime.InsertPoint.Y, 1650);
}

TEST_F(Placement, NarrowSpacingMovesTheFirstSymbolFurtherOut)
{
    Scheme(SG::eNetHeating, 1, 1);
    Put(0, 0, 0, 0, u"H_VERBRAUCHER");
    Put(0, 0, 0, 1, u"H_VERBRAUCHER");
    Prepare(0.4, {{0, 0, 0, -250, 250}, {0, 1, 0, -250, 250}});
    Drawing().DrawSymbols();
    // At a spacing of 0.4 the first symbol gets an extra 200 that it does not get at 0.6: 5000 -
    // 400 - 250 - 200 = 4150. The second follows without it, at 3250.
    EXPECT_DOUBLE_EQ(X(0, 0), 5000 - 400 - 250 - 200);
    EXPECT_DOUBLE_EQ(X(0, 1), X(0, 0) - 250 - 400 - 250) << "only the first";
}

TEST_F(Placement, GapsBetweenValvesMetersAndConnectionTypes)
{
    Scheme(SG::eNetDrinkingWater, 1, 1);
    Put(0, 0, 1, 0, u"S_SHUTOFF");
    Put(0, 0, 1, 1, u"S_METER");
    Put(0, 0, 1, 2, u"ConnType_Einzel");
    // The gaps depend on the types of both neighbours, so valve and meter get theirs by hand. The
    // connection type's is not set here, and the last check confirms that it has one.
    At(0, 0, 1, 0).Type = SG::eSymShutOffValve;
    At(0, 0, 1, 1).Type = SG::eSymWaterMeter;
    SG::tSymbol& conn = At(0, 0, 1, 2);
    Prepare(0.6, {{1, 0, 0, -50, 50}, {1, 1, 0, -100, 100}, {1, 2, 0, -30, 30}});
    Drawing().DrawSymbols();
    // The valve is drawn at 5650, but the row is reckoned from 5750, its place before the
    // set-back. Whoever measures the next gap from the drawn insert point ends up 100 too near the
    // riser.
    const double valveX = X(1, 0) + 100; // set back towards the riser by 100
    EXPECT_DOUBLE_EQ(valveX, 5100 + 600 + 50);
    // 5750 + 50 is the valve's right edge; 10 of gap and the meter's left half of 100 give 5910.
    // The spacing of 600 applies only to the riser here.
    EXPECT_DOUBLE_EQ(X(1, 1), valveX + 50 + 10 + 100) << "a meter behind a valve: 10";
    // From the meter at 5910: 100 to its right edge, 250 of gap and 30 for the connection's left
    // part, so 6290.
    EXPECT_DOUBLE_EQ(X(1, 2), X(1, 1) + 100 + 250 + 30) << "a connection type behind a meter: 250";
    EXPECT_TRUE(conn.Is(SG::eSymConnType));
}

TEST_F(Placement, OutsideBuildingSymbolLiesBeyondTheLayoutFrame)
{
    Scheme(SG::eNetGas, 1, 1);
    Put(0, 0, 0, 0, u"G_HAE");
    Put(0, 0, 0, 1, u"G_OUT").Type = SG::eSymOutsideBuilding;
    Prepare(0.6, {{0, 0, 0, -50, 50}, {0, 1, 0, 0, 0}});
    // The frame is set after Prepare, so that Init cannot replace it, and before DrawSymbols,
    // which needs its left edge.
    State().LayoutExtents.set(AcGePoint3d(2000, 1500, 0), AcGePoint3d(9000, 7000, 0));
    Drawing().DrawSymbols();
    // The place comes from the frame's left edge alone, 2000 - 500 = 1500; neither the riser, the
    // spacing nor the symbol before it in the row counts.
    EXPECT_DOUBLE_EQ(X(0, 1), 2000 - 500);
}

TEST_F(Placement, UnmeasuredSymbolIsNotPlacedAndLeavesTheRowAlone)
{
    Scheme(SG::eNetHeating, 1, 1);
    Put(0, 0, 0, 0, u"MISSING");
    Put(0, 0, 0, 1, u"H_VERBRAUCHER");
    // Key 0 is left out on purpose: its block does not exist, so it stays without extents.
    Prepare(0.6, {{0, 1, 0, -250, 250}});
    Drawing().DrawSymbols();
    // Key 1 stands at 4150, just where the first symbol of a row would. The 200 * 0 is the extra
    // step of a narrow spacing, which 0.6 does not get.
    EXPECT_DOUBLE_EQ(X(0, 1), 5000 - 600 - 250 - 200 * 0) << "x not moved by the unmeasured one";
}

TEST_F(Placement, MeasuringLibraryBlocksAndMissingOnes)
{
    Scheme(SG::eNetDrinkingWater, 1, 1);
    Put(0, 0, 1, 0, u"S_461");
    Put(0, 0, 1, 1, u"S_NOT_THERE");
    Put(0, 0, 1, 2, u"..\\S_461");
    Put(0, 0, 1, 3, u"TPeace3");
    ASSERT_TRUE(Drawing().Init());
    SG::tSymbol& outlet = At(0, 0, 1, 0);
    SG::tSymbol& missing = At(0, 0, 1, 1);
    SG::tSymbol& escaping = At(0, 0, 1, 2);
    SG::tSymbol& tee = At(0, 0, 1, 3);
    // Measuring puts a reference into model space for a moment; the count taken here shows that it
    // is erased again.
    const int before = ModelSpaceCount();
    ASSERT_FALSE(Drawing().LoadSymbolBlock(CString(u"S_461"), FALSE).isNull()) << State().SymbolFolder.ToUtf8();
    ASSERT_TRUE(Drawing().MeasureSymbol(outlet));
    EXPECT_FALSE(outlet.RunTime.Extents.IsEmpty());
    EXPECT_EQ(ModelSpaceCount(), before) << "the temporary reference is gone";
    // The measured extents are kept under the block's name, so the entry has to be there after the
    // first measuring.
    EXPECT_TRUE(State().BlockExtents.count(CString(u"S_461")));
    EXPECT_FALSE(Drawing().MeasureSymbol(missing));
    EXPECT_TRUE(missing.RunTime.Extents.IsEmpty());
    EXPECT_FALSE(Drawing().MeasureSymbol(escaping)) << "a name with a path is no block name";
    // A T-piece counts as measured although its extents end at zero, unlike the missing block,
    // whose extents stay empty. The return value tells the two apart.
    ASSERT_TRUE(Drawing().MeasureSymbol(tee));
    EXPECT_EQ(tee.RunTime.Extents.Max, SG::tPoint3()) << "T-pieces take no room";
}

TEST_F(Placement, LoadSymbolBlockPrefersTheDrawingsDefinition)
{
    Scheme(SG::eNetGas, 1, 1);
    ASSERT_TRUE(Drawing().Init());
    auto* block = new AcDbBlockTableRecord;
    block->setName(u"G_HAE");
    // A block of the same name as one in the symbol library is defined in the drawing first.
    // Getting this very id back shows that the drawing's definition wins.
    const AcDbObjectId own = InsertBlockDef(block);
    EXPECT_EQ(Drawing().LoadSymbolBlock(CString(u"G_HAE"), FALSE), own);
    // G_GZE is not defined in this drawing by the test, so it has to come from the symbol folder;
    // a name found in neither place gives a null id.
    const AcDbObjectId loaded = Drawing().LoadSymbolBlock(CString(u"G_GZE"), FALSE);
    EXPECT_FALSE(loaded.isNull()) << State().SymbolFolder.ToUtf8();
    EXPECT_TRUE(Drawing().LoadSymbolBlock(CString(u"G_NICHT_DA"), FALSE).isNull());
}

// The block answered last is tried first; it answers again only while it
// still stands under the asked name in the drawing.
TEST_F(Placement, LoadSymbolBlockAnswersTheLastBlockOnlyWhileItStandsUnderItsName)
{
    Scheme(SG::eNetGas, 1, 1);
    ASSERT_TRUE(Drawing().Init());
    auto define = [] {
        auto* block = new AcDbBlockTableRecord;
        block->setName(u"G_HAE");
        return InsertBlockDef(block);
    };
    auto change = [](const AcDbObjectId& id, bool erase) {
        AcDbBlockTableRecord* block = nullptr;
        // A failing ASSERT leaves only the lambda, not the test, and it needs a function that
        // returns nothing, so this lambda must stay void.
        ASSERT_EQ(acdbOpenObject(block, id, AcDb::kForWrite), Acad::eOk);
        if (erase) block->erase();
        else block->setName(u"G_HAE_ALT");
        block->close();
    };
    struct Case {
        const char* name;
        bool erase;
    };
    for (const Case c : {Case{"renamed", false}, Case{"erased", true}}) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId first = define();
        ASSERT_EQ(Drawing().LoadSymbolBlock(CString(u"G_HAE"), FALSE), first);
        EXPECT_EQ(Drawing().LoadSymbolBlock(CString(u"G_HAE"), FALSE), first) << "asked again";
        // Asking for another name in between replaces the block remembered last, so the next
        // request for G_HAE has to find its way back by name.
        EXPECT_NE(Drawing().LoadSymbolBlock(CString(u"G_GZE"), FALSE), first) << "another name";
        EXPECT_EQ(Drawing().LoadSymbolBlock(CString(u"G_HAE"), FALSE), first) << "back to the first";
        // The id in first still exists after this, but no longer stands for G_HAE. An answer from
        // memory without a look at the block's name and erased state would return it instead of
        // second.
        change(first, c.erase);
        const AcDbObjectId second = define();
        EXPECT_EQ(Drawing().LoadSymbolBlock(CString(u"G_HAE"), FALSE), second);
        if (!c.erase) change(second, true); // the next case defines the name anew
    }
}

TEST_F(Placement, InsertAndEraseOneSymbol)
{
    Scheme(SG::eNetGas, 1, 1);
    SG::tSymbol& hae = Put(0, 0, 0, 0, u"G_HAE");
    ASSERT_TRUE(Drawing().InsertSymbolBlock(hae, SG::tSymbolPos(0, 0, SG::eSideLeft, 0)));
    AcGePoint3d at;
    ASSERT_TRUE(GetBlockRefPos(ToId(hae.RunTime.DrawnId), at));
    EXPECT_EQ(at, AcGePoint3d(100, 100, 0));
    // The armature's entities are the symbol's draw data too, so EraseSymbol has to remove this
    // line along with the block reference; model space is empty only if both go.
    hae.GetOrCreateArmature()->Entities.Add(ToIdValue(Line()));
    EXPECT_TRUE(Drawing().EraseSymbol(hae));
    EXPECT_EQ(hae.RunTime.DrawnId, 0u);
    EXPECT_EQ(hae.GetDrawData()->Entities.GetSize(), 0);
    EXPECT_EQ(ModelSpaceCount(), 0);
    // The first call set DrawnId to 0 and emptied the entity list, which leaves the second nothing
    // to do. It reports that with false instead of failing.
    EXPECT_FALSE(Drawing().EraseSymbol(hae)) << "nothing more to erase";
}

TEST_F(Placement, HotWaterNeedsTheCatalogueBit)
{
    Scheme(SG::eNetDrinkingWater, 1, 1);
    SG::tSymbol& outlet = Put(0, 0, 1, 0, u"S_461");
    // Media is a set of bits. With only 8 entered, a query for 16 is refused while one for 8
    // passes.
    State().SymbolProps[CString(u"S_461")].Media = 8;
    EXPECT_FALSE(Drawing().SupportsHotWater(outlet, 16));
    EXPECT_TRUE(Drawing().SupportsHotWater(outlet, 8));
    State().SymbolProps[CString(u"S_461")].Media = 8 | 16;
    // The entry now holds 8 and 16 but not 32, and a query for 32 passes all the same: the bit
    // asked for need not be in the table itself.
    EXPECT_TRUE(Drawing().SupportsHotWater(outlet, 32));
}

TEST_F(Placement, SymbolPropertiesAreTheTablesEntryAsItStandsAtEveryCall)
{
    // The entry found last is given again for the same name: what the
    // table says at that moment must come back, whatever was asked before.
    Scheme(SG::eNetDrinkingWater, 1, 1);
    Put(0, 0, 1, 0, u"S_461");
    SG::tSymbol& twin = Put(0, 0, 1, 1, u"S_461");
    SG::tSymbol& first = Put(0, 0, 1, 0, u"S_461"); // after the side grew
    SG::tSymbol& other = Put(0, 0, 0, 0, u"S_462");
    CSgDrawing& d = Drawing();
    std::map<CString, SG::tSymbolProps>& table = State().SymbolProps;
    table[CString(u"S_461")].Media = 8;
    table[CString(u"S_461")].Height = 300;

    const SG::tSymbolProps* found = &d.GetSymbolProps(first);
    // Addresses are compared, not values: the caller gets the table's own entry. A std::map keeps
    // its entries in place when others are added, so such a pointer stays good until the entry is
    // erased.
    EXPECT_EQ(found, &table[CString(u"S_461")]);
    EXPECT_EQ(d.GetSymbolProps(twin).Media, 8);
    table[CString(u"S_461")].Media = 16; // a value changed after it was found
    EXPECT_EQ(d.GetSymbolProps(first).Media, 16);

    // A name not in the table gives the empty properties, and is seen once
    // it is entered, also right after it was asked for.
    EXPECT_EQ(d.GetSymbolProps(other).Media, 0);
    EXPECT_EQ(d.GetSymbolProps(other).Height, 0);
    // The name was asked for twice without success just before. A miss must not be remembered, or
    // the new entry would stay unseen.
    table[CString(u"S_462")].Height = 700;
    EXPECT_EQ(d.GetSymbolProps(other).Height, 700);
    // Switching back and forth between two names makes each call replace the entry found last, so
    // a lookup that trusted it without comparing names would give 700 here.
    EXPECT_EQ(d.GetSymbolProps(first).Height, 300);
    EXPECT_EQ(d.GetSymbolProps(other).Height, 700);

    // A symbol that changes its block gets the other block's entry.
    first.BlockName = CString(u"S_462");
    EXPECT_EQ(d.GetSymbolProps(first).Height, 700);
    first.BlockName = CString(u"S_461");
    EXPECT_EQ(d.GetSymbolProps(first).Height, 300);

    // Erasing entries goes with forgetting the one found last.
    table.erase(CString(u"S_461"));
    // The entry found last points into the map and is gone after the erase. Forgetting has to
    // follow before the next lookup, which would otherwise read freed memory.
    State().ForgetSymbolProps();
    EXPECT_EQ(d.GetSymbolProps(first).Height, 0);
    EXPECT_EQ(d.GetSymbolProps(twin).Media, 0);
}

TEST(BlockHelpers, ConnectionTypeIndexAndIdLists)
{
    // Index 0 is also the answer for a name that is not known, so 0 alone does not prove a
    // ConnType_Einzel.
    const std::pair<const char16_t*, int> names[] = {{u"ConnType_Einzel", 0}, {u"S_PipeRunManifold", 0},
                                                     {u"ConnType_Reihe", 1},  {u"ConnType_Ring", 2},
                                                     {u"ConnType_TStueck", 3}, {u"ConnType_RingKwWw", 4},
                                                     {u"irgendwas", 0}};
    for (auto [name, index] : names) EXPECT_EQ(GetConnTypeIndex(CString(name)), index) << CString(name).ToUtf8();
    CArrayEx<AcDbObjectId> ids;
    AcDbObjectId a = ToId(0x10), b = ToId(0x20);
    // The id to remove stands at the front, twice in a row and at the end, the places where a loop
    // that removes while counting up would skip one. Only the two b remain, in order.
    for (AcDbObjectId id : {a, b, a, a, b, a}) ids.Add(id);
    RemoveAllIds(ids, a);
    ASSERT_EQ(ids.GetSize(), 2);
    EXPECT_EQ(ids[0], b);
    EXPECT_EQ(ids[1], b);
    AcDbExtents e(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0));
    TranslateExtents(e, AcGeVector3d(10, 20, 0));
    EXPECT_EQ(e.minPoint(), AcGePoint3d(10, 20, 0));
    EXPECT_EQ(e.maxPoint(), AcGePoint3d(11, 22, 0));
}

TEST_F(Placement, RadiatorsAreMeasuredFromTheirOwnBlocks)
{
    // Each radiator's block, built from its record, at least 700 wide; a
    // radiator without a record is not measured.
    Scheme(SG::eNetHeating, 1, 1);
    Put(0, 0, 0, 0, u"Radiator0");
    Put(0, 0, 0, 1, u"Radiator0");
    Put(0, 0, 0, 2, u"Radiator0");
    ASSERT_TRUE(Drawing().Init());
    auto setRecord = [&](int key, int length, const char16_t* code) {
        SG::tRadiatorData& r = At(0, 0, 0, key).GetRadiatorData();
        // The record is reset first, so each call sets only the fields named here and nothing
        // stays from what Init or an earlier call left.
        r = SG::tRadiatorData{};
        r.Height = 500;
        r.Length = length;
        r.Depth = 100;
        for (int i = 0; code[i]; ++i) r.ConnectionCode[i] = code[i];
    };
    setRecord(0, 1000, u"HGU");
    setRecord(1, 300, u"ABU");
    const size_t before = ModelSpaceIds().size();
    SG::tSymbol& wide = At(0, 0, 0, 0);
    ASSERT_TRUE(Drawing().MeasureSymbol(wide));
    // The outline is centred on the insert point: a length of 1000 reaches from -500 to 500, and
    // the stub of 100 takes the right side to 600.
    EXPECT_DOUBLE_EQ(wide.RunTime.Extents.Min.X, -500.0) << "the outline's left edge";
    // The supply stub of 100 on the right (the reference's extents take in
    // the connection marks' small texts at its end).
    EXPECT_GE(wide.RunTime.Extents.Max.X, 600.0);
    EXPECT_LT(wide.RunTime.Extents.Max.X, 610.0);
    SG::tSymbol& narrow = At(0, 0, 0, 1);
    ASSERT_TRUE(Drawing().MeasureSymbol(narrow));
    // The record's length is 300, less than the least width, so the extents are widened to 700.
    EXPECT_NEAR(narrow.RunTime.Extents.Max.X - narrow.RunTime.Extents.Min.X, 700.0, 1e-9) << "padded";
    EXPECT_EQ(ModelSpaceIds().size(), before) << "the measuring radiators are erased";
    SG::tSymbol& none = At(0, 0, 0, 2);
    EXPECT_FALSE(Drawing().MeasureSymbol(none));
}

namespace {
// A one-line drawing file of that name in the folder.
CString WriteBlockFile(const CString& folder, const char* name)
{
    AcDbDatabase file(true, true);
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    // InsertEntity takes no database and writes to the working one, so the new file is made the
    // working database for that call. The old one has to be back before file is destroyed at the
    // end of the function.
    acdbHostApplicationServices()->setWorkingDatabase(&file);
    InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    acdbHostApplicationServices()->setWorkingDatabase(working);
    const CString path = folder + u'/' + CString(name) + CString(u".dxf");
    EXPECT_EQ(file.dxfOut(path.GetString()), Acad::eOk);
    // Only a .dxf is written, but the path returned ends in .dwg. The symbols carry that name, and
    // the catalogue tests draw them from the .dxf beside it.
    return folder + u'/' + CString(name) + CString(u".dwg");
}
} // namespace

TEST_F(Placement, CatalogueSymbolTakesTheRightHandFileOnTheRightSide)
{
    const CString folder(QFileInfo(path("x").ToQString()).absolutePath());
    const CString left = WriteBlockFile(folder, "Station_L");
    // The path is not kept, because no symbol names this file: it has to be found from the name of
    // the left-hand one.
    WriteBlockFile(folder, "Station_R");
    const CString plain = WriteBlockFile(folder, "Station");
    Scheme(SG::eNetHeating, 1, 1);
    Put(0, 0, 0, 0, u"KatalogL");
    Put(0, 0, 1, 0, u"KatalogR");
    Put(0, 0, 1, 1, u"KatalogM");
    ASSERT_TRUE(Drawing().Init());
    struct Case {
        int side, key;
        const CString& file;
        const char16_t* block;
        double xScale;
    } cases[] = {{0, 0, left, u"Station_L", 1.0}, {1, 0, left, u"Station_R", 1.0}, {1, 1, plain, u"Station", -1.0}};
    for (const Case& c : cases) {
        SG::tSymbol& s = At(0, 0, c.side, c.key);
        // InsertCatalogSymbol is given only the symbol, so the side it stands on has to be in
        // RunTime.Pos before the call.
        s.RunTime.Pos = SG::tSymbolPos(0, 0, static_cast<SG::ESide>(c.side), c.key);
        CNode node(CString(u"Symbol"));
        node.AddLeaf(CString(u"BlockFile2D"), c.file);
        ASSERT_TRUE(node.WriteToString(s.GetTextData()));
        Drawing().InsertCatalogSymbol(s, FALSE);
        ASSERT_NE(s.RunTime.DrawnId, 0u) << CString(c.block).ToUtf8();
        EXPECT_EQ(getBlockname(ToId(s.RunTime.DrawnId)), CString(c.block));
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, ToId(s.RunTime.DrawnId), AcDb::kForRead), Acad::eOk);
        EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, c.xScale) << CString(c.block).ToUtf8();
        ref->close();
    }
    // Without a file nothing is drawn.
    SG::tSymbol none;
    Drawing().InsertCatalogSymbol(none, FALSE);
    EXPECT_EQ(none.RunTime.DrawnId, 0u);
}

// A catalogue symbol whose drawing is gone is looked for below the root of
// its catalogue, in the folder of the drawing's own folder name; a drawing
// that is there, an unknown catalogue or no catalogue id leave the path (the
// root holds the others' drawings, so a wrong move would draw them).
TEST_F(Placement, CatalogueSymbolFindsAMovedDrawingBelowItsCataloguesRoot)
{
    const CString folder(QFileInfo(path("x").ToQString()).absolutePath());
    ASSERT_TRUE(QDir().mkpath((folder + CString(u"/Neu/Blocks")).ToQString()));
    // This folder lies outside the catalogue's root, which is Neu; a drawing here is found by its
    // own path only.
    ASSERT_TRUE(QDir().mkpath((folder + CString(u"/Hier/Blocks")).ToQString()));
    WriteBlockFile(folder + CString(u"/Neu/Blocks"), "Umzug");
    WriteBlockFile(folder + CString(u"/Neu/Blocks"), "Seite_R");
    const CString here = WriteBlockFile(folder + CString(u"/Hier/Blocks"), "Vorort");
    // This file and the next do lie below the root. That their symbols stay undrawn is therefore
    // due to the catalogue id, not to a missing file.
    WriteBlockFile(folder + CString(u"/Neu/Blocks"), "Fremd");
    WriteBlockFile(folder + CString(u"/Neu/Blocks"), "Ohne");
    // The manager is shared by the whole process. Releasing it here drops catalogues registered
    // earlier, and releasing it at the end keeps KAT7 from later tests.
    tvkCatalogManager::release();
    CNode catalogue(CString(u"Catalog"));
    catalogue.AddLeaf(CString(u"ID"), CString(u"KAT7"));
    catalogue.AddLeaf(CString(u"RootPath"), folder + CString(u"/Neu"));
    CString fault;
    ASSERT_NE(tvkCatalogManager::getInstance()->registerCatalog(catalogue, folder + u'/', fault), nullptr)
        << fault.ToUtf8();

    Scheme(SG::eNetHeating, 1, 1);
    // Five symbols with keys 0 to 4, of which only key 1 stands on the right, to match the cases
    // below.
    for (int key = 0; key < 5; ++key) Put(0, 0, key == 1 ? 1 : 0, key, u"Katalog");
    ASSERT_TRUE(Drawing().Init());
    // For Umzug the old path's last folder, Blocks, is joined to the root Neu, giving
    // Neu/Blocks/Umzug. Seite_L exists nowhere, only Seite_R, so on the right side the move to the
    // root and the change to the right-hand file have to work together.
    const struct Case {
        int side, key;
        CString file;
        const char16_t* catalogueId; // null: no "CatId" at all
        const char16_t* block;       // null: nothing drawn
    } cases[] = {
        {0, 0, CString(u"C:\\Alt\\Katalog\\Blocks\\Umzug.dwg"), u"KAT7", u"Umzug"},
        {1, 1, CString(u"C:\\Alt\\Katalog\\Blocks\\Seite_L.dwg"), u"KAT7", u"Seite_R"},
        {0, 2, here, u"KAT7", u"Vorort"}, // not in the root
        {0, 3, CString(u"C:\\Alt\\Katalog\\Blocks\\Fremd.dwg"), u"KAT9", nullptr},
        {0, 4, CString(u"C:\\Alt\\Katalog\\Blocks\\Ohne.dwg"), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.ToUtf8());
        SG::tSymbol& s = At(0, 0, c.side, c.key);
        s.RunTime.Pos = SG::tSymbolPos(0, 0, static_cast<SG::ESide>(c.side), c.key);
        CNode node(CString(u"Symbol"));
        node.AddLeaf(CString(u"BlockFile2D"), c.file);
        if (c.catalogueId) node.AddLeaf(CString(u"CatId"), CString(c.catalogueId));
        ASSERT_TRUE(node.WriteToString(s.GetTextData()));
        Drawing().InsertCatalogSymbol(s, FALSE);
        if (!c.block) {
            EXPECT_EQ(s.RunTime.DrawnId, 0u);
            continue;
        }
        ASSERT_NE(s.RunTime.DrawnId, 0u);
        EXPECT_EQ(getBlockname(ToId(s.RunTime.DrawnId)), CString(c.block));
    }
    tvkCatalogManager::release();
}

TEST_F(Placement, ExplodedStationTakesItsHeatingPartAsTheSymbol)
{
    const CString folder(QFileInfo(path("x").ToQString()).absolutePath());
    {
        AcDbDatabase file(true, true);
        AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&file);
        // The station file holds two blocks with one reference each, so exploding it once yields
        // two block references.
        for (const char16_t* name : {u"HS_TE", u"FBH"}) {
            auto* block = new AcDbBlockTableRecord;
            block->setName(name);
            const AcDbObjectId def = InsertBlockDef(block);
            appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)), def);
            TorvekInsert(def, AcDbObjectId::kNull, AcGePoint3d(10, 0, 0), 0.0, AcGeScale3d(1.0));
        }
        acdbHostApplicationServices()->setWorkingDatabase(working);
        ASSERT_EQ(file.dxfOut((folder + CString(u"/Station.dxf")).GetString()), Acad::eOk);
    }
    // The layer check further down asks for a framework layer, so the framework is set up before
    // anything is drawn.
    CSgDrawing::InitLayerFramework();
    Scheme(SG::eNetHeating, 1, 1);
    Put(0, 0, 0, 0, u"Katalog");
    ASSERT_TRUE(Drawing().Init());
    SG::tSymbol& s = At(0, 0, 0, 0);
    s.RunTime.Pos = SG::tSymbolPos(0, 0, SG::eSideLeft, 0);
    CNode node(CString(u"Symbol"));
    node.AddLeaf(CString(u"BlockFile2D"), folder + CString(u"/Station.dwg"));
    node.AddLeaf(CString(u"Explode"), 1);
    ASSERT_TRUE(node.WriteToString(s.GetTextData()));
    TORVEKVARS vars;
    TORVEKVARS* const savedVars = g_pVarStore;
    // InsertCatalogSymbol stores the station's data through this global. A local store lets the
    // test read it back, and the old pointer is restored at the end because vars does not outlive
    // the test.
    g_pVarStore = &vars;
    Drawing().InsertCatalogSymbol(s, FALSE);
    ASSERT_NE(s.RunTime.DrawnId, 0u);
    // Of the two parts, HS_TE becomes the symbol's drawn entity, whereas both are listed in the
    // draw data.
    EXPECT_EQ(getBlockname(ToId(s.RunTime.DrawnId)), CString(u"HS_TE"));
    // The station's part that stands for it carries the rest of its node.
    CString drawStation;
    EXPECT_TRUE(vars.get(CString(u"DrawStation"), drawStation, kVarSaveObject, ToId(s.RunTime.DrawnId)));
    EXPECT_TRUE(drawStation.Find(CString(u"Explode")) >= 0) << drawStation.ToUtf8();
    ASSERT_NE(s.GetDrawData(), nullptr);
    EXPECT_EQ(s.GetDrawData()->Entities.GetSize(), 2) << "the exploded parts";
    for (SG::tObjectId part : s.GetDrawData()->Entities) {
        if (getBlockname(ToId(part)) != CString(u"FBH")) continue;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, ToId(part), AcDb::kForRead), Acad::eOk);
        // The FBH part has to end up on the heating symbols' layer, whatever layer it had in the
        // station file.
        EXPECT_EQ(e->layerId(), FrameworkHelpers::GetLayerId(u"H", u"SYMBOLE", u"$OHNE$", FALSE));
        e->close();
    }
    // Kept whole, the reference is the symbol.
    Put(0, 0, 0, 1, u"Katalog");
    // The Put before this may have moved the symbols of the side, so s is not used any more and a
    // new reference is taken.
    SG::tSymbol& whole = At(0, 0, 0, 1);
    whole.RunTime.Pos = SG::tSymbolPos(0, 0, SG::eSideLeft, 1);
    ASSERT_TRUE(node.WriteToString(whole.GetTextData()));
    // The node is the same and still says Explode 1; the TRUE passed here overrides it, so the
    // station stays one reference.
    Drawing().InsertCatalogSymbol(whole, TRUE);
    EXPECT_EQ(getBlockname(ToId(whole.RunTime.DrawnId)), CString(u"Station"));
    EXPECT_FALSE(vars.get(CString(u"DrawStation"), drawStation, kVarSaveObject, ToId(whole.RunTime.DrawnId)))
        << "a symbol kept whole carries no station data";
    g_pVarStore = savedVars;
}
