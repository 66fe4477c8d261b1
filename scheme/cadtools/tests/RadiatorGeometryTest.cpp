// Radiator blocks: their names (with the armature hash), the stubs the
// connection letters give, the built front view with its attribute
// definitions, armatures and fill, armature files that cannot be read, and
// the cooling pair merged into the block.
#include "scheme/cadtools/RadiatorDrawParams.h"
#include "scheme/cadtools/RadiatorGeometry.h"
#include "scheme/cadtools/tests/FittingsFixture.h"

#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbSolid.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/mfc/HashKey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Sets the values from which both the block name and the stub positions are derived: 600, 1200,
// 100 and ABU become 0600_1200_100_ABU in the name.
void SetRecord(tRadiatorDrawParams& p, int height, int length, int depth, const char16_t* code)
{
    p.Record.Height = height;
    p.Record.Length = length;
    p.Record.Depth = depth;
    RadiatorRecord::Set(p.Record, RadiatorRecord::ConnectionCode, CString(code), 4);
}

class RadiatorBlocks : public FittingsFixture {
public:
    // The module's store: the armature names are application variables.
    void SetUp() override
    {
        FittingsFixture::SetUp();
        g_pVarStore = &vars;
    }
    // vars is destroyed with the fixture, so the global pointer must not keep its address.
    void TearDown() override
    {
        g_pVarStore = nullptr;
        FittingsFixture::TearDown();
    }
    TORVEKVARS vars;
    // The entities of a block in their order: class name, layer, and for
    // lines and attribute definitions their points.
    struct Entity {
        std::string Kind;
        CString Layer;
        AcGePoint3d A, B;
        CString Tag;
        int Colour = 0;
    };
    // A name without a definition gives an empty list and no error of its own, so a test has to
    // check the size or a tag before it uses an entry.
    static std::vector<Entity> contents(const CString& name)
    {
        std::vector<Entity> out;
        AcDbBlockTableRecord* btr = nullptr;
        if (acdbOpenObject(btr, getBlockDefId(name), AcDb::kForRead) != Acad::eOk) return out;
        AcDbBlockTableRecordIterator* raw = nullptr;
        btr->newIterator(raw);
        // newIterator hands the iterator over to the caller; the unique_ptr frees it on the way
        // out.
        std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
        for (; it && !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            Entity x{CString(e->isA()->name()).ToUtf8(), tvkLayerUtil::getLayername(e->layerId()), {}, {}, {}, e->colorIndex()};
            if (auto* l = AcDbLine::cast(e)) {
                x.A = l->startPoint();
                x.B = l->endPoint();
            } else if (auto* d = AcDbAttributeDefinition::cast(e)) {
                x.A = d->position();
                x.Tag = CString(d->tagConst());
            } else if (auto* r = AcDbBlockReference::cast(e)) {
                x.A = r->position();
            }
            out.push_back(x);
            e->close();
        }
        btr->close();
        return out;
    }
    // The result points into the vector passed in and is valid only as long as that vector lives.
    // It is null when no entity has the tag.
    static const Entity* tag(const std::vector<Entity>& v, const char16_t* t)
    {
        for (const Entity& e : v)
            if (e.Tag == t) return &e;
        return nullptr;
    }
};

// The name has to tell apart any two blocks that look different, because an existing name is
// reused without building. Sizes, letters, fill colour and armatures therefore each leave a mark
// in it.
TEST_F(RadiatorBlocks, Names)
{
    struct Case {
        int Type;
        const char16_t* Code;
        const char16_t* Second;
        int Equal, Fill, Valve, Pump;
        const char16_t* Name;
    };
    vars.make_set(CString(u"HK_VALVE_BLOCK"), CString(u"HkVentil"), kVarSaveApplication);
    vars.make_set(CString(u"HK_PUMP_BLOCK"), CString(u"HkPump"), kVarSaveApplication);
    vars.make_set(CString(u"HK_PREVENTER_BLOCK"), CString(u"HkRfv"), kVarSaveApplication);
    // Equal size replaces 600 by 1200 with 700 by 1000 for types 1 and 4, but not for type 0. A
    // pump takes precedence over the valve, so both together give P673 and not V687. A second code
    // ABO beside ABU adds nothing, while GHU is appended.
    const Case cases[] = {
        {1, u"ABU", u"", 0, 0, 0, 0, u"V_HK_0600_1200_100_ABU"},
        {1, u"ABU", u"", 1, 0, 0, 0, u"V_HK_0700_1000_100_ABU"},
        {4, u"ABU", u"", 1, 0, 0, 0, u"V_HK_0700_1000_100_ABU"},
        {0, u"ABU", u"", 1, 0, 0, 0, u"O_HK_0600_1200_100_ABU"},
        {2, u"ABU", u"", 0, 0, 0, 0, u"HK_0600_1200_100_ABU"},
        {3, u"ABU", u"", 0, 0, 0, 0, u"_0600_1200_100_ABU"},
        {1, u"ABU", u"", 0, 1, 0, 0, u"V_HK_0600_1200_100_ABU_F3"},
        {1, u"ABU", u"", 0, 0, 1, 0, u"V_HK_0600_1200_100_ABU_V687"},
        {1, u"ABU", u"", 0, 0, 1, 1, u"V_HK_0600_1200_100_ABU_P673"},
        {1, u"ABU", u"ABO", 0, 0, 0, 0, u"V_HK_0600_1200_100_ABU"},
        {1, u"ABU", u"GHU", 0, 0, 0, 0, u"V_HK_0600_1200_100_ABU_GHU"},
    };
    for (const Case& c : cases) {
        tRadiatorDrawParams p;
        p.DrawingType = c.Type;
        SetRecord(p, 600, 1200, 100, c.Code);
        p.SetSecondConnectionCode(CString(c.Second));
        p.EqualSize = c.Equal;
        p.Fill = c.Fill;
        p.FillColour = 3;
        p.DrawValve = c.Valve;
        p.Pump = c.Pump;
        CString out;
        EXPECT_EQ(BuildRadiatorBlockName(p, out, true, true), c.Name);
        EXPECT_EQ(out, c.Name);
    }
    // With both flags false the connection letters are left out and only the sizes remain.
    tRadiatorDrawParams p;
    SetRecord(p, 600, 1200, 100, u"ABU");
    CString out;
    EXPECT_EQ(BuildRadiatorBlockName(p, out, false, false), u"V_HK_0600_1200_100");
}

// The hash the armature part of a name is built from: h := h * 33 + unit
// over the UTF-16 units, modulo 2^32.
TEST(ArmatureHash, HashKeyOfWideStrings)
{
    struct Case {
        const char16_t* Text;
        UINT Hash;
    };
    // "HkRfv" has the units 72, 107, 82, 102, 118. The steps are 72 * 33 + 107 = 2483, then 82021,
    // then 2706795, and last 2706795 * 33 + 118 = 89324353.
    const Case cases[] = {
        {u"HkVentil", 1863901701u},
        {u"HkPump", 2947647925u},
        {u"HkRfv", 89324353u},
        {u"", 0u},
        {u"\u00C4", 196u},                                          // one unit above 127
        {u"\U0001F600", 55357u * 33u + 56832u},                     // a surrogate pair: two units
        {u"HK_VALVE_BLOCK_WITH_A_LONG_NAME", 2214017092u},          // wraps on the way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashKey(c.Text), c.Hash) << CString(c.Text).ToUtf8();
        EXPECT_EQ(HashKey(CString(c.Text)), c.Hash) << CString(c.Text).ToUtf8();
    }
    EXPECT_EQ(HashKey(static_cast<const char16_t*>(nullptr)), 0u);
    // Block names carry the hash modulo 937, which is where the suffixes V687 and P673 come from.
    // For the pump the two hashes are added first and the remainder is taken afterwards.
    EXPECT_EQ(HashKey(u"HkVentil") % 937u, 687u);
    EXPECT_EQ((HashKey(u"HkPump") + HashKey(u"HkRfv")) % 937u, 673u);
}

// The armature part of a name: an empty armature name hashes to 0, and the
// pump's two hashes are added as unsigned 32-bit numbers.
TEST_F(RadiatorBlocks, ArmatureHashesInTheName)
{
    struct Case {
        const char16_t *Valve, *Pump, *Preventer;
        int WithPump;
        const char16_t* Suffix;
    };
    // In the last case the sum is 2947647925 + 2214017092 = 5161665017, which exceeds 32 bits and
    // wraps to 866697721; modulo 937 that is 831. A wider type would change the names, and blocks
    // already in drawings would no longer be found by them.
    const Case cases[] = {
        {u"", u"", u"", 0, u"_V0"},
        {u"HkVentil", u"", u"", 0, u"_V687"},
        {u"", u"HkPump", u"HkRfv", 1, u"_P673"},
        {u"", u"HkPump", u"", 1, u"_P530"},
        {u"", u"HkPump", u"HK_VALVE_BLOCK_WITH_A_LONG_NAME", 1, u"_P831"}, // 936 without the wrap
    };
    for (const Case& c : cases) {
        vars.make_set(CString(u"HK_VALVE_BLOCK"), CString(c.Valve), kVarSaveApplication);
        vars.make_set(CString(u"HK_PUMP_BLOCK"), CString(c.Pump), kVarSaveApplication);
        vars.make_set(CString(u"HK_PREVENTER_BLOCK"), CString(c.Preventer), kVarSaveApplication);
        tRadiatorDrawParams p;
        p.DrawingType = 1;
        SetRecord(p, 600, 1200, 100, u"ABU");
        p.DrawValve = 1;
        p.Pump = c.WithPump;
        CString out;
        EXPECT_EQ(BuildRadiatorBlockName(p, out, true, true), CString(u"V_HK_0600_1200_100_ABU") + CString(c.Suffix));
    }
}

// Side stubs start 40 from the upper or lower edge, at y 600 - 40 = 560 or at 40. For ABU the
// supply runs 100 outwards to x -700 and the return 70 to -670. BAO and BAU start at the same
// points and differ in length alone: 100 and 70 against 30 and 100.
TEST_F(RadiatorBlocks, StubsByConnectionLetters)
{
    struct Case {
        const char16_t* Code;
        AcGePoint3d SupplyStart, SupplyEnd, ReturnStart, ReturnEnd;
    };
    // 600 high, 1200 long: the left edge at x -600, the right at 600.
    const Case cases[] = {
        {u"ABU", {-600, 560, 0}, {-700, 560, 0}, {-600, 40, 0}, {-670, 40, 0}},
        {u"BAO", {-600, 40, 0}, {-700, 40, 0}, {-600, 560, 0}, {-670, 560, 0}},
        {u"BAU", {-600, 40, 0}, {-630, 40, 0}, {-600, 560, 0}, {-700, 560, 0}},
        {u"HGU", {600, 560, 0}, {700, 560, 0}, {600, 40, 0}, {670, 40, 0}},
        {u"GHO", {600, 40, 0}, {700, 40, 0}, {600, 560, 0}, {670, 560, 0}},
        {u"CFU", {-560, 0, 0}, {-560, -30, 0}, {560, 0, 0}, {560, -30, 0}},
        {u"MPU", {-35, 0, 0}, {-35, -30, 0}, {-35, 600, 0}, {-35, 630, 0}},
    };
    for (const Case& c : cases) {
        tRadiatorDrawParams p;
        SetRecord(p, 600, 1200, 100, c.Code);
        AcGeLineSeg3d s, r;
        ASSERT_TRUE(RadiatorStubs(p, CString(c.Code), s, r)) << CString(c.Code).ToUtf8();
        EXPECT_EQ(s.startPoint(), c.SupplyStart) << CString(c.Code).ToUtf8();
        EXPECT_EQ(s.endPoint(), c.SupplyEnd) << CString(c.Code).ToUtf8();
        EXPECT_EQ(r.startPoint(), c.ReturnStart) << CString(c.Code).ToUtf8();
        EXPECT_EQ(r.endPoint(), c.ReturnEnd) << CString(c.Code).ToUtf8();
    }
    tRadiatorDrawParams kind9;
    SetRecord(kind9, 600, 1200, 100, u"CFU");
    kind9.SymbolKind = 9;
    AcGeLineSeg3d s, r;
    ASSERT_TRUE(RadiatorStubs(kind9, CString(u"CFU"), s, r));
    EXPECT_EQ(s.endPoint(), AcGePoint3d(-560, 270, 0)) << "-30 + 300";
    EXPECT_EQ(r.endPoint(), AcGePoint3d(560, 270, 0));
    // QBU gives no stubs. BuildRadiatorBlock answers 0 for letters of this kind, as the next test
    // shows with AQU.
    EXPECT_FALSE(RadiatorStubs(kind9, CString(u"QBU"), s, r));
}

TEST_F(RadiatorBlocks, AFrontViewIsBuiltOnLayerZero)
{
    tRadiatorDrawParams p;
    SetRecord(p, 600, 1200, 0, u"AAU");
    // Different colours let the checks below tell the supply stub from the return stub.
    p.SupplyColour.setColorIndex(1);
    p.ReturnColour.setColorIndex(5);
    ASSERT_EQ(BuildRadiatorBlock(p, CString(u"R_AAU"), true, false), 1);
    // The corrected depth is written back into the caller's record, so p is changed by the call.
    EXPECT_EQ(p.Record.Depth, 100) << "a depth of 0 is taken as 100";
    // The five entities are the outline, the two stubs and the two attribute definitions VL_____K
    // and RL_____K, which sit at the outer ends of the stubs.
    const auto v = contents(CString(u"R_AAU"));
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0].Kind, "AcDbPolyline");
    EXPECT_EQ(vertices(getBlockDefId("R_AAU")).size(), 0u) << "vertices() reads model space only";
    for (const Entity& e : v) EXPECT_EQ(e.Layer, u"0");
    ASSERT_TRUE(tag(v, u"VL_____K") && tag(v, u"RL_____K"));
    EXPECT_EQ(tag(v, u"VL_____K")->A, AcGePoint3d(-700, 560, 0)) << "AAU builds as ABU";
    EXPECT_EQ(tag(v, u"RL_____K")->A, AcGePoint3d(-670, 40, 0));
    EXPECT_EQ(v[1].Kind, "AcDbLine");
    EXPECT_EQ(v[1].Colour, 1);
    EXPECT_EQ(v[2].Colour, 5);
    EXPECT_EQ(BuildRadiatorBlock(p, CString(u"R_AAU"), true, false), 1) << "an existing block answers 1";

    tRadiatorDrawParams bad;
    SetRecord(bad, 600, 1200, 100, u"AQU");
    EXPECT_EQ(BuildRadiatorBlock(bad, CString(u"R_AQU"), true, false), 0);
    tRadiatorDrawParams iso;
    SetRecord(iso, 600, 1200, 100, u"ABU");
    iso.DrawingType = 3;
    EXPECT_EQ(BuildRadiatorBlock(iso, CString(u"R_T3"), true, false), 0);
    // The two flags ask for the heating and the cooling connections; with neither there is nothing
    // to build and the answer is 0.
    EXPECT_EQ(BuildRadiatorBlock(iso, CString(u"R_NONE"), false, false), 0);
    // The answer 1 does not prove that a definition exists: a plan view with valid letters answers
    // 1 and builds nothing. A caller has to look the block up before inserting it.
    iso.DrawingType = 2;
    EXPECT_EQ(BuildRadiatorBlock(iso, CString(u"R_PLAN"), true, false), 1) << "valid letters";
    EXPECT_TRUE(getBlockDefId("R_PLAN").isNull()) << "but no block for a plan view";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(RadiatorBlocks, FillValveAndCoolingPair)
{
    vars.make_set(CString(u"HK_VALVE_BLOCK"), CString(u"HkVentil"), kVarSaveApplication);
    tRadiatorDrawParams p;
    SetRecord(p, 600, 1200, 100, u"ABU");
    p.SupplyColour.setColorIndex(1);
    p.ReturnColour.setColorIndex(5);
    p.Fill = 1;
    p.FillColour = 3;
    p.DrawValve = 1;
    ASSERT_EQ(BuildRadiatorBlock(p, CString(u"R_VALVE"), true, false), 1);
    const auto v = contents(CString(u"R_VALVE"));
    ASSERT_GE(v.size(), 4u);
    // Entities are drawn in the order they have in the block, so the fill must come first or it
    // would cover the outline.
    EXPECT_EQ(v[0].Kind, "AcDbSolid") << "the fill first";
    EXPECT_EQ(v[0].Colour, 3);
    EXPECT_EQ(v[1].Kind, "AcDbPolyline");
    EXPECT_EQ(v[2].Kind, "AcDbBlockReference") << "the valve on the supply stub";
    // The valve sits at the height of the supply stub, 560, and to the left of the radiator's edge
    // at -600. The connection point stays at -700, so pipes meet the radiator in the same place
    // with or without an armature.
    EXPECT_EQ(v[2].A.y, 560.0);
    EXPECT_LT(v[2].A.x, -600.0);
    EXPECT_EQ(tag(v, u"VL_____K")->A, AcGePoint3d(-700, 560, 0)) << "the armature stays within the stub";
    AcDbObjectIdArray modelSpace;
    CollectObjectsOfClass(modelSpace, AcDbBlockReference::desc());
    EXPECT_EQ(modelSpace.length(), 0) << "the armature's placing reference is gone";

    vars.make_set(CString(u"HK_VALVE_BLOCK"), CString(u"..\\HkVentil"), kVarSaveApplication);
    EXPECT_TRUE(GetValveBlockPath().IsEmpty()) << "no plain file name: missing";

    // The cooling pair merged with an offset of 15 down.
    tRadiatorDrawParams h;
    SetRecord(h, 600, 1200, 100, u"ABU");
    h.SupplyColour.setColorIndex(1);
    // The return is 3 here and not 5, because 5 is the colour of the cooling supply and the map
    // below sorts the lines by colour.
    h.ReturnColour.setColorIndex(3);
    ASSERT_EQ(BuildRadiatorBlock(h, CString(u"R_HEAT"), true, false), 1);
    // The second code is set after R_HEAT has been built and before R_COOL, which is built from
    // it. The flags are swapped for the second call, so each block holds one pair.
    h.SetSecondConnectionCode(CString(u"ABU"));
    ASSERT_EQ(BuildRadiatorBlock(h, CString(u"R_COOL"), false, true), 1);
    // The offset moves the cooling pair, and the heating pair already in the target moves by the
    // same amount the other way. The supplies go from 560 to 545 and 575, the returns from 40 to
    // 25 and 55, so the pairs end up 30 apart.
    ASSERT_EQ(CopyCoolingConnections(h, getBlockDefId("R_COOL"), getBlockDefId("R_HEAT"), {0, -15, 0}), 1);
    const auto merged = contents(CString(u"R_HEAT"));
    std::map<int, std::vector<AcGePoint3d>> linesByColour;
    for (const Entity& e : merged)
        if (e.Kind == "AcDbLine") linesByColour[e.Colour].push_back(e.A);
    const std::map<int, std::vector<AcGePoint3d>> expected = {
        {1, {{-600, 575, 0}}}, // heating supply, 15 up
        {3, {{-600, 55, 0}}},  // heating return
        {5, {{-600, 545, 0}}}, // cooling supply, 15 down
        {4, {{-600, 25, 0}}},  // cooling return
    };
    EXPECT_EQ(linesByColour, expected);
    ASSERT_TRUE(tag(merged, u"VK_____K"));
    EXPECT_EQ(tag(merged, u"VK_____K")->A, AcGePoint3d(-700, 545, 0));
    EXPECT_EQ(tag(merged, u"VL_____K")->A, AcGePoint3d(-700, 575, 0));
    // A null source block answers 0.
    EXPECT_EQ(CopyCoolingConnections(h, AcDbObjectId::kNull, getBlockDefId("R_HEAT"), {0, 0, 0}), 0);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// Armature files from a user folder of the test's own: the valve drawing,
// the same drawing one folder up (where a name with ".." would lead), a
// file that is no drawing and one cut short.
class RadiatorArmatures : public RadiatorBlocks {
public:
    void SetUp() override
    {
        RadiatorBlocks::SetUp();
        ASSERT_TRUE(support.isValid());
        // The path has to be taken before SetSupportFolder below, which moves the user data folder
        // into the temporary one.
        const QString valve = GetUserDataFolder().ToQString() + u"HkVentil.dxf"_s;
        ASSERT_TRUE(QDir(support.path()).mkpath(u"User"_s));
        ASSERT_TRUE(QFile::copy(valve, support.filePath(u"User/HkVentil.dxf"_s)));
        // This copy is a readable drawing. A name with ".." that leaves the stub bare has
        // therefore been refused for its form, not because no file was found.
        ASSERT_TRUE(QFile::copy(valve, support.filePath(u"HkVentil.dxf"_s)));
        QFile whole(valve);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        write(u"User/Kaputt.dxf"_s, "keine Zeichnung\n");
        write(u"User/Halb.dxf"_s, bytes.left(bytes.size() / 2));
        // path() has no separator at its end, so one is added before names are appended to it.
        TvkAppDbx::SetSupportFolder(CString(support.path() + u'/'));
    }
    // The temporary folder is deleted with the fixture, so the support folder must stop pointing
    // to it first.
    void TearDown() override
    {
        TvkAppDbx::SetSupportFolder(CString());
        RadiatorBlocks::TearDown();
    }
    // The file is flushed and closed when f goes out of scope. A failed ASSERT leaves this helper
    // only; SetUp carries on after it.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(support.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static tRadiatorDrawParams valveParams()
    {
        tRadiatorDrawParams p;
        SetRecord(p, 600, 1200, 100, u"ABU");
        p.SupplyColour.setColorIndex(1);
        p.ReturnColour.setColorIndex(5);
        p.DrawValve = 1;
        return p;
    }
    // What a block holds, one text per entity.
    static std::vector<std::string> summary(const CString& name)
    {
        std::vector<std::string> out;
        for (const Entity& e : contents(name))
            out.push_back(e.Kind + " " + e.Layer.ToUtf8() + " " + e.Tag.ToUtf8() + " " + std::to_string(e.Colour) + " " +
                          std::to_string(e.A.x) + "," + std::to_string(e.A.y) + " " + std::to_string(e.B.x) + "," +
                          std::to_string(e.B.y));
        return out;
    }
    static int references(const std::vector<Entity>& v)
    {
        int n = 0;
        for (const Entity& e : v) n += e.Kind == "AcDbBlockReference";
        return n;
    }
    QTemporaryDir support;
};

TEST_F(RadiatorArmatures, AnArmatureThatCannotBeReadLeavesItsStubBare)
{
    tRadiatorDrawParams bare = valveParams();
    bare.DrawValve = 0;
    ASSERT_EQ(BuildRadiatorBlock(bare, CString(u"R_BARE"), true, false), 1);
    const auto expected = summary(CString(u"R_BARE"));

    vars.make_set(CString(u"HK_VALVE_BLOCK"), CString(u"HkVentil"), kVarSaveApplication);
    // A readable valve comes first. It shows that the new folder is in use, so the bare stubs
    // further down are due to the files and names and not to a wrong path.
    tRadiatorDrawParams good = valveParams();
    ASSERT_EQ(BuildRadiatorBlock(good, CString(u"R_GOOD"), true, false), 1);
    ASSERT_EQ(references(contents(CString(u"R_GOOD"))), 1) << "the folder's own valve is found";

    int built = 0;
    // In turn: no such file, a file that is no drawing, a drawing cut in half, and a name that
    // leads out of the folder, written with either separator.
    for (const char16_t* name : {u"Fehlt", u"Kaputt", u"Halb", u"..\\HkVentil", u"../HkVentil"}) {
        SCOPED_TRACE(CString(name).ToUtf8());
        vars.make_set(CString(u"HK_VALVE_BLOCK"), CString(name), kVarSaveApplication);
        tRadiatorDrawParams p = valveParams();
        // Each round needs a new block name. BuildRadiatorBlock answers 1 for an existing block
        // without building it, so a reused name would compare the first result again.
        const CString block = CString(u"R_") + CString(QString::number(++built));
        ASSERT_EQ(BuildRadiatorBlock(p, block, true, false), 1) << "the radiator is built";
        EXPECT_EQ(summary(block), expected) << "as without an armature";
        AcDbObjectIdArray placed;
        CollectObjectsOfClass(placed, AcDbBlockReference::desc());
        EXPECT_EQ(placed.length(), 0);
        EXPECT_EQ(acdbOpenObjectCount(), 0);
    }
}

// With a pump, the supply stub carries the preventer and the return stub the pump. Each is looked
// up separately, so one that cannot be found does not take the other away.
TEST_F(RadiatorArmatures, AMissingPumpLeavesOnlyTheReturnStubBare)
{
    tRadiatorDrawParams bare = valveParams();
    bare.DrawValve = 0;
    ASSERT_EQ(BuildRadiatorBlock(bare, CString(u"R_BARE"), true, false), 1);
    // The valve drawing serves as the preventer here, since any readable drawing in the folder
    // will do.
    vars.make_set(CString(u"HK_PREVENTER_BLOCK"), CString(u"HkVentil"), kVarSaveApplication);
    vars.make_set(CString(u"HK_PUMP_BLOCK"), CString(u"Fehlt"), kVarSaveApplication);
    tRadiatorDrawParams p = valveParams();
    p.Pump = 1;
    ASSERT_EQ(BuildRadiatorBlock(p, CString(u"R_PUMP"), true, false), 1);
    const auto v = contents(CString(u"R_PUMP"));
    ASSERT_EQ(references(v), 1);
    for (const Entity& e : v)
        if (e.Kind == "AcDbBlockReference") { EXPECT_EQ(e.A.y, 560.0) << "the preventer on the supply stub"; }
    ASSERT_TRUE(tag(v, u"RL_____K"));
    // The vector returned by contents() is a temporary that lives until the comparison is done, so
    // the pointer into it is still valid. Storing that pointer for later use would leave it
    // dangling.
    EXPECT_EQ(tag(v, u"RL_____K")->A, tag(contents(CString(u"R_BARE")), u"RL_____K")->A);
    EXPECT_EQ(tag(v, u"VL_____K")->A, AcGePoint3d(-700, 560, 0));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
