// The pipe-type tables, the matching rule and the start of a run.
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/cadkit/TORVEKVARS.h"

namespace {

// Checks how CPipeConnector turns attribute tags and medium codes into pipe types, turns types
// back into codes, and decides whether two types match. Types are bit masks, so one value can
// stand for several kinds: 1025 is 1024 and 1 together. These tests call static functions and the
// shared instance's tables. The last two use the fixture's drawing and its connector instead,
// because AttachSymbolsToPipes empties and refills state kept in that object.
TEST(PipeType, OfAttributeTags)
{
    // Combined types are sums of single bits: XL is 65536 + 131072 + 2 + 1 = 196611, the types of
    // VK, RK, RL and VL. XW is 127, the seven lowest bits, and so leaves out SW's 128.
    const struct {
        const char16_t* tag;
        ConnTypes::EPipeType type;
    } cases[] = {
        {u"VL", 1},          {u"RL", 2},        {u"KW", 8},       {u"KWA", 8},       {u"ZW", 32},
        {u"ZK", 32},         {u"SW", 128},      {u"XL", 196611},  {u"XW", 127},      {u"G_1", 8192},
        {u"P3", 1024},       {u"P0X", 1024},    {u"PX", 0},       {u"PA", 0},        {u"SWP", 0},
        {u"SWP1", 0},        {u"RLV_", 0},      {u"RLV_X", 0},    {u"RLV", 2},       {u"SWX", 128},
        {u"vl", 0},          {u"V", 0},         {u"", 0},         {u"TYP", 0},       {u"VK", 65536},
        {u"RK", 131072},     {u"DL", 2048},     {u"LU", 4096},    {u"ST", 16384},    {u"B_", 32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPipeConnector::GetPipeTypeOfAttributeTag(c.tag), c.type) << CString(c.tag).ToUtf8();
}

TEST(PipeType, EveryTwoUnitTagStartGivesTheTypeOfItsTagTableEntry)
{
    // The tag's first two units are found by their place in a table made
    // from the tag table: every pair of units, capitals or not, and the
    // units next to the table's range must give what the tag table itself
    // says, with and without more units after them.
    const auto& table = CPipeConnector::GetInstance()->TagTable;
    std::vector<char16_t> units;
    for (char16_t c = u' '; c <= u'~'; ++c) units.push_back(c);
    // Some of these equal an ASCII unit in their low byte. U+015F ends in 5F, the underscore, so a
    // look-up that dropped the high byte would take G and U+015F for G_ and give 8192 instead of
    // 0.
    for (char16_t c : {u'\u00c4', u'\u00e4', u'\u0140', u'\u0160', u'\u015f', u'\u2040', u'\uffdf'}) units.push_back(c);
    int found = 0;
    for (char16_t first : units) {
        for (char16_t second : units) {
            const char16_t pair[3] = {first, second, 0};
            ConnTypes::EPipeType expected = 0;
            // P with a digit is a rule of its own and is tried before the table. Such a pair is
            // not counted in found, so the count below also shows that the table holds none.
            if (first == u'P' && second >= u'0' && second <= u'9') {
                expected = 1024;
            } else if (const auto it = table.find(CString(pair)); it != table.end()) {
                expected = it->second;
                ++found;
            }
            ASSERT_EQ(CPipeConnector::GetPipeTypeOfAttributeTag(pair), expected) << CString(pair).ToUtf8();
            // Q1 goes on from SW or RL without forming SWP or RLV_, the longer starts that turn a
            // type into 0.
            const char16_t longer[5] = {first, second, u'Q', u'1', 0};
            ASSERT_EQ(CPipeConnector::GetPipeTypeOfAttributeTag(longer), expected) << CString(longer).ToUtf8();
        }
    }
    EXPECT_EQ(found, 19) << "every two-unit key of the tag table met";

    // The pipe stubs' tags are no connections, however they go on; a tag
    // that only begins like one is its letters' type.
    const struct {
        const char16_t* tag;
        ConnTypes::EPipeType type;
    } stubs[] = {{u"SWP", 0}, {u"SWPA", 0}, {u"SWQ", 128}, {u"RLV_", 0}, {u"RLV_1", 0},
                 {u"RLVX", 2}, {u"RLV", 2},  {u"RL_", 2},   {u"S", 0},    {u"R", 0}};
    for (const auto& c : stubs)
        EXPECT_EQ(CPipeConnector::GetPipeTypeOfAttributeTag(c.tag), c.type) << CString(c.tag).ToUtf8();
    EXPECT_EQ(CPipeConnector::GetPipeTypeOfAttributeTag(nullptr), 0u);
}

TEST(PipeType, OfMediumCodesAndBack)
{
    // Codes are compared whole and by case, unlike tags: TWKX and twk give 0. Several codes may
    // share a type, as SW, SWG and TWS share 128.
    const struct {
        const char16_t* code;
        ConnTypes::EPipeType type;
    } cases[] = {
        {u"VL", 1},     {u"TWR", 4},   {u"TWK", 8},  {u"TWW", 16},  {u"TWZ", 32},     {u"TWM", 64},
        {u"MW", 64},    {u"SW", 128},  {u"SWG", 128}, {u"TWS", 128}, {u"GAS", 8192},  {u"FEL", 32768},
        {u"twk", 0},    {u"KW", 0},    {u"", 0},     {u"TWKX", 0},  {u"RLK", 131072}, {u"DRL", 2048},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPipeConnector::GetPipeTypeOfMediumCode(c.code), c.type) << CString(c.code).ToUtf8();

    // Where codes share a type, one is chosen: 128 gives SW and 64 gives TWM. The 1024 bit is
    // passed over, so 1025 gives VL, but 3 holds two types and has no code.
    const struct {
        ConnTypes::EPipeType type;
        const char* code;
    } back[] = {{1025, "VL"}, {1, "VL"}, {8, "TWK"}, {128, "SW"}, {64, "TWM"}, {3, ""}, {1024, ""}, {0, ""}, {512, ""}};
    for (const auto& b : back) {
        // Filled beforehand, so that a type without a code must empty the string rather than leave
        // it untouched.
        CString out(u"alt");
        CPipeConnector::GetMediumCode(out, b.type);
        EXPECT_EQ(out, b.code) << b.type;
    }
    EXPECT_EQ(CPipeConnector::GetInstance()->TagTable.size(), 19u);
    EXPECT_EQ(CPipeConnector::GetInstance()->MediumTable.size(), 15u);
}

TEST(PipeType, Matching)
{
    // One shared bit is enough: 12 and 8 share 8, and 127 and 196611 share 3. Without one, ring
    // lets 4 match 8 but not 16, and universal lets 1 match 1024. Zero matches only zero here,
    // whatever the flags.
    const struct {
        UINT wanted, type;
        BOOL universal, ring, match;
    } cases[] = {
        {4, 8, FALSE, TRUE, TRUE},     {4, 8, FALSE, FALSE, FALSE},  {4, 16, FALSE, TRUE, FALSE},
        {12, 8, FALSE, FALSE, TRUE},   {1, 1024, FALSE, FALSE, FALSE}, {1, 1024, TRUE, FALSE, TRUE},
        {1, 1025, FALSE, FALSE, TRUE}, {0, 0, FALSE, FALSE, TRUE},    {0, 8, FALSE, TRUE, FALSE},
        {1, 0, TRUE, TRUE, FALSE},     {127, 196611, FALSE, FALSE, TRUE}, {1024, 1024, FALSE, FALSE, TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPipeConnector::MatchPipeType(c.wanted, c.type, c.universal, c.ring), c.match)
            << c.wanted << " " << c.type << " " << c.universal << c.ring;
}

using RunStart = CadtoolsFixture;

TEST_F(RunStart, ReadsTheDrawingUnitAndFittingScaleAndEmptiesTheRunState)
{
    // Entries planted by hand, so that the checks after the run show they were removed.
    pc.UsedPoints.Set(db->modelSpaceId(), 1);
    pc.TypeMaskCache[db->modelSpaceId()] = 8;
    pc.AttachSymbolsToPipes();
    EXPECT_EQ(pc.UsedPoints.Size(), 0u);
    EXPECT_TRUE(pc.TypeMaskCache.empty());
    EXPECT_GE(pc.TypeMaskCache.bucket_count(), 311u);
    EXPECT_DOUBLE_EQ(pc.DrawingUnit, 1.0) << "not declared: millimetres";
    EXPECT_DOUBLE_EQ(pc.FittingSize, 20.0);

    // Set only after the first run, which had to use the defaults. The second run must read both
    // anew: 2.5 times the unit 10 gives the fitting size 25.
    TORVEKVARS vars;
    ASSERT_EQ(vars.make(u"ZEICHNUNGSEINHEIT", 10.0, kVarSaveDrawing), 2);
    ASSERT_EQ(vars.make(u"FITSCALE", 2.5, kVarSaveDrawing), 2);
    pc.AttachSymbolsToPipes();
    EXPECT_DOUBLE_EQ(pc.DrawingUnit, 10.0);
    EXPECT_DOUBLE_EQ(pc.FittingSize, 25.0);
}

TEST_F(RunStart, ASymbolWhoseAttributesChangedIsClassifiedAgain)
{
    const AcDbObjectId ref = symbol(u"S_X", {{u"VL", u"", {0, 0, 0}}}, {0, 0, 0});
    EXPECT_EQ(pc.GetPipeTypeMask(ref), 1);
    AcDbObjectIdArray ids;
    {
        AcDbBlockReference* r = nullptr;
        ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForRead), Acad::eOk);
        std::unique_ptr<AcDbObjectIterator> it(r->attributeIterator());
        // Only the id is kept, so the reference can be closed before its attribute is opened for
        // write.
        ids.append(it->objectId());
        r->close();
    }
    AcDbAttribute* att = nullptr;
    ASSERT_EQ(acdbOpenObject(att, ids[0], AcDb::kForWrite), Acad::eOk);
    att->setTag(u"KW");
    att->close();
    EXPECT_EQ(pc.GetPipeTypeMask(ref), 1) << "cached within the run";
    // A new run empties the mask cache, so the next query reads the changed tag: KW gives 8 where
    // VL gave 1.
    pc.AttachSymbolsToPipes();
    EXPECT_EQ(pc.GetPipeTypeMask(ref), 8);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
