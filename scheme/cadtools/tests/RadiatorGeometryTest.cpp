// Radiator blocks: their names, the stubs the connection letters give, the
// built front view with its attribute definitions, armatures and fill, and
// the cooling pair merged into the block.
#include "scheme/cadtools/RadiatorDrawParams.h"
#include "scheme/cadtools/RadiatorGeometry.h"
#include "scheme/cadtools/tests/FittingsFixture.h"

#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbSolid.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <map>

namespace {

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
    static std::vector<Entity> contents(const CString& name)
    {
        std::vector<Entity> out;
        AcDbBlockTableRecord* btr = nullptr;
        if (acdbOpenObject(btr, getBlockDefId(name), AcDb::kForRead) != Acad::eOk) return out;
        AcDbBlockTableRecordIterator* raw = nullptr;
        btr->newIterator(raw);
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
    static const Entity* tag(const std::vector<Entity>& v, const char16_t* t)
    {
        for (const Entity& e : v)
            if (e.Tag == t) return &e;
        return nullptr;
    }
};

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
    tRadiatorDrawParams p;
    SetRecord(p, 600, 1200, 100, u"ABU");
    CString out;
    EXPECT_EQ(BuildRadiatorBlockName(p, out, false, false), u"V_HK_0600_1200_100");
}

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
    EXPECT_FALSE(RadiatorStubs(kind9, CString(u"QBU"), s, r));
}

TEST_F(RadiatorBlocks, AFrontViewIsBuiltOnLayerZero)
{
    tRadiatorDrawParams p;
    SetRecord(p, 600, 1200, 0, u"AAU");
    p.SupplyColour.setColorIndex(1);
    p.ReturnColour.setColorIndex(5);
    ASSERT_EQ(BuildRadiatorBlock(p, CString(u"R_AAU"), true, false), 1);
    EXPECT_EQ(p.Record.Depth, 100) << "a depth of 0 is taken as 100";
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
    EXPECT_EQ(BuildRadiatorBlock(iso, CString(u"R_NONE"), false, false), 0);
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
    EXPECT_EQ(v[0].Kind, "AcDbSolid") << "the fill first";
    EXPECT_EQ(v[0].Colour, 3);
    EXPECT_EQ(v[1].Kind, "AcDbPolyline");
    EXPECT_EQ(v[2].Kind, "AcDbBlockReference") << "the valve on the supply stub";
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
    h.ReturnColour.setColorIndex(3);
    ASSERT_EQ(BuildRadiatorBlock(h, CString(u"R_HEAT"), true, false), 1);
    h.SetSecondConnectionCode(CString(u"ABU"));
    ASSERT_EQ(BuildRadiatorBlock(h, CString(u"R_COOL"), false, true), 1);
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
    EXPECT_EQ(CopyCoolingConnections(h, AcDbObjectId::kNull, getBlockDefId("R_HEAT"), {0, 0, 0}), 0);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
