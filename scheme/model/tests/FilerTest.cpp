// The scheme document: storeys and risers through the callbacks, default
// names, copies, usage units and the per-net keys.
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/testsupport/CSgFilerZeqMemory.h"
#include "scheme/model/testsupport/NotingDrawing.h"

#include "platform/basekit/CLocalizer.h"

#include <gtest/gtest.h>

using namespace SG;

namespace {

// The document asks its project through callbacks before it keeps new storeys or risers, so SetUp
// connects the in-memory project before New. Without that the document would stay empty, as
// OutOfRangeRecordsAreFreshDefaultsEachTime shows. Each test starts with an empty heating scheme.
class FilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        filer.SetZeqImplPtr(&zeq);
        filer.New(eNetHeating);
    }
    // Asking for the record just past the end adds a riser, so the count is read anew in each
    // round. A larger index would add nothing.
    void AddStrangs(int n)
    {
        for (int i = 0; i < n; ++i) filer.GetStrangData(filer.GetStrangCount());
    }
    // The non-const GetSymbol creates a missing record, and SetBlockName then settles its type.
    // The reference points into the side's own list, so use it before adding more symbols there.
    tSymbol& Put(int storey, int strang, ESide side, int key, const char* block)
    {
        tSymbol& s = filer.GetSymbol(tSymbolPos(storey, strang, side, key));
        s.SetBlockName(CString(block));
        return s;
    }

    // Declared before the document, the project is destroyed after it, so the pointer set in SetUp
    // stays valid for the document's whole life.
    CSgFilerZeqMemory zeq;
    CSgFiler filer;
};

} // namespace

// A new storey takes its number of risers from the riser data, here 3, and starts with a floor
// build-up of 150, while a record that is not kept has 0. Names and layer keys count from the
// ground floor.
TEST_F(FilerTest, NewStoreyGetsRisersNamesAndFloorBuildUp)
{
    AddStrangs(3);
    const tStorey& ground = filer.GetStorey(0);
    EXPECT_EQ(ground.Strangs.GetSize(), 3);
    EXPECT_EQ(ground.Bodenaufbau, 150);
    EXPECT_EQ(ground.Name, CString("Erdgeschoss"));
    EXPECT_EQ(ground.LayerKey, CString("EG"));
    EXPECT_EQ(filer.GetStorey(1).Name, CString("1. Obergeschoss"));
    EXPECT_EQ(filer.GetStorey(1).LayerKey, CString("OG1"));

    // With a cellar as storey 0 the upper storeys count from storey 1.
    filer.GetStorey(0).Name = "Keller";
    // Storeys are added only one after the other, so storey 2 must exist before storey 3 can be
    // made. With the cellar at 0 the ground floor is storey 1, and storey 3 becomes the second
    // upper one: 3 - 1 = 2, hence "OG2".
    filer.GetStorey(2);
    const tStorey& third = filer.GetStorey(3);
    EXPECT_EQ(third.Name, CString("2. Obergeschoss"));
    EXPECT_EQ(third.LayerKey, CString("OG2"));
    ASSERT_FALSE(zeq.StoreyNames.empty());
    // The project is told the storey's index and its name without the number.
    EXPECT_EQ(zeq.StoreyNames.back(), std::make_pair(3, CString("Obergeschoss")));
}

TEST_F(FilerTest, ShortLayerKeysUseTheStoreyKey)
{
    // "OG1" has three characters and does not fit a limit of two, so storey 1 gets "G1". The
    // callback is shared by all tests and has to be taken out again at the end.
    SgModelServices().MaxLayerKeyLength = [](char) { return 2; };
    filer.GetStorey(0);
    EXPECT_EQ(filer.GetStorey(1).LayerKey, CString("G1"));
    SgModelServices().MaxLayerKeyLength = nullptr;
}

// Default names follow the riser's place, names given by the user follow the riser. After the
// insertion at 1 the old second riser is called "3. Strang", while "Eigener Name" moves from index
// 2 to 3 unchanged; the removal turns both steps back.
TEST_F(FilerTest, DefaultRiserNamesFollowInsertAndRemove)
{
    AddStrangs(3);
    filer.GetStrangData(2).Name = "Eigener Name";
    filer.AddStrang(1);
    ASSERT_EQ(filer.GetStrangCount(), 4);
    const char* afterInsert[] = {"1. Strang", "2. Strang", "3. Strang", "Eigener Name"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(filer.GetStrangData(i).Name, CString(afterInsert[i])) << i;
    filer.RemoveStrang(1);
    const char* afterRemove[] = {"1. Strang", "2. Strang", "Eigener Name"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(filer.GetStrangData(i).Name, CString(afterRemove[i])) << i;
}

// Inserting and removing must change each storey together with the riser data, or the indices no
// longer match. The symbol on riser 1 moves to 2 when a riser is inserted at 1, and back to 1 when
// riser 0 is removed.
TEST_F(FilerTest, RisersGrowAndShrinkInEveryStorey)
{
    AddStrangs(2);
    filer.GetStorey(0);
    filer.GetStorey(1);
    Put(0, 1, eSideLeft, 0, "H_701");
    filer.AddStrang(1);
    EXPECT_EQ(filer.GetStorey(1).Strangs.GetSize(), 3);
    EXPECT_EQ(filer.GetStorey(0).Strangs[2].Sides[0].Symbols[0].BlockName, CString("H_701"));
    filer.RemoveStrang(0);
    EXPECT_EQ(filer.GetStorey(0).Strangs.GetSize(), 2);
    EXPECT_EQ(filer.GetStorey(0).Strangs[1].Sides[0].Symbols[0].BlockName, CString("H_701"));
}

TEST_F(FilerTest, DrinkingWaterRiserStartsWithCirculation)
{
    filer.New(eNetDrinkingWater);
    // 32 is also the number that the old medium key TWZ gives when riser data is read; other nets,
    // such as gas, have 0.
    EXPECT_EQ(filer.GetStrangData(0).TW.MaxPipeType, 32);
    filer.New(eNetGas);
    EXPECT_EQ(filer.GetStrangData(1).TW.MaxPipeType, 0);
}

TEST_F(FilerTest, OutOfRangeRecordsAreFreshDefaultsEachTime)
{
    // With no storeys, index 5 is not the next one, so a spare record is returned that is reset on
    // each call. Writing to it does no harm but is lost, and the count stays 0.
    filer.GetStorey(5).Bodenaufbau = 999;
    EXPECT_EQ(filer.GetStorey(5).Bodenaufbau, 0);
    filer.GetStrangData(7).Name = "weg";
    EXPECT_TRUE(filer.GetStrangData(7).Name.IsEmpty());
    EXPECT_EQ(filer.GetStoreyCount(), 0);

    CSgFiler alone; // without callbacks nothing is kept, nothing crashes
    alone.GetStorey(0).Name = "x";
    EXPECT_TRUE(alone.GetStorey(0).Name.IsEmpty());
    EXPECT_EQ(alone.GetStoreyCount(), 0);
    EXPECT_TRUE(alone.IsEmpty());
}

TEST_F(FilerTest, ReadOnlySymbolAccessNeedsTheRiser)
{
    AddStrangs(1);
    Put(0, 0, eSideRight, 2, "H_701");
    // The const reference picks the read-only GetSymbol, which returns an invalid record for a
    // missing key instead of creating one. A riser that does not exist throws. FindSymbol returns
    // null for key 3, which also shows that the read before it added nothing.
    const CSgFiler& readOnly = filer;
    EXPECT_EQ(readOnly.GetSymbol(tSymbolPos(0, 0, eSideRight, 2)).BlockName, CString("H_701"));
    EXPECT_FALSE(readOnly.GetSymbol(tSymbolPos(0, 0, eSideRight, 3)).IsValid());
    EXPECT_THROW(readOnly.GetSymbol(tSymbolPos(0, 4, eSideRight, 0)), CInvalidArgException);
    EXPECT_EQ(filer.FindSymbol(tSymbolPos(0, 0, eSideRight, 3)), nullptr);
    EXPECT_EQ(filer.FindSymbol(tSymbolPos(0, 0, eSideNone, 2)), nullptr);
}

TEST_F(FilerTest, FindSymbolOfTypeInSchemeOrder)
{
    AddStrangs(2);
    Put(1, 0, eSideLeft, 0, "Radiator1");
    Put(0, 1, eSideRight, 4, "Radiator1");
    Put(0, 1, eSideLeft, 6, "Radiator1");
    // The search goes by storey, riser and side before the key, so key 6 on the left side comes
    // before key 4 on the right. The position starts with other values to show that a hit
    // overwrites it and that a failed search resets it.
    tSymbolPos pos(9, 9, eSideLeft, 9);
    ASSERT_TRUE(filer.FindSymbolOfType(eSymRadiator, pos));
    EXPECT_EQ(pos, tSymbolPos(0, 1, eSideLeft, 6));
    EXPECT_EQ(filer.GetSymbolOfType(eSymRadiator), filer.FindSymbol(pos));
    EXPECT_FALSE(filer.FindSymbolOfType(eSymGasMeter, pos));
    EXPECT_EQ(pos, tSymbolPos());
    EXPECT_EQ(filer.GetSymbolOfType(eSymGasMeter), nullptr);
    EXPECT_FALSE(filer.IsEmpty());
    filer.ClearStrang(0, 1);
    filer.ClearStrang(1, 0);
    // A scheme counts as empty when it has no symbols left, even though its risers are still
    // there.
    EXPECT_TRUE(filer.IsEmpty());
}

// Copy takes over net type, settings and riser data and cuts the three risers down to the other's
// two. The storeys are handled differently: this document has none, so none appear.
TEST_F(FilerTest, CopyTakesTheOthersRecordsAndRemovesSurplus)
{
    CSgFilerZeqMemory otherZeq;
    CSgFiler other;
    other.SetZeqImplPtr(&otherZeq);
    other.New(eNetGas);
    other.Settings.SymbolDist = 1.25;
    other.GetStrangData(0).Name = "A";
    other.GetStrangData(1).Name = "B";
    other.GetStorey(0);
    AddStrangs(3);
    filer.Copy(other);
    EXPECT_EQ(filer.NetType, eNetGas);
    EXPECT_DOUBLE_EQ(filer.Settings.SymbolDist, 1.25);
    ASSERT_EQ(filer.GetStrangCount(), 2);
    EXPECT_EQ(filer.GetStrangData(1).Name, CString("B"));
    EXPECT_EQ(filer.GetStoreyCount(), 0); // storeys only the other has are not added
}

// Copied symbols must not share a usage unit with their source. The two symbols of unit 1 get one
// new unit, 2, between them. The symbol with a pin is linked to the project, which is asked about
// the copy with the target position.
TEST_F(FilerTest, CopySideMakesFreshUsageUnitsAndAsksForLinkedElements)
{
    filer.New(eNetDrinkingWater);
    AddStrangs(2);
    const int unit = filer.AddUsageUnit(CString("Wohnung 1"));
    Put(0, 0, eSideLeft, 0, "S_461").ConsumUnitId = unit;
    Put(0, 0, eSideLeft, 1, "S_461").ConsumUnitId = unit;
    Put(0, 0, eSideLeft, 2, "S_479").Pin = 7;

    filer.CopySide(tSidePos(0, 0, eSideLeft), tSidePos(0, 1, eSideLeft));
    const tStrangSide& first = filer.GetStorey(0).Strangs[1].Sides[0];
    ASSERT_EQ(first.Symbols.GetSize(), 3);
    EXPECT_EQ(first.Symbols[0].ConsumUnitId, 2);
    EXPECT_EQ(first.Symbols[1].ConsumUnitId, 2); // one replacement per unit
    ASSERT_EQ(zeq.CopiedElements.size(), 1u);
    EXPECT_EQ(zeq.CopiedElements[0].second, tSymbolPos(0, 1, eSideLeft, 2));

    // With this answer the linked symbol is left out, so the side holds two symbols instead of
    // three. The second copy replaces the first and makes unit 3; unit 2 stays in the list, which
    // is why three units are counted.
    zeq.CopyAnswer = 0; // the project does not want the linked copy
    filer.CopySide(tSidePos(0, 0, eSideLeft), tSidePos(0, 1, eSideLeft));
    const tStrangSide& second = filer.GetStorey(0).Strangs[1].Sides[0];
    ASSERT_EQ(second.Symbols.GetSize(), 2);
    EXPECT_EQ(second.Symbols[0].ConsumUnitId, 3); // a fresh unit again
    EXPECT_EQ(filer.UsageUnits.GetSize(), 3);
}

// The mirrored copy goes to the opposite side and the source keeps its modes. Modes swap left for
// right within their group: 0 becomes 2 and 3 becomes 5. For a radiator the mode is also part of
// the block name, hence "Radiator2".
TEST_F(FilerTest, MirrorSideMirrorsConnectionModes)
{
    AddStrangs(1);
    tSymbol& r = Put(0, 0, eSideLeft, 0, "Radiator");
    r.SetConnMode(0);
    Put(0, 0, eSideLeft, 1, "H_701").ConnMode = 3;
    filer.MirrorSide(0, 0, eSideLeft);
    const tStrangSide& right = filer.GetStorey(0).Strangs[0].Sides[1];
    ASSERT_EQ(right.Symbols.GetSize(), 2);
    EXPECT_EQ(right.Symbols[0].BlockName, CString("Radiator2"));
    EXPECT_EQ(right.Symbols[0].ConnMode, 2);
    EXPECT_EQ(right.Symbols[1].ConnMode, 5);
    EXPECT_EQ(filer.GetStorey(0).Strangs[0].Sides[0].Symbols[0].ConnMode, 0);
}

// The contents and the user's own name change places, but a default name is made anew for its
// place: riser 0 takes "Nord", and the former first riser becomes "3. Strang" instead of keeping
// "1. Strang". An index past the last riser returns false.
TEST_F(FilerTest, SwapKeepsDefaultNamesWithTheirPlaces)
{
    AddStrangs(3);
    filer.GetStrangData(2).Name = "Nord";
    Put(0, 0, eSideLeft, 0, "H_701");
    EXPECT_TRUE(filer.SwapStrangs(0, 2));
    EXPECT_EQ(filer.GetStrangData(0).Name, CString("Nord"));
    EXPECT_EQ(filer.GetStrangData(2).Name, CString("3. Strang"));
    EXPECT_TRUE(filer.GetStorey(0).Strangs[2].Sides[0].Symbols[0].IsValid());
    EXPECT_TRUE(filer.GetStorey(0).Strangs[0].Sides[0].Symbols.IsEmpty());
    EXPECT_FALSE(filer.SwapStrangs(0, 3));
}

// A riser is spread over two places: its data record, and one riser in each storey with sides,
// pipe position and section. CopyStrang has to copy both, so the test sets a value in each.
TEST_F(FilerTest, CopyStrangCopiesDataContentAndPipes)
{
    AddStrangs(2);
    filer.GetStorey(0);
    filer.GetStrangData(0).HZ.ValveType = 1;
    Put(0, 0, eSideRight, 0, "H_701");
    filer.GetStrang(0, 0).PipesPos.Set(1);
    filer.GetStrang(0, 0).Section.Length = 3.0;
    filer.CopyStrang(0, 1);
    EXPECT_EQ(filer.GetStrangData(1).HZ.ValveType, 1);
    EXPECT_EQ(filer.GetStrang(0, 1).Sides[1].Symbols[0].BlockName, CString("H_701"));
    EXPECT_EQ(filer.GetStrang(0, 1).PipesPos.Value, 1);
    EXPECT_DOUBLE_EQ(filer.GetStrang(0, 1).Section.Length, 3.0);
}

// Only radiators with a pin are reported: 11 is, the second radiator has no pin, and H_701 with
// pin 12 is no radiator.
TEST_F(FilerTest, ClearSideReportsHeatingRadiators)
{
    std::vector<int> unplaced;
    SgModelServices().RadiatorUnplaced = [&](int pin) { unplaced.push_back(pin); };
    AddStrangs(1);
    Put(0, 0, eSideLeft, 0, "Radiator1").Pin = 11;
    Put(0, 0, eSideLeft, 1, "Radiator1");
    Put(0, 0, eSideLeft, 2, "H_701").Pin = 12;
    filer.ClearSide(0, 0, eSideLeft);
    // The callback holds a reference to the local list, so it must be gone before the test
    // returns.
    SgModelServices().RadiatorUnplaced = nullptr;
    EXPECT_EQ(unplaced, std::vector<int>{11});
    EXPECT_TRUE(filer.GetStorey(0).Strangs[0].Sides[0].Symbols.IsEmpty());
}

TEST_F(FilerTest, UsageUnitsAreNumberedAndUnusedOnesRemoved)
{
    filer.New(eNetDrinkingWater);
    EXPECT_EQ(filer.AddUsageUnit(CString("A")), 1);
    EXPECT_EQ(filer.AddUsageUnit(CString("B")), 2);
    EXPECT_EQ(filer.AddUsageUnit(CString("C")), 3);
    // The argument is an id and the result an index, so id 2 is found at 1.
    EXPECT_EQ(filer.FindUsageUnit(2), 1);
    EXPECT_EQ(filer.FindUsageUnit(9), -1);
    AddStrangs(1);
    Put(0, 0, eSideLeft, 0, "S_461").ConsumUnitId = 1;
    Put(0, 0, eSideLeft, 1, "S_461").ConsumUnitId = 3;
    // Removing a unit sets the symbols that used it to 0. Unit 2 goes as well because no symbol
    // refers to it, so only unit 3 remains.
    filer.RemoveUsageUnit(1);
    EXPECT_EQ(filer.GetStorey(0).Strangs[0].Sides[0].Symbols[0].ConsumUnitId, 0);
    ASSERT_EQ(filer.UsageUnits.GetSize(), 1);
    EXPECT_EQ(filer.UsageUnits[0].Id, 3);
}

TEST_F(FilerTest, IndexSymbolsLinksEveryRecord)
{
    AddStrangs(2);
    filer.GetStorey(0);
    Put(1, 1, eSideRight, 3, "H_701");
    Put(0, 0, eSideLeft, 0, "H_701");
    CArrayEx<const tSymbol*> all;
    // The index lists symbols in scheme order, not in the order they were made, and notes in each
    // symbol and side its own position. The list holds pointers into the document, so it must be
    // built again after records are added or removed.
    filer.IndexSymbols(all);
    ASSERT_EQ(all.GetSize(), 2);
    EXPECT_EQ(all[0]->RunTime.Pos, tSymbolPos(0, 0, eSideLeft, 0));
    EXPECT_EQ(all[1]->RunTime.Pos, tSymbolPos(1, 1, eSideRight, 3));
    EXPECT_EQ(filer.GetStorey(1).Strangs[1].Sides[1].GetSidePos(), tSidePos(1, 1, eSideRight));
    // Resetting clears the positions but not the records. A side forgets its storey and riser,
    // both -1, yet still knows which side it is.
    filer.ResetDrawLinks();
    EXPECT_EQ(all[0]->RunTime.Pos, tSymbolPos());
    EXPECT_EQ(filer.GetStorey(1).Strangs[1].Sides[1].GetSidePos(), tSidePos(-1, -1, eSideRight));
}

// Only setting the flag calls the project; clearing it changes the document alone.
TEST_F(FilerTest, ModifiedFlagReachesTheProject)
{
    filer.SetModified(0);
    EXPECT_EQ(zeq.ModifiedCalls, 0);
    EXPECT_FALSE(filer.IsModified());
    filer.SetModified(1);
    EXPECT_EQ(zeq.ModifiedCalls, 1);
    EXPECT_TRUE(filer.IsModified());
}

TEST_F(FilerTest, DrawingIsCreatedPerNetAndDroppedWithTheNetType)
{
    // The factory is shared by all documents, so it is removed at the end. The drawing is made on
    // the first request and then kept.
    CSgDrawing::SetFactory([](CSgFiler* f) -> CSgDrawing* { return new NotingDrawing(f); });
    CSgDrawing* drawing = filer.GetDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(filer.GetDrawing(), drawing);
    EXPECT_EQ(drawing->GetFiler(), &filer);
    // This drops the drawing, so the pointer above must not be used afterwards. Without a net no
    // new one is made, although the factory is still set.
    filer.SetNetType(eNetNone);
    EXPECT_EQ(filer.GetDrawing(), nullptr);
    CSgDrawing::SetFactory(nullptr);
}

TEST(FilerNew, PerNetDefaultsAndEdition)
{
    CSgFiler filer;
    filer.New(eNetHeating);
    EXPECT_EQ(filer.Settings.StrangLabel, CString("Heizung_Strang"));
    EXPECT_EQ(filer.NetType, eNetHeating);
    filer.New(eNetDrinkingWater);
    EXPECT_EQ(filer.Settings.StrangLabel, CString("Strang"));
    EXPECT_TRUE(filer.Settings.TW.Einbauart.IsEmpty());
    EXPECT_EQ(filer.Settings.ConnectToSupplyChain, 0);

    // The version callback and the edition have to be set before New, which reads them when it
    // fills in the defaults.
    SgModelServices().HmVersionIs = [](int variant) { return variant == 6 ? TRUE : FALSE; };
    CLocalizer::SetEditionData(CString("MorvanaSmart"), CString());
    filer.New(eNetDrinkingWater);
    SgModelServices().HmVersionIs = nullptr;
    EXPECT_EQ(filer.Settings.TW.Einbauart, CString("WHA"));
    EXPECT_EQ(filer.Settings.ConnectToSupplyChain, 1);
    // A name in the document counts before the program's edition: "Standard" gives false although
    // the edition set above would give true. After the reset the document's own name is enough by
    // itself.
    filer.EditionName = "Standard"; // the document's own edition wins
    EXPECT_FALSE(filer.IsMorvanaSmart());
    CLocalizer::Reset();
    filer.EditionName = "MorvanaSmart";
    EXPECT_TRUE(filer.IsMorvanaSmart());
}

// Nets 0 and 3 share trade name and prefix, but their definition and extents keys end in "S" and
// "A", so the two schemes of one project do not overwrite each other. An unknown net gives empty
// names throughout.
TEST(FilerKeys, PerNetNames)
{
    struct Case {
        int net;
        const char *generator, *trade, *prefix, *definition, *extents;
    } cases[] = {
        {0, "Generator_Sanitary", "Sanitaer", "S", "SchemeDefinition_S", "SchemeExtents_S"},
        {1, "Generator_Heating", "Heizung", "H", "SchemeDefinition_H", "SchemeExtents_H"},
        {2, "Generator_Gas", "Gas", "G", "SchemeDefinition_G", "SchemeExtents_G"},
        {3, "Generator_Sewerage", "Sanitaer", "S", "SchemeDefinition_A", "SchemeExtents_A"},
        {-1, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        CSgFiler filer;
        filer.SetNetType(c.net);
        EXPECT_EQ(filer.GetGeneratorKey(), CString(c.generator));
        EXPECT_EQ(filer.GetTradeName(), CString(c.trade));
        EXPECT_EQ(filer.GetSymbolPrefix(), CString(c.prefix));
        EXPECT_EQ(CSgFiler::GetSchemeDefinitionKey(c.net), CString(c.definition));
        EXPECT_EQ(filer.GetSchemeExtentsKey(), CString(c.extents));
    }
}

// The riser-label drawing: the scheme's own name or its net's, in "Labels"
// below the user data folder; nothing without that folder or for a name
// that is no plain file name.
TEST(FilerLabels, TheRiserLabelFileIsTheNetsOrTheSchemesOwn)
{
    CSgFiler filer;
    filer.New(eNetHeating);
    // The text starts filled so that the check shows the call emptying it, not just leaving it
    // alone.
    CString file = "alt";
    filer.GetStrangLabelFile(file);
    EXPECT_TRUE(file.IsEmpty()) << "no user data folder known";

    SgModelServices().UserDataFolder = [] { return CString("/nirgends/Benutzer/"); };
    const struct {
        ENetType net;
        const char* label;
        const char* file;
    } cases[] = {
        {eNetHeating, "", "/nirgends/Benutzer/Labels\\Heizung_Strang.dwg"},
        {eNetGas, "", "/nirgends/Benutzer/Labels\\Strang.dwg"},
        {eNetDrinkingWater, "", "/nirgends/Benutzer/Labels\\Strang.dwg"},
        {eNetWasteWater, "Eigene", "/nirgends/Benutzer/Labels\\Eigene.dwg"},
        {eNetHeating, "../Fremd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The fields are set directly, since New would fill in the label of the net. An empty
        // label falls back to the net's name, which is "Heizung_Strang" for heating and "Strang"
        // for gas and drinking water. "../Fremd" contains a path, so the result is empty.
        filer.NetType = c.net;
        filer.Settings.StrangLabel = c.label;
        filer.GetStrangLabelFile(file);
        EXPECT_EQ(file, CString(c.file));
    }
    SgModelServices().UserDataFolder = nullptr;
}
