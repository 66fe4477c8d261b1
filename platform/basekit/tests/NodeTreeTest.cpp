// The tree itself: walks, searches with "after", leaves replaced or
// appended, ownership rules, deep copies, equality and the project-file kind.
#include "platform/basekit/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// R
// |- x=0
// |- A  (x=1)
// |  |- B  (x=2)
// |  `- A  (x=3)
// |- B
// `- A  (x=4)
struct SampleTree {
    // The root owns every node and the pointers only point into it, so a copied SampleTree would
    // still point into the tree of the original. In document order the nodes are a1, b2, a2, b1,
    // a3: b2 is the B inside a1, b1 the one under the root.
    CNode root{"R"};
    CNode* a1;
    CNode* b2;
    CNode* a2;
    CNode* b1;
    CNode* a3;
    SampleTree()
    {
        root.AddLeaf("x", 0);
        a1 = root.AddChild("A");
        a1->AddLeaf("x", 1);
        b2 = a1->AddChild("B");
        b2->AddLeaf("x", 2);
        a2 = a1->AddChild("A");
        a2->AddLeaf("x", 3);
        b1 = root.AddChild("B");
        a3 = root.AddChild("A");
        a3->AddLeaf("x", 4);
    }
};

// Checks the root as well as everything below it. The explicit stack keeps deep trees off the call
// stack; the order of the visits doesn't matter, since one node of another kind settles the
// answer.
bool allNodesArePro(const CNode& root)
{
    std::vector<const CNode*> pending{&root};
    while (!pending.empty()) {
        const CNode* node = pending.back();
        pending.pop_back();
        if (!dynamic_cast<const CProNodeBase*>(node)) return false;
        for (const CNode* c = node->GetFirstChild(); c; c = node->GetNextChild(c)) pending.push_back(c);
    }
    return true;
}

// The depth counts nodes, the root included: makeChain(3) gives "0" without a leaf, then "1" with
// v=1, then "2" with v=2.
CNode makeChain(int depth)
{
    CNode root("0");
    CNode* node = &root;
    for (int i = 1; i < depth; ++i) {
        node = node->AddChild(CString::Formatted("%i", i));
        node->AddLeaf("v", i);
    }
    return root;
}

} // namespace

TEST(NodeTree, WalksFollowInsertionOrderAndStopAtForeignItems)
{
    CNode root("R");
    for (const char* name : {"c", "a", "b"}) root.AddChild(name);
    for (const char* name : {"z", "y"}) root.AddLeaf(name, "v");

    std::vector<CString> children;
    for (CNode* c = root.GetFirstChild(); c; c = root.GetNextChild(c)) children.push_back(c->GetName());
    EXPECT_EQ(children, (std::vector<CString>{"c", "a", "b"}));
    std::vector<CString> leaves;
    for (CLeaf* l = root.GetFirstLeaf(); l; l = root.GetNextLeaf(l)) leaves.push_back(l->GetName());
    EXPECT_EQ(leaves, (std::vector<CString>{"z", "y"}));

    // Shares its name with the first child of root, so the null result shows that the walk goes by
    // identity and not by name.
    CNode other("O");
    CNode* foreign = other.AddChild("c");
    EXPECT_EQ(root.GetNextChild(foreign), nullptr);
    CLeaf copy(*root.GetFirstLeaf()); // a copy belongs to no node
    EXPECT_EQ(root.GetNextLeaf(&copy), nullptr);
    EXPECT_EQ(root.GetChild(-1), nullptr);
    EXPECT_EQ(root.GetChild(3), nullptr);
    EXPECT_EQ(root.GetChild(2)->GetParent(), &root);
}

TEST(NodeTree, InsertRemoveAndDetachKeepWalksRight)
{
    CNode root("R");
    CNode* b = root.AddChild("b");
    CNode* d = root.AddChild("d");
    CNode* a = root.InsertChild(0, "a");
    // With "a" put in front the order is a, b, d, so index 2 places "c" between b and d.
    CNode* c = root.InsertChild(2, "c");
    // An index past the end appends: there are four children at this point, and "e" becomes the
    // fifth.
    root.InsertChild(99, "e");
    std::vector<CString> names;
    for (CNode* n = root.GetFirstChild(); n; n = root.GetNextChild(n)) names.push_back(n->GetName());
    EXPECT_EQ(names, (std::vector<CString>{"a", "b", "c", "d", "e"}));

    EXPECT_TRUE(root.RemoveChild(b));
    EXPECT_EQ(root.GetNextChild(a), c);
    // Detaching hands the node to the caller with its parent cleared, so the unique_ptr has to
    // free it. To root it is then a stranger, which neither RemoveChild nor DetachChild accepts.
    std::unique_ptr<CNode> detached(root.DetachChild(c));
    ASSERT_TRUE(detached);
    EXPECT_EQ(detached->GetParent(), nullptr);
    EXPECT_EQ(root.GetNextChild(a), d);
    EXPECT_FALSE(root.RemoveChild(detached.get()));
    EXPECT_EQ(root.DetachChild(detached.get()), nullptr);
    EXPECT_EQ(root.GetChildCount(), 3);

    CLeaf* l1 = root.AddLeaf("1", "a");
    CLeaf* l2 = root.AddLeaf("2", "b");
    CLeaf* l3 = root.AddLeaf("3", "c");
    EXPECT_TRUE(root.RemoveLeaf(l2));
    EXPECT_EQ(root.GetNextLeaf(l1), l3);
    EXPECT_FALSE(root.RemoveLeaf(nullptr));
}

TEST(NodeTree, AddLeafWithoutAppendReplacesTheFirstLeafOfThatName)
{
    CNode node("N");
    node.AddLeaf("a", "1");
    node.AddLeaf("a", "2");
    // Passing false overwrites the first "a" in place: the returned leaf is still at index 0, and
    // the second "a" keeps its "2".
    CLeaf* replaced = node.AddLeaf("a", "3", false);
    EXPECT_EQ(node.GetLeafCount(), 2);
    EXPECT_EQ(replaced, node.GetLeaf(0));
    EXPECT_EQ(node.GetLeaf(0)->GetValue(), "3");
    EXPECT_EQ(node.GetLeaf(1)->GetValue(), "2");
    node.AddLeaf("a", 7, false);
    node.AddLeaf("a", 2.5, false);
    EXPECT_EQ(node.GetLeafCount(), 2);
    EXPECT_EQ(node.GetDblValue("a"), 2.5);
    // There is no "b" to replace yet, so the leaf is appended and the count goes from 2 to 3.
    node.AddLeaf("b", 5, false);
    EXPECT_EQ(node.GetLeafCount(), 3);
    EXPECT_EQ(node.GetIntValue("b"), 5);
    node.AddLeaf("a", "4");
    EXPECT_EQ(node.GetLeafCount(), 4);
    EXPECT_EQ(node.GetStrValue("missing", "def"), "def");
    EXPECT_EQ(node.GetIntValue("missing", -3), -3);
}

TEST(NodeTree, FindChildAfterGivesTheNextMatch)
{
    SampleTree t;
    EXPECT_EQ(t.root.FindChild("A"), t.a1);
    EXPECT_EQ(t.root.FindChild("A", t.a1), t.a3);
    EXPECT_EQ(t.root.FindChild("A", t.a3), nullptr);
    // The node to search after need not match the name itself; it only marks the place where the
    // search goes on.
    EXPECT_EQ(t.root.FindChild("A", t.b1), t.a3);
    EXPECT_EQ(t.root.FindChild("A", t.a2), nullptr); // not a child of root
    EXPECT_EQ(t.root.FindChild("none"), nullptr);

    // Deep: document order, a node before its children.
    std::vector<CNode*> deepA;
    // Each hit is passed back as the starting point of the next search, until null ends the loop.
    for (CNode* n = t.root.FindChild("A", nullptr, true); n; n = t.root.FindChild("A", n, true)) deepA.push_back(n);
    EXPECT_EQ(deepA, (std::vector<CNode*>{t.a1, t.a2, t.a3}));
    EXPECT_EQ(t.root.FindChild("B", nullptr, true), t.b2);
    EXPECT_EQ(t.root.FindChild("B", t.b2, true), t.b1);
    // Nothing named B follows a2 inside a1, so the search has to climb out of a1 to reach b1.
    EXPECT_EQ(t.root.FindChild("B", t.a2, true), t.b1);
    EXPECT_EQ(t.a1->FindChild("A", t.a2, true), nullptr); // the search stays inside a1
    CNode stranger("A");
    EXPECT_EQ(t.root.FindChild("A", &stranger, true), nullptr);
}

TEST(NodeTree, FindLeafAfterGivesTheNextMatch)
{
    SampleTree t;
    EXPECT_EQ(t.root.FindLeaf("x")->GetIntValue(), 0);
    EXPECT_EQ(t.root.FindLeaf("x", t.root.FindLeaf("x")), nullptr);
    EXPECT_EQ(t.a1->FindLeaf("x")->GetIntValue(), 1);

    std::vector<int> deep;
    // A node's own leaves come before those of its children, and a child's subtree is finished
    // before its next sibling, which gives 0 to 4 in order.
    for (CLeaf* l = t.root.FindLeaf("x", nullptr, true); l; l = t.root.FindLeaf("x", l, true))
        deep.push_back(l->GetIntValue(-1));
    EXPECT_EQ(deep, (std::vector<int>{0, 1, 2, 3, 4}));

    CLeaf* inB = t.b2->GetFirstLeaf();
    EXPECT_EQ(t.root.FindLeaf("x", inB), nullptr); // not deep: not a leaf of root
    EXPECT_EQ(t.a1->FindLeaf("x", inB, true)->GetIntValue(), 3);
    EXPECT_EQ(t.a1->FindLeaf("x", t.a3->GetFirstLeaf(), true), nullptr); // outside a1
}

TEST(NodeTree, AddChildRefusesNodesItMustNotOwn)
{
    CNode root("R");
    CNode* child = root.AddChild("c");
    // The cast picks the overload that takes a node, since AddChild also takes a name.
    EXPECT_EQ(root.AddChild(static_cast<CNode*>(nullptr)), nullptr);
    EXPECT_EQ(root.AddChild(child), nullptr);            // already has a parent
    // The root has no parent, so the check for an existing parent would not stop this one; the
    // ancestors of the receiving node count too.
    EXPECT_EQ(child->AddChild(&root), nullptr);          // an ancestor: a cycle
    EXPECT_EQ(root.AddChild(&root), nullptr);
    EXPECT_EQ(root.GetChildCount(), 1);

    // Once accepted, the node belongs to the tree and is freed with it, so the test must not
    // delete it.
    auto* loose = new CNode("loose");
    EXPECT_EQ(child->AddChild(loose), loose);
    EXPECT_EQ(loose->GetParent(), child);
}

TEST(NodeTree, CopiesAreDeepAndCompareEqual)
{
    SampleTree t;
    CNode copy(t.root);
    EXPECT_TRUE(copy == t.root);
    // The deep search finds the copy of a1, the plain one below it the copy of a2. The leaf goes
    // there, and t.a2 still having one leaf shows that nothing is shared.
    copy.FindChild("A", nullptr, true)->FindChild("A")->AddLeaf("y", "1");
    EXPECT_FALSE(copy == t.root);
    EXPECT_EQ(t.a2->GetLeafCount(), 1);

    CNode assigned;
    assigned = t.root;
    EXPECT_TRUE(assigned == t.root);
    const CNode& same = assigned;
    assigned = same; // self-assignment keeps the content
    EXPECT_TRUE(assigned == t.root);

    // Assigning a node's own descendant: the copy is taken before the old content goes.
    CNode inner(*t.a1);
    assigned = *assigned.GetChild(0);
    EXPECT_TRUE(assigned == inner);
    EXPECT_EQ(assigned.GetChild(0)->GetParent(), &assigned);

    // A node may take a copy of itself.
    const CNode before(t.root);
    // The copy holds the three children from before the call, while the root ends up with four;
    // the copy doesn't contain itself.
    CNode* added = t.root.AddChildCopy(t.root);
    EXPECT_EQ(t.root.GetChildCount(), 4);
    EXPECT_TRUE(*added == before);
    EXPECT_EQ(added->GetParent(), &t.root);
}

TEST(NodeTree, EqualityLooksAtNamesValuesAndOrder)
{
    auto make = [](const char* leafOrder, const char* childOrder) {
        CNode n("N");
        // Each character becomes a name of its own, so "ab" gives the leaves a and b in that
        // order.
        for (const char* p = leafOrder; *p; ++p) n.AddLeaf(CString(char16_t(*p)), "v");
        for (const char* p = childOrder; *p; ++p) n.AddChild(CString(char16_t(*p)));
        return n;
    };
    EXPECT_TRUE(make("ab", "cd") == make("ab", "cd"));
    EXPECT_FALSE(make("ab", "cd") == make("ba", "cd"));
    EXPECT_FALSE(make("ab", "cd") == make("ab", "dc"));
    EXPECT_FALSE(make("ab", "cd") == make("ab", "c"));
    CNode a = make("a", "");
    CNode b = make("a", "");
    b.GetLeaf(0)->SetValue("w");
    EXPECT_FALSE(a == b);
    // The value is put back first, so that the name is the only difference left.
    b.GetLeaf(0)->SetValue("v");
    b.SetName("M");
    EXPECT_FALSE(a == b);
}

TEST(NodeTree, VeryDeepTreesCopyCompareSearchAndDieWithoutRecursion)
{
    constexpr int depth = 200000;
    // One call per level would risk exhausting the stack at this depth. The destructors at the end
    // of the test have to cope with it as well.
    CNode chain = makeChain(depth);
    CNode copy(chain);
    EXPECT_TRUE(copy == chain);
    EXPECT_NE(chain.FindChild(CString::Formatted("%i", depth - 1), nullptr, true), nullptr);
    EXPECT_NE(chain.FindLeaf("v", nullptr, true), nullptr);
    CString text;
    EXPECT_FALSE(chain.WriteToString(text)); // deeper than the reader accepts
    EXPECT_TRUE(text.IsEmpty());
    // Clear drops the content but keeps the node's name.
    copy.Clear();
    EXPECT_EQ(copy.GetChildCount(), 0);
    EXPECT_EQ(copy.GetName(), "0");
}

TEST(ProNodeBase, EveryChildIsAProNode)
{
    CProNodeBase root("Projekt");
    CProNodeBase* child = root.AddChild("Element");
    ASSERT_NE(child, nullptr);
    child->AddAttr("Name", "Keller");
    child->AddAttr("Typ", 5);
    child->AddAttr("Fläche", 12.5);
    child->AddChild("Raum")->AddAttr("Nr", 1);
    EXPECT_EQ(root.findChild("Element"), child);
    EXPECT_EQ(root.GetChild(0), child);
    EXPECT_EQ(child->findAttr("Typ")->GetIntValue(), 5);
    EXPECT_EQ(child->findAttr("Name", child->findAttr("Name")), nullptr);
    // Called through the base class, inserting by name must still create a project node.
    static_cast<CNode&>(root).InsertChild(0, "Vorne");
    EXPECT_TRUE(allNodesArePro(root));

    // Copies, assignments from plain trees and reading all make project nodes.
    CProNodeBase copy(root);
    EXPECT_TRUE(allNodesArePro(copy));
    SampleTree plain;
    CProNodeBase assigned;
    // The cast selects the assignment from a plain node. The nodes are rebuilt as project nodes,
    // yet compare equal, because equality doesn't look at the kind.
    static_cast<CNode&>(assigned) = plain.root;
    EXPECT_TRUE(assigned == plain.root);
    EXPECT_TRUE(allNodesArePro(assigned));
    CString text;
    ASSERT_TRUE(root.WriteToString(text));
    CProNodeBase read;
    ASSERT_TRUE(TreeItems::ReadFromString(text, read));
    EXPECT_TRUE(read == root);
    EXPECT_TRUE(allNodesArePro(read));
}

TEST(ProNodeBase, PlainNodesAreRefusedAsChildrenButCopiesConvert)
{
    CProNodeBase root("P");
    CNode& asNode = root;
    auto plain = std::make_unique<CNode>("plain");
    plain->AddChild("inner")->AddLeaf("k", "v");
    // A refused node stays with the caller, so the unique_ptr keeps ownership and only lends the
    // pointer.
    EXPECT_EQ(asNode.AddChild(plain.get()), nullptr); // refused; still ours
    EXPECT_EQ(plain->GetParent(), nullptr);
    EXPECT_EQ(root.GetChildCount(), 0);

    // Copying builds new nodes of the receiving tree's kind, "inner" included, and leaves the
    // plain tree as it was.
    CNode* converted = asNode.AddChildCopy(*plain);
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(*converted == *plain);
    EXPECT_TRUE(allNodesArePro(root));

    auto* pro = new CProNodeBase("pro");
    EXPECT_EQ(root.AddChild(pro), pro);
    EXPECT_EQ(root.AddChild(pro), nullptr); // has a parent now

    // A plain tree takes any kind.
    CNode plainRoot("R");
    // The rule works one way only: a plain root accepts a project node and takes ownership of it.
    EXPECT_NE(plainRoot.AddChild(new CProNodeBase("p")), nullptr);
}
