/*
 * Selects entities of a drawing by filter lists and narrows id lists by class, block name and
 * position. SetUp fills model space with one entity for each kind of condition, and the tests name
 * the expected ones through those members. Filters are chains of code and value pairs built with
 * RESBUFCLASS, and the collecting functions append ids and return how many they found. The
 * narrowing functions work on the list they are given, so the tests hand them copies.
 */
#include "platform/cadkit/ObjectFilters.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/XData.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tvkLayerUtil.h"

namespace {

class ObjectFiltersTest : public DrawingTest {
public:
    void SetUp() override
    {
        DrawingTest::SetUp();
        const AcDbObjectId report = tvkLayerUtil::getLayerId("REPORT_1", 1);
        // The line's end, the circle's centre and the fitting below share the point (10,0,0),
        // which the position test needs. Only the line is put on the report layer.
        line = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        tvkLayerUtil::setLayerId(line, report);
        circle = InsertEntity(new AcDbCircle(AcGePoint3d(10, 0, 0), AcGeVector3d::kZAxis, 1));
        text = InsertEntity(new AcDbText(AcGePoint3d(20, 0, 0), u"T"));
        auto* block = new AcDbBlockTableRecord;
        block->setName(u"FIT_BOGEN");
        const AcDbObjectId def = InsertBlockDef(block);
        fitting = InsertEntity(new AcDbBlockReference(AcGePoint3d(10, 0, 0), def));
        auto* other = new AcDbBlockTableRecord;
        other->setName(u"H_701");
        symbol = InsertEntity(new AcDbBlockReference(AcGePoint3d(30, 0, 0), InsertBlockDef(other)));
        RESBUFCLASS xdata;
        // Code 1001 names the application, and the values after it belong to that name, so it has
        // to come first.
        xdata.Add(1001, "TVK_TW_BT");
        xdata.Add(1071, 1);
        XData::SetXData(symbol, xdata.GetChain());
        // An erased line stays in the drawing's model space as a trap: it would match the "LINE"
        // filters if erased objects were not skipped.
        const AcDbObjectId gone = InsertEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0)));
        EraseObject(gone);
    }

public:
    AcDbObjectId line, circle, text, fitting, symbol;
};

// A filter as (code, text) pairs; -3 takes its application names after it.
struct Item {
    int code;
    const char* text;
};

TEST_F(ObjectFiltersTest, FiltersSelectByTypeLayerBlockAndGroups)
{
    struct Case {
        std::vector<Item> filter;
        // Pointers to members are used so that the table can name entities by role; this->* turns
        // them into the ids that SetUp made for this test.
        std::vector<AcDbObjectId ObjectFiltersTest::*> expected;
    };
    // Conditions side by side must all hold, and a -4 pair opens or closes a group that changes
    // this. A comma separates alternatives, case does not matter, * stands for any text and # for
    // one digit: "H_7##" takes H_701. So the OR group yields the text and the symbol, and NOT
    // leaves the one reference that is not FIT_BOGEN.
    const Case cases[] = {
        {{{0, "LINE"}}, {&ObjectFiltersTest::line}},
        {{{0, "line,circle"}}, {&ObjectFiltersTest::line, &ObjectFiltersTest::circle}},
        {{{RTDXF0, "circle"}}, {&ObjectFiltersTest::circle}},
        {{{8, "REPORT*"}}, {&ObjectFiltersTest::line}},
        {{{0, "INSERT"}, {2, "FIT_*"}}, {&ObjectFiltersTest::fitting}},
        {{{-4, "<OR"}, {0, "TEXT"}, {2, "H_7##"}, {-4, "OR>"}}, {&ObjectFiltersTest::text, &ObjectFiltersTest::symbol}},
        {{{0, "INSERT"}, {-4, "<NOT"}, {2, "FIT_*"}, {-4, "NOT>"}}, {&ObjectFiltersTest::symbol}},
        {{{-3, ""}, {1001, "TVK_TW_BT"}}, {&ObjectFiltersTest::symbol}},
        {{{0, "LINE"}, {3, "x"}}, {}},                         // an unknown condition matches nothing
        {{{-4, "<OR"}, {0, "LINE"}}, {}},                      // groups that do not close
        {{{0, "LINE"}, {-4, "OR>"}}, {}},
    };
    for (const Case& c : cases) {
        RESBUFCLASS filter;
        for (const Item& item : c.filter) {
            if (item.code == -3) { // the start of the application names: a buffer without value
                resbuf* start = acutNewRb(-3);
                // The filter gets its own copy through the const pointer, which is why the
                // original is released right after.
                filter.Add(static_cast<const resbuf*>(start));
                acutRelRb(start);
            } else {
                ASSERT_NE(filter.Add(item.code, item.text), nullptr) << item.code;
            }
        }
        AcDbObjectIdArray ids;
        // The returned count and the contains checks belong together: with the number right and
        // each expected id present, no other entity can have slipped in.
        EXPECT_EQ(CollectObjectsByFilter(ids, filter.GetChain()), static_cast<int>(c.expected.size()))
            << c.filter.front().text;
        for (auto member : c.expected) EXPECT_TRUE(ids.contains(this->*member)) << c.filter.front().text;
    }
}

TEST_F(ObjectFiltersTest, ListsNarrowByClassPointAndName)
{
    AcDbObjectIdArray all;
    EXPECT_EQ(CollectObjectsOfClass(all, AcDbEntity::desc()), 5); // the erased line is left out
    AcDbObjectIdArray refs = all;
    // The list itself is shortened and its new length returned: five entities become two
    // references, and then the one whose block name fits.
    EXPECT_EQ(FilterObjectsOfClass(refs, AcDbBlockReference::desc()), 2);
    EXPECT_EQ(FilterBlockRefsByName(refs, "FIT_*"), 1);
    EXPECT_EQ(refs[0], fitting);

    AcDbObjectIdArray near = all;
    // The point is 0.05 from the line's end and from the fitting's insertion point. The circle is
    // centred there too, but is not counted.
    EXPECT_EQ(FilterObjectsAtPoint(near, AcGePoint3d(10, 0.05, 0), 0.1), 2); // the line's end and the fitting
    EXPECT_TRUE(near.contains(line));
    EXPECT_TRUE(near.contains(fitting));
    EXPECT_EQ(FilterSingleObjectAtPoint(all, AcGePoint3d(20, 0, 0), 0.1), text);
    // An id is answered only when exactly one object fits; several give null just as none does.
    EXPECT_TRUE(FilterSingleObjectAtPoint(all, AcGePoint3d(10, 0, 0), 0.1).isNull()); // two are there
    EXPECT_TRUE(FilterSingleObjectAtPoint(all, AcGePoint3d(50, 0, 0), 0.1).isNull());
}

} // namespace
