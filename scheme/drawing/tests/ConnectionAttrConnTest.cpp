// A symbol's connection list and the per-medium records of its draw data:
// the searches the chain drawing relies on to pick the point a pipe goes to.
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgSymbolState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how connection points are filed, found and reset, first in a symbol's connection list,
// then at a junction's two ends, and last in the armature and heater records of the draw data. The
// tests build their entries with Point(), which derives the attribute id from x alone, so two
// points with the same x count as the same attribute. Many checks compare addresses and not
// values, because callers hold on to the returned records and a lookup has to give back the very
// same one.
ConnTypes::tAttrData Point(ConnTypes::EPipeType medium, double x, double y, bool withAttribute = true)
{
    ConnTypes::tAttrData d;
    d.Medium = medium;
    d.Position = AcGePoint3d(x, y, 0.0);
    if (withAttribute) d.AttributeId.setFromOldId(static_cast<Adesk::IntPtr>(1000 + x));
    return d;
}

} // namespace

TEST(AttrConnList, FindMakesTheConnectionOfExactlyThatMediumOnlyWhenAsked)
{
    SG::AttrConnList list;
    list.Add(Point(8 | 16, 0, 0));
    EXPECT_EQ(list.Find(8, FALSE), nullptr);   // a shared bit is not the medium
    SG::tAttrConn* made = list.Find(8, TRUE);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Medium, 8u);
    EXPECT_EQ(list.GetCount(), 2);
    // Asking again must return the entry just made and add none, so the count stays at 2.
    EXPECT_EQ(list.Find(8, TRUE), made);
    EXPECT_EQ(list.GetCount(), 2);
}

// Unlike Find(), the search by distance accepts a shared bit, so 32 finds the connection of 16 |
// 32. The flag decides whether the 0x400 connection takes part: it is nearer with 3 against 10,
// but wins only with TRUE.
TEST(AttrConnList, FindNearestMatchesMediaFiltersStateAndSkipsUnsetPoints)
{
    SG::AttrConnList list;
    // At distance 0 it would beat every other entry if the search took it into account.
    list.Add(Point(0, 0, 0, false));                 // an unset connection at the origin
    SG::tAttrConn* cold = list.Add(Point(8, 10, 0));
    SG::tAttrConn* universal = list.Add(Point(0x400, 3, 0));
    SG::tAttrConn* warm = list.Add(Point(16 | 32, 20, 0));
    const AcGePoint3d near(0, 0, 0);

    EXPECT_EQ(list.FindNearest(8, FALSE, near, SG::tAttrConn::eFilterAny), cold);
    EXPECT_EQ(list.FindNearest(8, TRUE, near, SG::tAttrConn::eFilterAny), universal);
    EXPECT_EQ(list.FindNearest(32, FALSE, near, SG::tAttrConn::eFilterAny), warm);
    EXPECT_EQ(list.FindNearest(1, FALSE, near, SG::tAttrConn::eFilterAny), nullptr);

    // The state is changed through the pointer from Add(), and the next search sees it, since the
    // pointer leads to the entry in the list.
    cold->Connected = 1;
    EXPECT_EQ(list.FindNearest(8, FALSE, near, SG::tAttrConn::eFilterFree), nullptr);
    EXPECT_EQ(list.FindNearest(8, FALSE, near, SG::tAttrConn::eFilterConnected), cold);
}

TEST(AttrConnList, AddOrUpdateReplacesTheSamePointOrOneWithoutAttributeAndKeepsItsLine)
{
    SG::AttrConnList list;
    // Made by medium alone, this entry has no attribute yet, so the first real point of medium 8
    // takes it over and does not add a second one.
    SG::tAttrConn* unset = list.Find(8, TRUE);
    unset->Connected = 1;
    SG::tAttrConn* filed = list.AddOrUpdate(Point(8, 5, 0));
    EXPECT_EQ(filed, unset);
    EXPECT_DOUBLE_EQ(filed->Position.x, 5.0);
    // The update brings in the new position but leaves the connected state alone.
    EXPECT_EQ(filed->Connected, 1);

    // Point() gives both calls the id 1005, as only y differs, so the entry is updated. The next
    // call has x = 6 and so the id 1006, which makes a new entry although the medium is the same.
    EXPECT_EQ(list.AddOrUpdate(Point(8, 5, 7)), filed);      // same attribute id
    SG::tAttrConn* second = list.AddOrUpdate(Point(8, 6, 0)); // another point of the medium
    EXPECT_NE(second, filed);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(AttrConnList, ConnectionsStayWhereTheyAreAsTheListGrowsAndComeBackEmptyAfterRemoveAll)
{
    // The first connections live in the list itself, later ones apart:
    // every one must keep its place and its state across that boundary.
    SG::AttrConnList list;
    std::vector<SG::tAttrConn*> made;
    // Each entry gets its own medium bit (1, 2, 4, 8, 16), its own x and its own line, so an entry
    // that was mixed up with another shows in the checks below.
    for (int i = 0; i < 5; ++i) {
        made.push_back(list.Add(Point(1u << i, 10.0 * i, 1.0)));
        made.back()->Connected = 1;
        made.back()->Seg = tLineSeg(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
    }
    // Only entry 1 gets a junction, which must still be there after the checks on all five
    // entries.
    made[1]->Junction = std::make_unique<SG::tAttrConn::tJunction>();
    ASSERT_EQ(list.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(&list[i], made[static_cast<size_t>(i)]);
        EXPECT_EQ(list.Find(1u << i, FALSE), made[static_cast<size_t>(i)]);
        EXPECT_EQ(list[i].Medium, 1u << i);
        EXPECT_DOUBLE_EQ(list[i].Position.x, 10.0 * i);
        EXPECT_DOUBLE_EQ(list[i].Seg.start.x, i);
        EXPECT_EQ(list.FindNearest(1u << i, FALSE, AcGePoint3d(0, 0, 0), SG::tAttrConn::eFilterAny),
                  made[static_cast<size_t>(i)]);
    }
    EXPECT_NE(list[1].Junction, nullptr);

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.Find(1, FALSE), nullptr);
    // What is added again starts as a new connection: nothing of the
    // removed ones' line, state or junction comes back with it.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // All three have medium 2, and Add() still files each as an entry of its own, which the
        // count of 3 at the end confirms.
        SG::tAttrConn* again = list.Add(Point(2, 5.0 + i, 0.0));
        EXPECT_EQ(again->Connected, 0);
        EXPECT_TRUE(again->Seg.id.isNull());
        EXPECT_TRUE(again->Seg.start.isEqualTo(AcGePoint3d::kOrigin));
        EXPECT_TRUE(again->Seg.end.isEqualTo(AcGePoint3d::kOrigin));
        EXPECT_EQ(again->Junction, nullptr);
        EXPECT_DOUBLE_EQ(again->Position.x, 5.0 + i);
    }
    EXPECT_EQ(list.GetCount(), 3);
}
TEST(AttrConnList, ClaimBitsAreTheSymbolsAndGoWithItsReset)
{
    SG::tSymbol symbol;
    EXPECT_FALSE(symbol.HasClaim(SG::AttrClaimColdWater));
    // The raw bit 0x1000 is the cold-water claim, and setting it must not show up as the hot-water
    // claim.
    symbol.SetClaim(0x1000, TRUE);
    EXPECT_TRUE(symbol.HasClaim(SG::AttrClaimColdWater));
    EXPECT_FALSE(symbol.HasClaim(SG::AttrClaimHotWater));
    symbol.SetClaim(0x1000, FALSE);
    EXPECT_FALSE(symbol.HasClaim(SG::AttrClaimColdWater));
    symbol.SetClaim(SG::AttrClaimHotWater, TRUE);
    symbol.Reset();
    EXPECT_FALSE(symbol.HasClaim(SG::AttrClaimHotWater));
}

TEST(AttrConn, AJunctionNarrowsToItsNearerEndThatPassesTheFilter)
{
    SG::tAttrConn c(Point(8, 0, 0));
    // Without a junction the connection itself is the answer, provided that it passes the filter,
    // and there is no end to choose from.
    EXPECT_EQ(c.FindConnection(AcGePoint3d(5, 0, 0), SG::tAttrConn::eFilterFree), &c);
    EXPECT_EQ(c.FindConnection(AcGePoint3d(5, 0, 0), SG::tAttrConn::eFilterConnected), nullptr);
    EXPECT_EQ(c.GetNearestEnd(AcGePoint3d(5, 0, 0), SG::tAttrConn::eFilterAny), nullptr);

    c.Junction = std::make_unique<SG::tAttrConn::tJunction>();
    c.Junction->Ends[0].Position.set(-1, 0, 0);
    c.Junction->Ends[1].Position.set(1, 0, 0);
    // Seen from x = 5, the end at 1 is 4 away and the end at -1 is 6 away. Once the nearer end is
    // connected, a search for a free one moves on to the other.
    EXPECT_EQ(c.FindConnection(AcGePoint3d(5, 0, 0), SG::tAttrConn::eFilterAny), &c.Junction->Ends[1]);
    c.Junction->Ends[1].Connected = 1;
    EXPECT_EQ(c.FindConnection(AcGePoint3d(5, 0, 0), SG::tAttrConn::eFilterFree), &c.Junction->Ends[0]);
    c.Junction->Ends[0].Connected = 1;
    // With both ends taken the answer is null, although the connection's own state is still free:
    // a junction is judged by its ends alone.
    EXPECT_EQ(c.FindConnection(AcGePoint3d(5, 0, 0), SG::tAttrConn::eFilterFree), nullptr);

    SG::tAttrConn copy(c);   // deep: the copy's junction is its own
    ASSERT_TRUE(copy.Junction);
    EXPECT_NE(copy.Junction.get(), c.Junction.get());
}

TEST(DrawDataRecords, ArmatureRecordsAreMadeByRunIndexOnlyWhenAsked)
{
    SgDraw::tArmature armature;
    for (unsigned int m : {1u, 2u, 8u, 16u, 32u}) EXPECT_EQ(armature.GetMedium(m, FALSE), nullptr);
    SgDraw::tArmature::tMedium* circulation = armature.GetMedium(32, TRUE);
    ASSERT_NE(circulation, nullptr);
    // Medium 32 belongs to run index 2, so the list grows to three places, and the two before it
    // stay null until they are asked for.
    ASSERT_EQ(armature.Media.size(), 3u);
    EXPECT_EQ(armature.Media[0], nullptr);
    EXPECT_EQ(armature.Media[1], nullptr);
    EXPECT_EQ(armature.GetMedium(32 | 0x400, FALSE), circulation);
    SgDraw::tArmature::tMedium* supply = armature.GetMedium(1, TRUE);
    // Media 1 and 8 share run index 0, so whichever is asked for first makes the record for both.
    EXPECT_EQ(armature.GetMedium(8, FALSE), supply);   // one run, one record

    circulation->Block.setFromOldId(7);
    SgDraw::ConnectionsOf(*circulation).Find(32, TRUE);
    // The test never deletes the new chain, so the record has to take it over. Reset() then clears
    // the block and the connections but must leave this chain in place.
    circulation->SetSubChain(new SG::tSymbolChain(32), 1300);
    circulation->Reset();
    EXPECT_TRUE(circulation->Block.isNull());
    EXPECT_FALSE(circulation->Connections);
    ASSERT_TRUE(circulation->SubChain);   // the sub-chain stays
}

// A medium without a slot gives -1, so a caller has to be sure of its medium before it uses the
// result as an index into Points.
TEST(DrawDataRecords, HeaterConnectionSlotsByMedium)
{
    const std::pair<unsigned int, int> table[] = {{8, 0}, {16, 1}, {32, 2}, {1, 3}, {2, 4}, {8192, 5}, {128, -1}, {0, -1}};
    for (const auto& [medium, slot] : table) EXPECT_EQ(SgDraw::tHeaterConn::GetSlot(medium), slot) << medium;
}

TEST(DrawDataRecords, AGetterOfAnotherClassAnswersNullAndKeepsTheData)
{
    SG::tSymbol symbol;
    symbol.RunTime.DrawData = std::make_unique<SgDraw::tHeaterConn>();
    // A symbol holds one draw data object. While that is a heater record, asking for an armature
    // must neither replace it nor return it as the wrong class, even though the call may create
    // one.
    EXPECT_EQ(symbol.GetOrCreateArmature(), nullptr);
    EXPECT_NE(symbol.GetHeaterConn(), nullptr);
    EXPECT_EQ(symbol.GetOrCreateTPeace(), nullptr);

    // Gives the symbol a connection list next to its draw data, so that the reset has both to
    // clear.
    symbol.GetOrCreateAttrConns().Find(8, TRUE);
    symbol.Reset();   // the run-time state goes with the symbol's reset
    EXPECT_EQ(symbol.GetAttrConns(), nullptr);
    EXPECT_EQ(symbol.GetDrawData(), nullptr);
}
