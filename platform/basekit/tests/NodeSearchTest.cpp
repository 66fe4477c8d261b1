// Searches by name after every way a leaf or child gets its name: renamed in
// place, copied, assigned, read, or emptied and filled again.
#include "platform/basekit/Node.h"

#include <gtest/gtest.h>

namespace {

// Each case builds the same result by a different route, and one set of searches then runs over
// all of them. Whatever a search relies on has to follow every change of a name, whether the item
// was renamed in place, overwritten as a whole or copied with its tree. A route that misses this
// shows up under its label.
TEST(NodeSearch, FindsNamesHoweverTheyCame)
{
    struct Case {
        const char* label;
        // Returns void because the ASSERT in the last case needs it; a failure there leaves only
        // the lambda, and the searches below still run.
        void (*build)(CNode& root);
    };
    // Each case ends with a leaf "Ziel" of value "1" and a child "Ziel".
    const Case cases[] = {
        {"added", [](CNode& r) {
             r.AddLeaf(CString("Ziel"), 1);
             r.AddChild(CString("Ziel"));
         }},
        {"renamed after adding", [](CNode& r) {
             r.AddLeaf(CString("a"), 0);
             r.AddLeaf(CString("b"), 1)->SetName(CString("Ziel"));
             r.AddChild(CString("c"))->SetName(CString("Ziel"));
         }},
        {"leaf assigned", [](CNode& r) {
             // The leaf stays where it is in the parent while its name and value are overwritten,
             // so the parent isn't told of the new name by an add.
             CLeaf* leaf = r.AddLeaf(CString("x"), 0);
             *leaf = CLeaf(CString("Ziel"), CString("1"));
             r.AddChild(CString("Ziel"));
         }},
        {"child assigned a copy", [](CNode& r) {
             CNode* child = r.AddChild(CString("x"));
             *child = CNode(CString("Ziel"));
             r.AddLeaf(CString("Ziel"), 1);
         }},
        {"tree copied", [](CNode& r) {
             CNode source(CString("R"));
             source.AddLeaf(CString("Ziel"), 1);
             source.AddChild(CString("Ziel"));
             // The source dies at the end of the lambda, so the root has to hold copies of its
             // own.
             r = source;
         }},
        {"child copied in", [](CNode& r) {
             CNode source(CString("Ziel"));
             r.AddChildCopy(source);
             r.AddLeaf(CString("Ziel"), 1);
         }},
        {"emptied and filled", [](CNode& r) {
             // Value 0 marks the old leaf: if a search still reached it after Clear, the
             // comparison with "1" would fail.
             r.AddLeaf(CString("Ziel"), 0);
             r.AddChild(CString("Ziel"));
             r.Clear();
             r.AddLeaf(CString("Ziel"), 1);
             r.AddChild(CString("Ziel"));
         }},
        {"read from text", [](CNode& r) {
             ASSERT_TRUE(TreeItems::ReadFromString(CString("%NODETREE 1 :\n+R\n.Ziel:1\n+Ziel\n-\n-\n"), r));
         }},
    };
    for (const Case& c : cases) {
        CNode root(CString("R"));
        c.build(root);
        const CLeaf* leaf = root.FindLeaf(CString("Ziel"));
        ASSERT_NE(leaf, nullptr) << c.label;
        EXPECT_EQ(leaf->GetValue(), CString("1")) << c.label;
        EXPECT_NE(root.FindChild(CString("Ziel")), nullptr) << c.label;
        // One letter off and equally long, so a match by length or first letters alone would be
        // caught.
        EXPECT_EQ(root.FindLeaf(CString("Zial")), nullptr) << c.label;
        EXPECT_EQ(root.FindChild(CString("Zial")), nullptr) << c.label;
    }
}

TEST(NodeSearch, RemovedItemsAreNotFound)
{
    CNode root(CString("R"));
    root.AddLeaf(CString("Ziel"), 1);
    // Leaf and child share a name but are searched and removed separately.
    CNode* child = root.AddChild(CString("Ziel"));
    root.RemoveLeaf(root.FindLeaf(CString("Ziel")));
    root.RemoveChild(child);
    EXPECT_EQ(root.FindLeaf(CString("Ziel")), nullptr);
    EXPECT_EQ(root.FindChild(CString("Ziel")), nullptr);
    CNode* renamed = root.AddChild(CString("Ziel"));
    renamed->SetName(CString("Anders"));
    EXPECT_EQ(root.FindChild(CString("Ziel")), nullptr);
    // Comparing the pointer shows that renaming keeps the same node and only changes what finds
    // it.
    EXPECT_EQ(root.FindChild(CString("Anders")), renamed);
}

} // namespace
