/*
 * Exercises the element tree of a project: its roots, the index of pins, the rules for parents and
 * children, copies, attribute nodes, events and the insertion of elements from nodes. A project
 * creates an element without a parent, and the caller owns it until AddChild or InsertChild
 * accepts it; a refused element stays with the caller. Pins identify the elements within a
 * project, so looking one up shows whether it still exists. References between elements are pins
 * too, so a copy must translate those that point inside the copied branch.
 */
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"
#include "platform/projectcore/ProjectTree.h"
#include "TestModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

class ProjectTreeTest : public ::testing::Test {
protected:
    CProjekt prj;
    // AddChild answers the child when it accepts it, and the parent owns it from then on. The
    // check does not end the test, so a refused element is still returned.
    CProElement* add(CProElement* parent, int type, const char* name = "")
    {
        CProElement* e = prj.CreateProElement(type);
        e->SetName(name);
        EXPECT_EQ(parent->AddChild(e), e);
        return e;
    }
};

TEST_F(ProjectTreeTest, NewProjectIsCurrentAndHasItsRoots)
{
    // Constructing the project is enough to make it the current one; no further call is needed.
    EXPECT_EQ(kivPrj(), &prj);
    for (CProElement* root : {prj.getGebaeudeRootItem(), prj.getProjdatenRootItem(), prj.getAutoSaveRootItem(),
                              prj.getStrangsRootItem(), prj.getStammdRootItem(), prj.getBauteilRootItem()}) {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetParent(), nullptr);
        // The roots have no parent, but they have pins and are found by them like other elements.
        EXPECT_EQ(prj.GetPinel(root->GetPin()), root);
    }
    EXPECT_NE(prj.getAllgProdaten(), nullptr);
    EXPECT_EQ(prj.getCurGebaeude(), nullptr);
}

TEST_F(ProjectTreeTest, ElementsGetTheirClassAndUniquePins)
{
    std::set<int> pins;
    for (int type : {int(PRO_GEBAEUDE), int(PRO_GESCHOSS), int(PRO_RAUM), int(PRO_STRANG), int(PRO_AUTOSAVE), 12345}) {
        // Each element is deleted at the end of its turn, so the growing set of pins also shows
        // that the pin of a deleted element is not handed out again.
        std::unique_ptr<CProElement> e(prj.CreateProElement(type));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetType(), type);
        EXPECT_TRUE(pins.insert(e->GetPin()).second);
        EXPECT_EQ(prj.GetPinel(e->GetPin()), e.get());
    }
    std::unique_ptr<CProElement> storey(prj.CreateProElement(PRO_GESCHOSS));
    // Two different things are checked: IsKindOf asks the runtime class record, dynamic_cast the
    // actual C++ type.
    EXPECT_TRUE(storey->IsKindOf(RUNTIME_CLASS(Geschoss)));
    EXPECT_NE(dynamic_cast<Geschoss*>(storey.get()), nullptr);
    const int pin = storey->GetPin();
    storey.reset();
    EXPECT_EQ(prj.GetPinel(pin), nullptr); // a deleted element is gone from the index
}

TEST_F(ProjectTreeTest, ChildrenKeepOrderAndRefuseCycles)
{
    CProElement* building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    CProElement* a = add(building, PRO_GESCHOSS, "EG");
    CProElement* c = add(building, PRO_GESCHOSS, "2.OG");
    // The helper only appends, so this storey is created by hand. Inserting it at 1 moves "2.OG"
    // from index 1 to 2.
    CProElement* b = prj.CreateProElement(PRO_GESCHOSS);
    EXPECT_EQ(building->InsertChild(1, b), b);
    EXPECT_EQ(building->GetChild(0), a);
    EXPECT_EQ(building->GetChild(1), b);
    EXPECT_EQ(building->GetChild(2), c);
    EXPECT_EQ(CProElement::FindChildIndex(building, 2, PRO_GESCHOSS), c);
    EXPECT_EQ(CProElement::FindChildIndex(building, 3, PRO_GESCHOSS), nullptr);

    // Each refusal below answers null and leaves the tree as it was. The child count of 2, once b
    // has been removed, shows that c stayed with its parent.
    EXPECT_EQ(a->AddChild(building), nullptr);                    // an ancestor
    EXPECT_EQ(a->AddChild(a), nullptr);                           // itself
    EXPECT_EQ(a->AddChild(c), nullptr);                           // has a parent already
    EXPECT_EQ(a->AddChild(prj.getBauteilRootItem()), nullptr);    // a root
    EXPECT_EQ(a->AddChild(nullptr), nullptr);
    CProjekt other;
    // Declared after its project, so it is deleted first, while that project still exists.
    std::unique_ptr<CProElement> foreign(other.CreateProElement(PRO_RAUM));
    EXPECT_EQ(a->AddChild(foreign.get()), nullptr);               // of another project

    // With false the child is only detached and not deleted, so the test owns b again and deletes
    // it itself.
    EXPECT_TRUE(building->RemoveChild(b, false));
    EXPECT_EQ(building->GetChildCount(), 2);
    EXPECT_EQ(b->GetParent(), nullptr);
    delete b;
    EXPECT_FALSE(building->RemoveChild(b));
    // No building was ever selected; attaching one is enough for the project to answer it as the
    // current one.
    EXPECT_EQ(prj.getCurGebaeude(), building);
}

TEST_F(ProjectTreeTest, CopyGetsNewPinsAndFollowsInnerReferences)
{
    TestModule module(700, "modA");
    // Registered before the storey is created, so that the storey and later its copy carry the
    // extension.
    module.Extend(prj, PRO_GESCHOSS);
    CProElement* building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE);
    CProElement* storey = add(building, PRO_GESCHOSS, "EG");
    CProElement* unit = add(storey, PRO_WOHNUNG, "Whg 1");
    CProElement* room = add(unit, PRO_RAUM, "Bad");
    CProElement* outside = add(building, PRO_KESSEL);
    // One reference stays inside the branch to be copied, the other leads to an element beside it.
    // Only the first may change in the copy.
    room->SetRefPinel(unit->GetPin());
    unit->SetRefPinel(outside->GetPin());
    room->SetIntProp(KivPropId("GEBD"), 1);
    testElex(storey, "modA")->m_value = 42;

    // The index -1 appends. The building already has the storey and the outside element, so the
    // copy lands at index 2.
    CProElement* copy = building->InsertChildCopy(-1, *storey);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(building->GetChild(2), copy);
    EXPECT_NE(copy->GetPin(), storey->GetPin());
    CProElement* copiedUnit = copy->GetChild(0);
    CProElement* copiedRoom = copiedUnit->GetChild(0);
    EXPECT_EQ(copiedRoom->GetName(), "Bad");
    EXPECT_EQ(copiedRoom->GetIntProp(KivPropId("GEBD")), 1);
    EXPECT_EQ(copiedRoom->GetRefPinel(), copiedUnit->GetPin()); // inside the branch: the copy
    EXPECT_EQ(copiedUnit->GetRefPinel(), outside->GetPin());    // outside: unchanged
    EXPECT_EQ(room->GetRefPinel(), unit->GetPin());
    TestElex* copiedElex = testElex(copy, "modA");
    ASSERT_NE(copiedElex, nullptr);
    // The number can only get here through the extension's own node: CreateProNode writes it on
    // the original and setProNode reads it on the copy.
    EXPECT_EQ(copiedElex->m_value, 42);
    // PostCopy is called once on the copy's extension and not on the original's.
    EXPECT_EQ(copiedElex->m_postCopies, 1);
    EXPECT_EQ(testElex(storey, "modA")->m_postCopies, 0);
}

TEST_F(ProjectTreeTest, AttributeNodeCarriesPropertiesWithOrWithoutOverwrite)
{
    std::unique_ptr<CProElement> a(prj.CreateProElement(PRO_GESCHOSS));
    std::unique_ptr<CProElement> b(prj.CreateProElement(PRO_GESCHOSS));
    a->SetIntProp(1, 10);
    // Integer, floating-point and text properties are kept apart, so 10 and 2.5 can both have the
    // number 1.
    a->SetDblProp(1, 2.5);
    a->SetStrProp(2, "zwei");
    b->SetIntProp(1, 99);
    b->SetIntProp(3, 3);
    // The caller owns the returned node, which holds the properties of a.
    std::unique_ptr<CProNodeBase> attr(a->getProNodeBaseAttr());

    // Without overwrite the node only fills gaps: property 1 stays 99, while text 2, which b
    // lacked, is added.
    EXPECT_TRUE(b->setProNodeBaseAttr(*attr, false));
    EXPECT_EQ(b->GetIntProp(1), 99); // kept
    EXPECT_EQ(b->GetIntProp(3), 3);
    EXPECT_EQ(b->GetStrProp(2), "zwei");
    EXPECT_TRUE(b->setProNodeBaseAttr(*attr, true));
    EXPECT_EQ(b->GetIntProp(1), 10);
    int dropped = 0;
    // Overwriting replaces the whole set, so integer 3, which the node does not have, disappears.
    // This form of the getter tells a missing property from one with the value 0.
    EXPECT_FALSE(b->getIntProp(3, dropped));
    EXPECT_DOUBLE_EQ(b->GetDblProp(1), 2.5);

    CProNodeBase bad("Attr");
    // A word where an integer is needed makes the node unusable as a whole, even with overwrite.
    bad.AddAttr("i7", "sieben");
    EXPECT_FALSE(b->setProNodeBaseAttr(bad, true));
    EXPECT_EQ(b->GetIntProp(1), 10); // a refused node changes nothing
}

TEST_F(ProjectTreeTest, EventsMakeCurrentAndNotify)
{
    CProElement* building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE);
    std::vector<CProElement*> heard;
    prj.AddElementListener([&](CProElement* e) { heard.push_back(e); });
    EXPECT_EQ(building->OnEvent(PRO_EVENT_SHOWN, 0, 0), 0);
    EXPECT_EQ(kivGetCurrentPinel(), building);
    EXPECT_EQ(building->OnEvent(PRO_EVENT_REFRESH, 1, 0), 0);
    // An answer of 0 means the event was handled, -1 that it was not. The three events together
    // give a single notice.
    EXPECT_EQ(building->OnEvent(PRO_EVENT_DOUBLE_CLICK, 0, 0), -1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], building);
}

TEST(ProjectTreeLifetime, ElementOutlivingItsProjectIsHarmless)
{
    // Declared outside the block so that the element is still alive when its project is destroyed.
    std::unique_ptr<CProElement> loose;
    {
        CProjekt prj;
        loose.reset(prj.CreateProElement(PRO_RAUM));
    }
    // The project's destructor has cut the link, so the element answers null for its tree and for
    // its reference instead of following a stale pointer.
    EXPECT_EQ(loose->GetTree(), nullptr);
    EXPECT_EQ(loose->GetRefElement(), nullptr);
    loose.reset(); // must not touch the deleted project
}

} // namespace

namespace {

// Gives the node tests their own suite name while keeping the project and the add helper.
class ElementNodeTest : public ProjectTreeTest {};

TEST_F(ElementNodeTest, AnElementsNodeInsertsACopyWithNewPinsAndItsReferences)
{
    CProElement* building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    CProElement* storey = add(building, PRO_GESCHOSS, "EG");
    CProElement* a = add(storey, PRO_RAUM, "Küche");
    CProElement* b = add(storey, PRO_RAUM, "Bad");
    b->LinkTo(a);
    a->SetIntProp(KivPropId("FLAE"), 12);
    std::unique_ptr<CProNodeBase> own(storey->CreateProNode());
    ASSERT_NE(own, nullptr);
    // The holder bears the class name of the element that will receive its children; what is
    // inserted is the children, not the holder. It takes ownership of the released node.
    CProNodeBase holder(building->GetProClassName());
    holder.AddChild(own.release());
    EXPECT_EQ(holder.GetName(), CString("CGebaeude"));

    ASSERT_TRUE(building->InsertProNode(holder, -1));
    ASSERT_EQ(building->GetChildCount(), 2);
    CProElement* copy = building->GetChild(1);
    EXPECT_EQ(copy->GetName(), CString("EG"));
    EXPECT_EQ(copy->GetProClassName(), CString("Geschoss"));
    ASSERT_EQ(copy->GetChildCount(), 2);
    // The originals are still in the tree with their pins, so the copies need new ones, and the
    // reference from "Bad" to "Küche" has to be translated with them.
    EXPECT_NE(copy->GetChild(0)->GetPin(), a->GetPin());
    EXPECT_EQ(copy->GetChild(0)->GetIntProp(KivPropId("FLAE")), 12);
    // The copied reference follows the copy.
    EXPECT_EQ(copy->GetChild(1)->GetRefPinel(), copy->GetChild(0)->GetPin());
    EXPECT_EQ(prj.GetPinel(copy->GetChild(1)->GetPin()), copy->GetChild(1));
}

TEST_F(ElementNodeTest, ANodeWithoutWholeElementsInsertsNothing)
{
    CProElement* building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    // Taken before the cases run, so that each refusal can be measured against the same element
    // count and next pin.
    const int elements = prj.GetTree()->GetElementCount();
    const int nextPin = prj.GetTree()->GetNextPin();
    // Each node is well formed; what it holds is not a whole element.
    auto element = [](CProNodeBase& parent, const char* pin) {
        CProNodeBase* e = parent.AddChild(CString("E"));
        e->AddAttr(CString("Typ"), 3);
        // A null pin leaves the attribute out altogether, which is a different case from a pin
        // that is present but unreadable.
        if (pin) e->AddAttr(CString("Pin"), CString(pin));
        return e;
    };
    struct Case {
        const char* what;
        std::function<void(CProNodeBase&)> build;
    };
    // In the last three cases the element with pin 7 is fine by itself. A broken sibling, a broken
    // descendant or a repeated pin must still refuse the whole node, so insertion is all or
    // nothing.
    const Case cases[] = {
        {"no element child", [](CProNodeBase& n) { n.AddChild(CString("X")); }},
        {"an element without pin", [&](CProNodeBase& n) { element(n, nullptr); }},
        {"a pin that is no number", [&](CProNodeBase& n) { element(n, "x"); }},
        {"a good one and a broken one", [&](CProNodeBase& n) { element(n, "7"); element(n, nullptr); }},
        {"a broken child deep down", [&](CProNodeBase& n) { element(*element(n, "7"), nullptr); }},
        {"the same pin twice in one branch", [&](CProNodeBase& n) { element(*element(n, "7"), "7"); }},
    };
    for (const Case& c : cases) {
        // All cases share the same checks, so the trace names the case that failed.
        SCOPED_TRACE(c.what);
        CProNodeBase node(CString("CGebaeude"));
        c.build(node);
        EXPECT_FALSE(building->InsertProNode(node, -1));
        EXPECT_EQ(building->GetChildCount(), 0);
        EXPECT_EQ(prj.GetTree()->GetElementCount(), elements);
        // The pins the refused elements took are handed out again: the file stays the same.
        EXPECT_EQ(prj.GetTree()->GetNextPin(), nextPin);
    }
}

} // namespace
