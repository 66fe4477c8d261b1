// The workbench's element tree: items follow the elements, the registry
// finds the tree of a root, and project nodes go to and come from the
// clipboard.

#include "platform/projectcore/win/CWBTreeCtrl.h"

#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/Clipboard.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivTreeIcons.h"
#include "platform/projectcore/win/KivTreeImageList.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "platform/projectcore/win/ProNodeClipboard.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(tree.GetItemText(first), CString("KG"));
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(first)), CString("EG"));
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
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(tree.FindItem(house))), CString("DG"));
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
