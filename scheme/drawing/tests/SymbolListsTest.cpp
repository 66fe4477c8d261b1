// The lists a run starts from and the symbol found by a drawn entity.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgFittingsHooks.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/tests/DrawingFixture.h"
#include "scheme/model/module/CJozUiModule.h"

#include "platform/cadkit/BlockInsert.h"

using SymbolLists = DrawingFixture;

// Only risers 0 and 2 carry symbols, on different storeys, so riser 1 must be missing from the
// list and the two that remain stand in rising order.
TEST_F(SymbolLists, UsedRisersAreThoseWithSymbols)
{
    Scheme(SG::eNetHeating, 2, 3);
    Put(0, 0, 0, 0, u"H_VERBRAUCHER");
    Put(1, 2, 1, 0, u"H_VERBRAUCHER");
    ASSERT_TRUE(Drawing().Init());
    const CArrayEx<int>& used = State().UsedStrangs;
    ASSERT_EQ(used.GetSize(), 2);
    EXPECT_EQ(used[0], 0);
    EXPECT_EQ(used[1], 2);
    // GetLinkedStrang takes the riser first and the storey second, the reverse of Put. With three
    // risers the last index is 2, so asking for 3 gives null.
    EXPECT_EQ(Drawing().GetLinkedStrang(2, 1), &doc.zeq.Storeys[1].Strangs[2]);
    EXPECT_EQ(Drawing().GetLinkedStrang(3, 0), nullptr);
    CArrayEx<SG::tStrangSide*> sides;
    Drawing().CollectStrangSides(1, sides);
    // Two storeys with two sides each make four entries, from storey 0's first side to storey 1's
    // second. Riser 1 has no symbols, yet its sides are collected.
    ASSERT_EQ(sides.GetSize(), 4);
    EXPECT_EQ(sides[0], &doc.zeq.Storeys[0].Strangs[1].Sides[0]);
    EXPECT_EQ(sides[3], &doc.zeq.Storeys[1].Strangs[1].Sides[1]);
}

TEST_F(SymbolLists, ConsumersByMedium)
{
    Scheme(SG::eNetHeating, 1, 1);
    // A type is judged together with the medium: type 38 is a consumer for 1 and 16 but not for
    // 8192, and medium 0 makes type 0 none.
    struct Case {
        int type;
        int medium;
        bool consumer;
    } cases[] = {
        {0, 1, true},     {31, 2, true},   {38, 1, true},   {38, 16, true},  {38, 8192, false},
        {11, 8192, true}, {11, 8, true},   {27, 128, true}, {31, 128, false}, {0, 4096, false},
        {0, 0, false},    {20, 32, true},  {50, 8192, true}, {50, 1, false},
    };
    for (const Case& c : cases) {
        SG::tSymbol s;
        s.BlockName = CString(u"X");
        s.Type = static_cast<SG::ESymbolType>(c.type);
        EXPECT_EQ(Drawing().IsConsumerSymbol(s, c.medium), c.consumer) << c.type << " " << c.medium;
    }
    EXPECT_FALSE(Drawing().IsConsumerSymbol(SG::tSymbol(), 1)) << "invalid symbol";
}

TEST_F(SymbolLists, SymbolFoundByItsEntityOrItsDrawData)
{
    Scheme(SG::eNetHeating, 2, 2);
    Put(0, 0, 1, 0, u"Radiator0");
    Put(0, 0, 0, 0, u"H_VERBRAUCHER");
    Put(1, 0, 0, 0, u"H_VERBRAUCHER");
    Put(1, 0, 0, 1, u"Radiator1");
    SG::tSymbol& r1 = At(0, 0, 1, 0);
    SG::tSymbol& r3 = At(1, 0, 0, 1);
    // One symbol is known by its DrawnId, the other only by an entity in its armature's list; the
    // search has to look at both.
    r1.RunTime.DrawnId = 0x500;
    r3.GetOrCreateArmature()->Entities.Add(0x700);
    EXPECT_EQ(Drawing().FindSymbolByEntity(ToId(0x500)), &r1);
    EXPECT_EQ(Drawing().FindSymbolByEntity(ToId(0x700)), &r3);
    EXPECT_EQ(Drawing().FindSymbolByEntity(ToId(0x800)), nullptr);
    // The symbols that are not drawn have a DrawnId of 0, so a null id must not be taken as
    // matching them.
    EXPECT_EQ(Drawing().FindSymbolByEntity(AcDbObjectId::kNull), nullptr);
    EXPECT_EQ(CJozUiModule::GetImplPtr()->FindSymbolByEntity(&doc.filer, ToId(0x700)), &r3) << "the module asks the drawing";
}

TEST_F(SymbolLists, SubElementsComeFromTheDrawnBlockReferences)
{
    Scheme(SG::eNetDrinkingWater, 1, 1);
    Put(0, 0, 0, 0, u"S_461");
    Put(0, 0, 0, 1, u"S_Komposit");
    EXPECT_FALSE(Drawing().UpdateSubElements(At(0, 0, 0, 0)));
    ASSERT_TRUE(Drawing().Init());
    SG::tSymbol& composite = At(0, 0, 0, 1);
    const AcDbObjectId a = Drawing().LoadSymbolBlock(CString(u"S_461"), FALSE);
    ASSERT_FALSE(a.isNull());
    const AcDbObjectId ref = TorvekInsert(a, AcDbObjectId::kNull, AcGePoint3d::kOrigin, 0.0, AcGeScale3d(1.0));
    // The plain line is passed over: two entities are listed, but only the block reference becomes
    // a sub-element.
    composite.GetOrCreateDrawData()->Entities.Add(ToIdValue(Line()));
    composite.GetDrawData()->Entities.Add(ToIdValue(ref));
    ASSERT_TRUE(Drawing().UpdateSubElements(composite));
    ASSERT_EQ(composite.SubElements->Symbols.GetSize(), 1);
    EXPECT_EQ(composite.SubElements->Symbols[0].BlockName, CString(u"S_461"));
    EXPECT_EQ(composite.SubElements->Symbols[0].RunTime.DrawnId, ToIdValue(ref));
    EXPECT_TRUE(Drawing().UpdateSubElements(composite)) << "still matching: kept";
}

TEST_F(SymbolLists, FittingsHooksActOnTheRunningDrawing)
{
    Scheme(SG::eNetHeating, 1, 1);
    ASSERT_TRUE(Drawing().Init());
    const AcDbObjectId excluded = Line(), line = Line(), piece = Line();
    State().ExcludedLines[excluded] = 1;
    auto group = std::make_unique<AcDbObjectIdArray>();
    group->append(line);
    // The second member makes the insert position visible: a piece added at the end would land at
    // index 2 instead of 1.
    group->append(excluded);
    State().StrangLineGroups.push_back(std::move(group));
    State().StrangLineIndex[line] = 0;
    EXPECT_TRUE(CSgDrawing::AcceptFittingLine(excluded)) << "no run: every line";
    // The hooks are static and reach the drawing through this global. While it is null no
    // exclusion applies; Reset has to clear it again.
    g_pCurrentDrawing = &Drawing();
    EXPECT_FALSE(CSgDrawing::AcceptFittingLine(excluded));
    EXPECT_TRUE(CSgDrawing::AcceptFittingLine(line));
    // The group goes from {line, excluded} to {line, piece, excluded}, and the piece is indexed
    // under the old line's group 0.
    CSgDrawing::OnLineReplaced(line, piece);
    const AcDbObjectIdArray& ids = *State().StrangLineGroups[0];
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[1], piece) << "right behind the old line";
    EXPECT_EQ(State().StrangLineIndex[piece], 0);
    Drawing().Reset();
    EXPECT_EQ(g_pCurrentDrawing, nullptr);
}
