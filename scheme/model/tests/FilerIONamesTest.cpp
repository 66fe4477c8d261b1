// Names of the format are taken by their text, never by where the text
// lies.
#include "platform/basekit/NodeTextReader.h"
#include "platform/basekit/NodeView.h"
#include "scheme/model/SgFilerIOValues.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace SgFilerIO::Values;

// One buffer reused for one name after another, as a caller that builds
// names at run time does: every name finds its own leaf.
TEST(FilerIONames, NamesBuiltAtRunTimeFindTheirOwnLeaves)
{
    CNode root("R");
    CNode& node = *root.AddChild(CString("N"));
    const struct {
        const char* name;
        int value;
    } leaves[] = {{"Pin", 1}, {"Mode", 2}, {"ConnMode", 3}, {"Height", 4}, {"Pin2", 5}};
    for (const auto& leaf : leaves) node.AddLeaf(CString(leaf.name), leaf.value);
    // The same leaves as a view, as the streaming reader gives them.
    CString text;
    ASSERT_TRUE(root.WriteToString(text));
    CNode read;
    CNodeTextReader reader(text);
    const CNodeView* view = reader.ReadChildView(read);
    ASSERT_NE(view, nullptr);

    char buffer[16];
    for (int round = 0; round < 2; ++round)
        for (const auto& leaf : leaves) {
            std::strcpy(buffer, leaf.name);
            EXPECT_EQ(Name(buffer), CString(leaf.name));
            int fromTree = 0, fromView = 0, fromReader = 0;
            EXPECT_TRUE(GetInt(node, buffer, fromTree)) << leaf.name;
            EXPECT_TRUE(GetInt(*view, buffer, fromView)) << leaf.name;
            Reader r(node, buffer);
            EXPECT_TRUE(r.Int(fromReader)) << leaf.name;
            EXPECT_EQ(fromTree, leaf.value) << leaf.name;
            EXPECT_EQ(fromView, leaf.value) << leaf.name;
            EXPECT_EQ(fromReader, leaf.value) << leaf.name;
        }
}
