// Selection by filter lists: wildcards on names, grouping operators,
// relational tests, extended-data applications and the window modes.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxSelection.h"

#include <set>

// Fixture with four entities on four layers: lineA (colour 1), lineB (256), circle (5) and lineC
// (256, with extended data for TORVEK). Tests hand a mode and a filter to select() and compare ids
// as sets, so the order of selection does not matter.
class SelectionTest : public ArxDbTest {
protected:
    void SetUp() override
    {
        ArxDbTest::SetUp();
        // The mixed case of Report_B against REPORT_A lets the wildcard tests show that layer
        // names match in any case.
        for (const char16_t* name : {u"REPORT_A", u"Report_B", u"ROHRE", u"HZ_VL"}) {
            AcDbLayerTable* lt = nullptr;
            ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
            auto* rec = new AcDbLayerTableRecord;
            rec->setName(name);
            lt->add(rec);
            rec->close();
            lt->close();
        }
        // The application name must be registered before extended data can be attached under it,
        // as is done for lineC below.
        registerApp(u"TORVEK");
        lineA = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), u"REPORT_A", 1);
        lineB = add(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)), u"Report_B", 256);
        circle = add(new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 2), u"ROHRE", 5);
        lineC = add(new AcDbLine(AcGePoint3d(100, 100, 0), AcGePoint3d(120, 100, 0)), u"HZ_VL", 256);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(e, lineC, AcDb::kForWrite), Acad::eOk);
        resbuf* xd = acutBuildList(1001, u"TORVEK", 1070, 1, 0);
        e->setXData(xd);
        acutRelRb(xd);
        e->close();
    }

    // Layer and colour are set before the append, while the new entity is still write-enabled;
    // afterwards it would have to be opened for write.
    AcDbObjectId add(AcDbEntity* ent, const char16_t* layer, int color)
    {
        ent->setLayer(layer);
        ent->setColorIndex(static_cast<Adesk::UInt16>(color));
        return append(ent);
    }

    // Takes over the filter and releases it whatever the result, so a list can be passed only
    // once; null means no filter. Any result but RTNORM gives an empty set, so a malformed filter
    // and one that matches nothing look the same here.
    std::set<AcDbObjectId> select(const ACHAR* mode, resbuf* filter, const ads_real* p1 = nullptr,
                                  const ads_real* p2 = nullptr)
    {
        ads_name ss;
        std::set<AcDbObjectId> out;
        const int rc = acedSSGet(mode, p1, p2, filter, ss);
        acutRelRb(filter);
        if (rc != RTNORM) return out;
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        for (Adesk::Int32 i = 0; i < n; ++i) {
            ads_name en;
            acedSSName(ss, i, en);
            out.insert(acdbNameToId(en));
        }
        // Each set obtained has to be freed, or the count of open sets checked at the end of the
        // filter test would not return to 0.
        acedSSFree(ss);
        return out;
    }

    AcDbObjectId lineA, lineB, lineC, circle;
};

TEST_F(SelectionTest, FiltersSelectWhatTheyDescribe)
{
    struct Case {
        const char* what;
        resbuf* filter;
        std::set<AcDbObjectId> expected;
    };
    // Groups side by side must all match, unless an operator under -4 says otherwise. The
    // relational "<" applies to the group after it: with 62 and 10, colours 1 and 5 pass and 256
    // does not, which leaves lineA and circle.
    const std::vector<Case> cases = {
        {"empty filter: all", nullptr, {lineA, lineB, lineC, circle}},
        {"type", acutBuildList(RTDXF0, u"LINE", 0), {lineA, lineB, lineC}},
        {"type ignores case", acutBuildList(RTDXF0, u"circle", 0), {circle}},
        {"layer wildcard, any case", acutBuildList(8, u"REPORT*", 0), {lineA, lineB}},
        {"layer alternatives", acutBuildList(8, u"ROHRE,HZ_*", 0), {circle, lineC}},
        {"layer negated pattern", acutBuildList(8, u"~REPORT*", 0), {circle, lineC}},
        {"type and layer", acutBuildList(RTDXF0, u"LINE", 8, u"HZ_VL", 0), {lineC}},
        {"or of layers", acutBuildList(-4, u"<OR", 8, u"ROHRE", 8, u"REPORT_A", -4, u"OR>", 0), {lineA, circle}},
        {"and inside or",
         acutBuildList(-4, u"<OR", -4, u"<AND", RTDXF0, u"LINE", 62, 1, -4, u"AND>", RTDXF0, u"CIRCLE", -4, u"OR>", 0),
         {lineA, circle}},
        {"not", acutBuildList(-4, u"<NOT", RTDXF0, u"LINE", -4, u"NOT>", 0), {circle}},
        {"colour by layer is 256", acutBuildList(62, 256, 0), {lineB, lineC}},
        {"relational colour", acutBuildList(-4, u"<", 62, 10, 0), {lineA, circle}},
        {"extended data application", acutBuildList(-3, 1001, u"TORVEK", 0), {lineC}},
        {"custom class names match nothing here", acutBuildList(RTDXF0, u"tvkDbContourArea", 0), {}},
        {"unclosed group is malformed", acutBuildList(-4, u"<OR", 8, u"ROHRE", 0), {}},
    };
    // The lists were all built with the table, and each is released here by its one call of
    // select().
    for (const Case& c : cases) EXPECT_EQ(select(u"_X", c.filter), c.expected) << c.what;
    EXPECT_EQ(arxSelectionSetCount(), 0);
}

TEST_F(SelectionTest, WindowModesUseTheExtentsInThePlane)
{
    // Corners a and b span (-1,-1) to (11,6) and enclose lineA at y 0 and lineB at y 5, both
    // running from x 0 to 10. Corner c at (5,4) cuts through lineA and stays below lineB.
    const ads_real a[3] = {-1, -1, 0}, b[3] = {11, 6, 0}, c[3] = {5, 4, 0};
    EXPECT_EQ(select(u"_W", nullptr, a, b), (std::set<AcDbObjectId>{lineA, lineB}));
    // A window wants the whole entity inside: lineA reaches x 10 but the window ends at 5, so
    // nothing is selected. The crossing mode below takes lineA from the same corners.
    EXPECT_EQ(select(u"W", nullptr, a, c), (std::set<AcDbObjectId>{}));
    EXPECT_EQ(select(u"_C", nullptr, a, c), (std::set<AcDbObjectId>{lineA}));
    // From (5,4) to (11,6) the box meets only lineB, which also passes the layer filter.
    EXPECT_EQ(select(u"C", acutBuildList(8, u"Report_B", 0), c, b), (std::set<AcDbObjectId>{lineB}));
}

TEST_F(SelectionTest, PromptingModesAndNothingFoundAreReported)
{
    ads_name ss;
    // Modes that would have to ask the user, a null mode among them, come back as cancelled.
    EXPECT_EQ(acedSSGet(u":$:?", nullptr, nullptr, nullptr, ss), RTCAN);
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
    resbuf* none = acutBuildList(8, u"NOSUCHLAYER", 0);
    // Finding nothing is reported as RTERROR, not as an empty set, so there is no set to free.
    EXPECT_EQ(acedSSGet(u"X", nullptr, nullptr, none, ss), RTERROR);
    acutRelRb(none);
    // A crossing selection without its two corners is an error, not a prompt.
    EXPECT_EQ(acedSSGet(u"_C", nullptr, nullptr, nullptr, ss), RTERROR);
    EXPECT_EQ(arxSelectionSetCount(), 0);
}
