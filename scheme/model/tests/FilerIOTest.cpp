// Node trees of the single records: what is written, what the readers accept
// (old names included) and what they refuse.
#include "platform/basekit/NodeTextWriter.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgFilerIOValues.h"
#include "scheme/model/SgModelServices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

using namespace SG;

namespace {

// Texts use the node text form: a header line, "+name" opens a node, ".name:value" adds a leaf and
// "-" closes the node. The returned node is the first "+" node itself, so callers pass it straight
// to a reader. A text that fails to parse is only an EXPECT, so the test goes on with whatever
// node is there and its later checks may fail as well.
std::unique_ptr<CNode> Parse(const char* text)
{
    auto node = std::make_unique<CNode>();
    EXPECT_TRUE(TreeItems::ReadFromString(CString(text), *node)) << text;
    return node;
}

// The block goes through SetBlockName, not into the BlockName field, because that call also
// settles the symbol's type. A key of -1 or an empty block makes a record that the writers drop.
tSymbol Named(const char* block, int key)
{
    tSymbol s;
    s.SetBlockName(CString(block));
    s.Key = key;
    return s;
}

// A text field of the packed radiator record, by offset (its members may be unaligned).
CString WideText(const tRadiatorData& d, size_t offset, int chars)
{
    // The offset counts bytes and chars counts 16-bit units, so a field of 16 spans 32 bytes. The
    // count must be the declared size of the field, or the loop would run on into the next member
    // when no zero ends the text.
    const unsigned char* base = reinterpret_cast<const unsigned char*>(&d) + offset;
    CString t;
    for (int i = 0; i < chars; ++i) {
        char16_t c = 0;
        // Copying the two bytes avoids reading a char16_t through a misaligned address, which is
        // undefined behaviour.
        std::memcpy(&c, base + 2 * i, 2);
        if (!c) break;
        t.AppendChar(c);
    }
    return t;
}

} // namespace

// Either fault alone is enough to lose a symbol: the first has a block but key -1, the second has
// key 0 but no block. The side node "L" is still added, with nothing in it.
TEST(FilerIO, SymbolsWithoutKeyOrBlockAreNotWritten)
{
    tStrangSide side;
    side.Symbols.Add(Named("H_701", -1));
    side.Symbols.Add(Named("", 0));
    CNode parent("P");
    SgFilerIO::AddSideNode(parent, side, CString("L"));
    ASSERT_EQ(parent.GetChildCount(), 1);
    EXPECT_EQ(parent.GetChild(0)->GetChildCount(), 0);
    EXPECT_EQ(parent.GetChild(0)->GetLeafCount(), 0);
}

// Values at their defaults leave no leaf, and empty sides and an undefined section leave no child,
// yet the "Strang" node itself stays. ProjectPiecesRoundTrip has such a default riser in front of
// a filled one and expects both back.
TEST(FilerIO, DefaultRiserWritesAnEmptyNode)
{
    CNode parent("P");
    SgFilerIO::AddStrangNode(parent, tStrang());
    const CNode* node = parent.GetChild(0);
    EXPECT_EQ(node->GetName(), CString("Strang"));
    EXPECT_EQ(node->GetLeafCount(), 0);
    EXPECT_EQ(node->GetChildCount(), 0);
}

// Unlike a riser, an undefined section leaves no node at all, so the same parent has no child
// after the first call and one after the second.
TEST(FilerIO, SectionIsWrittenOnlyWhenDefined)
{
    CNode parent("P");
    SgFilerIO::AddSectionNode(parent, tSection(), CString("Section0"));
    EXPECT_EQ(parent.GetChildCount(), 0);
    tSection s;
    s.Length = 1.5;
    s.Dim[2] = 22;
    s.UseDefaultMat = 0;
    s.MatInd = 2;
    s.Sewerage[0] = 4;
    s.Sewerage[3] = 9;
    SgFilerIO::AddSectionNode(parent, s, CString("Section0"));
    ASSERT_EQ(parent.GetChildCount(), 1);
    const CNode& node = *parent.GetChild(0);
    EXPECT_EQ(node.GetName(), CString("Section0"));
    // The array goes into one leaf by position, so the unset entries before a value are written as
    // zeros: only Dim[2] is set and the leaf reads 0:0:22.
    EXPECT_EQ(node.GetStrValue(CString("Dim")), CString("0:0:22"));
    EXPECT_EQ(node.GetStrValue(CString("Sewerage")), CString("4:0:0:9"));
    tSection back;
    SgFilerIO::ReadSectionNode(node, back);
    EXPECT_DOUBLE_EQ(back.Length, 1.5);
    EXPECT_EQ(back.Dim[2], 22);
    EXPECT_EQ(back.UseDefaultMat, 0);
    EXPECT_EQ(back.MatInd, 2);
    EXPECT_EQ(back.Sewerage[3], 9);
}

// The node's name is the symbol's key, so "+7" gives key 7. "B" is accepted in place of
// "BlockName", and the type comes from the block name because no leaf holds it.
TEST(FilerIO, OldSymbolNodeWithKeyAndShortBlockLeaf)
{
    const auto node = Parse("%NODETREE 1 :\n+7\n.B:Radiator4\n-\n");
    tSymbol s;
    SgFilerIO::ReadSymbolNode(*node, s);
    EXPECT_EQ(s.Key, 7);
    EXPECT_EQ(s.BlockName, CString("Radiator4"));
    EXPECT_EQ(s.Type, eSymRadiator);
}

// A leaf given twice counts with its first occurrence, also when the second
// one is readable; "BlockName" wins over "B" wherever the two stand.
TEST(FilerIO, RepeatedSymbolLeavesCountWithTheFirst)
{
    // "B" stands before "BlockName" here, so a reader that took the first of the two would end
    // with H_701 and the wrong type.
    const auto node = Parse("%NODETREE 1 :\n+5\n.B:H_701\n.ConnMode:x\n.Pin:12\n.BlockName:Radiator2\n"
                            ".ConnMode:3\n.Pin:99\n.LoopMode:1:0\n.LoopMode:0:1\n+Section0\n.Length:2.5\n"
                            ".MatInd:4\n.Length:7\n.MatInd:x\n-\n-\n");
    tSymbol s;
    SgFilerIO::ReadSymbolNode(*node, s);
    EXPECT_EQ(s.BlockName, CString("Radiator2"));
    EXPECT_EQ(s.Type, eSymRadiator);
    // The first ConnMode is "x", and the readable 3 further down is not tried instead, so the
    // default -1 stays.
    EXPECT_EQ(s.ConnMode, -1); // the first is no number
    EXPECT_EQ(s.Pin, 12);
    // The first LoopMode leaf, 1:0, is taken as a whole; nothing of the second, 0:1, is mixed in.
    EXPECT_EQ(s.LoopMode[0], 1);
    EXPECT_EQ(s.LoopMode[1], 0);
    // The rule holds inside the section too: 2.5 is kept over the later 7, and MatInd 4 over the
    // later "x".
    EXPECT_DOUBLE_EQ(s.Section0.Length, 2.5);
    EXPECT_EQ(s.Section0.MatInd, 4);
}

// A text longer than its field is cut so that a closing zero still fits, and the values after it
// keep their places. The room number field has 16 units and keeps 15 characters; the connection
// code has 5 and keeps "ABCD" of "ABCDEF". "Bad" and 1500 behind the cut room number still arrive
// in their own fields.
TEST(FilerIO, RadiatorTextsAreCutToTheirFields)
{
    const auto node = Parse(
        "%NODETREE 1 :\n+0\n.BlockName:Radiator1\n"
        ".RadiatorData:ABCDEFGHIJKLMNOPQRST:Bad:20:1500:Hersteller:Typ:Modell:600:100:1200:0:12.5:3.25:ABCDEF:r\n-\n");
    tSymbol s;
    SgFilerIO::ReadSymbolNode(*node, s);
    const tRadiatorData* d = s.FindRadiatorData();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(WideText(*d, offsetof(tRadiatorData, RoomNr), 16), CString("ABCDEFGHIJKLMNO")); // 15 of 20
    EXPECT_EQ(WideText(*d, offsetof(tRadiatorData, RoomName), 64), CString("Bad"));
    EXPECT_EQ(d->HeatOutput, 1500);
    EXPECT_EQ(d->Length, 1200);
    EXPECT_DOUBLE_EQ(d->WaterContent, 3.25);
    EXPECT_EQ(WideText(*d, offsetof(tRadiatorData, ConnectionCode), 5), CString("ABCD"));
    EXPECT_EQ(WideText(*d, offsetof(tRadiatorData, Reserved), 16), CString("r"));
}

// A value the reader refuses leaves the field at its default: "nan" for ConnMode keeps -1, 1e999
// for Pin overflows and keeps 0, and 2.5 for the whole number ValveType keeps 1 instead of being
// rounded to 2. In a leaf of several values each one is judged by itself: nan and inf keep the two
// default pressures, while the 1 and the 20000 behind them are still read.
TEST(FilerIO, NumbersThatAreNoNumbersKeepTheDefaults)
{
    const auto node = Parse(
        "%NODETREE 1 :\n+3\n.BlockName:HouseConnection\n.ConnMode:nan\n.Pin:1e999\n.ValveType:2.5\n"
        ".HouseConnection:nan:inf:1:20000\n+Section0\n.Length:nan\n-\n-\n");
    tSymbol s;
    SgFilerIO::ReadSymbolNode(*node, s);
    EXPECT_EQ(s.ConnMode, -1);
    EXPECT_EQ(s.Pin, 0);
    EXPECT_EQ(s.ValveType, 1);
    EXPECT_DOUBLE_EQ(s.Section0.Length, 0.0);
    const tHouseConnData* h = s.FindHouseConnectionData();
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->MinPressure, 800000.0);
    EXPECT_DOUBLE_EQ(h->ReducerSetting, 400000.0);
    EXPECT_EQ(h->PressureMode, 1);
    EXPECT_DOUBLE_EQ(h->LineLoss, 20000.0);
}

// Also a symbol without a block (key 4) is dropped: no writer keeps it.
TEST(FilerIO, SideKeysStayUniqueAndAscending)
{
    // Going through the keys in order: 2 is taken (A), "x" is no number, the second 2 is a repeat,
    // 1 is below the last key taken, -4 is negative, 4 has no block, 5 is taken (F) and 999999999
    // is refused as too large. Only A and F remain, so the keys rise strictly.
    const auto node = Parse(
        "%NODETREE 1 :\n+L\n+2\n.BlockName:A\n-\n+x\n.BlockName:B\n-\n+2\n.BlockName:C\n-\n+1\n.BlockName:D\n-\n"
        "+-4\n.BlockName:E\n-\n+4\n.Pin:3\n-\n+5\n.BlockName:F\n-\n+999999999\n.BlockName:G\n-\n-\n");
    tStrangSide side;
    // The side starts with a symbol so that the test also shows that reading replaces the old
    // content instead of adding to it.
    side.Symbols.Add(Named("alt", 0));
    SgFilerIO::ReadSideNode(*node, side);
    ASSERT_EQ(side.Symbols.GetSize(), 2);
    EXPECT_EQ(side.Symbols[0].BlockName, CString("A"));
    EXPECT_EQ(side.Symbols[1].BlockName, CString("F"));
    EXPECT_EQ(side.Symbols[1].Key, 5);
}

// ReadSymbolNode asks HandleExists about the stored handle and empties it when the answer is no.
// Here only "1A" exists, so "2B" is cleared and the rest of the symbol is still read.
TEST(FilerIO, HandlesOfMissingObjectsAreCleared)
{
    SgModelServices().HandleExists = [](const CString& h) { return h == "1A"; };
    tSymbol kept, cleared;
    SgFilerIO::ReadSymbolNode(*Parse("%NODETREE 1 :\n+0\n.BlockName:S_461\n.Hdl2d:1A\n-\n"), kept);
    SgFilerIO::ReadSymbolNode(*Parse("%NODETREE 1 :\n+0\n.BlockName:S_461\n.Hdl2d:2B\n-\n"), cleared);
    // The services are shared by the whole test program. Left in place, this callback would clear
    // every handle but "1A" in later tests.
    SgModelServices().HandleExists = nullptr;
    EXPECT_EQ(kept.Hdl2d, CString("1A"));
    EXPECT_TRUE(cleared.Hdl2d.IsEmpty());
}

// An older block name for the gas meter is replaced by "GasMeter" while reading, and the data leaf
// is then read as for the current name. The checked fields match the first four values of the
// leaf, 1:2:1:1.
TEST(FilerIO, GasMeterAndHeightRules)
{
    tSymbol meter;
    SgFilerIO::ReadSymbolNode(*Parse("%NODETREE 1 :\n+0\n.BlockName:X_GZZ_AEHDRGGS\n.GasMeterData:1:2:1:1:0:0\n-\n"),
                              meter);
    EXPECT_EQ(meter.BlockName, CString("GasMeter"));
    ASSERT_NE(meter.FindGasMeterData(), nullptr);
    EXPECT_EQ(meter.FindGasMeterData()->MeterPipes, 1);
    EXPECT_EQ(meter.FindGasMeterData()->ShutOff, 2);
    EXPECT_EQ(meter.FindGasMeterData()->Regulator, 1);
    EXPECT_EQ(meter.FindGasMeterData()->RegulatorWithMonitor, 1);

    // The same Height leaf is treated by block: for H_701 it is dropped and no Props record is
    // made, for ConnType_Reihe the record is created and holds 30. Props may be null, so HasProps
    // is asked before it is used.
    tSymbol valve, connType;
    SgFilerIO::ReadSymbolNode(*Parse("%NODETREE 1 :\n+0\n.BlockName:H_701\n.Height:30\n-\n"), valve);
    SgFilerIO::ReadSymbolNode(*Parse("%NODETREE 1 :\n+0\n.BlockName:ConnType_Reihe\n.Height:30\n-\n"), connType);
    EXPECT_FALSE(valve.HasProps());
    ASSERT_TRUE(connType.HasProps());
    EXPECT_EQ(connType.Props->Height, 30);
}

// The old key list becomes one number, that of the highest medium named, not a sum: TWK alone
// gives 8, TWK with TWW gives 16 and not 24, TWZ with TWK gives 32. Comma and blank both separate
// the keys, and their order does not matter.
TEST(FilerIO, StrangDataOldMediumKeys)
{
    struct Case {
        const char* keys;
        int expected;
    } cases[] = {{"TWK,TWW", 16}, {"TWK", 8}, {"TWZ TWK", 32}, {"XYZ", 0}};
    for (const Case& c : cases) {
        CNode node("StrangData");
        node.AddLeaf(CString("MediumKeys"), CString(c.keys));
        tStrangData data;
        // The start value is one that no key list gives, so the 0 expected for "XYZ" shows that an
        // unknown key sets the field instead of leaving it alone.
        data.TW.MaxPipeType = 99;
        SgFilerIO::ReadStrangData(node, data, eNetDrinkingWater);
        EXPECT_EQ(data.TW.MaxPipeType, c.expected) << c.keys;
    }
    CNode both("StrangData"); // the current leaf wins
    both.AddLeaf(CString("MaxPipeType"), 8);
    // By itself this leaf would ask for 32, so the 8 below can only come from MaxPipeType.
    both.AddLeaf(CString("MediumKeys"), CString("TWZ"));
    tStrangData data;
    SgFilerIO::ReadStrangData(both, data, eNetDrinkingWater);
    EXPECT_EQ(data.TW.MaxPipeType, 8);
}

TEST(FilerIO, OldPipesPosAndSettingsNames)
{
    tStrang strang;
    SgFilerIO::ReadStrangNode(*Parse("%NODETREE 1 :\n+Strang\n.PipesPosRelativeCover:1\n-\n"), strang);
    EXPECT_EQ(strang.PipesPos.Value, 0);
    EXPECT_EQ(strang.PipesPos.Direction, 1);

    tSchemeSettings heating;
    // The doubled backslashes of the literal put a backslash and a "t" between the parts of STRV
    // in the text. The parts come back joined by semicolons, so a, b and c become "a;b;c".
    SgFilerIO::ReadSettings(*Parse("%NODETREE 1 :\n+Settings\n.LabelRadiators:0\n.STRV:a\\tb\\tc\n-\n"), heating,
                            eNetHeating);
    EXPECT_EQ(heating.DrawSymbolLabels, 0);
    EXPECT_EQ(heating.HZ.STRV, CString("a;b;c"));
}

// Without a MaterialList leaf the indices are ignored and stay at -1. Once the leaf is there, 4 is
// taken, although the list names only one material: what counts here is the presence of the leaf.
TEST(FilerIO, MaterialIndicesNeedTheMaterialList)
{
    tSchemeSettings s;
    SgFilerIO::ReadSettings(*Parse("%NODETREE 1 :\n+Settings\n.MatIndStarr:4\n.MatIndFlex:5\n-\n"), s,
                            eNetDrinkingWater);
    EXPECT_EQ(s.MatIndStarr, -1);
    EXPECT_EQ(s.MatIndFlex, -1);
    SgFilerIO::ReadSettings(
        *Parse("%NODETREE 1 :\n+Settings\n.MatIndStarr:4\n.MaterialList:Stahl\n-\n"), s, eNetDrinkingWater);
    EXPECT_EQ(s.MatIndStarr, 4);
}

TEST(FilerIO, SettingsWriteOnlyWhatDiffers)
{
    tSchemeSettings s;
    s.StrangLabel = "Strang";
    // BuildSettingsNode returns a node that the caller owns, so each result goes into the
    // unique_ptr and reset deletes the tree before it.
    std::unique_ptr<CNode> node(SgFilerIO::BuildSettingsNode(s, eNetHeating));
    // Always written: the symbol distance and the riser label.
    ASSERT_EQ(node->GetLeafCount(), 2);
    EXPECT_NE(node->FindLeaf(CString("SymbolDist")), nullptr);
    EXPECT_NE(node->FindLeaf(CString("StrangLabel")), nullptr);
    EXPECT_EQ(node->GetChildCount(), 0);

    // Of the three values set here only this one adds a leaf, which takes the count from two to
    // three.
    s.HZ.HorTraceDist = 100;
    s.HZ.DrawDistHZ = 7; // not stored
    s.CatManufacturer = "M"; // only with a catalogue id
    node.reset(SgFilerIO::BuildSettingsNode(s, eNetHeating));
    EXPECT_EQ(node->GetIntValue(CString("HorTraceDist")), 100);
    EXPECT_EQ(node->FindLeaf(CString("CatManufacturer")), nullptr);
    EXPECT_EQ(node->GetLeafCount(), 3);
    // HorTraceDist is still set, but it belongs to the heating block, which a gas scheme does not
    // write, so the count falls back to the two leaves that are always there.
    node.reset(SgFilerIO::BuildSettingsNode(s, eNetGas)); // no block of its own
    EXPECT_EQ(node->GetLeafCount(), 2);
}

// Reading the same node twice into one settings record must leave one armature. The reader
// therefore has to empty the list before filling it; appending would give two after the second
// call.
TEST(FilerIO, GlobalArmaturesAreReplacedNotDoubled)
{
    tSchemeSettings s;
    CNode armature("Armature");
    armature.AddLeaf(CString("Typ"), CString("Ventil"));
    CString text;
    // An armature is stored as the text of its node tree. The text is compared literally after the
    // round trip, so it has to be made here in the very form that ReadSettings gives back.
    armature.WriteToString(text, false, false, false, 0, u':');
    s.GlobalArmatures.Add(text);
    s.LastArmaturesId = 3;
    std::unique_ptr<CNode> node(SgFilerIO::BuildSettingsNode(s, eNetHeating));
    tSchemeSettings back;
    SgFilerIO::ReadSettings(*node, back, eNetHeating);
    SgFilerIO::ReadSettings(*node, back, eNetHeating);
    ASSERT_EQ(back.GlobalArmatures.GetSize(), 1);
    EXPECT_EQ(back.GlobalArmatures[0], text);
    EXPECT_EQ(back.LastArmaturesId, 3);
}

// By default the builders leave out names, heights, flow temperatures and connection sets;
// tWriteOptions with WholeScheme adds them. The same storey and riser data are built both ways, so
// a missing leaf is due to the option and not to an empty value.
TEST(FilerIO, WholeSchemeLeavesOnlyInWholeSchemes)
{
    tStorey storey;
    storey.Name = "Erdgeschoss";
    storey.Height = 2800;
    tStrangData data;
    data.Name = "1. Strang";
    data.HZ.VLTemp = 70.0;
    tSymbol radiator = Named("Radiator1", 0);
    radiator.ConnSetName = "MNU";
    storey.Strangs.SetSize(1);
    storey.Strangs[0].Sides[0].Symbols.Add(radiator);

    // The last argument makes the search go down the tree. That is needed for ConnSetName, which
    // belongs to a symbol and lies several levels below the storey.
    auto hasLeaf = [](const CNode& n, const char* leaf) { return n.FindLeaf(CString(leaf), nullptr, true) != nullptr; };
    {
        std::unique_ptr<CNode> s(SgFilerIO::BuildStoreyNode(storey));
        std::unique_ptr<CNode> d(SgFilerIO::BuildStrangDataNode(data, eNetHeating));
        EXPECT_FALSE(hasLeaf(*s, "Name"));
        EXPECT_FALSE(hasLeaf(*s, "Height"));
        EXPECT_FALSE(hasLeaf(*s, "ConnSetName"));
        EXPECT_FALSE(hasLeaf(*d, "Name"));
        EXPECT_FALSE(hasLeaf(*d, "VLTemp"));
    }
    {
        const SgFilerIO::tWriteOptions whole{.WholeScheme = true};
        std::unique_ptr<CNode> s(SgFilerIO::BuildStoreyNode(storey, whole));
        std::unique_ptr<CNode> d(SgFilerIO::BuildStrangDataNode(data, eNetHeating, whole));
        EXPECT_TRUE(hasLeaf(*s, "Name"));
        EXPECT_TRUE(hasLeaf(*s, "Height"));
        EXPECT_TRUE(hasLeaf(*s, "ConnSetName"));
        EXPECT_TRUE(hasLeaf(*d, "Name"));
        EXPECT_TRUE(hasLeaf(*d, "VLTemp"));
    }
    // The project pieces never carry them.
    CProNodeBase element("Element");
    // This form takes no write options, so a project piece cannot be asked for the leaves of a
    // whole scheme.
    CProNodeBase* piece = SgFilerIO::AddStoreyNode(&element, storey);
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(hasLeaf(*piece, "Name"));
}

// The storey goes into a project node and back. The tank sits on the second side of the second
// riser, so the empty riser and side before it must keep their places for it to be found again at
// the same indices.
TEST(FilerIO, ProjectPiecesRoundTrip)
{
    tStorey storey;
    storey.LayerKey = "@Erdgeschoss@EG";
    storey.Bodenaufbau = 120;
    storey.Strangs.SetSize(2);
    tSymbol tank = Named("X_TE_SIB_V", 0);
    tank.GetHotWaterTankData().TankValve = 2;
    storey.Strangs[1].Sides[1].Symbols.Add(tank);
    CProNodeBase element("Element");
    // Without a parent nothing is built and the result is null. With one, the piece becomes a
    // child of the element, so the test does not delete it.
    EXPECT_EQ(SgFilerIO::AddStoreyNode(nullptr, storey), nullptr);
    CProNodeBase* piece = SgFilerIO::AddStoreyNode(&element, storey);
    ASSERT_EQ(element.GetChildCount(), 1);

    tStorey back;
    SgFilerIO::ReadStoreyNode(piece, back);
    EXPECT_EQ(back.LayerKey, storey.LayerKey);
    EXPECT_EQ(back.Bodenaufbau, 120);
    ASSERT_EQ(back.Strangs.GetSize(), 2);
    ASSERT_EQ(back.Strangs[1].Sides[1].Symbols.GetSize(), 1);
    EXPECT_EQ(back.Strangs[1].Sides[1].Symbols[0].FindHotWaterTankData()->TankValve, 2);

    // The conversions keep names, leaves and children in order.
    std::unique_ptr<CNode> tree(SgFilerIO::ConvertToTreeItems(piece));
    std::unique_ptr<CProNodeBase> again(SgFilerIO::ConvertToProNode(tree.get()));
    EXPECT_TRUE(*tree == *piece);
    EXPECT_TRUE(*again == *piece);
    EXPECT_EQ(SgFilerIO::ConvertToProNode(nullptr), nullptr);
    EXPECT_EQ(SgFilerIO::ConvertToTreeItems(nullptr), nullptr);
}

TEST(FilerIO, UsageUnitsCurrentAndOldForm)
{
    CSgFiler filer;
    filer.New(eNetDrinkingWater);
    CProNodeBase element("Element");
    // With no usage units, null is returned and no empty node is left under the element.
    EXPECT_EQ(SgFilerIO::AddUsageUnits(&element, filer), nullptr);
    EXPECT_EQ(element.GetChildCount(), 0);
    filer.AddUsageUnit(CString("Wohnung: links")); // the separator inside a name survives
    filer.AddUsageUnit(CString("Laden"));
    CProNodeBase* units = SgFilerIO::AddUsageUnits(&element, filer);
    ASSERT_NE(units, nullptr);
    CSgFiler back;
    // The unit already in the target must be gone after reading: the count of 2 below holds only
    // if the list is replaced.
    back.AddUsageUnit(CString("alt"));
    SgFilerIO::ReadUsageUnits(units, back);
    ASSERT_EQ(back.UsageUnits.GetSize(), 2);
    EXPECT_EQ(back.UsageUnits[0].Name, CString("Wohnung: links"));
    EXPECT_EQ(back.UsageUnits[1].Id, 2);

    // The root holds both forms at once: a leaf with id and name, and child nodes with an Id leaf.
    // The nodes come first in the result although the leaf stands before them in the text, so the
    // ids are 3 and then 7. A node without an Id is dropped, and one without a name keeps an empty
    // name.
    const auto root = Parse("%NODETREE 1 :\n+Root\n.UsageUnit:7:Neu\n+ConsumUnit\n.Id:3\n-\n+ConsumUnit\n-\n-\n");
    SgFilerIO::ReadUsageUnitsFrom(*root, back);
    ASSERT_EQ(back.UsageUnits.GetSize(), 2);
    EXPECT_EQ(back.UsageUnits[0].Id, 3);
    EXPECT_TRUE(back.UsageUnits[0].Name.IsEmpty());
    EXPECT_EQ(back.UsageUnits[1].Id, 7);
    EXPECT_EQ(back.UsageUnits[1].Name, CString("Neu"));
}

// The name is stored with one byte per character, with the codes of Windows-1252: "ü" at index 11
// is 0xFC and "€" at index 16 is 0x80. A character outside that set, like the Chinese one at the
// end, becomes "?", so it does not survive a round trip. A name of 200 characters is cut to 79.
TEST(FilerIO, ManifoldNameInTheEightBitField)
{
    tFHManifoldData d{};
    SetManifoldDataName(d, CString("Verteiler Küche € ") + CString(u"\u4e2d"));
    // Plain char may be signed, and 0xFC would then compare as a negative number, hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(d.Name[11]), 0xFC); // ü
    EXPECT_EQ(static_cast<unsigned char>(d.Name[16]), 0x80); // €
    EXPECT_EQ(GetManifoldDataName(d), CString("Verteiler Küche € ?"));
    SetManifoldDataName(d, CString(u'x', 200));
    EXPECT_EQ(GetManifoldDataName(d).GetLength(), 79);
}

TEST(FilerIO, MultiValueLeavesMatchTheLeafForm)
{
    // The writers join values themselves; the result must be what the leaf
    // itself writes and reads back.
    const CString text("C:\\Pfad: mit Trenner");
    CNode mine("N");
    using SgFilerIO::Values::operator""_n;
    // The values cover a negative number, a huge one, an empty text, seven decimals and a text
    // holding both the separator and a backslash. The writer is a temporary that ends with this
    // statement; the leaf is looked at only after that.
    SgFilerIO::Values::Writer(mine, "V"_n) << -42 << 2.5 << 1e300 << text << CString() << 0.1234567;
    CLeaf theirs(CString("V"));
    // The leaf collects several values only between InitSetValues, which sets the separator, and
    // ExitSetValues, so GetValue has to wait until after the latter.
    theirs.InitSetValues(u':');
    theirs.SetNextValue(-42);
    theirs.SetNextValue(2.5);
    theirs.SetNextValue(1e300);
    theirs.SetNextValue(text);
    theirs.SetNextValue(CString());
    theirs.SetNextValue(0.1234567);
    theirs.ExitSetValues();
    EXPECT_EQ(mine.GetStrValue(CString("V")), theirs.GetValue());

    // The reader goes through the values strictly in order. Skip passes over 1e300 so that Str
    // meets the text; without it the text would be looked for one place too early.
    SgFilerIO::Values::Reader r(mine, "V");
    int i = 0;
    double d = 0.0;
    CString t;
    EXPECT_TRUE(r.Int(i));
    EXPECT_TRUE(r.Dbl(d));
    EXPECT_TRUE(r.Skip());
    EXPECT_TRUE(r.Str(t));
    EXPECT_EQ(i, -42);
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_EQ(t, text);
}

// Risers written straight into a text writer give the text of their node
// trees: every property block, sections, extended data, sub-elements and
// the leaves of whole schemes, values with escapes included.
TEST(FilerIO, RisersWrittenAsTextGiveTheTextOfTheirTrees)
{
    // Each case builds a fresh symbol through a plain function pointer, which works because the
    // lambdas capture nothing. A new property block of the symbol needs a case here, or its two
    // ways of writing are not compared.
    struct Case {
        const char* label;
        const char* written; // a leaf or node the riser's tree must hold
        bool whole;
        tSymbol (*make)();
    };
    const Case cases[] = {
        {"radiator", "RadiatorData", false, [] {
             tSymbol s = Named("Radiator: 2\\b", 0);
             s.SetConnMode(1);
             tRadiatorData& d = s.GetRadiatorData();
             d.RoomName[0] = u'B';
             d.RoomName[1] = u':';
             d.RoomName[2] = u'\\';
             d.RoomName[3] = u'\n';
             d.HeatOutput = -1200;
             // The sum is not exactly 0.3 in binary, so both ways of writing must also agree on
             // how they round; 1e300 checks the same for very large numbers.
             d.MassFlow = 0.1 + 0.2;
             d.WaterContent = 1e300;
             return s;
         }},
        {"floor heating manifold", "FHManifoldData", false, [] {
             tSymbol s = Named("FHManifold", 3);
             tFHManifoldData& d = s.GetFHManifoldData();
             d.HeatOutput = 2.5e-7;
             d.CircuitCount = 4;
             SetManifoldDataName(d, CString("Küche: links"));
             s.GetOrCreateProps().Height = 1200;
             return s;
         }},
        {"house connection", "HouseConnection", false, [] {
             tSymbol s = Named("HouseConnection", 0);
             s.GetHouseConnectionData().HasBooster = 1;
             return s;
         }},
        {"hot-water tank", "HotWaterTank", false, [] {
             tSymbol s = Named("X_TE_SIB_V", 0);
             s.GetHotWaterTankData().TankValve = 2;
             return s;
         }},
        {"water heater", "WaterHeater", false, [] {
             tSymbol s = Named("WWB_Direkt", 0);
             s.GetTextData() = "Speicher\t1: 200 l";
             return s;
         }},
        {"flat station", "DrawStation", false, [] {
             tSymbol s = Named("WoSt", 0);
             // The station's text is itself a node tree and is written as a node named
             // DrawStation, not as a leaf. That is why the check below looks for children as well
             // as leaves.
             s.GetTextData() = "%NODETREE 1 :\n+DrawStation\n.Breite:600\n+Teil\n.Name:a\\\\b\n-\n-\n";
             s.Section1.Length = 0.5;
             return s;
         }},
        {"gas meter", "GasMeterData", false, [] {
             tSymbol s = Named("GasMeter", 0);
             s.GetGasMeterData().Regulator = 1;
             return s;
         }},
        {"multi gas meter", "GasMeterData", false, [] {
             tSymbol s = Named("MultiGasMeter", 0);
             s.GetGasMeterData().Form = 1;
             return s;
         }},
        {"sections, links and extended data", "xData", false, [] {
             tSymbol s = Named("H_701", 7);
             s.Section0.Length = 1.25;
             s.Section0.Dim[0] = 20;
             s.Section0.MatInd = 2;
             s.Section0.UseDefaultMat = 0;
             s.Section1.AddBend90Count = 3;
             s.Section1.Sewerage[0] = 100;
             s.LoopMode[1] = 2;
             s.Pin = 12;
             s.ConsumUnitId = 4;
             s.Hdl2d = "1A:F";
             // The default is 1, so 0 is the value that differs here. The settings of this case
             // are chosen to differ from their defaults, since a default value might leave nothing
             // to compare.
             s.ValveType = 0;
             s.Mode = 2;
             s.GetOrCreateProps().Height = 900;
             // The extended data is a free subtree; a value with a line break and a child without
             // content test its escaping and its empty nodes.
             auto x = std::make_shared<CNode>(CString("Daten"));
             x->AddLeaf(CString("Wert"), CString("3\n4"));
             x->AddChild(CString("Kind"));
             s.xData = std::move(x);
             return s;
         }},
        {"sub-elements", "SubElements", false, [] {
             tSymbol s = Named("H_701", 0);
             tSymbol part = Named("H_PUMPE", 0);
             part.Section0.Length = 2.0;
             s.AddSubElement(part);
             s.AddSubElement(Named("Radiator1", 0));
             s.ConnMode = 2;
             return s;
         }},
        {"connection set of a whole scheme", "ConnSetName", true, [] {
             tSymbol s = Named("Radiator1", 0);
             // This leaf is written only for whole schemes, so the case needs its flag set to
             // true; with false the check for the written name would fail.
             s.ConnSetName = "MNU:1";
             s.Section0.Length = 1.0;
             return s;
         }},
    };
    for (const Case& c : cases) {
        const SgFilerIO::tWriteOptions options{.WholeScheme = c.whole};
        tStrang strang;
        // The symbol under test shares its riser with a filled second side, a section and the
        // riser's own values, so the comparison also covers the order in which these parts are
        // written.
        strang.Sides[0].Symbols.Add(c.make());
        strang.Sides[1].Symbols.Add(Named("H_701", 2));
        strang.Sides[1].Symbols[0].Section0.Length = 3.1;
        strang.Section.Dim[2] = 25;
        strang.PipesPos.Direction = 1;
        strang.DrawR90 = 1;

        CNode tree("Storey");
        SgFilerIO::AddStrangNode(tree, strang, options);
        // Equal texts alone would also come from two writers that both forget the same block. This
        // makes sure that the block is in the tree before the texts are compared.
        ASSERT_TRUE(tree.FindLeaf(CString(c.written), nullptr, true) || tree.FindChild(CString(c.written), nullptr, true))
            << c.label;
        for (bool compact : {false, true}) {
            CNodeTextWriter writer(compact);
            // The writer needs the same outer node that the tree has, or the texts would differ in
            // their first lines. Open and Close must pair up before Finish hands over the text.
            writer.Open(CString("Storey"));
            SgFilerIO::AddStrangNode(writer, strang, options);
            writer.Close();
            CString text;
            ASSERT_TRUE(writer.Finish(text)) << c.label;
            CString expected;
            ASSERT_TRUE(tree.WriteToString(expected, false, compact));
            EXPECT_EQ(text, expected) << c.label << " compact " << compact;
        }
    }
}
