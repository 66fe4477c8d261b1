/*
 * Checks the plain value types of the base kit. An attribute is changed and reset to its defaults,
 * then turned into text for each kind; a box is grown from empty by points and by other boxes.
 */
#include "platform/basekit/tvkAttribute.h"
#include "platform/basekit/tvkBaseExtents.h"

#include <gtest/gtest.h>

TEST(TvkAttribute, ResetStateIsNoValue)
{
    // Fields are first moved off their defaults, so that reset has something to undo.
    tvkAttribute a;
    a.name = "DN";
    a.kind = tvkAttribute::kReal;
    a.real = 3.5;
    a.isNew = true;
    a.valid = false;
    a.reset();
    EXPECT_TRUE(a.name.IsEmpty());
    EXPECT_EQ(a.kind, -1);
    EXPECT_EQ(a.real, 0.0);
    EXPECT_EQ(a.unit, 1000001);
    EXPECT_EQ(a.precision, 0);
    EXPECT_EQ(a.displayUnit, 1000001);
    EXPECT_EQ(a.quantity, 1000000);
    EXPECT_EQ(a.parameterGroup, 0);
    EXPECT_EQ(a.unitRecord, nullptr);
    EXPECT_TRUE(a.valid);
    EXPECT_FALSE(a.isNew);
    EXPECT_TRUE(a.getText(true).IsEmpty());
}

// A real takes its decimals from the unit record if there is one: 12.3456 with own precision 0 and
// a record of 2 gives "12.35". A precision of -4 counts as 0 and gives "12".
TEST(TvkAttribute, TextByKindAndPrecision)
{
    static const tvkUnitRecord twoDigits{22003, 2};
    struct Case {
        int kind;
        double real;
        int integer;
        int precision;
        const tvkUnitRecord* record;
        bool rounded;
        const char* expected;
    };
    const Case cases[] = {
        {tvkAttribute::kText, 0, 0, 0, nullptr, true, "Kaltwasser"},
        {tvkAttribute::kInteger, 0, -42, 3, nullptr, true, "-42"},
        {tvkAttribute::kReal, 12.3456, 0, 1, nullptr, true, "12.3"},
        {tvkAttribute::kReal, 12.3456, 0, 0, nullptr, true, "12"},
        {tvkAttribute::kReal, 12.3456, 0, -4, nullptr, true, "12"},
        {tvkAttribute::kReal, 12.3456, 0, 0, &twoDigits, true, "12.35"},
        {tvkAttribute::kReal, 0.1, 0, 0, nullptr, false, "0.1"},
        {7, 1.0, 1, 0, nullptr, true, ""},
    };
    for (const Case& c : cases) {
        tvkAttribute a;
        a.kind = c.kind;
        // The text is set for every row, so a number or an unknown kind such as 7 that wrongly
        // returned it would be noticed.
        a.text = "Kaltwasser";
        a.real = c.real;
        a.integer = c.integer;
        a.precision = c.precision;
        a.unitRecord = c.record;
        EXPECT_EQ(a.getText(c.rounded), CString(c.expected)) << "kind " << c.kind << " precision " << c.precision;
    }
}

TEST(TvkBaseExtents, GrowsFromFirstPointAndIgnoresEmptyBoxes)
{
    tvkBaseExtents box;
    EXPECT_TRUE(box.isEmpty());
    // An empty box still has corners at (0, 0, 0), which must not be taken in as a point.
    box.addExt(tvkBaseExtents());
    EXPECT_TRUE(box.isEmpty());
    box.addExt(tvkBasePoint3d(5, -1, 2));
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box.minPoint(), tvkBasePoint3d(5, -1, 2));
    EXPECT_EQ(box.maxPoint(), tvkBasePoint3d(5, -1, 2));
    tvkBaseExtents other;
    other.addExt(tvkBasePoint3d(-3, 4, 2));
    other.addExt(tvkBasePoint3d(0, 0, 9));
    // The other box runs from (-3, 0, 2) to (0, 4, 9). Each axis is widened on its own, so the
    // result mixes coordinates of both boxes.
    box.addExt(other);
    EXPECT_EQ(box.minPoint(), tvkBasePoint3d(-3, -1, 2));
    EXPECT_EQ(box.maxPoint(), tvkBasePoint3d(5, 4, 9));
}
