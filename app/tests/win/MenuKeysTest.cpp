// The frame's menus, keys and status bar in the real main window, offscreen:
// every key of the program's accelerator table reaches its command through
// a key event, the menus show the same keys, every command has its prompt
// and tooltip, the colour-theme submenu follows intern mode, and the status
// bar starts the online check only for a named product.
#include "HvacdeskWindowFixture.h"

#include "app/CommandPrompts.h"
#include "app/CMainStatusBar.h"
#include "app/CZeqMenuBar.h"
#include "app/MainAccelerators.h"
#include "app/MainMenu.h"
#include "platform/basekit/Translation.h"
#include "platform/basekit/win/CTvkTooltipWnd.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/webcheck/WebCheck.h"

#include "../PrintCString.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <map>
#include <set>

namespace {

// Takes every command and records it; the update handler disables those asked for.
class RecordingView : public CView {
    // SwitchView() gets RUNTIME_CLASS(RecordingView) and the frame makes the object itself, so the
    // class needs this macro pair. The test never holds the view, which is why its records are
    // static.
    DECLARE_DYNCREATE(RecordingView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Ids below 1000 keep the normal view handling and are never recorded. From 1000 on this
        // view claims the command, so no real handler runs and a test sees just the id.
        if (nID < 1000) return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
            // Each command counts as enabled unless a test put its id into disabled. The TRUE
            // below says that a handler exists, so the framework does not gray the command for
            // lack of one.
            static_cast<CCmdUI*>(pExtra)->Enable(!disabled.count(nID));
            return TRUE;
        }
        // As in MFC, a non-null pHandlerInfo only asks who would handle the command. Recording
        // such a query would list commands that were never carried out.
        if (nCode == CN_COMMAND && !pHandlerInfo) commands.push_back(nID);
        return TRUE;
    }
    static std::vector<UINT> commands;
    static std::set<UINT> disabled;
};
IMPLEMENT_DYNCREATE(RecordingView, CView)
std::vector<UINT> RecordingView::commands;
std::set<UINT> RecordingView::disabled;

// Puts RecordingView into the real main window, so a key, menu choice or button press ends as an
// id in RecordingView::commands. The tests compare that list, or read the menu through CMenu and
// through the Qt actions made from it.
class MenuKeysTest : public HvacdeskWindowTest {
protected:
    void SetUp() override
    {
        HvacdeskWindowTest::SetUp();
        // The two records are static and outlive a test, so a leftover command or disabled id
        // would falsify the next one. They are emptied before the view is switched in.
        RecordingView::commands.clear();
        RecordingView::disabled.clear();
        ASSERT_TRUE(app->GetMainFrame()->SwitchView(RUNTIME_CLASS(RecordingView)));
    }
    // A key pressed in the program, as the window system delivers it: to the
    // focused widget, or to the main window when nothing has the focus.
    bool press(int key, Qt::KeyboardModifiers modifiers)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = app->GetMainFrame()->GetMainWindowWidget();
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // A new Qt event starts out accepted. Ignoring it first makes isAccepted() tell whether
        // somebody really took the key; otherwise an unhandled key could be reported as taken.
        event.ignore();
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
    // Flattens a menu into id and text pairs in menu order. A popup is replaced by its own
    // entries, at any depth, and its title is not returned; separators are left out.
    static std::vector<std::pair<UINT, CString>> menuItems(CMenu& menu)
    {
        std::vector<std::pair<UINT, CString>> items;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(static_cast<int>(i));
            // The id is -1 for an entry that opens a submenu and 0 for a separator. The -1 has to
            // be tested first, because as an unsigned value it is also different from 0.
            if (id == static_cast<UINT>(-1)) {
                for (auto& item : menuItems(*menu.GetSubMenu(static_cast<int>(i)))) items.push_back(item);
            } else if (id != 0) {
                CString text;
                menu.GetMenuString(i, text, MF_BYPOSITION);
                items.emplace_back(id, text);
            }
        }
        return items;
    }
    // Goes through the bar's own handle, so tests read and change the menu the frame uses and not
    // a freshly built one.
    CMenu& mainMenu() { return *CMenu::FromHandle(app->GetMainFrame()->MenuBar().GetHMenu()); }
};

// One expected accelerator, written as the Qt key event that must trigger it and the command that
// must arrive.
struct KeyRow {
    int key;
    Qt::KeyboardModifiers modifiers;
    UINT command;
};

TEST_F(MenuKeysTest, EveryKeyOfTheTableReachesItsCommand)
{
    // Twenty keys for seventeen commands: undo (57643), copy (57634) and paste (57637) each have
    // two. The size check at the end makes an accelerator added without a row here fail the test.
    const KeyRow rows[] = {
        {Qt::Key_N, Qt::ControlModifier, 57600},     {Qt::Key_O, Qt::ControlModifier, 57601},
        {Qt::Key_S, Qt::ControlModifier, 57603},     {Qt::Key_P, Qt::ControlModifier, 57607},
        {Qt::Key_Z, Qt::ControlModifier, 57643},     {Qt::Key_Backspace, Qt::AltModifier, 57643},
        {Qt::Key_X, Qt::ControlModifier, 57635},     {Qt::Key_C, Qt::ControlModifier, 57634},
        {Qt::Key_Insert, Qt::ControlModifier, 57634}, {Qt::Key_V, Qt::ControlModifier, 57637},
        {Qt::Key_Insert, Qt::ShiftModifier, 57637},  {Qt::Key_A, Qt::ControlModifier, 57642},
        {Qt::Key_R, Qt::ControlModifier, 32812},     {Qt::Key_F1, Qt::NoModifier, 57670},
        {Qt::Key_F1, Qt::ShiftModifier, 57669},      {Qt::Key_F3, Qt::NoModifier, 30203},
        {Qt::Key_F5, Qt::NoModifier, 30225},         {Qt::Key_F6, Qt::NoModifier, 30226},
        {Qt::Key_F8, Qt::NoModifier, 12130},         {Qt::Key_F10, Qt::NoModifier, 30201},
    };
    for (const KeyRow& row : rows) {
        // Emptied for each row, so the comparison with a one-element list catches a missing
        // command, a wrong one and one that is delivered twice.
        RecordingView::commands.clear();
        EXPECT_TRUE(press(row.key, row.modifiers)) << row.command;
        EXPECT_EQ(RecordingView::commands, std::vector<UINT>{row.command}) << "key " << row.key;
    }
    // The table has no more entries than these rows.
    EXPECT_EQ(MainAccelerators().size(), std::size(rows));
}

TEST_F(MenuKeysTest, OtherModifiersAndDisabledCommandsLeaveTheKeyToTheControl)
{
    // Modifiers must match exactly; a plain letter is typing.
    EXPECT_FALSE(press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(press(Qt::Key_N, Qt::NoModifier));
    // F5 stands in the table without a modifier, so an extra Ctrl must make it a different key,
    // just as an extra Shift does with Ctrl+N.
    EXPECT_FALSE(press(Qt::Key_F5, Qt::ControlModifier));
    EXPECT_TRUE(RecordingView::commands.empty());
    // A disabled command does not take its key (an edit keeps Ctrl+C).
    RecordingView::disabled = {57634};
    // Ctrl+C is in the table for 57634, so only the answer of the update handler can hold it back.
    // The event must stay unaccepted, or the focused control would lose the key.
    EXPECT_FALSE(press(Qt::Key_C, Qt::ControlModifier));
    EXPECT_TRUE(RecordingView::commands.empty());
    // While a modal dialog has disabled the frame, its keys stay with the dialog.
    CMainFrame* frame = app->GetMainFrame();
    frame->EnableWindow(FALSE);
    // Ctrl+N has an entry and its command is enabled, so the refusal can only come from the
    // disabled frame.
    EXPECT_FALSE(press(Qt::Key_N, Qt::ControlModifier));
    frame->EnableWindow(TRUE);
    EXPECT_TRUE(RecordingView::commands.empty());
}

TEST_F(MenuKeysTest, TheMenusShowTheKeysOfTheTable)
{
    // "Strg+X" and "F5" after the tab name a key of the table for the same command.
    const std::map<QString, std::pair<BYTE, WORD>> names = {
        {"Strg+N", {FVIRTKEY | FCONTROL, 'N'}}, {"Strg+O", {FVIRTKEY | FCONTROL, 'O'}},
        {"Strg+S", {FVIRTKEY | FCONTROL, 'S'}}, {"Strg+P", {FVIRTKEY | FCONTROL, 'P'}},
        {"Strg+Z", {FVIRTKEY | FCONTROL, 'Z'}}, {"Strg+X", {FVIRTKEY | FCONTROL, 'X'}},
        {"Strg+C", {FVIRTKEY | FCONTROL, 'C'}}, {"Strg+V", {FVIRTKEY | FCONTROL, 'V'}},
        {"Strg+R", {FVIRTKEY | FCONTROL, 'R'}}, {"F5", {FVIRTKEY, VK_F1 + 4}},
        {"F6", {FVIRTKEY, VK_F1 + 5}}};
    // Counts the entries that show a key. Without the count, a menu that had lost its key texts
    // would pass, because the loop would check nothing.
    int keyed = 0;
    // Runs from the menu to the table and not back: a key that no menu shows, such as Ctrl+A, is
    // allowed. A shown key missing from names stops the test.
    for (const auto& [id, text] : menuItems(mainMenu())) {
        const QString full = text.ToQString();
        if (!full.contains(u'\t')) continue;
        // Takes what follows the first tab and strips the blanks, so "Zeile löschen\t  F6" gives
        // "F6".
        const QString key = full.section(u'\t', 1).trimmed();
        ASSERT_TRUE(names.count(key)) << full.toStdString();
        // The virtual-key codes of the function keys are consecutive, so VK_F1 + 4 stands for F5
        // and VK_F1 + 5 for F6.
        const auto [virt, vk] = names.at(key);
        bool found = false;
        // Command, modifier flags and key must all agree in one entry. A key that exists but
        // belongs to another command does not count, nor does one with an additional flag.
        for (const ACCEL& accel : MainAccelerators()) found |= accel.cmd == id && accel.fVirt == virt && accel.key == vk;
        EXPECT_TRUE(found) << full.toStdString();
        ++keyed;
    }
    EXPECT_EQ(keyed, 10); // Öffnen, Speichern, Drucken, Rückgängig, the clipboard three, Räume kopieren, F5, F6
    // The menu keeps its texts as written; the shown shortcut drops the blanks after the tab.
    const std::vector<std::pair<UINT, CString>> items = menuItems(mainMenu());
    // Gives an empty text for an id that is not in the menu, so a missing entry shows up as a
    // failed comparison.
    auto textOf = [&items](UINT id) {
        for (const auto& [itemId, text] : items)
            if (itemId == id) return text;
        return CString();
    };
    EXPECT_EQ(textOf(30225), CString("Zeile Einfügen\t F5"));
    EXPECT_EQ(textOf(30226), CString("Zeile löschen\t  F6"));
    QStringList shown;
    // Reads the Qt actions this time, not the CMenu texts. Only entries directly inside a top menu
    // are visited, and data() carries the command id.
    for (QAction* top : app->GetMainFrame()->GetMainWindowWidget()->menuBar()->actions())
        if (QMenu* menu = top->menu())
            for (QAction* action : menu->actions())
                if (action->data().toUInt() == 30225 || action->data().toUInt() == 30226) shown << action->text();
    EXPECT_EQ(shown, (QStringList{"Zeile Einfügen\tF5", "Zeile löschen\tF6"}));
}

TEST_F(MenuKeysTest, EveryCommandHasItsPromptAndTooltip)
{
    // A set, because the same command may stand in the menu, on the toolbar and in the key table;
    // it is checked once.
    std::set<UINT> ids;
    for (const auto& entry : menuItems(mainMenu())) ids.insert(entry.first);
    CMFCToolBar& toolbar = app->GetMainFrame()->ToolBar();
    // Separators on the toolbar have id 0 and own no string, so they are skipped.
    for (int i = 0; i < toolbar.GetCount(); ++i)
        if (toolbar.GetItemID(i)) ids.insert(toolbar.GetItemID(i));
    for (const ACCEL& accel : MainAccelerators())
        if (accel.cmd != 12130) ids.insert(accel.cmd); // 12130 is for the module views alone
    // The framework's recent-file entry is replaced by the list.
    ids.erase(57616);
    for (UINT id : ids) {
        CString text;
        ASSERT_TRUE(AfxLoadString(id, text)) << id;
        // A command's string holds the status bar prompt and the tooltip, divided by a line break.
        // Exactly two parts are required, and the ASSERT keeps lines[1] from being read when there
        // is only one.
        const QStringList lines = text.ToQString().split(u'\n');
        ASSERT_EQ(lines.size(), 2) << id;
        EXPECT_FALSE(lines[0].isEmpty()) << id;
        EXPECT_FALSE(lines[1].isEmpty()) << id;
        CString prompt;
        // The frame must hand out the prompt alone. If it returned the whole string, the tooltip
        // would run into the status bar text.
        app->GetMainFrame()->GetMessageString(id, prompt);
        EXPECT_EQ(prompt.ToQString(), lines[0]) << id;
    }
    // These are captions and messages and not commands. They have a single part, so they would
    // fail the two-line check above and are compared whole.
    const std::pair<UINT, const char*> framework[] = {{61440, "Öffnen"},
                                                      {61441, "Speichern unter"},
                                                      {61442, "Alle Dateien (*.*)"},
                                                      {61697, "Fehler beim Öffnen des Dokuments."},
                                                      {61699, "Änderungen in %1 speichern?"}};
    for (const auto& [id, expected] : framework) {
        CString text;
        EXPECT_TRUE(AfxLoadString(id, text));
        EXPECT_EQ(text, CString(expected));
    }
    // The toolbar shows the tooltip line.
    QToolBar* bar = app->GetMainFrame()->GetMainWindowWidget()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // Stays empty when no button carries ID_FILE_OPEN, and the comparison below then fails.
    QString openTip;
    for (QAction* action : bar->actions())
        if (action->data().toUInt() == ID_FILE_OPEN) openTip = action->toolTip();
    // The string of ID_FILE_OPEN starts with the prompt "Öffnet ein vorhandenes Projekt"; the
    // button must show only the second part.
    EXPECT_EQ(openTip, QString("Öffnen"));
}

TEST_F(MenuKeysTest, TheStatusBarShowsThePromptOfTheItemUnderTheMouse)
{
    CMainFrame* frame = app->GetMainFrame();
    CMainStatusBar& status = frame->StatusBar();
    // The idle prompt has to stand there first, or its return at the end of the test would prove
    // nothing.
    EXPECT_EQ(status.GetPaneText(0), CString("Bereit"));
    QAction* open = nullptr;
    for (QAction* top : frame->GetMainWindowWidget()->menuBar()->actions())
        if (QMenu* menu = top->menu())
            for (QAction* action : menu->actions())
                if (action->data().toUInt() == ID_FILE_OPEN) open = action;
    ASSERT_NE(open, nullptr);
    // hover() sends the signal a mouse over the entry would cause, so the test needs neither an
    // open menu nor a pointer.
    open->hover();
    EXPECT_EQ(status.GetPaneText(0), CString("Öffnet ein vorhandenes Projekt"));
    // The menu closing brings the idle prompt back.
    frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    // The message was sent by hand, because hover() opened no menu that could close and send it.
    EXPECT_EQ(status.GetPaneText(0), CString("Bereit"));
}

TEST_F(MenuKeysTest, TheNewFileButtonDropsDownTheFiveNewEntries)
{
    QToolBar* bar = app->GetMainFrame()->GetMainWindowWidget()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // The button is found by its command id, not by its position, so the toolbar may be rearranged
    // without breaking the test.
    QAction* newButton = nullptr;
    for (QAction* action : bar->actions())
        if (action->data().toUInt() == ID_FILE_NEW) newButton = action;
    ASSERT_NE(newButton, nullptr);
    EXPECT_FALSE(newButton->icon().isNull()); // keeps its picture
    ASSERT_NE(newButton->menu(), nullptr);
    std::vector<UINT> ids;
    QStringList texts;
    for (QAction* entry : newButton->menu()->actions()) {
        // Ids and texts are gathered in the order shown, so the comparisons below also fix the
        // order of the entries. The first one, 57600, is the button's own command.
        ids.push_back(entry->data().toUInt());
        texts << entry->text();
    }
    EXPECT_EQ(ids, (std::vector<UINT>{57600, 12099, 12100, 12101, 12102}));
    EXPECT_EQ(texts, (QStringList{"&Projekt", "&Bauabschnitt", "&Geschoss", "&Wohnung", "&Raum"}));
    newButton->menu()->actions().back()->trigger();
    // Delivers whatever trigger() has posted, so that the record is complete before it is read.
    AfxDeliverPostedMessages();
    // Exactly one command: choosing "&Raum", the last entry, must not also fire the button's own
    // 57600.
    EXPECT_EQ(RecordingView::commands, std::vector<UINT>{12102});
}

TEST_F(MenuKeysTest, TheColourThemesStandOnlyInInternMode)
{
    // Outside intern mode "&Ansicht" ends with "Standard-&Größe".
    CMenu& menu = mainMenu();
    // Positions count from 0, so this is the third popup of the bar.
    CMenu* view = menu.GetSubMenu(2);
    ASSERT_NE(view, nullptr);
    CString last;
    view->GetMenuString(view->GetMenuItemCount() - 1, last, MF_BYPOSITION);
    EXPECT_EQ(last, CString("Standard-&Größe"));
    // A submenu in last place would give -1 here, so the id also proves that the menu ends with a
    // plain command.
    EXPECT_EQ(view->GetMenuItemID(static_cast<int>(view->GetMenuItemCount() - 1)), 12111u);

    // In intern mode, ten styles of twelve fill ids 32820 to 32829 before "Farbendialog".
    auto* frame = new CFrameWnd;
    // A separate frame and bar are used, because the fixture's main window has its menu built
    // without intern mode.
    ASSERT_TRUE(frame->Create(nullptr, u"Test"));
    CZeqMenuBar bar;
    ASSERT_TRUE(bar.CreateEx(frame));
    CMenu themed;
    ASSERT_TRUE(BuildMainMenu(themed, true));
    // The bar is handed the handle of themed, and the results are read back through themed.
    // SetupColourThemes() must therefore change this very menu and not a copy of it.
    bar.CreateFromMenu(themed.m_hMenu, TRUE, TRUE);
    std::vector<CString> styles;
    // Makes "Stil 0" to "Stil 11", two more than there are ids, so that the limit is really
    // reached.
    for (int i = 0; i < 12; ++i) styles.push_back(CString::Formatted("Stil %d", i));
    EXPECT_TRUE(bar.SetupColourThemes(true, styles));
    // The submenu is the last entry of the popup at position 3, so its index is taken from the
    // item count.
    CMenu* themes = themed.GetSubMenu(3)->GetSubMenu(static_cast<int>(themed.GetSubMenu(3)->GetMenuItemCount() - 1));
    ASSERT_NE(themes, nullptr);
    // Twelve is not the number of styles here: it is ten styles, one separator and the entry
    // 32830. "Stil 10" and "Stil 11" get no entry.
    ASSERT_EQ(themes->GetMenuItemCount(), 12u);
    for (int i = 0; i < 10; ++i) {
        // Position and id run in step, for example position 3 has id 32823 and text "Stil 3".
        EXPECT_EQ(themes->GetMenuItemID(i), 32820u + static_cast<UINT>(i));
        CString text;
        themes->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        EXPECT_EQ(text, styles[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(themes->GetMenuItemID(10), 0u);
    EXPECT_EQ(themes->GetMenuItemID(11), 32830u);
    // As in MFC, a frame made with new goes away through DestroyWindow() and is not deleted by its
    // creator.
    frame->DestroyWindow();
}

TEST_F(MenuKeysTest, TheMenuSpeaksTheInterfaceLanguage)
{
    CTranslationModule* tr = app->Startup().Translation();
    ASSERT_NE(tr, nullptr);
    tr->AddTranslation("ENG", "&Datei", "&File");
    // The lookup key is the complete menu text, with ampersand, tab and key name, so the
    // translation can change the shown key as well, here from Strg+O to Ctrl+O.
    tr->AddTranslation("ENG", "Ö&ffnen...\tStrg+O", "&Open...\tCtrl+O");
    CTranslationManager::GetInstance()->SetLanguage("ENG");
    CMenu menu;
    const BOOL built = BuildMainMenu(menu, false, tr);
    // The language belongs to the one shared manager. It is set back before the result is
    // asserted, because a failing ASSERT returns at once and would leave later tests in English.
    CTranslationManager::GetInstance()->SetLanguage("DEU");
    ASSERT_TRUE(built);
    CString title;
    menu.GetMenuString(0, title, MF_BYPOSITION);
    EXPECT_EQ(title, CString("&File"));
    menu.GetMenuString(1, title, MF_BYPOSITION);
    EXPECT_EQ(title, CString("&Bearbeiten")); // no translation: the text as written
    const auto items = menuItems(menu);
    // The map gives an empty text for an id that is missing, so a lost entry fails the comparison.
    std::map<UINT, CString> texts(items.begin(), items.end());
    EXPECT_EQ(texts[ID_FILE_OPEN], CString("&Open...\tCtrl+O"));
}

TEST_F(MenuKeysTest, TheTreeViewMenuStandsOnlyWithTheBuildingStructureFlag)
{
    CMainFrame* frame = app->GetMainFrame();
    CMenu* options = mainMenu().GetSubMenu(3);
    ASSERT_NE(options, nullptr);
    // Sends the message a window gets just before a popup shows, with the popup's position 3, and
    // returns the first entry. The menu is adapted in answer to it, so changed flags show up only
    // after another open().
    auto open = [&] {
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(options->m_hMenu), 3);
        CString first;
        options->GetMenuString(0, first, MF_BYPOSITION);
        return first;
    };
    // A reference to the live project, so setting the flags below acts on the next opening.
    CProjekt& prj = app->Startup().Project();
    prj.m_nModuleFlags = 0;
    EXPECT_EQ(open(), CString("&Automatische Sicherung"));
    EXPECT_EQ(open(), CString("&Automatische Sicherung")); // opened again: still gone, nothing else lost
    EXPECT_EQ(options->GetMenuItemCount(), 4u);
    prj.m_nModuleFlags = 4;
    // The submenu has to come back in first place after having been taken out, so removing it must
    // not destroy it for good.
    EXPECT_EQ(open(), CString("&Baumansicht"));
    ASSERT_NE(options->GetSubMenu(0), nullptr);
    EXPECT_EQ(options->GetSubMenu(0)->GetMenuItemID(0), 12105u);
    // The four entries counted without the flag, plus the submenu.
    EXPECT_EQ(options->GetMenuItemCount(), 5u);
}

TEST_F(MenuKeysTest, TheTreeEntriesTakeTheProjectsTerms)
{
    CZeqMenuBar& bar = app->GetMainFrame()->MenuBar();
    EXPECT_TRUE(bar.ApplyMenuTerms(CString("&Gebäudeteile"), CString("&Nutzungseinheiten")));
    // Read from the frame's menu after the call, not from the bar's return value. menuItems() goes
    // down into submenus, so the two entries are found inside theirs.
    const auto items = menuItems(mainMenu());
    std::map<UINT, CString> texts(items.begin(), items.end());
    EXPECT_EQ(texts[12105], CString("&Gebäudeteile"));
    EXPECT_EQ(texts[12106], CString("&Nutzungseinheiten"));
}

TEST_F(MenuKeysTest, TheOnlineCheckStartsOnceAndOnlyForANamedProduct)
{
    CMainStatusBar& status = app->GetMainFrame()->StatusBar();
    // A precondition: with a product name already stored, the first tick would start the check and
    // the next expectation would mean nothing.
    ASSERT_TRUE(CMainStatusBar::ProductName().IsEmpty());
    // The timer message is sent directly, so the test does not wait for a real timer.
    status.SendMessage(WM_TIMER, CMainStatusBar::OnlineCheckTimer, 0);
    EXPECT_FALSE(webcheck::WasStarted());
    // Nothing but the stored name changes between the two ticks, so the second tick must read it
    // afresh.
    ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getCommonRegPath(), CString("ProductName"), CString("HVAC Desk")));
    status.SendMessage(WM_TIMER, CMainStatusBar::OnlineCheckTimer, 0);
    EXPECT_TRUE(webcheck::WasStarted());

    // Command 132 asks the main window for the about box.
    status.SendMessage(WM_COMMAND, CMainStatusBar::AboutCommand, 0);
    // The request travels through the frame to the active view, which records it. Id 132 itself
    // lies below the recorder's limit of 1000 and could not appear here.
    EXPECT_EQ(RecordingView::commands, std::vector<UINT>{ID_APP_ABOUT});

    // The check's answer stands above the bar's right end; a message without a record is ignored.
    EXPECT_EQ(status.SendMessage(WM_WEBCHECK_TOOLTIP, 0, 0), 0);
    EXPECT_EQ(CTvkTooltipWnd::Current(), nullptr);
    TvkTooltipInfo info;
    info.strText = CString("Eine neue Version ist verfügbar.");
    // The record lives on the stack. That is enough, because SendMessage() returns only after the
    // message has been handled.
    EXPECT_EQ(status.SendMessage(WM_WEBCHECK_TOOLTIP, 0, reinterpret_cast<LPARAM>(&info)), 0);
    CRect rect;
    status.GetWindowRect(&rect);
    ASSERT_NE(CTvkTooltipWnd::Current(), nullptr);
    // The position follows the bar's window rectangle: with its right edge at 1000 and its top at
    // 700, the tooltip stands at (750, 640).
    EXPECT_EQ(CTvkTooltipWnd::Current()->pos(), QPoint(rect.right - 250, rect.top - 60));
    // The current tooltip is reached through a static function and belongs to no fixture, so it is
    // closed here and does not last into another test.
    CTvkTooltipWnd::Close();
}

} // namespace

namespace {

// Works with the fixture's real document and view, without the recorder, because here the commands
// must really open files. Saving fills the list and opening the "&Datei" popup brings it into the
// menu.
class RecentFilesTest : public HvacdeskWindowTest {
protected:
    // The "&Datei" menu as it opens: its entries' ids and texts, separators as 0.
    std::vector<std::pair<UINT, CString>> openFileMenu()
    {
        CMainFrame* frame = app->GetMainFrame();
        CMenu* file = CMenu::FromHandle(frame->MenuBar().GetHMenu())->GetSubMenu(0);
        // The entries are brought up to date in answer to this message. Without it the menu would
        // still show the state of its last opening.
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->m_hMenu), 0);
        std::vector<std::pair<UINT, CString>> items;
        for (UINT i = 0; i < file->GetMenuItemCount(); ++i) {
            CString text;
            file->GetMenuString(i, text, MF_BYPOSITION);
            const UINT id = file->GetMenuItemID(static_cast<int>(i));
            // Only the placeholder is disabled.
            if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16) {
                const UINT grayed = text == "Letzte Datei" ? MF_GRAYED : 0u;
                // Checked at every opening: the placeholder must be gray, and a real file must not
                // be, or it could not be chosen.
                EXPECT_EQ(file->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED, grayed) << id;
            }
            // Separators are kept, because the test below checks which entries surround the list.
            items.emplace_back(id, text);
        }
        return items;
    }
    static std::vector<std::pair<UINT, CString>> recentEntries(const std::vector<std::pair<UINT, CString>>& items)
    {
        std::vector<std::pair<UINT, CString>> recent;
        for (const auto& item : items)
            if (item.first >= ID_FILE_MRU_FILE1 && item.first <= ID_FILE_MRU_FILE16) recent.push_back(item);
        return recent;
    }
    // Names the building after the file, so that firstBuilding() can tell which project was
    // loaded. Saving under the path is also what enters the file into the recent list.
    CString save(const char* name)
    {
        const CString path(home.filePath(name));
        addBuilding(name);
        EXPECT_TRUE(doc->DoSave(path));
        return path;
    }
};

TEST_F(RecentFilesTest, TheListStandsNewestFirstAndAFileThatIsGoneLeavesIt)
{
    // No recent file: the placeholder stays, disabled.
    const auto empty = recentEntries(openFileMenu());
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].second, CString("Letzte Datei"));

    // Saved in the order A, B, C, so C is the newest and must take the first place.
    const CString a = save("A.pro"), b = save("B.pro"), c = save("C.pro");
    const auto items = openFileMenu();
    const std::vector<std::pair<UINT, CString>> expected = {
        {ID_FILE_MRU_FILE1, "&1 " + c}, {ID_FILE_MRU_FILE1 + 1, "&2 " + b}, {ID_FILE_MRU_FILE1 + 2, "&3 " + a}};
    EXPECT_EQ(recentEntries(items), expected);
    // In the placeholder's place: after "Drucker&einrichtung..." and a separator, before "&Beenden"'s separator.
    size_t first = 0;
    while (first < items.size() && items[first].first != ID_FILE_MRU_FILE1) ++first;
    // Keeps the two reads before the list in range. If no recent entry was found, first equals
    // items.size() and the ASSERT_LT below stops the test.
    ASSERT_GE(first, 2u);
    EXPECT_EQ(items[first - 1].first, 0u);
    EXPECT_EQ(items[first - 2].first, 57606u);
    // The three files take first to first + 2, so the separator is at first + 3 and the exit
    // command at first + 4.
    ASSERT_LT(first + 4, items.size());
    EXPECT_EQ(items[first + 3].first, 0u);
    EXPECT_EQ(items[first + 4].first, ID_APP_EXIT);
    // A second opening shows the same, not the entries twice.
    EXPECT_EQ(recentEntries(openFileMenu()), expected);

    // B is deleted: choosing it says so and takes it off the list.
    ASSERT_TRUE(QFile::remove(b.ToQString()));
    {
        // Nobody can click offscreen, so the answer to the message box is laid down before the
        // command that opens it.
        CUiScriptScope script;
        script->AnswerMessageBox(IDOK);
        command(ID_FILE_MRU_FILE1 + 1);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, "Datei " + b + " ist nicht vorhanden.");
    }
    // The gap closes: A moves up to the second id and its number changes from 3 to 2.
    const std::vector<std::pair<UINT, CString>> left = {{ID_FILE_MRU_FILE1, "&1 " + c}, {ID_FILE_MRU_FILE1 + 1, "&2 " + a}};
    EXPECT_EQ(recentEntries(openFileMenu()), left);

    // A file that is there opens, and comes first.
    command(ID_FILE_MRU_FILE1 + 1);
    // An id names a place in the list and not a file: the one that meant B before now opens A.
    EXPECT_EQ(doc->GetPathName(), a);
    EXPECT_EQ(firstBuilding(), "A.pro");
    EXPECT_EQ((*app->m_pRecentFileList)[0], a);
}

TEST(RecentFileNames, LongPathsLoseTheirMiddleAndAmpersandsAreDoubled)
{
    // In the second row 38 characters must fit into 30: 18 from the start, three dots and the 9 of
    // "/Haus.pro" make exactly 30. The file name is never cut, so the third result has 35
    // characters despite its limit of 20.
    const struct {
        const char* path;
        int max;
        const char* shown;
    } rows[] = {
        {"/home/anna/Haus.pro", 60, "/home/anna/Haus.pro"},
        {"/home/anna/Projekte/2026/Nord/Haus.pro", 30, "/home/anna/Projekt.../Haus.pro"},
        {"/a/Ein_sehr_langer_Projektname.pro", 20, ".../Ein_sehr_langer_Projektname.pro"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CRecentFileList::AbbreviatePath(CString(row.path), row.max), CString(row.shown)) << row.path;
    CRecentFileList list(1, u"Test", u"File%d", 4);
    list.Add(u"/home/anna/Müller & Söhne.pro");
    // A single ampersand marks the access key, as in "&1". One from the file name is doubled so
    // that the menu shows it as a character.
    EXPECT_EQ(list.GetMenuText(0), CString("&1 /home/anna/Müller && Söhne.pro"));
    // The list has room for four files but holds one; an unused place gives an empty text.
    EXPECT_EQ(list.GetMenuText(1), CString());
}

} // namespace
