// One value of a leaf set by path, name and index, the nodes and the leaf
// made when missing.
#include "platform/basekit/Node.h"

#include "PrintCString.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// An empty path addresses the node the call is made on, and without an index the first value is
// set. Numbers are stored as text, a double with six decimals, and a value that holds the
// separator goes in unescaped, so "A1:B2" reads back unchanged.
TEST(NodeSetLeafValue, TheNodeItselfTakesValueOneAsItIs)
{
    CNode room("room");
    EXPECT_TRUE(room.SetStrLeafValue(CString(), "elementId", "2A"));
    EXPECT_TRUE(room.SetIntLeafValue(CString(), "roomFromContour", 1));
    EXPECT_TRUE(room.SetDblLeafValue(CString(), "roomArea", 20.0));
    EXPECT_TRUE(room.SetStrLeafValue(CString(), "airTerminalIds", "A1:B2"));
    EXPECT_EQ(room.GetStrValue("elementId"), CString("2A"));
    EXPECT_EQ(room.GetStrValue("roomFromContour"), CString("1"));
    EXPECT_EQ(room.GetStrValue("roomArea"), CString("20.000000"));
    EXPECT_EQ(room.GetStrValue("airTerminalIds"), CString("A1:B2")) << "written as it is";
    EXPECT_EQ(room.GetLeafCount(), 4);
    EXPECT_EQ(room.GetChildCount(), 0);

    // Setting again replaces the value; it adds no second leaf.
    EXPECT_TRUE(room.SetStrLeafValue(CString(), "elementId", "2B"));
    EXPECT_EQ(room.GetStrValue("elementId"), CString("2B"));
    EXPECT_EQ(room.GetLeafCount(), 4);
}

TEST(NodeSetLeafValue, LaterValuesAndPathsAreMadeWhenMissing)
{
    CNode root("root");
    // The path is a\b, and neither node exists yet. Index 3 in a new leaf needs two empty values
    // before it, hence "::drei".
    EXPECT_TRUE(root.SetStrLeafValue("a\\b", "L", "drei", 3));
    const CNode* b = root.FindChild("a") ? root.FindChild("a")->FindChild("b") : nullptr;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetStrValue("L"), CString("::drei"));
    // Index 1 fills the empty part before the first colon and leaves the others alone.
    EXPECT_TRUE(root.SetIntLeafValue("a\\b", "L", 7, 1));
    EXPECT_EQ(b->GetStrValue("L"), CString("7::drei"));
    // Split at ';' the text "7::drei" is one single value, so the second is put after it as
    // ";zwei" and the colons stay untouched.
    EXPECT_TRUE(root.SetStrLeafValue("a\\b", "L", "zwei", 2, u';'));
    EXPECT_EQ(b->GetStrValue("L"), CString("7::drei;zwei")) << "another separator splits otherwise";
    EXPECT_EQ(root.FindChild("a")->GetChildCount(), 1) << "the path is found again, not made twice";

    // Refused are an empty name, an index below 1, an empty step inside the path and an empty step
    // at its start.
    for (const auto& [path, name, index] : {std::tuple<const char*, const char*, int>{"", "", 1},
                                            {"", "L", 0},
                                            {"a\\\\b", "L", 1},
                                            {"\\a", "L", 1}}) {
        EXPECT_FALSE(root.SetStrLeafValue(CString(path), CString(name), "x", index)) << path << "/" << name;
    }
    // The refused calls have left nothing behind: no leaf on the root, and still only the child
    // made by the first call.
    EXPECT_EQ(root.GetLeafCount(), 0);
    EXPECT_EQ(root.GetChildCount(), 1);
}

} // namespace
