// The workbench bar: its tabs and their users, the module entries, the
// trees and the selection of elements, copy and paste.

#include "workbench/tests/WorkbenchFixture.h"

#include "platform/basekit/Translation.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/Clipboard.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/KivTreeHooks.h"
#include "platform/projectcore/ProjectTree.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "platform/projectcore/win/ProNodeClipboard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The tests below run on the fixture's bar, which starts with six tabs, and each test changes that
// bar further. Counts and positions they expect therefore include those six tabs.
class WorkBenchBarTest : public WorkbenchFixture {};

// Reads the ids by position from 0 up, so one comparison checks both the order of the tabs and
// that none is missing or extra.
std::vector<int> tabIds(const CWorkBenchBar& bar)
{
    std::vector<int> ids;
    for (int i = 0; i < bar.GetTabCount(); ++i) ids.push_back(bar.GetTab(i).m_nTabId);
    return ids;
}

// Makes a tab description on the heap for AddTab; the tests hand over the pointer and do not
// delete it. With the default of 0 users the tab arrives hidden, so a test that wants it shown at
// once passes 1.
CWorkBenchTabInfo* tabInfo(const char* title, int id, int users = 0)
{
    auto* info = new CWorkBenchTabInfo;
    info->m_strTitle = CString(title);
    info->m_nTabId = id;
    info->m_nUserCount = users;
    return info;
}

// An update target that only records whether the command was enabled.
class EnableProbe : public CCmdUI {
public:
    // Does not call the base, so a handler can be asked without any menu or button behind the
    // update object.
    void Enable(BOOL on = TRUE) override { enabled = on != FALSE; }
    // Starts as false: a handler that does not call Enable at all reads as a disabled command.
    bool enabled = false;
};

} // namespace

TEST_F(WorkBenchBarTest, TabsStandInTabIdOrderAndEqualIdsKeepTheirArrival)
{
    // The frame's tabs, whatever their order of arrival, stand by id.
    EXPECT_EQ(tabIds(bar), (std::vector<int>{0, 4, 8, 8192, 16384, 32768}));
    // Both new tabs share id 8 with a tab at index 2. They go behind it in order of arrival, to
    // index 3 and 4, and still before 8192.
    bar.AddTab(tabInfo("Modul A", 8));
    bar.AddTab(tabInfo("Modul B", 8));
    ASSERT_EQ(bar.GetTabCount(), 8);
    EXPECT_EQ(bar.GetTab(3).m_strTitle, CString("Modul A"));
    EXPECT_EQ(bar.GetTab(4).m_strTitle, CString("Modul B"));
    // The tab control holds the same order, with the icons of the tab ids.
    CString label;
    // Index 4 means the same tab in the control as in the bar. If the two orders drifted apart, an
    // index from FindTab would address the wrong button.
    ASSERT_TRUE(bar.GetTabCtrl()->GetTabLabel(4, label));
    EXPECT_EQ(label, CString("Modul B"));
    // The icon follows the id and not the position: after the two insertions tab 16384 stands at
    // index 6, yet its icon is still 5.
    EXPECT_EQ(bar.GetTabCtrl()->GetTabIcon(bar.FindTab(16384)), 5);
    EXPECT_EQ(bar.GetTabCtrl()->GetTabIcon(bar.FindTab(4)), 1);
    EXPECT_EQ(bar.FindTab(12345), -1);
    EXPECT_FALSE(bar.IsTabVisible(12345));
}

TEST_F(WorkBenchBarTest, TabUsersCountUpAndDownAndPinnedTabsStay)
{
    struct Step {
        const char* what;
        int tab;
        bool add;
        int count;
        bool visible;
    };
    // The rows run in order on one bar, and each starts from the count the row before left behind.
    // Tab 4 goes 0, 1, 2, 1, 0, so moving or removing a row changes what the later ones must
    // expect.
    const Step steps[] = {
        {"new tabs arrive hidden", 4, false, 0, false},
        {"down at 0 stays 0", 4, false, 0, false},
        {"one user shows it", 4, true, 1, true},
        {"a second user", 4, true, 2, true},
        {"down once keeps it", 4, false, 1, true},
        {"down twice hides it", 4, false, 0, false},
        {"pinned up stays pinned", 8192, true, -1, true},
        {"pinned down stays pinned", 8192, false, -1, true},
        {"no such tab", 777, true, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // This row is picked out by its text and reads the count without changing it, to see the
        // state in which the tab arrived. Rewording the label in the table without this line would
        // turn the row into a count down. The std::string makes it compare text and not pointers.
        if (std::string(s.what) == "new tabs arrive hidden") {
            EXPECT_EQ(bar.GetTab(bar.FindTab(4)).m_nUserCount, 0);
        } else {
            // The answer is the count after the change: -1 for a pinned tab in either direction,
            // and 0 for an id that has no tab.
            EXPECT_EQ(bar.ChangeTabUsers(s.tab, s.add), s.count);
        }
        EXPECT_EQ(bar.IsTabVisible(s.tab) != FALSE, s.visible);
    }
    bar.PinTab(32768);
    EXPECT_TRUE(bar.IsTabVisible(32768) == FALSE); // pinning alone shows nothing yet
    // The first user after pinning turns the hidden tab into a shown one, and the answer is -1
    // rather than 1.
    EXPECT_EQ(bar.ChangeTabUsers(32768, true), -1);
    EXPECT_TRUE(bar.IsTabVisible(32768));
}

TEST_F(WorkBenchBarTest, TheNumberOfFullButtonsFollowsOnlyRealChangesOfVisibility)
{
    CWorkBenchBarTabCtrl& tabs = *bar.GetTabCtrl();
    bar.RecalcTabs(); // the overview tab (0 users) and the pinned master tables count as shown only when not 0
    // The one full button belongs to the pinned tab 8192. Tabs with a count of 0 add nothing.
    EXPECT_EQ(tabs.GetFullButtons(), 1);
    // Tab 4 goes from hidden to shown, so the number rises from 1 to 2. The second user below
    // changes the count of the tab but not its visibility, and the number stays 2.
    bar.ChangeTabUsers(4, true);
    EXPECT_EQ(tabs.GetFullButtons(), 2);
    bar.ChangeTabUsers(4, true); // already shown
    EXPECT_EQ(tabs.GetFullButtons(), 2);
    bar.ChangeTabUsers(8, false); // already hidden: the number does not fall
    bar.ChangeTabUsers(8, false);
    EXPECT_EQ(tabs.GetFullButtons(), 2);
    // Tab 4 has two users by now. The first call leaves one and keeps the button; the second hides
    // the tab and takes the number from 2 back to 1.
    bar.ChangeTabUsers(4, false);
    bar.ChangeTabUsers(4, false);
    EXPECT_EQ(tabs.GetFullButtons(), 1);
    // Any negative number means all.
    tabs.SetFullButtons(-5);
    EXPECT_EQ(tabs.GetFullButtons(), -1);
}

TEST_F(WorkBenchBarTest, TheMaskWalkCountsBitsUpTo0x10000000Only)
{
    bar.AddTab(tabInfo("Hoch", 0x10000000));
    bar.AddTab(tabInfo("Zu hoch", 0x20000000));
    // The mask holds bits 2, 28 and 29. Bit 28 is the last one the walk reaches, so tab 0x20000000
    // keeps 0 users although it exists and its bit is set. Bit 2 shows that an ordinary tab is
    // counted in the same call.
    bar.ChangeTabUsersForMask(0x10000000u | 0x20000000u | 4u, true);
    EXPECT_EQ(bar.GetTab(bar.FindTab(0x10000000)).m_nUserCount, 1);
    EXPECT_EQ(bar.GetTab(bar.FindTab(0x20000000)).m_nUserCount, 0);
    EXPECT_EQ(bar.GetTab(bar.FindTab(4)).m_nUserCount, 1);
    EXPECT_TRUE(bar.IsTabVisible(0x10000000));
    EXPECT_FALSE(bar.IsTabVisible(0x20000000));
}

TEST_F(WorkBenchBarTest, ModuleButtonsMergeTheSameModuleAndStandByRank)
{
    CKivModuleItem a(CString("Trinkwasser\nRohrnetz"), 800);
    // Items 800, 815 and 816 carry the same text on purpose: 815 joins 800 while 816 gets its own
    // entry, so it is the id and not the text that decides what is merged.
    CKivModuleItem sameA(CString("Trinkwasser\nRohrnetz"), 815);
    CKivModuleItem other(CString("Trinkwasser\nRohrnetz"), 816);
    CKivModuleItem master(CString("Stammdaten"), 0x100A0);
    CKivModuleItem masterAgain(CString("Stammdaten"), 0x100A0);
    CKivModuleItem first(CString("Heizlast"), 64);
    CKivModuleItem equalRankA(CString("Unbekannt A"), 17);
    CKivModuleItem equalRankB(CString("Unbekannt B"), 18);
    struct Case {
        const char* what;
        CKivModuleItem* item;
        int count;
    };
    // The count is the total after the row. Eight items go in and six entries remain, because 815
    // and the second 0x100A0 join entries that are already there.
    const Case cases[] = {
        {"first entry", &a, 1},
        {"815 is 800 again", &sameA, 1},
        {"816 is another module", &other, 2},
        {"master data appended", &master, 3},
        {"master data again", &masterAgain, 3},
        {"a lower rank goes first", &first, 4},
        {"unknown ids rank 9990", &equalRankA, 5},
        {"equal ranks keep arrival", &equalRankB, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.AddModuleButton(c.item);
        EXPECT_EQ(bar.GetModuleButtonCount(), c.count);
    }
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetModuleButtonCount(); ++i) ids.push_back(bar.GetModuleEntry(i)->m_pItem->m_nModulId);
    // The order differs from the arrival: 64 came sixth and stands first. Ids 17 and 18 have no
    // rank of their own, so they stand behind the master data, in the order they came.
    EXPECT_EQ(ids, (std::vector<UINT>{64, 800, 816, 0x100A0, 17, 18}));
    // The master data: switched on, its button invisible, never reset, not listed.
    EXPECT_TRUE(master.getIsAktiv());
    // The second master data item made no entry, yet it is switched on as well. An item that is
    // merged away must not be left inactive.
    EXPECT_TRUE(masterAgain.getIsAktiv());
    EXPECT_TRUE(bar.GetModuleEntry(3)->IsHidden());
    EXPECT_TRUE(bar.GetModuleEntry(3)->m_rectLink.IsRectEmpty());
    EXPECT_FALSE(bar.GetModuleEntry(0)->m_rectLink.IsRectEmpty());
    a.setIsAktiv(TRUE);
    // The reset switches off the ordinary module 800 but passes over the master data, which has no
    // visible button to switch it on again.
    bar.ResetModules();
    EXPECT_TRUE(master.getIsAktiv());
    EXPECT_FALSE(a.getIsAktiv());
    // Every entry is known to the project.
    EXPECT_EQ(prj->FindKivModule(816), &other);
}

TEST_F(WorkBenchBarTest, SwitchingAModuleOnRecalculatesAndOffDoesNot)
{
    addModules();
    // Gives the building an extension that counts its calculations, which makes a recalculation of
    // the project visible to the test.
    prj->DefProElementElex(PRO_GEBAEUDE, [] { return new CountingElex(HeatModule); });
    // The counter is reached through a static function and does not belong to one object, so it is
    // set to 0 before the first step.
    CountingElex::calculations() = 0;
    struct Step {
        const char* what;
        bool on;
        BOOL answer;
        int calculations;
        bool tabShown;
    };
    // The calculations are a running total. It rises to 1 when the module goes on and must stay 1;
    // a recalculation on switching off would show as 2 in the third row.
    const Step steps[] = {
        {"on", true, TRUE, 1, true},
        {"on again changes nothing", true, FALSE, 1, true},
        {"off", false, TRUE, 1, false},
        {"off again", false, FALSE, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The answer tells whether the state changed, not whether the module is on: asking for the
        // state it already has gives FALSE.
        EXPECT_EQ(bar.SetModuleActive(HeatModule, s.on), s.answer);
        EXPECT_EQ(CountingElex::calculations(), s.calculations);
        EXPECT_EQ(bar.IsTabVisible(8) != FALSE, s.tabShown); // the riser tab is the heat module's alone
    }
    // Four calls, but one notice each way: a repeated request does not reach the module a second
    // time.
    EXPECT_EQ(heat.switchedOn, 1);
    EXPECT_EQ(heat.switchedOff, 1);
    EXPECT_FALSE(bar.SetModuleActive(4711, true));
}

TEST_F(WorkBenchBarTest, ApplyingTheModuleStatesShowsTheTabsOfTheActiveModules)
{
    addModules();
    // Gives tab 32768 one user, so that there is something for the activation to count down. With
    // 0 users the tab would be hidden anyway and the check below would prove nothing.
    bar.ChangeTabUsers(32768, true);
    // Sets the flag on the item directly, past SetModuleActive. Showing the tabs and telling the
    // module is therefore left to ApplyModuleActivation.
    heat.m_ModuleItem.setIsAktiv(TRUE);
    EXPECT_TRUE(bar.ApplyModuleActivation());
    EXPECT_TRUE(bar.IsTabVisible(4));
    EXPECT_TRUE(bar.IsTabVisible(8));
    EXPECT_FALSE(bar.IsTabVisible(32768)); // counted down to 0: no active module uses it
    EXPECT_TRUE(bar.IsTabVisible(8192));   // pinned
    EXPECT_EQ(heat.switchedOn, 1);
    // The cooling module is told that it is off although this test did not switch it on: applying
    // the states speaks to the inactive modules too.
    EXPECT_EQ(cool.switchedOff, 1);
}

TEST_F(WorkBenchBarTest, TreesShowTheElementsWithPrefixImagesAndFilter)
{
    CWBTreeCtrl* tree = buildingTree();
    ASSERT_NE(tree, nullptr);
    // The root, the building, two storeys, four apartments and two rooms in each apartment: 16
    // items.
    EXPECT_EQ(tree->GetElementItemCount(), 1 + 1 + 2 + 4 + 8);
    rooms[0]->SetLabelPrefix(CString("R01"));
    rooms[1]->SetAlternateIcon(TRUE);
    rooms[2]->SetName(CString(QString(300, u'x')));
    CProElement* hidden = storeys[0]->AddChild(prj->CreateProElement(CWBTreeCtrl::FilteredType));
    // The elements above changed while the tree already had its items. It is emptied and its root
    // taken away first, so that InsertElementTree builds every item anew from the current labels,
    // icons and types.
    tree->DeleteAllItems();
    tree->SetRootElement(nullptr);
    bar.InsertElementTree(tree, prj->getGebaeudeRootItem(), nullptr, true);
    EXPECT_TRUE(tree->IsFiltered());
    EXPECT_EQ(tree->FindItem(hidden), nullptr);
    EXPECT_EQ(tree->GetItemText(tree->FindItem(rooms[0])), CString("R01 - Raum 0.0.0"));
    // The name has 300 characters, and the item text is cut to the limit of the tree.
    EXPECT_EQ(tree->GetItemText(tree->FindItem(rooms[2])).GetLength(), CWBTreeCtrl::MaxItemText);
    int image = 0, selected = 0;
    ASSERT_TRUE(tree->GetItemImage(tree->FindItem(rooms[1]), image, selected));
    // With the alternate icon the normal image lies one behind the selected one. A room without
    // it, checked next, uses the same image for both.
    EXPECT_EQ(image, selected + 1);
    ASSERT_TRUE(tree->GetItemImage(tree->FindItem(rooms[0]), image, selected));
    EXPECT_EQ(image, selected);
    EXPECT_EQ(tree->GetItemElement(tree->FindItem(rooms[3])), rooms[3]);
    EXPECT_EQ(bar.GetTreeOfItem(tree->FindItem(rooms[3])), tree);
}

TEST_F(WorkBenchBarTest, TheTreeOfAnElementGoesByItsRoot)
{
    CWBTreeCtrl* tree = buildingTree();
    ASSERT_NE(tree, nullptr);
    // Makes the riser tree the active one. The case without an element can then be told apart from
    // the cases that answer with the building tree.
    bar.SetActiveTab(bar.FindTab(8));
    CWBTreeCtrl* riserTree = bar.GetActiveTree();
    ASSERT_NE(riserTree, nullptr);
    EXPECT_NE(riserTree, tree);
    // A loose construction section (type 2) belongs to the building tree.
    std::unique_ptr<CProElement> section(prj->CreateProElement(PRO_BAUABSCHNITT));
    struct Case {
        const char* what;
        CProElement* element;
        CWBTreeCtrl* tree;
    };
    const Case cases[] = {
        {"a room", rooms[5], tree},
        {"type 2 maps to the building root", section.get(), tree},
        {"no element: the active tree", nullptr, riserTree},
        {"project data", prj->getProjdatenRootItem(), bar.GetTreeOfElement(prj->getProjdatenRootItem())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bar.GetTreeOfElement(c.element), c.tree);
    }
    // The project data row takes its expected tree from the same call it checks, so this line
    // carries the proof that the answer is not the building tree.
    EXPECT_NE(cases[3].tree, tree);
}

// The project core's tree services reach the bar: the modules find the tree
// that shows an element and have an element shown anew; a bar that goes
// takes its answers with it.
TEST_F(WorkBenchBarTest, TheProjectCoresTreeServicesAnswerFromTheBar)
{
    CWBTreeCtrl* tree = buildingTree();
    ASSERT_NE(tree, nullptr);
    std::unique_ptr<CProElement> section(prj->CreateProElement(PRO_BAUABSCHNITT));
    // A room like the others, but without a parent. It leads to no root that a tree shows, and
    // unlike the section its type is not mapped to the building.
    std::unique_ptr<CProElement> loose(prj->CreateProElement(PRO_RAUM));
    EXPECT_EQ(kivGetTreeCtrl(rooms[5]), tree);
    EXPECT_EQ(kivGetTreeCtrl(section.get()), tree) << "type 2 maps to the building root";
    EXPECT_EQ(kivGetTreeCtrl(loose.get()), nullptr) << "not the active tree: no tree shows it";

    rooms[5]->SetName(CString("Umbenannt"));
    // The tree is brought up to date by this call: it sets the text of an existing item after a
    // rename, and for the element added below it makes the item that is missing.
    kivCheckTreeItem(rooms[5]);
    EXPECT_EQ(tree->GetItemText(tree->FindItem(rooms[5])), CWBTreeCtrl::ItemText(*rooms[5]));
    CProElement* late = rooms[5]->GetParent()->AddChild(prj->CreateProElement(PRO_RAUM));
    kivCheckTreeItem(late);
    EXPECT_NE(tree->FindItem(late), nullptr) << "a new element gets its item";
    {
        CWorkBenchBar other; // a bar never created registers nothing
        EXPECT_EQ(kivGetTreeCtrl(rooms[5]), tree);
    }
    // The second bar has been destroyed by now. Its destructor must not take away the answers that
    // the first bar registered.
    EXPECT_EQ(kivGetTreeCtrl(rooms[5]), tree);
}

TEST_F(WorkBenchBarTest, SelectingAnElementPicksTheNearestViewedElementAndShowsIt)
{
    addModules();
    // Gives the cooling module a view for apartments, so that the last case has an apartment that
    // is viewed.
    prj->DefProElementView(PRO_WOHNUNG, proEleViewParam(CoolModule, CString("Wohnung"), nullptr));
    CProElement* room = rooms[6];
    CProElement* unit = room->GetParent();
    struct Case {
        const char* what;
        CProElement* element;
        UINT module;
        CProElement* selected;
    };
    // In all four cases the selection is the very element that was asked for, also for a storey
    // without a view and for a room whose apartment has one.
    const Case cases[] = {
        {"a room the module views", room, HeatModule, room},
        {"the cooling module views its apartment", room, CoolModule, room},
        {"a storey nobody views selects itself", storeys[1], HeatModule, storeys[1]},
        {"an apartment the cooling module views", unit, CoolModule, unit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the last entry checked below comes from this selection
        // and not from the one before.
        main.shown.clear();
        bar.SelectElement(c.element, c.module);
        EXPECT_EQ(bar.GetActiveTab(), bar.FindTab(4));
        EXPECT_EQ(bar.GetSelectedElement(), c.selected);
        EXPECT_EQ(bar.GetCurrentModuleId(), c.module);
        EXPECT_EQ(bar.GetCurrentModuleItem(), prj->FindKivModule(c.module));
        ASSERT_FALSE(main.shown.empty());
        EXPECT_EQ(main.shown.back(), c.selected);
    }
    // An element added after the tree was built is found and selected.
    CProElement* late = rooms[0]->GetParent()->AddChild(prj->CreateProElement(PRO_RAUM));
    bar.SelectElement(late, HeatModule);
    EXPECT_EQ(bar.GetSelectedElement(), late);
}

TEST_F(WorkBenchBarTest, AResetClearsTheSelectionsTheModulesAndTheChosenSubViews)
{
    addModules();
    heat.m_ModuleItem.setIsAktiv(TRUE);
    bar.SelectElement(rooms[0], HeatModule);
    proEleViewParam* param = prj->FindViewParam(HeatModule, PRO_RAUM);
    ASSERT_NE(param, nullptr);
    // Chooses sub-view 1 for this room; the choice is kept under the pin of the element. The reset
    // must bring it back to 0, or a room would open with the old choice.
    param->setCurSel(rooms[0]->GetPin(), 1);
    bar.ResetModules();
    EXPECT_EQ(bar.GetSelectedElement(), nullptr);
    EXPECT_EQ(bar.GetCurrentModuleId(), 0u);
    EXPECT_FALSE(heat.m_ModuleItem.getIsAktiv());
    EXPECT_EQ(heat.switchedOff, 1);
    EXPECT_EQ(param->getCurSel(rooms[0]->GetPin()), 0);
}

TEST_F(WorkBenchBarTest, TheProjectCaptionNamesTheRootsOfTheProjectTrees)
{
    prj->SetTitle(CString("Schule"));
    bar.UpdateProjectCaption();
    CWBTreeCtrl* tree = buildingTree();
    // The caption has to reach the item text as well as the element's own name, which is checked
    // next for the project data root.
    EXPECT_EQ(tree->GetItemText(tree->FindItem(prj->getGebaeudeRootItem())), CString("Projekt (Schule)"));
    EXPECT_EQ(prj->getProjdatenRootItem()->GetDisplayName(), CString("Projekt (Schule)"));
    // The riser root (another type) keeps its own name.
    EXPECT_NE(prj->getStrangsRootItem()->GetDisplayName(), CString("Projekt (Schule)"));
    // In another interface language the program's translation names the project.
    CTranslationManager::GetInstance()->AddModule(CString("hvacdesk"))->AddTranslation(CString("ENG"), CString("Projekt"),
                                                                                      CString("Project"));
    CTranslationManager::GetInstance()->SetLanguage(CString("ENG"));
    // The caption is put together in the language that is set at this moment, so the call must
    // stand between the two SetLanguage calls. The translation manager is shared, so the language
    // is put back before the check; the root keeps the name it was given.
    bar.UpdateProjectCaption();
    CTranslationManager::GetInstance()->SetLanguage(CString());
    EXPECT_EQ(prj->getGebaeudeRootItem()->GetDisplayName(), CString("Project (Schule)"));
}

TEST_F(WorkBenchBarTest, TheIconStripGivesSixImagesAndAMissingOneNone)
{
    EXPECT_EQ(bar.GetImageList().GetImageCount(), 6);
    // A tab's own bitmap joins the list, magenta becoming transparent.
    QImage picture(24, 24, QImage::Format_RGB32);
    // The picture has no alpha channel, so transparency in the list can come from the magenta
    // alone. The one red pixel at (3, 3) shows that other colours stay opaque.
    picture.fill(qRgb(255, 0, 255));
    picture.setPixel(3, 3, qRgb(200, 0, 0));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromImage(picture));
    CWorkBenchTabInfo* own = tabInfo("Eigenes Bild", 64, 1);
    own->m_pBitmap = &bitmap;
    bar.AddTab(own);
    EXPECT_EQ(bar.GetImageList().GetImageCount(), 7);
    // The six images of the strip take 0 to 5, so the tab's own picture becomes number 6.
    EXPECT_EQ(bar.GetTabCtrl()->GetTabIcon(bar.FindTab(64)), 6);
    const QImage* added = bar.GetImageList().Image(6);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(qAlpha(added->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(added->pixel(3, 3)), 255);
    // A missing strip and one that is no picture leave the list empty; the tabs still come.
    QTemporaryDir missing;
    QTemporaryDir broken;
    ASSERT_TRUE(QDir(broken.path()).mkpath("data"));
    QFile garbage(broken.filePath("data/BaseWorkBenchBtns.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The file begins like a PNG and goes on as plain text: it is found and opened, but gives no
    // picture. The other folder has no file at all.
    garbage.write("\x89PNG kein Bild");
    garbage.close();
    for (const QTemporaryDir* root : {&missing, &broken}) {
        SCOPED_TRACE(root->path().toStdString());
        // Must be set before the bar is created, because the strip is looked up below this folder.
        // It is cleared right after Create, before the checks.
        kivSetRootPath(CString(root->path() + u'/'));
        CWorkBenchBar bare;
        ASSERT_TRUE(bare.Create(u"Leer", &main, CSize(200, 400), TRUE, 112, WS_CHILD | WS_VISIBLE));
        kivSetRootPath(CString());
        EXPECT_EQ(bare.GetImageList().GetImageCount(), 0);
        bare.AddTab(tabInfo("Ohne Bild", 0));
        EXPECT_EQ(bare.GetTabCount(), 1);
        bare.DestroyWindow();
    }
}

TEST_F(WorkBenchBarTest, PasteIsOfferedExactlyForTheClassOfTheFormerParent)
{
    // Copy a room: the node is named for its parent's class, the apartment.
    prj->SetCurrentPinel(rooms[0]->GetPin());
    // Copying takes no argument: it works on the element whose pin is current in the project, and
    // so do the paste and its update handler. Each step therefore sets the pin first.
    bar.OnCopyElement();
    struct Case {
        const char* what;
        CProElement* current;
        bool enabled;
    };
    // The copied room came from an apartment, so another apartment may take it. A storey is one
    // level too high, and a room is of the copied class itself and not of its parent's.
    const Case cases[] = {
        {"another apartment", rooms[7]->GetParent(), true},
        {"a storey", storeys[1], false},
        {"a room", rooms[7], false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prj->SetCurrentPinel(c.current->GetPin());
        EnableProbe probe;
        bar.OnUpdatePasteElement(&probe);
        EXPECT_EQ(probe.enabled, c.enabled);
    }
    CProElement* unit = rooms[7]->GetParent();
    prj->SetCurrentPinel(unit->GetPin());
    const int before = unit->GetChildCount();
    bar.OnPasteElement();
    ASSERT_EQ(unit->GetChildCount(), before + 1);
    // The new child is appended, so the old count is its index.
    CProElement* pasted = unit->GetChild(before);
    EXPECT_EQ(pasted->GetName(), CString("Raum 0.0.0"));
    // The copy needs a pin of its own, since elements are addressed by their pin. The name is
    // taken over unchanged.
    EXPECT_NE(pasted->GetPin(), rooms[0]->GetPin());
    EXPECT_NE(buildingTree()->FindItem(pasted), nullptr);
}

TEST_F(WorkBenchBarTest, ClipboardTextThatIsNoProjectNodeInsertsNothing)
{
    CProElement* unit = rooms[0]->GetParent();
    prj->SetCurrentPinel(unit->GetPin());
    // The format is made from the class name of the current apartment. The bar thus finds the text
    // under the very format it accepts here, and the refusal has to come from the content.
    const UINT format = ProNodeClipboardFormat(unit->GetProClassName());
    // Not a node tree at all, a node with an element that has no pin, and an empty node.
    CProNodeBase broken(unit->GetProClassName());
    broken.AddChild(CString("E"))->AddAttr(CString("Typ"), 5);
    CProNodeBase empty(unit->GetProClassName());
    CString brokenText, emptyText;
    ASSERT_TRUE(broken.WriteToString(brokenText));
    ASSERT_TRUE(empty.WriteToString(emptyText));
    const CString texts[] = {CString("kein Knoten"), brokenText, emptyText};
    for (const CString& text : texts) {
        SCOPED_TRACE(text.ToUtf8());
        ASSERT_TRUE(OpenClipboard(nullptr));
        // Removes what an earlier pass left, so the text set next is all the clipboard holds.
        EmptyClipboard();
        AfxSetClipboardText(format, text);
        CloseClipboard();
        const int before = prj->GetTree()->GetElementCount();
        const BOOL modified = prj->IsModified();
        CUiScriptScope script;
        // The answer must be ready before the paste, which opens a message box that nobody is
        // there to close. The script lives for one pass, so the single box counted below belongs
        // to this text.
        script->AnswerMessageBox(IDOK);
        bar.OnPasteElement();
        EXPECT_EQ(prj->GetTree()->GetElementCount(), before);
        EXPECT_EQ(unit->GetChildCount(), 2);
        EXPECT_EQ(prj->IsModified(), modified);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Der Inhalt der Zwischenablage kann nicht eingefügt werden."));
    }
}

TEST_F(WorkBenchBarTest, ATabChangeShowsTheSelectedElementAgainOrTheRoot)
{
    addModules();
    bar.ChangeTabUsers(4, true);
    int delegateCalls = 0;
    // Counts the calls that name the building root and ignores those for any other element.
    prj->addDelegate(4, [&](CProElement* element, void*) { delegateCalls += element == prj->getGebaeudeRootItem() ? 1 : 0; });
    struct Case {
        const char* what;
        CProElement* selectBefore;
        CProElement* shown;
    };
    const Case cases[] = {
        // The building root has no text of its own and one child: that child stands for it.
        {"nothing selected: the root's only child", nullptr, building},
        {"a selected room is shown again", rooms[2], rooms[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWBTreeCtrl* tree = buildingTree();
        tree->ClearSelection();
        if (c.selectBefore) tree->SelectElement(c.selectBefore);
        // Leaves the building tab first, so that going to tab 4 is a real change in both passes.
        // The list is cleared after this step to keep its effect out of the check.
        bar.ShowFirstTab();
        main.shown.clear();
        bar.SetActiveTab(bar.FindTab(4));
        bar.OnChangeActiveTab(static_cast<WPARAM>(bar.FindTab(4)), 0);
        ASSERT_FALSE(main.shown.empty());
        EXPECT_EQ(main.shown.back(), c.shown);
    }
    // One call for each pass, with the root as its element, even in the pass where a room was
    // shown.
    EXPECT_EQ(delegateCalls, 2);
    // Without an active tree nothing happens.
    bar.ShowFirstTab();
    main.shown.clear();
    bar.OnChangeActiveTab(0, 0);
    EXPECT_TRUE(main.shown.empty());
}

TEST_F(WorkBenchBarTest, ActivatingAModuleOpensItsTreeOnTheSelectedElementItViews)
{
    addModules();
    CWbModuleItem* entry = bar.GetModuleEntry(0);
    ASSERT_EQ(entry->m_pItem->m_nModulId, HeatModule);
    // The room is selected before the module is activated; the activation has to pick this
    // selection up, as the module views rooms.
    buildingTree()->SelectElement(rooms[1]);
    main.shown.clear();
    // One call switches the module on, makes it the current one, opens the building tab and shows
    // the selected room. The checks below follow these effects.
    bar.ActivateModule(entry);
    EXPECT_TRUE(heat.m_ModuleItem.getIsAktiv());
    EXPECT_EQ(heat.switchedOn, 1);
    EXPECT_EQ(bar.GetCurrentModuleItem(), &heat.m_ModuleItem);
    EXPECT_EQ(bar.GetActiveTab(), bar.FindTab(4));
    EXPECT_EQ(bar.GetCurrentModuleId(), HeatModule);
    ASSERT_FALSE(main.shown.empty());
    EXPECT_EQ(main.shown.back(), rooms[1]);
    // The current module again: nothing happens.
    bar.ActivateModule(entry);
    EXPECT_EQ(heat.switchedOn, 1);
    // A selected storey that the module does not view: the module's root instead.
    buildingTree()->SelectElement(storeys[0]);
    bar.ActivateModule(bar.GetModuleEntry(1));
    EXPECT_EQ(bar.GetSelectedElement(), prj->getGebaeudeRootItem());
}

TEST_F(WorkBenchBarTest, APopupOfTheBarTakesItsItemStatesFromTheBar)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, CWorkBenchBar::CopyCommand, CString("Kopieren"));
    popup.AppendMenu(MF_SEPARATOR);
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, CWorkBenchBar::PasteCommand, CString("Einfügen"));
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), CString("Weiter"));
    popup.AppendMenu(MF_STRING, CWorkBenchBar::PasteCommand, CString("Einfügen"));
    // An empty clipboard: paste is disabled, in the popup and through the sub-menu's first item.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    prj->SetCurrentPinel(rooms[0]->GetParent()->GetPin());
    // The bar gets the message a window receives before a popup opens, so the states are set
    // without showing a menu. The positions are 0 copy, 1 separator, 2 sub-menu and 3 paste.
    bar.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.GetSafeHmenu()), 0);
    EXPECT_EQ(popup.GetMenuState(3, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    // The entry of the sub-menu has no command of its own. It is grey because the first item
    // inside it, paste, is disabled.
    EXPECT_EQ(popup.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(popup.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u);
    // A room copied: the apartment may take it.
    prj->SetCurrentPinel(rooms[0]->GetPin());
    bar.OnCopyElement();
    // Back to the apartment before the states are asked again: with the room still current, paste
    // would stay grey although the clipboard is filled.
    prj->SetCurrentPinel(rooms[0]->GetParent()->GetPin());
    bar.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.GetSafeHmenu()), 0);
    EXPECT_EQ(popup.GetMenuState(3, MF_BYPOSITION) & MF_GRAYED, 0u);
}

TEST_F(WorkBenchBarTest, ARootOfType9500GetsNoSelectionAtTheFirstTabChangeOnly)
{
    CProElement* special = prj->GetTree()->AddRoot(prj->GetTree()->CreateElement(9500));
    ASSERT_NE(special, nullptr);
    special->SetName(CString("Vorlagen"));
    auto* info = new CWorkBenchTabInfo;
    info->m_strTitle = CString("Vorlagen");
    info->m_pRootElement = special;
    info->m_nTabId = 0x20000;
    bar.AddTab(info);
    const int index = bar.FindTab(0x20000);
    // Adding the tab gave the new root a tree of its own, which is why it can be found by the
    // element.
    CWBTreeCtrl* tree = bar.GetTreeOfElement(special);
    ASSERT_NE(tree, nullptr);
    bar.SetActiveTab(index);
    bar.OnChangeActiveTab(static_cast<WPARAM>(index), 0);
    EXPECT_EQ(tree->GetSelectedElement(), nullptr);
    // Goes away and comes back for a second change to the same tab. This time the root is
    // selected, so the bar has to remember that the first change is over.
    bar.ShowFirstTab();
    bar.SetActiveTab(index);
    bar.OnChangeActiveTab(static_cast<WPARAM>(index), 0);
    EXPECT_EQ(tree->GetSelectedElement(), special);
}

// An element that counts its double clicks.
class ClickedRoom : public CProElement {
public:
    ClickedRoom(int pin, ProjectTree* tree) : CProElement(PRO_RAUM, pin, tree) {}
    // Counts and then passes the event on with the base's answer, so the element otherwise behaves
    // like any room.
    int OnEvent(int code, int flag, LPARAM value) override
    {
        if (code == PRO_EVENT_DOUBLE_CLICK) ++doubleClicks;
        return CProElement::OnEvent(code, flag, value);
    }
    int doubleClicks = 0;
};

TEST_F(WorkBenchBarTest, TreeNotificationsDoubleClickAndKeysStopAtTheBar)
{
    // The pin lies 100 beyond the next one the tree would give, which keeps it apart from the pins
    // in use. The element goes to its parent by AddChild and is not deleted here.
    auto* room = new ClickedRoom(prj->GetTree()->GetNextPin() + 100, prj->GetTree());
    rooms[0]->GetParent()->AddChild(room);
    bar.SelectElement(room, HeatModule);
    CWBTreeCtrl* tree = buildingTree();
    ASSERT_EQ(tree->GetSelectedElement(), room);
    NMHDR header;
    header.hwndFrom = tree->m_hWnd;
    header.idFrom = CWorkBenchBar::TreeCtrlId;
    LRESULT result = 0;
    header.code = NM_DBLCLK;
    EXPECT_TRUE(bar.OnTreeNotify(&header, &result));
    // TRUE together with a result of 1 ends the matter at the bar: for a double click a nonzero
    // result keeps the tree control from its own default action.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(room->doubleClicks, 1);
    header.code = TVN_KEYDOWN;
    EXPECT_TRUE(bar.OnTreeNotify(&header, &result));
    // Notifications of a window that is none of the bar's trees go on.
    header.hwndFrom = main.m_hWnd;
    // The id in the header is still that of the tree control. The window handle alone decides
    // whether the notification belongs to the bar.
    EXPECT_FALSE(bar.OnTreeNotify(&header, &result));
    EXPECT_EQ(room->doubleClicks, 1);
}

TEST_F(WorkBenchBarTest, ATabWhoseViewCannotBeMadeIsNotAdded)
{
    CWorkBenchTabInfo* info = tabInfo("Kein Fenster", 64, 1);
    info->m_pViewClass = RUNTIME_CLASS(CObject); // not a window
    // The description is not touched after this call, since the bar did not keep the tab. The six
    // tabs of the fixture stay as they were.
    bar.AddTab(info);
    EXPECT_EQ(bar.GetTabCount(), 6);
    EXPECT_EQ(bar.FindTab(64), -1);
    // A second tab of a root that has its tree keeps the first tree.
    CWBTreeCtrl* tree = buildingTree();
    CWorkBenchTabInfo* twice = tabInfo("Noch einmal", 65, 1);
    twice->m_pRootElement = prj->getGebaeudeRootItem();
    bar.AddTab(twice);
    // The tab itself is accepted, unlike the one above; just the tree is not made a second time.
    // The first tree also keeps its items, as the search for a room shows.
    EXPECT_EQ(bar.GetTabCount(), 7);
    EXPECT_EQ(buildingTree(), tree);
    EXPECT_NE(tree->FindItem(rooms[0]), nullptr);
}
