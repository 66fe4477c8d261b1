// The radiator and manifold records: reading them from project nodes, the
// copy into the symbol's records, and the radiator record in extended data
// in every accepted form, damaged ones included.
#include "scheme/model/CFBHVerteiler.h"
#include "scheme/model/CHeizkoerper.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/RadiatorXData.h"
#include "scheme/model/module/XDataBinary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

namespace F = RadiatorRecord;

// A leaf value with the given values at their 1-based positions, the others empty.
CString Values(const std::map<int, const char*>& values)
{
    // The map is sorted by key, so its last key is the highest position. Gaps become empty values:
    // {{2, "5"}} gives ":5", and an empty map gives an empty text.
    const int last = values.empty() ? 0 : values.rbegin()->first;
    CString text;
    for (int n = 1; n <= last; ++n) {
        if (n > 1) text += u':';
        if (auto it = values.find(n); it != values.end()) text += it->second;
    }
    return text;
}

// Values that depend on each other are set on purpose: the third value of "Exp" is empty, so the
// type has to come from "GD" value 20, and "GD" values 6 and 18 add up to a length of 1000 + 200 =
// 1200.
CNode RadiatorNode()
{
    CNode node(CString("Heizkoerper"));
    node.AddLeaf(CString("ProEl"), Values({{1, "5000"}, {2, "417"}}));
    node.AddLeaf(CString("Exp"), Values({{1, "Vogel"}, {2, "Plan"}, {3, ""}, {4, "1.5"}, {5, "12"}}));
    node.AddLeaf(CString("GD"), Values({{4, "2"},
                                        {5, "600"},
                                        {6, "1000"},
                                        {7, "100"},
                                        {12, "0.5"},
                                        {15, "60"},
                                        {18, "200"},
                                        {20, "Typ 22"},
                                        {22, "M"},
                                        {25, "AB"},
                                        {32, "80.5"},
                                        {33, "1450"},
                                        {61, "0.5"}}));
    node.AddLeaf(CString("AnbSet"), CString("Set 3"));
    node.AddLeaf(CString("hkVentil"), CString("V:1:2"));
    node.AddLeaf(CString("Room"), Values({{1, "1.02"}, {2, "Bad"}, {3, "24.000000"}}));
    return node;
}

TEST(RadiatorProjectNode, ValuesAreReadAtTheirPlaces)
{
    CHeizkoerper r;
    ReadRadiatorData(RadiatorNode(), r);
    EXPECT_EQ(r.Pin, 417);
    EXPECT_EQ(r.Manufacturer, "Vogel");
    EXPECT_EQ(r.Model, "Plan");
    EXPECT_EQ(r.Type, "Typ 22") << "taken from GD when Exp left it empty";
    EXPECT_EQ(r.SectionCount, 12);
    EXPECT_EQ(r.ValueA, 2);
    EXPECT_EQ(r.Height, 600);
    EXPECT_EQ(r.Length, 1200) << "GD value 18 is added to the length";
    EXPECT_EQ(r.Depth, 100);
    EXPECT_DOUBLE_EQ(r.WaterContent, 0.6) << "0.5 l per metre over 1200 mm";
    EXPECT_DOUBLE_EQ(r.MassFlow, 80.5);
    EXPECT_EQ(r.HeatOutput, 1450);
    EXPECT_EQ(r.Flag, 1);
    EXPECT_EQ(r.ConnectionCode, "ABU");
    EXPECT_EQ(r.ConnectionSet, "Set 3");
    EXPECT_EQ(r.Valve, "V:1:2") << "the whole value";
    EXPECT_EQ(r.RoomNr, "1.02");
    EXPECT_EQ(r.RoomName, "Bad");
    EXPECT_EQ(r.RoomTemp, 24);
}

TEST(RadiatorProjectNode, WaterContentByUnit)
{
    struct Case {
        const char* unit;
        int sectionWidth;
        double expected;
    };
    // "M" counts per metre: 0.5 * 1200 / 1000 = 0.6. "S" counts per section: 1200 / 60 = 20
    // sections of 0.5 each. A section width of 0 can't be divided by, so the value stays 0.5, as
    // it does for an empty or unknown unit.
    const Case cases[] = {{"M", 60, 0.6}, {"S", 60, 20 * 0.5}, {"S", 0, 0.5}, {"", 60, 0.5}, {"MS", 60, 0.5}};
    for (const Case& c : cases) {
        CHeizkoerper r;
        r.Length = 1200;
        r.SectionWidth = c.sectionWidth;
        r.WaterContent = 0.5;
        r.WaterContentUnit = CString(c.unit);
        EXPECT_DOUBLE_EQ(ComputeWaterContent(r), c.expected) << c.unit << " " << c.sectionWidth;
    }
}

TEST(RadiatorProjectNode, ConnectionCodeIsCompleted)
{
    // A single letter is replaced and not extended: "C" becomes "ABU". A code of three letters
    // stays as it is.
    const std::pair<const char*, const char*> cases[] = {{"AB", "ABU"}, {"", "ABU"}, {"C", "ABU"}, {"CDO", "CDO"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(F::CompleteConnectionCode(CString(in)), out) << in;
}

TEST(RadiatorProjectNode, LengthFromValue58IsReadLooselyAndLast)
{
    CNode node;
    // Value 58 takes the place of the sum 1000 + 200. Its fraction and unit are dropped, so
    // "1350.7 mm" gives 1350.
    node.AddLeaf(CString("GD"), Values({{6, "1000"}, {18, "200"}, {58, "1350.7 mm"}}));
    CHeizkoerper r;
    ReadRadiatorData(node, r);
    EXPECT_EQ(r.Length, 1350);
}

TEST(RadiatorProjectNode, UnreadableValuesLeaveTheirFields)
{
    CNode node;
    // A word, a fraction for a whole number and an empty value are each rejected. "12.5" is not
    // cut to 12 here, unlike the loosely read value 58.
    node.AddLeaf(CString("GD"), Values({{5, "hoch"}, {6, "12.5"}, {33, ""}}));
    CHeizkoerper r;
    // The presets differ from zero, so a field that was cleared instead of kept would show.
    r.Height = 7;
    r.Length = 8;
    r.HeatOutput = 9;
    ReadRadiatorData(node, r);
    EXPECT_EQ(r.Height, 7);
    EXPECT_EQ(r.Length, 8);
    EXPECT_EQ(r.HeatOutput, 9);
}

TEST(RadiatorRecordCopy, TextsAreCutToTheirFields)
{
    CHeizkoerper r;
    r.RoomNr = CString("12345678901234567890");
    r.RoomName = CString(u'n', 100);
    r.Manufacturer = CString(u'm', 64);
    // Four letters fit the field whole, and the copy doesn't reduce the code to three.
    r.ConnectionCode = CString("ABUX");
    r.BuildingName = CString("Haus Süd");
    r.HeatOutput = 900;
    r.MassFlow = 12.25;
    SG::tRadiatorData data{};
    // Set before the copy, because only a field with content can show that the copy left it alone.
    F::Set(data, F::Reserved, CString("frei"), 15);
    CopyHeizkoerperToRadiatorData(r, data);
    EXPECT_EQ(F::Get(data, F::RoomNr), "123456789012345");
    EXPECT_EQ(F::Get(data, F::RoomName), CString(u'n', 63));
    EXPECT_EQ(F::Get(data, F::Manufacturer), CString(u'm', 63));
    EXPECT_EQ(F::Get(data, F::ConnectionCode), "ABUX");
    EXPECT_EQ(F::Get(data, F::BuildingName), "Haus Süd");
    EXPECT_EQ(F::Get(data, F::Reserved), "frei") << "not touched";
    EXPECT_EQ(data.HeatOutput, 900);
    EXPECT_DOUBLE_EQ(data.MassFlow, 12.25);
}

TEST(RadiatorRecordCopy, ModuleReadsTheRecordIntoTheSymbol)
{
    SG::tSymbol symbol;
    symbol.SetBlockName(CString("Radiator_2"));
    // The cast gives the temporary node an address that can be passed. The node is gone after this
    // statement, so the checks below read what the symbol holds itself.
    CJozUiModule::GetImplPtr()->ReadRadiatorRecord(&symbol, &static_cast<const CNode&>(RadiatorNode()));
    EXPECT_EQ(symbol.Pin, 417);
    EXPECT_EQ(symbol.ConnSetName, "Set 3");
    const SG::tRadiatorData* data = symbol.FindRadiatorData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(F::Get(*data, F::Manufacturer), "Vogel");
    EXPECT_EQ(data->Length, 1200);

    // Without "GD" the connection code stays empty and becomes "MNU".
    CNode bare;
    // The missing first value makes the text ":5", which puts the pin at position 2.
    bare.AddLeaf(CString("ProEl"), Values({{2, "5"}}));
    SG::tSymbol other;
    CJozUiModule::GetImplPtr()->ReadRadiatorRecord(&other, &bare);
    EXPECT_EQ(F::Get(other.GetRadiatorData(), F::ConnectionCode), "MNU");
    EXPECT_EQ(other.Pin, 5);
}

TEST(ManifoldProjectNode, ValuesAndTheirCopy)
{
    CNode node;
    node.AddLeaf(CString("ProEl"), Values({{1, "3"}, {2, "88"}, {4, "Verteiler Süd"}}));
    node.AddLeaf(CString("GD2"), CString("7.5"));
    node.AddLeaf(CString("Exp"), Values({{1, "120.5"}, {2, "35"}, {3, "6"}, {4, "4200"}, {8, "12.3"}}));
    CFBHVerteiler d;
    ReadFHManifoldData(node, d);
    EXPECT_EQ(d.Number, 3);
    EXPECT_EQ(d.Pin, 88);
    EXPECT_EQ(d.Name, "Verteiler Süd");
    EXPECT_DOUBLE_EQ(d.Extra, 7.5);
    EXPECT_DOUBLE_EQ(d.MassFlow, 120.5);
    // The node's 35 is multiplied by 100 on reading.
    EXPECT_DOUBLE_EQ(d.PressureLoss, 3500.0);
    EXPECT_EQ(d.CircuitCount, 6);
    EXPECT_DOUBLE_EQ(d.HeatOutput, 4200.0);
    EXPECT_DOUBLE_EQ(d.WaterContent, 12.3);

    SG::tSymbol symbol;
    CJozUiModule::GetImplPtr()->ReadFHManifoldRecord(&symbol, &node);
    EXPECT_EQ(symbol.Pin, 88);
    const SG::tFHManifoldData& m = symbol.GetFHManifoldData();
    EXPECT_EQ(m.Valid, 1);
    // The record holds the number as text, while the class holds it as an integer.
    EXPECT_STREQ(m.Number, "3");
    EXPECT_EQ(SG::GetManifoldDataName(m), "Verteiler Süd");
    EXPECT_EQ(m.CircuitCount, 6);
    // The node has no value for this; it follows from the circuits, two connections each: 2 * 6 =
    // 12.
    EXPECT_EQ(m.ConnectionCount, 12);
    EXPECT_DOUBLE_EQ(m.PressureLoss, 3500.0);
    EXPECT_DOUBLE_EQ(m.WaterContent, 12.3);
}

// ---- the radiator record in extended data ------------------------------------

struct ChainDeleter {
    // acutRelRb frees the whole linked list, so values appended to the chain later are released
    // with it.
    void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

Chain TorvekChain(const std::vector<unsigned char>& bytes)
{
    // The closing 0 ends the argument list of acutBuildList. The text, handle and integer groups
    // stand before the binary data, so a reader has to pass over them to reach the record.
    Chain chain(acutBuildList(1001, u"TORVEK", 1002, u"{", 1000, u"Heizkörper", 1002, u"}", 1005, u"1F", 1070, 0, 0));
    resbuf* last = chain.get();
    while (last->rbnext) last = last->rbnext;
    // Appending starts at the last node, which the loop above has found; an empty vector stands
    // for a record of size 0.
    AppendXDataBinary(last, static_cast<int>(bytes.size()), bytes.data());
    return chain;
}

// The braces set every field not named here to zero, so the whole record has known content when it
// is compared byte by byte.
SG::tRadiatorData SampleRecord()
{
    SG::tRadiatorData d{};
    F::Set(d, F::RoomNr, CString("0.14"), 15);
    F::Set(d, F::RoomName, CString("Küche"), 63);
    F::Set(d, F::Manufacturer, CString("Kermi"), 63);
    F::Set(d, F::ConnectionCode, CString("ABU"), 4);
    F::Set(d, F::BuildingName, CString("Haus A"), 63);
    d.RoomTemp = 20;
    d.HeatOutput = 1234;
    d.Length = 1400;
    d.MassFlow = 55.5;
    d.WaterContent = 3.25;
    return d;
}

// The size must be at least that of the record, or the copy would run past the buffer. The filler
// 0x5A behind the record would show up if a reader took bytes from there.
std::vector<unsigned char> RecordBytes(const SG::tRadiatorData& d, int size)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(size), 0x5A);
    std::memcpy(bytes.data(), &d, sizeof d);
    return bytes;
}

TEST(RadiatorXDataRecord, CurrentAndUpgradedFormsReadAlike)
{
    const SG::tRadiatorData sample = SampleRecord();
    // 1106 bytes are the record alone; 2114 bytes carry 1008 more behind it, which must not change
    // what is read.
    for (int size : {1106, 2114}) {
        Chain chain = TorvekChain(RecordBytes(sample, size));
        SG::tRadiatorData read{};
        ASSERT_EQ(ReadRadiatorXDataRecord(chain.get(), read), 1) << size;
        EXPECT_EQ(std::memcmp(&read, &sample, sizeof read), 0) << size;
    }
}

// The buffer has its final size already and is not grown. The assertion leaves this helper before
// anything is written past the end.
void PutBytes(std::vector<unsigned char>& b, int offset, const void* v, size_t n)
{
    ASSERT_LE(static_cast<size_t>(offset) + n, b.size());
    std::copy_n(static_cast<const unsigned char*>(v), n, b.begin() + offset);
}
// No terminator is written: the text ends because the buffer was filled with zeros, so it must be
// shorter than the distance to the next field.
void PutText(std::vector<unsigned char>& b, int offset, const char* text) { PutBytes(b, offset, text, std::strlen(text)); }
// Copied bytewise because the old layouts are packed and place numbers at odd offsets such as 51.
void PutInt(std::vector<unsigned char>& b, int offset, std::int32_t v) { PutBytes(b, offset, &v, sizeof v); }
void PutDbl(std::vector<unsigned char>& b, int offset, double v) { PutBytes(b, offset, &v, sizeof v); }

// Lays out the version 2 record with one byte per character and no gaps: the room name runs from
// 10 to 50 and the first number follows at 51. The layout ends at 226 bytes; in the larger sizes
// the rest stays zero.
std::vector<unsigned char> Version2(int size)
{
    std::vector<unsigned char> b(static_cast<size_t>(size), 0);
    PutText(b, 0, "0.11");
    PutText(b, 10, "Wohnen \xE4"); // "ä" in the Windows code page
    PutInt(b, 51, 22);
    PutInt(b, 55, 980);
    PutText(b, 59, "Buderus");
    PutText(b, 100, "Typ 11");
    PutText(b, 141, "Logatrend");
    PutInt(b, 182, 500);
    PutInt(b, 186, 70);
    PutInt(b, 190, 1200);
    PutInt(b, 194, 4);
    PutDbl(b, 198, 42.5);
    PutDbl(b, 206, 2.75);
    PutText(b, 214, "CDO");
    return b;
}

// The older layout keeps the field order but has shorter texts: the room name has 21 bytes, from 7
// to 27, where version 2 has 41. It has one number more, at 119, one floating-point value less,
// and ends at 143 bytes.
std::vector<unsigned char> Version1(int size)
{
    std::vector<unsigned char> b(static_cast<size_t>(size), 0);
    PutText(b, 0, "1.01");
    PutText(b, 7, "Flur");
    PutInt(b, 28, 18);
    PutInt(b, 32, 640);
    PutText(b, 36, "Zehnder");
    PutText(b, 61, "Charleston");
    PutText(b, 82, "3057");
    PutInt(b, 103, 550);
    PutInt(b, 107, 100);
    PutInt(b, 111, 800);
    PutInt(b, 115, 20);
    // A value that would stand out if the reader took it for one of its neighbours.
    PutInt(b, 119, 777); // not read
    PutDbl(b, 123, 27.0);
    PutText(b, 131, "EFU");
    return b;
}

class RadiatorOldForms : public testing::TestWithParam<int> {};

TEST_P(RadiatorOldForms, AreReadAndUpgraded)
{
    const int size = GetParam();
    // The size is what tells the two layouts apart, so this condition has to match the sizes
    // listed for the test suite.
    const bool v2 = size == 226 || size == 746 || size == 450;
    Chain chain = TorvekChain(v2 ? Version2(size) : Version1(size));
    SG::tRadiatorData read{};
    // Preset so that the zero expected for version 1 proves that the reader clears the field and
    // doesn't just leave it.
    read.WaterContent = 9.0;
    ASSERT_EQ(ReadRadiatorXDataRecord(chain.get(), read), 1);
    if (v2) {
        EXPECT_EQ(F::Get(read, F::RoomNr), "0.11");
        EXPECT_EQ(F::Get(read, F::RoomName), "Wohnen ä");
        EXPECT_EQ(read.RoomTemp, 22);
        EXPECT_EQ(read.HeatOutput, 980);
        EXPECT_EQ(F::Get(read, F::Manufacturer), "Buderus");
        EXPECT_EQ(F::Get(read, F::Type), "Typ 11");
        EXPECT_EQ(F::Get(read, F::Model), "Logatrend");
        EXPECT_EQ(read.Height, 500);
        EXPECT_EQ(read.Depth, 70);
        EXPECT_EQ(read.Length, 1200);
        EXPECT_EQ(read.SectionCount, 4);
        EXPECT_DOUBLE_EQ(read.MassFlow, 42.5);
        EXPECT_DOUBLE_EQ(read.WaterContent, 2.75);
        EXPECT_EQ(F::Get(read, F::ConnectionCode), "CDO");
    } else {
        EXPECT_EQ(F::Get(read, F::RoomNr), "1.01");
        EXPECT_EQ(F::Get(read, F::RoomName), "Flur");
        EXPECT_EQ(read.RoomTemp, 18);
        EXPECT_EQ(read.HeatOutput, 640);
        EXPECT_EQ(F::Get(read, F::Manufacturer), "Zehnder");
        EXPECT_EQ(F::Get(read, F::Type), "Charleston");
        EXPECT_EQ(F::Get(read, F::Model), "3057");
        EXPECT_EQ(read.Height, 550);
        EXPECT_EQ(read.Depth, 100);
        EXPECT_EQ(read.Length, 800);
        EXPECT_EQ(read.SectionCount, 20);
        EXPECT_DOUBLE_EQ(read.MassFlow, 27.0);
        EXPECT_DOUBLE_EQ(read.WaterContent, 0.0) << "version 1 has no water content";
        EXPECT_EQ(F::Get(read, F::ConnectionCode), "EFU");
    }
    EXPECT_EQ(F::Get(read, F::ApartmentName), "") << "fields the old form lacks keep the zeroed value";
}

// Three sizes per layout, version 2 first. The longer ones exceed their base by the same amounts:
// 226 + 520 = 746 and 226 + 224 = 450, likewise 143 + 520 = 663 and 143 + 224 = 367.
INSTANTIATE_TEST_SUITE_P(Sizes, RadiatorOldForms, testing::Values(226, 746, 450, 143, 663, 367));

TEST(RadiatorXDataRecord, OtherSizesAndShortChunksGiveNoRecord)
{
    // Apart from 0 and 1, each size is one byte away from an accepted one: 142 from 143, 225 from
    // 226, 1105 and 1107 from 1106, and 2113 from 2114.
    for (int size : {0, 1, 142, 225, 1105, 1107, 2113}) {
        Chain chain = TorvekChain(std::vector<unsigned char>(static_cast<size_t>(size), 1));
        SG::tRadiatorData read{};
        read.HeatOutput = 77;
        EXPECT_EQ(ReadRadiatorXDataRecord(chain.get(), read), 0) << size;
        // A failed read leaves the caller's record as it was.
        EXPECT_EQ(read.HeatOutput, 77) << size;
    }
    EXPECT_EQ(ReadRadiatorXDataRecord(nullptr, *std::make_unique<SG::tRadiatorData>()), 0);
}

TEST(RadiatorXDataRecord, TextsWithoutTerminatorsAreReadWithinTheirFields)
{
    // Every byte non-zero: no text of the record ends inside its field.
    std::vector<unsigned char> bytes(1106, 0x41);
    Chain chain = TorvekChain(bytes);
    SG::tRadiatorData read{};
    ASSERT_EQ(ReadRadiatorXDataRecord(chain.get(), read), 1);
    for (const tWideField& field : F::AllTexts) {
        const CString text = F::Get(read, field);
        // Chars counts the terminator, so the longest text has one character less. Two bytes of
        // 0x41 form one character, 0x4141.
        EXPECT_EQ(text.GetLength(), field.Chars - 1) << field.Offset;
        EXPECT_EQ(text, CString(u'\x4141', field.Chars - 1)) << field.Offset;
    }
    EXPECT_EQ(read.HeatOutput, 0x41414141) << "numbers are taken as they are";

    // Version-2 texts without their zero are cut at the field's end.
    std::vector<unsigned char> old(226, 'x');
    Chain oldChain = TorvekChain(old);
    SG::tRadiatorData fromOld{};
    ASSERT_EQ(ReadRadiatorXDataRecord(oldChain.get(), fromOld), 1);
    // The room number takes all ten bytes up to the next text at offset 10, while the connection
    // code stops after four although more bytes follow it.
    EXPECT_EQ(F::Get(fromOld, F::RoomNr), CString(u'x', 10));
    EXPECT_EQ(F::Get(fromOld, F::ConnectionCode), CString(u'x', 4));
}

} // namespace
