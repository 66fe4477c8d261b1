// The workbench's element tree: items follow the elements, the registry
// finds the tree of a root, and project nodes go to and come from the
// clipboard.

#include "platform/projectcore/win/CWBTreeCtrl.h"

#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/Clipboard.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivTreeIcons.h"
#include "platform/projectcore/ProElementClasses.h"
#include "platform/projectcore/win/KivTreeImageList.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "platform/projectcore/win/ProNodeClipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WBTreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Besitzer", WS_POPUP, CRect(0, 0, 200, 300), nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &owner, 113));
        root = prj.getGebaeudeRootItem();
        house = root->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
        house->SetName(CString("Haus"));
        for (const char* name : {"KG", "EG", "OG"}) {
            CProElement* s = house->AddChild(prj.CreateProElement(PRO_GESCHOSS));
            s->SetName(CString(name));
        }
        tree.SetRootElement(root);
        tree.CreateImages();
        tree.InsertBranch(root, nullptr);
    }
    CProjekt prj;
    CWnd owner;
    CWBTreeCtrl tree;
    CProElement* root = nullptr;
    CProElement* house = nullptr;
};

TEST_F(WBTreeCtrlTest, ItemsFollowTheChildrenAndTheSelectionStays)
{
    EXPECT_EQ(tree.GetElementItemCount(), 5);
    // Children stand in the element's order, not sorted by text.
    const HTREEITEM first = tree.GetChildItem(tree.FindItem(house));
    // A storey's number stands before its name.
    EXPECT_EQ(tree.GetItemText(first), CString("0 - KG"));
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(first)), CString("0 - EG"));
    CProElement* eg = house->GetChild(1);
    ASSERT_TRUE(tree.SelectElement(eg));
    CProElement* dg = house->AddChild(prj.CreateProElement(PRO_GESCHOSS));
    dg->SetName(CString("DG"));
    house->RemoveChild(house->GetChild(0));
    tree.UpdateChildBranches(house);
    EXPECT_EQ(tree.GetElementItemCount(), 5);
    EXPECT_NE(tree.FindItem(dg), nullptr);
    EXPECT_EQ(tree.GetSelectedElement(), eg);
    // A house that asks for sorted children gets them sorted.
    house->SetFlag(PRO_FLAG_SORTED, true);
    tree.UpdateChildBranches(house);
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(tree.FindItem(house))), CString("0 - DG"));
    // An element added later gets its item when asked for.
    CProElement* late = dg->AddChild(prj.CreateProElement(PRO_RAUM));
    EXPECT_EQ(tree.FindItem(late), nullptr);
    EXPECT_TRUE(tree.EnsureItem(late));
    EXPECT_NE(tree.FindItem(late), nullptr);
    std::unique_ptr<CProElement> loose(prj.CreateProElement(PRO_RAUM));
    EXPECT_FALSE(tree.EnsureItem(loose.get()));
}

TEST_F(WBTreeCtrlTest, TheRegistryFindsTheTreeOfARootAndOfAnItem)
{
    EXPECT_EQ(CWBTreeCtrl::FindTreeOfRoot(root), &tree);
    EXPECT_EQ(CWBTreeCtrl::FindTreeOfItem(tree.FindItem(house)), &tree);
    EXPECT_EQ(CWBTreeCtrl::FindItemInAnyTree(house), tree.FindItem(house));
    EXPECT_EQ(CWBTreeCtrl::FindTreeOfRoot(prj.getStrangsRootItem()), nullptr);
    {
        CWBTreeCtrl other;
        other.SetRootElement(prj.getStrangsRootItem());
        EXPECT_EQ(CWBTreeCtrl::FindTreeOfRoot(prj.getStrangsRootItem()), &other);
    }
    // A tree withdraws when it goes.
    EXPECT_EQ(CWBTreeCtrl::FindTreeOfRoot(prj.getStrangsRootItem()), nullptr);
    // A new root forgets the old items.
    tree.SetRootElement(prj.getStrangsRootItem());
    EXPECT_EQ(tree.GetElementItemCount(), 0);
    EXPECT_EQ(tree.GetCount(), 0u);
}

// Radiators belong to a module: a tree leaves them out until a module asks
// it to show them; the tree services find the tree of an element's root and
// give a renamed element its new text.
TEST_F(WBTreeCtrlTest, ARadiatorShowsOnceAModuleUnhidesItsType)
{
    CProElement* room = house->GetChild(1)->AddChild(prj.CreateProElement(PRO_RAUM));
    CProElement* radiator = room->AddChild(prj.CreateProElement(PRO_HEIZKOERPER));
    tree.UpdateChildBranches(house);
    ASSERT_NE(tree.FindItem(room), nullptr);
    EXPECT_EQ(tree.FindItem(radiator), nullptr);
    EXPECT_FALSE(tree.EnsureItem(radiator));

    CWBTreeCtrl::unhideElements(nullptr, 800, PRO_HEIZKOERPER); // no tree: nothing
    EXPECT_EQ(tree.FindItem(radiator), nullptr);
    CWBTreeCtrl::unhideElements(kivGetTreeCtrl(room), 800, PRO_HEIZKOERPER);
    EXPECT_NE(tree.FindItem(radiator), nullptr) << "the branches were built again";
    EXPECT_TRUE(tree.ShowsType(PRO_HEIZKOERPER));
    EXPECT_TRUE(tree.ShowsType(PRO_RAUM));

    std::unique_ptr<CProElement> loose(prj.CreateProElement(PRO_RAUM));
    EXPECT_EQ(kivGetTreeCtrl(loose.get()), nullptr) << "no tree shows its root";
    EXPECT_EQ(kivGetTreeCtrl(nullptr), nullptr);

    room->SetName(CString("Bad"));
    tree.RefreshElement(room);
    EXPECT_EQ(tree.GetItemText(tree.FindItem(room)), CWBTreeCtrl::ItemText(*room));
}

TEST(KivTreeImages, EveryKindHasItsOwnAndAnAlternateImage)
{
    AfxEnsureQtApplication();
    CImageList* images = kivGetTreeImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), KivTreeImageCount);
    EXPECT_EQ(images->GetImageSize(), CSize(16, 16));
    struct Case {
        int type;
        KivTreeIcon icon;
    };
    const Case cases[] = {{PRO_RAUM, KivTreeIcon::Room}, {PRO_GESCHOSS, KivTreeIcon::Storey}, {PRO_STRANG_GAS, KivTreeIcon::Riser},
                          {4711, KivTreeIcon::Element}};
    for (const Case& c : cases) EXPECT_EQ(kivTreeIconIndex(c.type), kivTreeIconIndex(c.icon)) << c.type;
    EXPECT_NE(*images->Image(kivTreeIconIndex(KivTreeIcon::Room)), *images->Image(kivTreeIconIndex(KivTreeIcon::Room) + 1));
}

TEST(ProNodeClipboard, ANodeComesBackOnlyUnderItsOwnClassName)
{
    AfxEnsureQtApplication();
    CProNodeBase node(CString("CWohnung"));
    node.AddChild(CString("E"))->AddAttr(CString("Typ"), 5);
    ASSERT_TRUE(ClipboardOut(node, true, true));
    EXPECT_TRUE(ClipboardHasNode(CString("CWohnung")));
    EXPECT_FALSE(ClipboardHasNode(CString("Geschoss")));
    CProNodeBase back;
    ASSERT_TRUE(ClipboardIn(CString("CWohnung"), back));
    EXPECT_EQ(back, node);
    EXPECT_FALSE(ClipboardIn(CString("Geschoss"), back));
    // Plain text went along, for other programs.
    CString plain;
    EXPECT_TRUE(AfxGetClipboardText(CF_UNICODETEXT, plain));
    EXPECT_NE(plain.Find(u"CWohnung"), -1);
    // Text in the format that is no node tree, or a node of another name, is refused.
    for (const char* text : {"+", "+Fremd\n"}) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        AfxSetClipboardText(ProNodeClipboardFormat(CString("CWohnung")), CString(text));
        CloseClipboard();
        EXPECT_FALSE(ClipboardIn(CString("CWohnung"), back)) << text;
    }
}

} // namespace

namespace {
// The tree's items below an item, depth first, as "<depth> <text>".
std::vector<std::string> itemsBelow(const CWBTreeCtrl& tree, HTREEITEM item, int depth = 0)
{
    std::vector<std::string> out;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
        out.push_back(std::to_string(depth) + " " + tree.GetItemText(child).ToUtf8());
        for (const std::string& below : itemsBelow(tree, child, depth + 1)) out.push_back(below);
    }
    return out;
}
} // namespace

// A hidden section or apartment has no item: its children hang below its
// parent's item. Switching sections (12105) and apartments (12106) shows and
// hides them again; a storey reads with its number.
TEST(WBTreeCtrlHidden, HiddenSectionsAndApartmentsLeaveTheirChildrenInTheirPlace)
{
    AfxEnsureQtApplication();
    CProjekt prj;
    prj.ResetData();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Besitzer", WS_POPUP, CRect(0, 0, 200, 300), nullptr, 0));
    CWBTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &owner, 113));
    CProElement* building = prj.getCurGebaeude();
    ASSERT_NE(building, nullptr);
    const auto add = [&](CProElement* parent, int type, const char* name, int number, bool hidden) {
        CProElement* e = parent->AddChild(prj.CreateProElement(type));
        e->SetName(CString(name));
        e->setNummer(number);
        e->SetFlag(PRO_FLAG_HIDDEN, hidden);
        return e;
    };
    CProElement* section = add(building, PRO_BAUABSCHNITT, "Bauabschnitt 1", 1, true);
    add(section, PRO_GESCHOSS, "Keller", -1, false);
    CProElement* ground = add(section, PRO_GESCHOSS, "Erdgeschoss", 0, false);
    CProElement* flat = add(ground, PRO_WOHNUNG, "Wohnung 1", 1, true);
    add(flat, PRO_RAUM, "Raum 1", 1, false);
    tree.SetRootElement(prj.getGebaeudeRootItem());
    tree.InsertBranch(prj.getGebaeudeRootItem(), nullptr);
    const HTREEITEM top = tree.GetRootItem();
    const std::vector<std::string> hidden = {"0 Gebäude", "1 -1 - Keller", "1 0 - Erdgeschoss", "2 Raum 1"};
    EXPECT_EQ(itemsBelow(tree, top), hidden);
    EXPECT_EQ(tree.FindItem(section), nullptr);
    EXPECT_EQ(tree.FindItem(flat), nullptr);

    // 12105 shows the section, and hides it again.
    prj.EnableBauabschnittItems();
    ASSERT_TRUE(prj.getAllgProdaten()->useBauabschnitte());
    tree.UpdateChildBranches(building);
    const std::vector<std::string> withSections = {"0 Gebäude", "1 Bauabschnitt 1", "2 -1 - Keller", "2 0 - Erdgeschoss",
                                                   "3 Raum 1"};
    EXPECT_EQ(itemsBelow(tree, top), withSections);
    prj.EnableBauabschnittItems();
    tree.UpdateChildBranches(building);
    EXPECT_EQ(itemsBelow(tree, top), hidden);

    // 12106 likewise with the apartments; the refresh of a hidden element
    // rebuilds its shown ancestor's branch.
    prj.getAllgProdaten()->setWohnungen(1);
    prj.hideWohnungen();
    tree.UpdateChildBranches(section);
    const std::vector<std::string> withApartments = {"0 Gebäude", "1 -1 - Keller", "1 0 - Erdgeschoss",
                                                     "2 Wohnung 1", "3 Raum 1"};
    EXPECT_EQ(itemsBelow(tree, top), withApartments);
    prj.getAllgProdaten()->setWohnungen(0);
    prj.hideWohnungen();
    tree.UpdateChildBranches(building);
    EXPECT_EQ(itemsBelow(tree, top), hidden);

    // A storey added below the hidden section gets its item below the building.
    CProElement* upper = add(section, PRO_GESCHOSS, "Obergeschoss", 1, false);
    EXPECT_TRUE(tree.EnsureItem(upper));
    EXPECT_EQ(tree.GetItemText(tree.FindItem(upper)), CString("1 - Obergeschoss"));
    EXPECT_EQ(tree.GetParentItem(tree.FindItem(upper)), tree.FindItem(building));
    owner.DestroyWindow();
}
