// Attribute-tree nodes made, refreshed and merged, and unit conversion.
#include "platform/basekit/tvkAttrHelper.h"
#include "platform/basekit/tvkUnits.h"

#include <gtest/gtest.h>

namespace {

// The value and unit stay at their defaults until the test fills in the field that fits the kind.
tvkAttribute Record(const char* name, int kind)
{
    tvkAttribute r;
    r.name = CString(name);
    r.kind = kind;
    return r;
}

// The marker "<keins>" keeps a missing node or leaf apart from a leaf whose value is empty.
CString Leaf(const CNode* node, const char* name)
{
    const CLeaf* leaf = node ? node->FindLeaf(CString(name)) : nullptr;
    return leaf ? leaf->GetValue() : CString("<keins>");
}

TEST(TvkAttrHelper, NodesByKind)
{
    CNode root;
    tvkAttribute text = Record("Typ", tvkAttribute::kText);
    text.text = CString("Ventil");
    tvkAttribute real = Record("Laenge", tvkAttribute::kReal);
    // 0.1 has no exact binary form, so this checks that the leaf gets the short text "0.1" and not
    // a long row of digits.
    real.real = 0.1;
    real.unit = 1003;
    tvkAttribute integer = Record("DN", tvkAttribute::kInteger);
    integer.integer = 25;
    ASSERT_NE(tvkAttrHelper::createNode(root, text), nullptr);
    ASSERT_NE(tvkAttrHelper::createNode(root, real), nullptr);
    ASSERT_NE(tvkAttrHelper::createNode(root, integer), nullptr);
    EXPECT_EQ(tvkAttrHelper::createNode(root, Record("Leer", tvkAttribute::kNone)), nullptr);
    // Three children from four calls: the record of no kind must not leave an empty node behind.
    ASSERT_EQ(root.GetChildCount(), 3);
    EXPECT_EQ(Leaf(root.GetChild(0), "value"), "Ventil");
    EXPECT_EQ(Leaf(root.GetChild(0), "unit"), "<keins>") << "only real values carry a unit";
    EXPECT_EQ(Leaf(root.GetChild(1), "value"), "0.1");
    EXPECT_EQ(Leaf(root.GetChild(1), "unit"), "1003");
    EXPECT_EQ(Leaf(root.GetChild(2), "value"), "25");

    // The record's own unit is still 1003, yet the leaf must change to 1002, because a unit record
    // takes precedence. The attribute holds a plain pointer, so `shared` has to live as long as
    // `real` uses it.
    tvkUnitRecord shared{1002, 2};
    real.unitRecord = &shared;
    real.real = 12.5;
    EXPECT_TRUE(tvkAttrHelper::refreshNode(*root.GetChild(1), real));
    EXPECT_EQ(Leaf(root.GetChild(1), "value"), "12.5");
    EXPECT_EQ(Leaf(root.GetChild(1), "unit"), "1002") << "the unit record's unit";
    // A refused refresh must leave the value from the previous one in place.
    EXPECT_FALSE(tvkAttrHelper::refreshNode(*root.GetChild(1), Record("Laenge", tvkAttribute::kNone)));
    EXPECT_EQ(Leaf(root.GetChild(1), "value"), "12.5");
}

// Three cases in one merge: "A" is in both trees, so its value is replaced and its missing unit
// added; "B" is in the old tree alone and stays; "C" is new and goes to the end.
TEST(TvkAttrHelper, MergeRefreshesSameNamesAndAppendsNewOnes)
{
    CNode existing, fresh;
    existing.AddChild(CString("A"))->AddLeaf(CString("value"), CString("alt"));
    existing.AddChild(CString("B"))->AddLeaf(CString("value"), CString("bleibt"));
    CNode* a = fresh.AddChild(CString("A"));
    a->AddLeaf(CString("value"), CString("neu"));
    a->AddLeaf(CString("unit"), CString("1001"));
    fresh.AddChild(CString("C"))->AddLeaf(CString("value"), CString("dazu"));

    tvkAttrHelper::mergeNewNodesWithExistingNodes(existing, fresh);
    ASSERT_EQ(existing.GetChildCount(), 3);
    EXPECT_EQ(existing.GetChild(0)->GetName(), "A");
    EXPECT_EQ(Leaf(existing.GetChild(0), "value"), "neu");
    EXPECT_EQ(Leaf(existing.GetChild(0), "unit"), "1001");
    EXPECT_EQ(Leaf(existing.GetChild(1), "value"), "bleibt");
    EXPECT_EQ(existing.GetChild(2)->GetName(), "C");
    EXPECT_EQ(Leaf(existing.GetChild(2), "value"), "dazu");
}

// Values convert within a group of related codes: 250 in 1001 becomes 25 in 1002. Across groups
// (1003 to 2002) or with a code that has no conversion (4711), the value comes back unchanged and
// no error is reported, so the caller must know that the units match.
TEST(TvkUnits, ConversionWithinAKindOnly)
{
    const struct {
        double value;
        int from, to;
        double expected;
    } cases[] = {
        {1.5, 1003, 1001, 1500.0}, {250.0, 1001, 1002, 25.0}, {3.0, 1002, 1003, 0.03},
        {2500.0, 2001, 2002, 2.5}, {7.0, 1003, 2002, 7.0},    {7.0, 1003, 4711, 7.0},
        {7.0, 22003, 1001, 7.0},   {7.0, 1003, 22003, 7.0},   {7.0, 1001, 1001, 7.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(tvkUnits::unitTrans(c.value, c.from, c.to), c.expected) << c.from << "->" << c.to;
}

} // namespace
