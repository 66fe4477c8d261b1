// The command table through the real main frame, offscreen: for each command
// of the application, the frame and the menu bar its state in the
// command-UI pass (enabled, checked, removed from its menu) under a set-up,
// and its effect after WM_COMMAND through the frame. CAD commands run
// against the absent CAD program and against a scripted one.
#include "HvacdeskWindowFixture.h"
#include "platform/mfc/win/tests/ModalWindows.h"

#include "app/CUserStandardsManagerDlg.h"
#include "app/CommandIds.h"
#include "app/FrameCommands.h"
#include "app/MainFrameCommandHost.h"
#include "app/OutsideDialogs.h"
#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CCadBuddy.h"
#include "platform/projectcore/CHinweisMsg.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CStListeManager.h"
#include "platform/projectcore/KivTableColors.h"
#include "platform/projectcore/win/COptColorDlg.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "workbench/CMainView.h"
#include "workbench/CNoView.h"
#include "workbench/CProtokollView.h"

#include "../PrintCString.h"
#include "../ScriptedCad.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include <functional>
#include <map>
#include <set>

namespace {

// Serves both as the expected row and as what state() observed, so expectStates can compare field
// by field. With removed true the other two fields are not compared and serve as fillers, as in
// {12100, false, -1, true}.
struct StateRow {
    UINT id;
    bool enabled;
    int check; // -1: no check mark set
    bool removed;
};

// The CAD answerer, the element ids and the outside-dialog answer are set through static calls and
// outlive a test. They are therefore cleared on both sides of it: before, so the absent CAD
// program is the starting point, and after, so nothing leaks into the next fixture.
class CommandTableTest : public HvacdeskWindowTest {
protected:
    void SetUp() override
    {
        HvacdeskWindowTest::SetUp();
        frame = app->GetMainFrame();
        prj = &app->Startup().Project();
        CUseAdsFunktion::SetAnswerer(nullptr);
        CUseAdsFunktion::ResetNotice();
        CCadBuddy::Clear();
        OutsideDialogs::SetAnswer(nullptr);
        // Has to run before any popup is opened, because opening can take entries out of the
        // menus. Collected later, a removed entry would look like a command that was never in a
        // menu.
        collect(*CMenu::FromHandle(frame->MenuBar().GetHMenu()), builtIds);
    }
    // Test bodies hand over lambdas that capture their locals by reference, and those locals are
    // gone by now. The lambdas are dropped here before the base class takes the application down,
    // and the version flags go back from the CAD configuration some tests choose.
    void TearDown() override
    {
        CUseAdsFunktion::SetAnswerer(nullptr);
        CCadBuddy::Clear();
        OutsideDialogs::SetAnswer(nullptr);
        kivSetVersionFlags(0, 0);
        HvacdeskWindowTest::TearDown();
    }
    // Runs one command-UI pass from the frame, as a menu or toolbar button would. The TRUE makes a
    // command that finds no handler along the route come out disabled, so a missing handler shows
    // as enabled == false.
    StateRow state(UINT id)
    {
        CTestCmdUI ui;
        ui.m_nID = id;
        // SetCheck writes 0 or 1, so a -1 that survives the pass means no handler touched the
        // check mark. Hence 4112 is expected with 0, explicitly unchecked, but 57603 with -1.
        ui.m_nCheck = -1;
        ui.DoUpdate(frame, TRUE);
        // The braces evaluate from left to right, and the pass has already run: the menus are
        // opened after the enabled state and the check mark have been read.
        return {id, ui.m_bEnabled != FALSE, ui.m_nCheck, removedFromMenu(id)};
    }
    // Whether the id was in the menus as built and is gone once every menu
    // and submenu was opened (as the user would).
    bool removedFromMenu(UINT id)
    {
        CMenu& bar = *CMenu::FromHandle(frame->MenuBar().GetHMenu());
        if (!builtIds.count(id)) return false; // a toolbar or key command
        // Opening is what makes the frame drop entries. Without this step a search of the bar
        // would still find those that the user never gets to see.
        openAll(bar);
        return !holds(bar, id);
    }
    // A popup gets its opening message before its own submenus are walked, so the recursion works
    // on the popup as it stands after entries were dropped. The item count is read again on each
    // turn for the same reason.
    void openAll(CMenu& menu)
    {
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
            if (CMenu* popup = menu.GetSubMenu(static_cast<int>(i))) {
                // The message carries the popup's handle in WPARAM and its position in LPARAM. The
                // high word of LPARAM stays 0, which marks it as not being the window menu.
                frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), i);
                openAll(*popup);
            }
    }
    // Searches depth first and stops at the first hit, so an id that stands in several menus
    // counts as present as long as one of them still has it.
    static bool holds(CMenu& menu, UINT id)
    {
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            if (menu.GetMenuItemID(static_cast<int>(i)) == id) return true;
            if (CMenu* popup = menu.GetSubMenu(static_cast<int>(i)); popup && holds(*popup, id)) return true;
        }
        return false;
    }
    // Separators and popup entries put their own ids, 0 and -1 by the Win32 rule, into the set
    // too. That does no harm, since no test asks for these as commands.
    static void collect(CMenu& menu, std::set<UINT>& ids)
    {
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            ids.insert(menu.GetMenuItemID(static_cast<int>(i)));
            if (CMenu* popup = menu.GetSubMenu(static_cast<int>(i))) collect(*popup, ids);
        }
    }
    // The id is printed with each comparison, because one call checks many commands and the
    // failing row could not be told otherwise. A row expected to be removed ends after the first
    // comparison.
    void expectStates(const std::vector<StateRow>& rows)
    {
        for (const StateRow& row : rows) {
            const StateRow seen = state(row.id);
            EXPECT_EQ(seen.removed, row.removed) << row.id;
            if (row.removed) continue;
            EXPECT_EQ(seen.enabled, row.enabled) << row.id;
            EXPECT_EQ(seen.check, row.check) << row.id;
        }
    }
    // The type is a plain int because the tests pass bare numbers such as 6 and 4600 as well as
    // the PRO_ constants. The element is created by the project, hung under the parent and then
    // named.
    CProElement* add(CProElement* parent, int type, const char* name)
    {
        CProElement* e = parent->AddChild(prj->CreateProElement(type));
        e->SetName(name);
        return e;
    }
    // Copies the texts out, so a test can compare the whole sequence, its order and its length in
    // one expectation, and can keep the result after the script's scope has ended.
    std::vector<CString> boxTexts(const CUiScript& script)
    {
        std::vector<CString> texts;
        for (const auto& box : script.Boxes()) texts.push_back(box.text);
        return texts;
    }

    CMainFrame* frame = nullptr;
    // Stays usable when a command starts or opens another project: tests go on reading through
    // this pointer afterwards. Elements reached through it have to be fetched again, since the
    // tree is a new one.
    CProjekt* prj = nullptr;
    std::set<UINT> builtIds;
};

TEST_F(CommandTableTest, ANewProjectWithoutCadOrBuildingStructure)
{
    // The sound flag is static and another test toggles it. It is set here so that the row for
    // 4117 can expect a check mark of 1 whatever ran before.
    CProtokollView::SetErrorSound(true);
    expectStates({
        // application (Part of idle and routing)
        {57664, true, -1, false}, {57600, true, -1, false}, {57601, true, -1, false}, {57606, true, -1, false},
        {12137, true, -1, false}, {32791, true, -1, false}, {32789, false, -1, false}, {32860, false, -1, false},
        {4112, true, 0, false},
        // the document's saves stay enabled
        {57603, true, -1, false}, {57604, true, -1, false}, {32844, true, -1, false},
        // frame: file
        {12099, false, -1, false}, {12100, false, -1, true}, {12101, false, -1, true}, {12102, false, -1, true},
        {12134, false, -1, false}, {32864, true, -1, false}, {12206, true, -1, false},
        // edit
        {57643, false, -1, false}, {57644, false, -1, false}, {12322, false, -1, false}, {12107, true, -1, false},
        {12139, true, -1, false}, {32812, false, -1, true},
        // CAD, absent
        {30203, false, -1, false}, {30209, false, -1, false}, {12140, false, 0, false}, {30211, false, -1, false},
        {30231, true, -1, false}, {30232, true, -1, false}, {30200, false, -1, false}, {32803, false, -1, false},
        {32848, false, -1, false}, {12109, true, 0, false}, {12224, false, -1, false}, {32805, false, -1, false},
        // view
        {59392, true, 1, false}, {59393, true, 1, false}, {1436, true, 0, false}, {12111, true, -1, false},
        // the colour dialog's submenu is not built outside intern mode
        {32830, false, -1, false}, {12116, true, 0, false},
        // options
        {4117, true, 1, false}, {12223, false, -1, false}, {12112, true, 0, false}, {12114, true, 1, false},
        {12136, true, -1, false}, {12216, true, 0, false},
        // help and outside programs
        {4137, true, -1, false}, {32858, true, -1, false}, {1433, true, -1, false}, {32845, false, -1, true},
        {32846, false, -1, true}, {32847, true, -1, false}, {12222, false, -1, true}, {32857, true, -1, false},
        {12209, true, -1, false}, {12208, true, -1, false}, {1453, true, -1, false},
        // 412 and 413 are first the module area's browser steps, with nothing to step to
        {411, true, -1, false}, {412, false, -1, false}, {413, false, -1, false}, {12108, true, -1, false},
    });
}

// Moves the current element from building to storey and watches the entries follow: 12100 is on
// for the building and off for the storey, 12102 the other way round. Later steps rely on the tree
// that earlier commands built.
TEST_F(CommandTableTest, TheBuildingStructureBringsItsEntriesAndTheCurrentElementEnablesThem)
{
    // Set before the first expectStates, since that call opens the menus and reports whatever is
    // missing from them then as removed.
    prj->m_nModuleFlags = 4;
    CProElement* building = add(prj->getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    CProElement* storey = add(building, PRO_GESCHOSS, "EG");
    frame->SetCurrentElement(building);
    expectStates({{12100, true, -1, false}, {12101, false, -1, false}, {12102, false, -1, false},
                  {32812, true, -1, false}, {12322, true, -1, false}});
    command(12100); // into the building's hidden section
    CProElement* section = building->FindChildOfType(PRO_BAUABSCHNITT);
    ASSERT_NE(section, nullptr);
    // The section is in the tree although the project has not been told to use sections. The
    // hidden flag tells such a section from one the user asked for.
    EXPECT_TRUE(section->HasFlag(PRO_FLAG_HIDDEN));
    EXPECT_EQ(section->CountChildrenOfType(PRO_GESCHOSS), 1);
    frame->SetCurrentElement(storey);
    expectStates({{12100, false, -1, false}, {12102, true, -1, false}});
    command(12102); // a room into the storey's hidden apartment
    ASSERT_NE(storey->FindChildOfType(PRO_WOHNUNG), nullptr);
    // The room is counted below the apartment, not below the storey, so a command that hung it
    // directly under the storey would fail here.
    EXPECT_EQ(storey->FindChildOfType(PRO_WOHNUNG)->CountChildrenOfType(PRO_RAUM), 1);
    EXPECT_TRUE(doc->IsModified());

    // Switches the use of apartments on: the project's value becomes 1, the storey's apartment
    // loses its hidden flag, the entry gets its check mark, and 12101 is enabled with the storey
    // still current.
    command(12106); // apartments used from now on
    EXPECT_EQ(prj->getAllgProdaten()->getWohnungen(), 1);
    EXPECT_FALSE(storey->FindChildOfType(PRO_WOHNUNG)->HasFlag(PRO_FLAG_HIDDEN));
    expectStates({{12106, true, 1, false}, {12101, true, -1, false}});
}

TEST_F(CommandTableTest, ViewAndOptionCommandsTakeEffectThroughTheFrame)
{
    QMainWindow* window = frame->GetMainWindowWidget();
    ASSERT_NE(window, nullptr);
    // A new project starts with the toolbar shown and its entry checked, so the first command
    // hides it and the second brings it back. The status bar is toggled once and stays hidden.
    command(59392);
    EXPECT_EQ(state(59392).check, 0);
    EXPECT_FALSE(frame->ToolBar().IsVisible());
    command(59392);
    EXPECT_EQ(state(59392).check, 1);
    command(59393);
    EXPECT_EQ(state(59393).check, 0);
    EXPECT_FALSE(frame->StatusBar().IsVisible());

    command(12111);
    const QRect work = window->screen()->availableGeometry();
    EXPECT_EQ(window->geometry(), FrameCommands::StandardRect(work));
    // The line before compares the window with StandardRect itself and would pass even if that
    // function reached beyond the screen. This check is independent of it and holds the window
    // inside the available area.
    EXPECT_TRUE(work.contains(window->geometry()));

    // The present value is read, not assumed, because the flag is static. With the sound on, the
    // command turns it off and the setting must become 0; with it off, the setting must become 1.
    const bool sound = CProtokollView::IsErrorSoundOn();
    command(4117);
    EXPECT_EQ(CProtokollView::IsErrorSoundOn(), !sound);
    EXPECT_EQ(app->Startup().Settings().m_nBeepAtError, sound ? 0 : 1);

    // One message marked as checked gives 12223 something to reset. In a new project the entry is
    // off, and it has to be off again once the command has run.
    CHinweisMsg::SetChecked("Zuluft");
    EXPECT_TRUE(state(12223).enabled);
    command(12223);
    EXPECT_FALSE(state(12223).enabled);

    // 12113 and 12114 behave like two radio entries. A new project has 12114 checked; after 12113
    // the mark must have moved, so both are looked at.
    command(12113);
    EXPECT_EQ(prj->Konfig().acEinheit, 2);
    EXPECT_EQ(state(12113).check, 1);
    EXPECT_EQ(state(12114).check, 0);

    command(1436);
    EXPECT_EQ(state(1436).check, 1);
    EXPECT_TRUE(frame->WorkBench().IsTabVisible(CHvacdeskApp::ProjectRestoreTabId));
}

TEST_F(CommandTableTest, CommandsThatAnswerWithABoxSayWhatTheyCannotDo)
{
    kivSetVersionFlags(0, 1); // the CAD configuration
    CProElement* building = add(prj->getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    // The building has no CAD id, because the ids were cleared in SetUp. This is what makes 30231
    // answer that no assigned element was found.
    prj->SetCurrentPinel(building->GetPin());
    CUiScriptScope script;
    // Six commands but five texts: the ids run in the order of the expected boxes, the first two
    // give the same text, and the second 12109 adds none.
    for (UINT id : {32864u, 12206u, 32847u, 30231u, 12109u, 12109u}) command(id);
    EXPECT_EQ(boxTexts(CUiScript::Instance()), (std::vector<CString>{
                                     "Dieser Export ist in dieser Ausgabe nicht verfügbar.",
                                     "Dieser Export ist in dieser Ausgabe nicht verfügbar.",
                                     "Es sind keine Schulungsvideos installiert.",
                                     "Kein zugeordnetes Element gefunden!",
                                     // asked to connect twice: said once
                                     "Es wurde kein laufendes CAD-Programm gefunden.",
                                 }));
}

// The table colours' dialog: a colour changed and OK keeps it and the views
// are drawn anew; "Standard" then OK puts the program's back; Abbrechen keeps them.
TEST_F(CommandTableTest, TheTableColoursAreEditedKeptAndPutBack)
{
    KivTableColors::Load();
    // Taken as the program's own colour, to which the "Standard" row must return. This holds as
    // long as the settings start without a changed header colour.
    const COLORREF header = KivTableColors::Get(KivTableColors::Header);
    struct Row {
        const char* what;
        bool defaults;
        int button;
        COLORREF expected;
    };
    // The rows build on each other. The first stores RGB(10, 20, 30); the second picks RGB(99, 99,
    // 99) but cancels, so the first row's colour must still be there; the third goes back to the
    // starting value.
    for (const Row& row : {Row{"changed, OK", false, IDOK, RGB(10, 20, 30)},
                           Row{"changed, cancelled", false, IDCANCEL, RGB(10, 20, 30)},
                           Row{"Standard, OK", true, IDOK, header}}) {
        SCOPED_TRACE(row.what);
        CString title;
        // Registered before the command is sent, because the command does not return until the
        // modal dialog has ended. The title is copied out here, as the window is gone by the time
        // it is compared.
        whenModalShown<COptColorDlg>([&](COptColorDlg& dlg) {
            dlg.GetWindowText(title);
            CMFCPropertyGridColorProperty* colour = dlg.ColourOf(KivTableColors::Header);
            ASSERT_NE(colour, nullptr);
            EXPECT_EQ(colour->GetName(), CString("Kopfzeile"));
            if (row.defaults) dlg.SendMessage(WM_COMMAND, MAKEWPARAM(COptColorDlg::IDC_DEFAULTS, BN_CLICKED), 0);
            else dlg.Grid().ChangeColor(colour, row.button == IDOK ? RGB(10, 20, 30) : RGB(99, 99, 99));
            // Ends the modal loop with OK or Cancel. A bare button id in WPARAM has the
            // notification code 0, which is BN_CLICKED, so this equals a click.
            dlg.SendMessage(WM_COMMAND, row.button, 0);
        });
        command(12136);
        EXPECT_EQ(title, CString("Tabellenfarben"));
        EXPECT_EQ(KivTableColors::Get(KivTableColors::Header), row.expected);
    }
    // Reads the colours from the settings again, so the next line checks what was stored and not
    // just what is in memory.
    KivTableColors::Load();
    EXPECT_EQ(KivTableColors::Get(KivTableColors::Header), header) << "kept in the settings";
    EXPECT_FALSE(doc->IsModified()) << "the colours are the user's, not the project's";
}

// 12324 names the menu's tree entries with the project's print names; an opened project posts it.
TEST_F(CommandTableTest, TheMenuTermsFollowTheProjectAfterTheCommandAndAfterAnOpen)
{
    CZeqMenuBar& bar = frame->MenuBar();
    // Fetches the menu on each call, so a reading does not depend on a handle taken before the
    // terms changed. Joining the two strings with "|" lets one comparison cover both entries.
    const auto terms = [&] {
        CMenu& menu = *CMenu::FromHandle(bar.GetHMenu());
        CString sections, apartments;
        menu.GetMenuString(12105, sections, MF_BYCOMMAND);
        menu.GetMenuString(12106, apartments, MF_BYCOMMAND);
        return sections + "|" + apartments;
    };
    // Plants terms that are not the project's. Without them a command that did nothing could pass,
    // since the menu might already show the expected names.
    ASSERT_TRUE(bar.ApplyMenuTerms(CString("&Gebäudeteile"), CString("&Nutzungseinheiten")));
    command(ID_KIV_MENU_TERMS);
    EXPECT_EQ(terms(), CString("&Bauabschnitte|&Wohnungen"));
    const QString file = home.path() + "/Terme.pro";
    ASSERT_TRUE(prj->WriteToFile(CString(file)));
    // The foreign terms are planted once more, so that the open has something to correct. They
    // must still stand directly after it and be replaced when the posted message is delivered.
    ASSERT_TRUE(bar.ApplyMenuTerms(CString("&Gebäudeteile"), CString("&Nutzungseinheiten")));
    ASSERT_NE(app->OpenDocumentFile(CString(file)), nullptr);
    EXPECT_EQ(terms(), CString("&Gebäudeteile|&Nutzungseinheiten")) << "posted: after the open is done";
    // Runs the message queue by hand. The command posted by the open is carried out here, which is
    // why the same reading gives different terms before and after.
    AfxDeliverPostedMessages();
    EXPECT_EQ(terms(), CString("&Bauabschnitte|&Wohnungen"));
}

TEST_F(CommandTableTest, TheMessagesCommandsRunTheStoppedCalculationAndEndTheirCheck)
{
    for (UINT id : {12107u, 12139u}) {
        // Stops the calculation anew for each id, because the command before has just set it
        // running again. The checks after it look for leftovers: print mode, an open check, or a
        // wait cursor begun but not ended, which would leave the depth above 0.
        prj->StopCalculation();
        command(id);
        EXPECT_FALSE(prj->IsCalculationStopped()) << id;
        EXPECT_FALSE(CAusgabePage::IsAllErrorsPrintEnabled()) << id;
        EXPECT_FALSE(CAusgabePage::IsCheckOpen()) << id;
        EXPECT_EQ(AfxWaitCursorDepth(), 0) << id;
    }
}

// Stands in for a module that has material to export. It returns true in both modes but adds its
// line only when checkOnly is false, so merely asking whether there is something to export leaves
// the list as it was.
class ExportingModule : public CKivExtensionModule {
public:
    ExportingModule() : CKivExtensionModule(701) {}
    bool ExportMaterials(bool checkOnly) override
    {
        // The fields come back in this order in the file: 3, Heizkörper, Typ 22, two empty ones
        // and Stk give "3;Heizkörper;Typ 22;;;Stk".
        if (!checkOnly) CStListeManager::AddByStr(3, "Heizkörper", "Typ 22", "", "", "Stk");
        return true;
    }
};

TEST_F(CommandTableTest, TheMaterialFileGoesWhereTheUserSays)
{
    ExportingModule module;
    // The project gets a pointer to a local object. The module therefore has to be taken out again
    // at the end of the test, before the local goes.
    prj->addModule(&module);
    EXPECT_TRUE(state(12134).enabled);
    const QString target = home.path() + "/Material.csv";
    {
        CUiScriptScope script;
        // The answer to the file dialog is laid down before the command, which opens the dialog
        // and picks it up while it runs.
        script->ChooseFile(CString(target));
        command(12134);
        ASSERT_EQ(script->FileDialogs().size(), 1u);
        EXPECT_EQ(script->FileDialogs()[0].title, CString("Materialdatei erstellen"));
    }
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the end of the file, so whatever precedes the line, such as a heading, is left
    // open. Decoding as UTF-8 also pins the encoding through the umlaut.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).endsWith(QStringLiteral(";;3;Heizkörper;Typ 22;;;Stk\n")));
    {
        CUiScriptScope script;
        script->ChooseFile(CString()); // cancelled
        // Removes the first run's file. Otherwise its presence would say nothing about whether the
        // cancelled run had written one.
        QFile::remove(target);
        command(12134);
        EXPECT_FALSE(QFile::exists(target));
    }
    // getNextModule moves pos on and returns the module at the old position, so that position is
    // kept in `at` for the removal. As pos has already advanced, the loop can go on after the
    // entry is gone.
    for (POSITION pos = prj->getFirstModule(); pos;) {
        const POSITION at = pos;
        if (prj->getNextModule(pos) == &module) prj->removeModule(at);
    }
}

TEST_F(CommandTableTest, AScriptedCadProgramEnablesTheCadEntriesAndFindsADistributor)
{
    kivSetVersionFlags(0, 1);
    CProElement* building = add(prj->getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    CProElement* distributor = add(building, PRO_VERTEILER, "HKV");
    // The number reappears in the output line "Verteiler 4 gefunden" that the test looks for
    // below.
    distributor->setNummer(4);
    prj->setCurGebaeude(building);
    prj->getAllgProdaten()->setZeichnung("Haus.dwg");
    // Ties the distributor to the id "D4". The scripted program answers the selection with the
    // same "D4", and this match is how the command arrives at the distributor.
    CCadBuddy::setId(distributor, "LABEL", "D4");
    // The first function answers a request, the second says which functions the program offers.
    // Both know the one name VexoSelectElement; other requests get a null answer.
    CUseAdsFunktion::SetAnswerer(
        [](const CString& name, const CProNodeBase*, int) -> CProNodeBase* {
            if (name != "VexoSelectElement") return nullptr;
            auto* answer = new CProNodeBase(CString("Antwort"));
            answer->AddAttr("RetCode", CString("D4"));
            return answer;
        },
        [](const CString& name) { return name == "VexoSelectElement"; });
    // Leaves the module overview first, because 30209 and 30200 are off while CMainView is shown
    // even with a CAD program present.
    frame->SwitchView(RUNTIME_CLASS(CNoView));
    expectStates({{30209, true, -1, false}, {12140, true, 0, false}, {30211, true, -1, false},
                  {30200, true, -1, false}, {32803, false, -1, false}, {32848, false, -1, false},
                  {12224, true, -1, false}, {32805, true, -1, false}, {32789, true, -1, false}});
    command(30200);
    EXPECT_EQ(prj->GetCurrentPinel(), distributor->GetPin());
    // Finding an element also switches the module to one that fits it: 129 for this distributor,
    // while a room leads to 16 in the CAD rows test.
    EXPECT_EQ(kivGetCurrentModuleID(), 129u);
    bool found = false;
    // Looks through the whole output, as other lines may stand before or after the expected one.
    // The |= keeps a hit once it is made.
    for (int i = 0; i < CAusgabePage::GetLineCount(); ++i)
        found |= CAusgabePage::GetLine(i)->m_strText == CString("Verteiler 4 gefunden");
    EXPECT_TRUE(found);
    EXPECT_TRUE(prj->getAllgProdaten()->getPickWasCalled());

    // With a program present the command toggles: the first call connects and sets the check mark,
    // the second disconnects and clears it.
    command(12109); // connects
    EXPECT_EQ(state(12109).check, 1);
    command(12109);
    EXPECT_EQ(state(12109).check, 0);
}

TEST_F(CommandTableTest, TheEditingDialogsChangeTheProjectsData)
{
    prj->m_nModuleFlags = 4;
    CProElement* building = add(prj->getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    CProElement* ground = add(building, PRO_GESCHOSS, "EG");
    CProElement* upper = add(building, PRO_GESCHOSS, "OG");
    CProElement* bath = add(ground, PRO_RAUM, "Bad");
    CProElement* surface = add(bath, 6, "HF 1");
    add(prj->getBauteilRootItem(), 4600, "Platte 22");
    std::vector<CString> asked;
    std::optional<DialogInput> next;
    // Captures `next` by reference, so each assignment below sets the answer for the dialog that
    // follows. An empty optional stands for a cancelled dialog. The titles are gathered to show
    // which dialogs were asked for.
    OutsideDialogs::SetAnswer([&](const CString& title) {
        asked.push_back(title);
        return next;
    });
    frame->SetCurrentElement(ground);
    // The texts are the search term and its replacement; the -1 goes with a dialog in which
    // nothing is picked from a list.
    next = DialogInput{{"Bad", "Dusche"}, -1};
    command(12322);
    EXPECT_EQ(bath->GetName(), CString("Dusche"));
    next = DialogInput{{}, 0}; // the first other storey
    // Copies the room from the current storey "EG" to "OG". The rename came first, so the copy has
    // to arrive as "Dusche" and not as "Bad".
    command(32812);
    ASSERT_EQ(upper->CountChildrenOfType(PRO_RAUM), 1);
    EXPECT_EQ(upper->FindChildOfType(PRO_RAUM)->GetName(), CString("Dusche"));
    frame->SetCurrentElement(bath);
    // Choice 0 is the first element under the component root, "Platte 22". The surface in the
    // current room must refer to it afterwards.
    next = DialogInput{{}, 0};
    command(1433);
    EXPECT_EQ(surface->GetRefElement(), prj->getBauteilRootItem()->GetChild(0));
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], CString("Suchen und Ersetzen"));
    EXPECT_EQ(asked[1], CString("Räume kopieren"));
    // Cancelled: nothing changes.
    next.reset();
    command(12322);
    EXPECT_EQ(bath->GetName(), CString("Dusche"));
}

TEST_F(CommandTableTest, TheUserStandardsManagerListsTheFilesAndPutsAShippedOneBackAfterTheQuestion)
{
    // "Labels" is appended without a separator, so the user path has to end in one.
    const QString user = kivGetUserStandardsPath().ToQString(), shipped = kivGetSupportPath().ToQString() + "Standard/";
    ASSERT_TRUE(QDir().mkpath(user + "Labels") && QDir().mkpath(shipped + "Labels"));
    const auto write = [](const QString& path, const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The files cover three cases: Raum.txt differs from the shipped one, Flur.txt equals it, and
    // Eigene.txt has no shipped counterpart. 4137 lists all three, 32858 just Raum.txt.
    write(user + "Labels/Raum.txt", "eigen");
    write(shipped + "Labels/Raum.txt", "geliefert");
    write(user + "Labels/Flur.txt", "gleich");
    write(shipped + "Labels/Flur.txt", "gleich");
    write(user + "Eigene.txt", "nur beim Benutzer");
    // An unreadable file gives empty bytes, which match neither "eigen" nor "geliefert", so a lost
    // file fails the comparison.
    const auto read = [&] {
        QFile f(user + "Labels/Raum.txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Opens the manager by `id`, restores "Labels/Raum.txt" when listed (the question answered `answer`)
    // and moves the window to `place`; answers the listed files and the window's place when it opened.
    struct Seen {
        QStringList files;
        CRect opened;
        std::vector<CString> boxes;
    };
    // The answer and the dialog handler are both in place before the command, which blocks until
    // the dialog closes. The box texts are fetched while the script's scope still stands.
    const auto run = [&](UINT id, int answer, const CRect& place) {
        Seen seen;
        CUiScriptScope script;
        script->AnswerMessageBox(answer);
        whenModalShown<CUserStandardsManagerDlg>([&](CUserStandardsManagerDlg& dlg) {
            seen.files = dlg.Files();
            dlg.GetWindowRect(&seen.opened);
            auto* list = dynamic_cast<CListBox*>(dlg.GetDlgItem(CUserStandardsManagerDlg::IDC_FILES));
            // indexOf gives -1 when the file is not listed. Selection and restore are then skipped
            // and the dialog is just moved and closed, as in the third run.
            const int at = static_cast<int>(seen.files.indexOf("Labels/Raum.txt"));
            if (list && at >= 0) {
                list->SetCurSel(at);
                // Setting the selection from code does not send LBN_SELCHANGE by the Win32 rule,
                // so the notification is sent by hand for the dialog to learn of it.
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CUserStandardsManagerDlg::IDC_FILES, LBN_SELCHANGE), 0);
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CUserStandardsManagerDlg::IDC_RESTORE, BN_CLICKED), 0);
            }
            // Moved last and after the opening place was read, so `opened` tells where the
            // previous run left the window and `place` is what the next one finds.
            dlg.MoveWindow(&place);
            dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        command(id);
        seen.boxes = boxTexts(CUiScript::Instance());
        return seen;
    };
    const CRect place(120, 90, 120 + 420, 90 + 320);
    // Answered with No: the question appears, but the user's file must keep its content "eigen".
    // This leaves Raum.txt as the one differing file for the next run.
    Seen seen = run(4137, IDNO, place);
    EXPECT_EQ(seen.files, (QStringList{"Eigene.txt", "Labels/Flur.txt", "Labels/Raum.txt"}));
    EXPECT_EQ(seen.boxes, std::vector<CString>{"Soll Labels/Raum.txt durch die mitgelieferte Datei ersetzt werden?"});
    EXPECT_EQ(read(), QByteArray("eigen"));
    EXPECT_FALSE(CRegUtil::getString(CRegUtil::getAppRegPath(), CUserStandardsManagerDlg::PositionValue).IsEmpty());

    seen = run(32858, IDYES, CRect(130, 100, 130 + 420, 100 + 320));
    EXPECT_EQ(seen.files, QStringList{"Labels/Raum.txt"}) << "only what differs from the shipped files";
    EXPECT_EQ(seen.opened.TopLeft(), place.TopLeft()) << "where it was closed";
    EXPECT_EQ(read(), QByteArray("geliefert"));
    // Raum.txt now equals the shipped file, so nothing differs any more: the list is empty,
    // nothing can be selected and no question comes up.
    seen = run(32858, IDYES, place);
    EXPECT_TRUE(seen.files.isEmpty());
    EXPECT_TRUE(seen.boxes.empty());
}

// A module view that counts how often the frame loads its data.
class LoadCountingView : public CView {
    DECLARE_DYNCREATE(LoadCountingView)
public:
    void OnDraw(CDC*) override {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Counts the direction from data to view. The frame also commits view data before a
        // command, and those passes have m_bSaveAndValidate set and must not count as loads.
        if (!pDX->m_bSaveAndValidate) ++loads;
    }
    // Static because the frame creates the view from its runtime class and the test holds no
    // pointer to it. Each row of the CAD test sets it back to 0.
    static int loads;
};
IMPLEMENT_DYNCREATE(LoadCountingView, CView)
int LoadCountingView::loads = 0;

// The drawing "Haus.dwg": building 1A with section 2A, storey 3A "EG" (2.75 m) and, new to a
// project that has the rest, storey 3B "OG".
std::shared_ptr<CProNodeBase> houseDrawing()
{
    auto answer = std::make_shared<CProNodeBase>(CString("Antwort"));
    answer->AddAttr("RetCode", CString("eOk"));
    // A full path on purpose: the project is expected to keep only "Haus.dwg" as the name of its
    // drawing.
    answer->AddAttr("RetVal", CString("C:\\Planung\\Haus.dwg"));
    // The node's own name is the CAD handle, while the element's type and display name are
    // attributes. Returning the node lets calls be nested, parent first.
    const auto element = [](CProNodeBase* parent, const char* handle, int type, const char* name) {
        CProNodeBase* node = parent->AddChild(CString(handle));
        node->AddAttr("Typ", type);
        node->AddAttr("Name", CString(name));
        return node;
    };
    // The inner call makes building 1A and the outer one section 2A below it. The building is thus
    // the answer's first child and the section the building's, which the CAD rows test uses to
    // reach into the tree.
    CProNodeBase* section = element(element(answer.get(), "1A", PRO_GEBAEUDE, "Haus"), "2A", PRO_BAUABSCHNITT, "BA 1");
    element(section, "3A", PRO_GESCHOSS, "EG")->AddAttr("Hoehe", 2.75);
    element(section, "3B", PRO_GESCHOSS, "OG");
    return answer;
}

class CadRowsTest : public CommandTableTest {
protected:
    // A CAD program that offers what it has replies for.
    void connectCad(ScriptedCad::Replies replies) { cad.Connect(std::move(replies)); }
    // With an empty second argument the reply carries a return code but no value, which suits
    // requests whose result lies in the child nodes.
    static std::shared_ptr<CProNodeBase> answer(const char* retCode, const char* retVal = "")
    {
        return ScriptedCad::Answer(retCode, retVal);
    }
    // Declared before `requests`, which is bound to a member of it.
    ScriptedCad cad;
    std::vector<CString>& requests = cad.requests;
};

TEST_F(CadRowsTest, ABuildingFromCadStartsANewProjectWithTheDrawingsBuildingOnlyWithACadProgram)
{
    addBuilding("Alt");
    // Clears the modified mark left by adding the building, so that starting a new project has no
    // reason to ask about saving.
    doc->SetModifiedFlag(FALSE);
    {
        CUiScriptScope script;
        command(32791); // no CAD program: said once, nothing changes
        EXPECT_EQ(boxTexts(CUiScript::Instance()),
                  std::vector<CString>{"Es wurde kein laufendes CAD-Programm gefunden."});
    }
    EXPECT_EQ(firstBuilding(), CString("Alt"));

    connectCad({{"VexoGetGebaeude", houseDrawing()}});
    command(32791);
    ASSERT_EQ(requests.size(), 1u);
    // Just the function's name and the blank after it are compared; the argument is left open, as
    // the drawing is not tied to an element of the project yet.
    EXPECT_TRUE(requests[0].ToQString().startsWith("VexoGetGebaeude ")) << requests[0];
    CProElement* root = prj->getGebaeudeRootItem();
    // Exactly one building: neither "Alt" nor the empty building of a new project may remain
    // beside the one from the drawing.
    ASSERT_EQ(root->CountChildrenOfType(PRO_GEBAEUDE), 1);
    CProElement* building = root->FindChildOfType(PRO_GEBAEUDE);
    EXPECT_EQ(building->GetName(), CString("Haus"));
    EXPECT_EQ(CCadBuddy::getId(building, ""), CString("1A"));
    const CProElement* section = CCadBuddy::getProEl("2A", 0, 1);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetParent(), building);
    EXPECT_EQ(section->CountChildrenOfType(PRO_GESCHOSS), 2);
    EXPECT_EQ(prj->getAllgProdaten()->getZeichnung(), CString("Haus.dwg"));
    EXPECT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CMainView)));
    // With the drawing named, the update from it is offered.
    EXPECT_TRUE(state(32789).enabled);

    // A drawing without a building: the new project keeps its empty building, the user is told why.
    doc->SetModifiedFlag(FALSE);
    // The program reports success, yet the reply has no child nodes. The command has to notice the
    // missing building itself and cannot go by the return code alone.
    connectCad({{"VexoGetGebaeude", answer("eOk", "Leer.dwg")}});
    {
        CUiScriptScope script;
        command(32791);
        EXPECT_EQ(boxTexts(CUiScript::Instance()),
                  std::vector<CString>{"Die Gebäudedaten konnten nicht aus der Zeichnung übernommen werden.\n"
                                       "Die Zeichnung enthält kein Gebäude."});
        // The box type also holds the button bits, so the icon is masked out before it is
        // compared.
        EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    root = prj->getGebaeudeRootItem(); // a new project's tree
    ASSERT_EQ(root->CountChildrenOfType(PRO_GEBAEUDE), 1);
    EXPECT_EQ(root->FindChildOfType(PRO_GEBAEUDE)->GetChildCount(), 0);
}

TEST_F(CadRowsTest, TheCadRowsSendTheirRequestsAndActOnTheAnswers)
{
    kivSetVersionFlags(0, 1); // the CAD configuration
    prj->getAllgProdaten()->setUseBauabschnitte(true);
    CProElement* building = add(prj->getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    CProElement* section = add(building, PRO_BAUABSCHNITT, "BA 1");
    // Cast to the storey class because the height, compared after the update from the drawing, is
    // read through its own getter.
    auto* storey = static_cast<Geschoss*>(add(section, PRO_GESCHOSS, "Erdgeschoss"));
    CProElement* apartment = add(storey, PRO_WOHNUNG, "W 1");
    CProElement* room = add(apartment, PRO_RAUM, "Bad");
    prj->setCurGebaeude(building);
    // The empty key holds an element's own drawing handle, "LABEL" that of its label. The room
    // gets just a label, 5F, so it has no handle to send and receives 5A from the update's answer.
    CCadBuddy::setId(building, "", "1A");
    CCadBuddy::setId(section, "", "2A");
    CCadBuddy::setId(storey, "", "3A");
    CCadBuddy::setId(apartment, "", "4A");
    CCadBuddy::setId(room, "LABEL", "5F");
    auto handleMap = answer("eOk");
    // The answer names the room by its pin, the one key both sides know while the room has no
    // handle yet.
    handleMap->AddChild(CString::Formatted("%d", room->GetPin()))->AddAttr("Handle", CString("5A"));

    connectCad({{"VexoLabelElement", answer("eOk", "1F1")},
                {"VexoUpdateElements", handleMap},
                {"VexoGetGebaeude", houseDrawing()}});
    // Plays the user's pick at the prompt. The entity picked has the handle 5F, which is the
    // room's label id, so the find row must end at the room without sending a request.
    CUseAdsFunktion::SetPicker([](const CString&) {
        return std::optional<CUseAdsFunktion::PickedEntity>({"INSERT", "5F", "A_RAUM", {0, 0, 0}});
    });
    // The label fields of a module view: labels are made only from them.
    CEdit labelField;
    ASSERT_TRUE(labelField.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), frame, 30011));
    // The view has to be something other than the module overview, over which 30209 and 30200 are
    // off. This one also counts the reload after the drawing was updated.
    ASSERT_TRUE(frame->SwitchView(RUNTIME_CLASS(LoadCountingView)));

    // The rows run in this order on one project and build on each other. For the storey update
    // "3A,4A" is sent: the storey and its apartment have handles of their own, the room does not.
    const struct {
        const char* what;
        UINT id;
        CProElement* current;
        std::vector<CString> requests;
        std::function<void()> check;
    } rows[] = {
        {"label a section", 30203, section, {"VexoLabelElement 2A"},
         [&] { EXPECT_EQ(CCadBuddy::getId(section, "LABEL"), CString("1F1")); }},
        {"label a storey", 30203, storey, {"VexoLabelElement 3A"},
         [&] { EXPECT_EQ(CCadBuddy::getId(storey, "LABEL"), CString("1F1")); }},
        {"label an apartment", 30203, apartment, {"VexoLabelElement 4A"},
         [&] { EXPECT_EQ(CCadBuddy::getId(apartment, "LABEL"), CString("1F1")); }},
        {"update the drawing from the storey", 30209, storey, {"VexoUpdateElements 3A,4A"},
         [&] {
             EXPECT_EQ(CCadBuddy::getId(room, ""), CString("5A")) << "the drawing's new handle is kept";
             EXPECT_EQ(LoadCountingView::loads, 1) << "the view reloads";
         }},
        {"update the building from the drawing", 32789, storey, {"VexoGetGebaeude 1A"},
         [&] {
             EXPECT_EQ(storey->GetName(), CString("EG"));
             EXPECT_DOUBLE_EQ(storey->getGeHoehe(), 2.75);
             EXPECT_EQ(section->CountChildrenOfType(PRO_GESCHOSS), 2);
             EXPECT_EQ(CCadBuddy::getProEl("3B", 0, 1)->GetName(), CString("OG"));
             EXPECT_EQ(room->GetParent(), apartment) << "nothing of the project goes";
         }},
        {"find the element picked at the prompt", 30200, storey, {},
         [&] {
             EXPECT_EQ(prj->GetCurrentPinel(), room->GetPin());
             EXPECT_EQ(kivGetCurrentModuleID(), 16u);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        requests.clear();
        LoadCountingView::loads = 0;
        frame->SetCurrentElement(row.current);
        // The focus is set again for each row, because labelling is enabled only from a label
        // field and an earlier command may have moved it.
        labelField.SetFocus();
        prj->getAllgProdaten()->setZeichnung("Haus.dwg");
        ASSERT_TRUE(state(row.id).enabled);
        {
            CUiScriptScope script;
            command(row.id);
            EXPECT_TRUE(script->Boxes().empty());
        }
        // Compares the complete list, so an extra or repeated request fails as well as a missing
        // one.
        EXPECT_EQ(requests, row.requests);
        row.check();
    }

    // A drawing with a part that does not fit: the rest is taken, the user is told what was left out.
    std::shared_ptr<CProNodeBase> drawing = houseDrawing();
    // The path leads from the answer to building 1A and on to section 2A. An apartment directly in
    // a section has no storey around it, so this is the part that does not fit.
    CProNodeBase* loose = drawing->GetChild(0)->GetChild(0)->AddChild(CString("4C")); // an apartment in the section
    loose->AddAttr("Typ", PRO_WOHNUNG);
    // A second section under the building does fit. It comes after the misfit, so finding 2C later
    // shows that the update went on past the element it left out.
    drawing->GetChild(0)->AddChild(CString("2C"))->AddAttr("Typ", PRO_BAUABSCHNITT);
    connectCad({{"VexoGetGebaeude", drawing}});
    {
        CUiScriptScope script;
        command(32789);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text,
                  CString("Ein Element der Zeichnung passt nicht in den Gebäudeaufbau und wurde nicht übernommen."));
        EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    }
    EXPECT_NE(CCadBuddy::getProEl("2C", 0, 1), nullptr);
    EXPECT_EQ(CCadBuddy::getProEl("4C", 0, 1), nullptr);

    // The rules that keep them off with a CAD program, and the update's check mark.
    EXPECT_EQ(state(30209).check, -1);
    BetaCode::Add("BU_SYNC_22");
    EXPECT_EQ(state(30209).check, 1);
    BetaCode::Reset();
    frame->SetCurrentElement(storey);
    prj->getAllgProdaten()->setZeichnung("");
    EXPECT_FALSE(state(32789).enabled) << "without the project's drawing";
    // Moves the focus out of the edit field while the current element stays the same, so the focus
    // alone decides the next result.
    frame->SetFocus();
    EXPECT_FALSE(state(30203).enabled) << "outside the label fields";
    ASSERT_TRUE(frame->SwitchView(RUNTIME_CLASS(CMainView)));
    EXPECT_FALSE(state(30209).enabled) << "over the module overview";
    EXPECT_FALSE(state(30200).enabled);
    // The field is a local object with a window under the frame, so the window is destroyed before
    // the object goes out of scope.
    labelField.DestroyWindow();
}

// A view that takes the edit commands.
class EditingView : public CView {
    DECLARE_DYNCREATE(EditingView)
public:
    void OnDraw(CDC*) override {}
    // Takes the copy command and passes the others to the base class. For the UI pass pExtra is
    // the CCmdUI to enable. A command with pHandlerInfo set is just a question whether a handler
    // exists, so it is claimed but not counted.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID != ID_EDIT_COPY) return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        else if (nCode == CN_COMMAND && !pHandlerInfo) ++copies;
        // TRUE ends the routing here, so no target behind the view sees the copy command.
        return TRUE;
    }
    static int copies;
};
IMPLEMENT_DYNCREATE(EditingView, CView)
int EditingView::copies = 0;

TEST_F(CommandTableTest, CopyGoesToAFocusedProjectTreeAndOnlyToIt)
{
    EditingView::copies = 0;
    ASSERT_TRUE(frame->SwitchView(RUNTIME_CLASS(EditingView)));
    EXPECT_TRUE(state(ID_EDIT_COPY).enabled);
    command(ID_EDIT_COPY);
    EXPECT_EQ(EditingView::copies, 1);
    // The building tree with the focus: it has no copy of its own, so the entry is off and the view gets nothing.
    frame->WorkBench().SetActiveTab(frame->WorkBench().FindTab(4));
    CWBTreeCtrl* tree = frame->WorkBench().GetActiveTree();
    ASSERT_NE(tree, nullptr);
    tree->SetFocus();
    // Stops the test if the tree did not take the focus, for the checks below would then be about
    // the view and not about the tree.
    ASSERT_EQ(CWnd::GetFocus(), tree);
    EXPECT_FALSE(state(ID_EDIT_COPY).enabled);
    command(ID_EDIT_COPY);
    // Still 1, the count from the first copy: with the tree focused the command must not fall
    // through to the view.
    EXPECT_EQ(EditingView::copies, 1);
}

// A module view whose data the frame commits before each command: it names the room.
class RoomNameView : public CView {
    DECLARE_DYNCREATE(RoomNameView)
public:
    void OnDraw(CDC*) override {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Acts on commits that have something to write. Loads are passed over, and so are the
        // commits before later commands once the name has been handed over.
        if (!pDX->m_bSaveAndValidate || pending.IsEmpty()) return;
        // The room is looked up by its pin on each commit, because undo replaces the tree and a
        // kept pointer would refer to the old one.
        if (CProElement* room = kivPrj()->GetPinel(roomPin)) room->SetName(pending);
        // Emptied at once. Otherwise the commit before the next undo would write "Raum 3" over the
        // restored state and count as a new change.
        pending.Empty();
        kivMarkModified();
    }
    static int roomPin;
    static CString pending;
};
IMPLEMENT_DYNCREATE(RoomNameView, CView)
int RoomNameView::roomPin = 0;
CString RoomNameView::pending;

TEST_F(CommandTableTest, UndoAndRedoOverThreeChangesAndAViewCommit)
{
    CProElement* building = add(prj->getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
    CProElement* room = add(building, PRO_RAUM, "Raum 0");
    // The pin stays the same across undo and redo while the element objects change, so the test
    // holds on to the pin.
    const int pin = room->GetPin();
    RoomNameView::roomPin = pin;
    const auto roomName = [&] {
        CProElement* r = prj->GetPinel(pin);
        return r ? r->GetName() : CString("(weg)");
    };
    // The workbench records a step each time it shows a module tab.
    kivAddStepToHistory(pin, 16, 0);
    // Together with the step before the loop the history holds "Raum 0", "Raum 1" and "Raum 2".
    // Each name is set and marked as modified before its step is recorded.
    for (const char* name : {"Raum 1", "Raum 2"}) {
        prj->GetPinel(pin)->SetName(name);
        kivMarkModified();
        kivAddStepToHistory(pin, 16, 0);
    }
    // The third change is still in the view: the undo command commits it first.
    ASSERT_TRUE(frame->SwitchView(RUNTIME_CLASS(RoomNameView)));
    // Loads the view before the pending name is put in, so the name waits as an uncommitted edit
    // until the first undo command.
    frame->UpdateViewData(FALSE);
    RoomNameView::pending = "Raum 3";
    EXPECT_TRUE(state(57643).enabled);
    EXPECT_FALSE(state(57644).enabled);
    // The first undo commits "Raum 3" and then steps back to "Raum 2"; two more lead to "Raum 0".
    // Without the commit it would start from "Raum 2" and arrive at "Raum 1".
    for (const char* expected : {"Raum 2", "Raum 1", "Raum 0"}) {
        command(57643);
        EXPECT_EQ(roomName(), CString(expected));
        // Nothing of the frame points into the replaced tree.
        CProElement* current = frame->GetCurrentElement();
        // Compares the address, not just the pin: an element left over from the old tree could
        // have the right pin and still be the wrong object.
        EXPECT_TRUE(!current || prj->GetPinel(current->GetPin()) == current);
    }
    EXPECT_FALSE(state(57643).enabled);
    EXPECT_TRUE(doc->IsModified());
    // Redo has to reach "Raum 3" too, although the test recorded no step for it. This shows that
    // the undo command stored the committed state before it went back.
    for (const char* expected : {"Raum 1", "Raum 2", "Raum 3"}) {
        command(57644);
        EXPECT_EQ(roomName(), CString(expected));
    }
    EXPECT_FALSE(state(57644).enabled);
}

TEST_F(CommandTableTest, IdleWorkRunsOnlyWhileAWindowOfTheProgramIsActive)
{
    qint64 now = 0;
    // The clock and the active check read locals by reference, so the test moves time and
    // activates the program by assignment, without waiting.
    app->SetIdleClock([&] { return now; });
    bool active = false;
    app->SetActiveWindowCheck([&] { return active; });
    app->OnIdle(0);
    EXPECT_EQ(app->FrameworkIdleRuns(), 0);
    now += 200;
    active = true;
    // At 200 ms the program is active but the 333 ms are not over. FALSE says that no further idle
    // calls are wanted for now.
    EXPECT_FALSE(app->OnIdle(0));
    EXPECT_EQ(app->FrameworkIdleRuns(), 0) << "within 333 ms nothing runs";
    now += 200;
    // At 400 ms the work runs. The call at 200 ms did not restart the interval, for then just 200
    // ms would have passed and the count would still be 0.
    app->OnIdle(0);
    EXPECT_EQ(app->FrameworkIdleRuns(), 1);
}

} // namespace
