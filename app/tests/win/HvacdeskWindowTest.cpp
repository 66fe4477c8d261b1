// The program with its windows, offscreen: file commands through the main
// frame (save with the file dialog, reopen, the lock question, the save
// question at close), the autosave chain of the frame's timer, and the real
// program started as a process that opens a project and quits cleanly.
#include "app/CHvacdeskApp.h"
#include "app/CHvacdeskDoc.h"
#include "app/CMainFrame.h"
#include "workbench/CMainView.h"
#include "workbench/CNoView.h"
#include "workbench/CProjektView.h"
#include "workbench/CStartView.h"
#include "app/AppSettings.h"
#include "app/CommandIds.h"
#include "app/ModuleLoader.h"
#include "workbench/CDisabledView.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "platform/projectcore/win/ElementForms.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "platform/projectcore/KivNavigation.h"
#include "app/ProjectLockFile.h"
#include "workbench/CProtokollView.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Edition.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/ProElementClasses.h"

#include "HvacdeskWindowFixture.h"
#include "../FakeCadHost.h"
#include "../PrintCString.h"

#include <chrono>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThread>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST_F(HvacdeskWindowTest, CreateSaveReopenThroughTheCommands)
{
    const CString path(home.filePath("Haus.pro"));
    addBuilding("Haus Süd");
    EXPECT_TRUE(doc->IsModified());
    {
        CUiScriptScope script;
        script->ChooseFile(path);
        command(ID_FILE_SAVE); // no name yet: the file dialog asks
        ASSERT_EQ(script->FileDialogs().size(), 1u);
        EXPECT_FALSE(script->FileDialogs()[0].open);
    }
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_TRUE(ProjectLockFile::Exists(ProjectLockFile::LockPathFor(path)));

    // A new project, then the saved one again through the open command.
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), NewBuilding);
    EXPECT_FALSE(ProjectLockFile::Exists(ProjectLockFile::LockPathFor(path)));
    {
        CUiScriptScope script;
        script->ChooseFile(path);
        command(ID_FILE_OPEN);
        EXPECT_TRUE(script->Boxes().empty()); // no lock question for our own file
    }
    EXPECT_EQ(firstBuilding(), "Haus Süd");
    EXPECT_EQ(doc->GetPathName(), path);
    // The read project's roots carry its caption in the workbench.
    EXPECT_EQ(app->GetMainFrame()->WorkBench().GetTab(1).m_pRootElement->GetDisplayName(), "Projekt (Haus)");

    // Reopening the open project after an outside change asks nothing either.
    {
        CUiScriptScope script;
        EXPECT_EQ(app->OpenDocumentFile(path), doc);
        EXPECT_TRUE(script->Boxes().empty());
    }
}

// Another program rewrites the open project file: the user is asked once per
// change, No keeps what is open, Yes reloads without asking about the own lock.
TEST_F(HvacdeskWindowTest, AProjectChangedOutsideIsOfferedForReloading)
{
    const CString path(home.filePath("Haus.pro"));
    addBuilding("Haus Süd");
    {
        CUiScriptScope script;
        script->ChooseFile(path);
        command(ID_FILE_SAVE);
    }
    // The watch follows the folder of an opened project.
    ASSERT_EQ(app->OpenDocumentFile(path), doc);
    ASSERT_TRUE(app->FolderWatch().IsActive());
    QFile file(path.ToQString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    ASSERT_TRUE(saved.contains("Haus Süd"));

    const auto waitForSignal = [this] {
        for (int i = 0; i < 100 && !app->FolderWatch().IsSignalled(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return app->FolderWatch().IsSignalled();
    };
    // The program's own save is no outside change.
    {
        CUiScriptScope script;
        command(ID_FILE_SAVE);
        EXPECT_TRUE(waitForSignal());
        app->CheckProjectFileChanged();
        EXPECT_TRUE(script->Boxes().empty());
    }
    int change = 0;
    const auto writeOutside = [&](const char* building) {
        QByteArray text = saved;
        text.replace("Haus Süd", building);
        QFile outside(path.ToQString());
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly | QIODevice::Truncate));
        outside.write(text);
        outside.close();
        // Whole seconds are compared: each change gets a time of its own.
        ++change;
        ASSERT_TRUE(outside.open(QIODevice::ReadWrite));
        ASSERT_TRUE(outside.setFileTime(QDateTime::currentDateTime().addSecs(10 * change),
                                        QFileDevice::FileModificationTime));
        outside.close();
        ASSERT_TRUE(waitForSignal());
    };

    writeOutside("Haus Ost");
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDNO);
        app->CheckProjectFileChanged();
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, "Projektdatei wurde verändert. Wollen Sie neu laden?");
        EXPECT_EQ(firstBuilding(), "Haus Süd");
        EXPECT_EQ(doc->GetPathName(), path);
        app->CheckProjectFileChanged(); // the same change is not asked about twice
        EXPECT_EQ(script->Boxes().size(), 1u);
    }
    writeOutside("Haus Ost");
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDYES);
        app->CheckProjectFileChanged();
        EXPECT_EQ(script->Boxes().size(), 1u); // no lock question for the own lock
        EXPECT_EQ(firstBuilding(), "Haus Ost");
        EXPECT_EQ(doc->GetPathName(), path);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(ProjectLockFile::Exists(ProjectLockFile::LockPathFor(path)));
    }
    // Idle passes come at most three times a second, on a clock the test steps;
    // the first one here does the check.
    qint64 now = 1000;
    app->SetIdleClock([&now] { return now; });
    writeOutside("Haus Mitte");
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDYES);
        script->AnswerMessageBox(IDNO);
        app->OnIdle(0);
        EXPECT_EQ(firstBuilding(), "Haus Mitte");
        writeOutside("Haus Nord");
        now += CHvacdeskApp::IdleIntervalMs - 1;
        app->OnIdle(0); // too soon after the last pass
        EXPECT_EQ(script->Boxes().size(), 1u);
        now += 1;
        app->OnIdle(0); // the interval is over: the change is asked about
        EXPECT_EQ(script->Boxes().size(), 2u);
        EXPECT_EQ(firstBuilding(), "Haus Mitte");
    }
    // A rewrite that cannot be read: the project read before stays, under its name.
    {
        QFile outside(path.ToQString());
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly | QIODevice::Truncate));
        outside.write("HVACDESK-PROJEKT 1\n+Projekt\n");
        outside.close();
        ASSERT_TRUE(outside.open(QIODevice::ReadWrite));
        ASSERT_TRUE(outside.setFileTime(QDateTime::currentDateTime().addSecs(100), QFileDevice::FileModificationTime));
        outside.close();
        ASSERT_TRUE(waitForSignal());
        CUiScriptScope script;
        script->AnswerMessageBox(IDYES);
        app->CheckProjectFileChanged();
        ASSERT_GE(script->Boxes().size(), 2u); // the question, then why the file could not be read
        EXPECT_EQ(firstBuilding(), "Haus Mitte");
        EXPECT_EQ(doc->GetPathName(), path);
        EXPECT_TRUE(ProjectLockFile::Exists(ProjectLockFile::LockPathFor(path)));
    }
}

TEST_F(HvacdeskWindowTest, TheSplashGoesAtTheEndAndTheSettingsShowOrHideTheBars)
{
    EXPECT_EQ(app->SplashWindow().Image().size(), QSize(64, 32));
    EXPECT_FALSE(app->SplashWindow().IsShown());
    EXPECT_TRUE(app->ShellWindows().SplashText().IsEmpty());
    EXPECT_TRUE(app->GetMainFrame()->WorkBench().IsVisible());
    // No loaded module asks for an output tab, so the output pane has no window.
    EXPECT_EQ(app->GetMainFrame()->OutputPane().m_hWnd, nullptr);
    // ... and "Ausgabe" in the View menu is disabled.
    CTestCmdUI output;
    output.m_nID = ID_VIEW_OUTPUT;
    ASSERT_TRUE(output.DoUpdate(app->GetMainFrame(), FALSE));
    EXPECT_FALSE(output.m_bEnabled);

    // Switched off, both bars stay hidden at the next start.
    app->Startup().Settings().m_nShowModuleOverview = 0;
    app->Startup().Settings().m_nShowAusgabeleiste = 0;
    app->ExitInstance();
    app.reset();
    AfxDeliverPostedMessages();
    start();
    EXPECT_FALSE(app->GetMainFrame()->WorkBench().IsVisible());
    EXPECT_FALSE(app->GetMainFrame()->OutputPane().IsVisible());
}

TEST_F(HvacdeskWindowTest, AModuleThatAsksForTheCheckLogGivesTheMainWindowItsOutputPane)
{
    CKivExtensionModule module(48);
    module.m_nModuleFlags = CKivExtensionModule::FLAG_CHECK_LOG;
    CProjekt& prj = app->Startup().Project();
    ASSERT_TRUE(prj.addModule(&module));
    // The frame's delegate for "modules initialised" makes the pane and its tab.
    prj.fireDelegates(2, nullptr, nullptr);
    COutputPane& pane = app->GetMainFrame()->OutputPane();
    ASSERT_NE(pane.m_hWnd, nullptr);
    EXPECT_TRUE(pane.IsVisible());
    EXPECT_EQ(pane.GetTabCount(), 1);
    CTestCmdUI output;
    output.m_nID = ID_VIEW_OUTPUT;
    ASSERT_TRUE(output.DoUpdate(app->GetMainFrame(), FALSE));
    EXPECT_TRUE(output.m_bEnabled);
    CAusgabePage::PrintComment(CString("Ausgabe erreicht"));
    ASSERT_NE(pane.GetCheckLog(), nullptr);
    EXPECT_EQ(pane.GetCheckLog()->Lines().Count(), 1);
    for (POSITION pos = prj.getFirstModule(); pos;) {
        POSITION at = pos;
        if (prj.getNextModule(pos) == &module) prj.removeModule(at);
    }
}

TEST_F(HvacdeskWindowTest, AnotherUsersLockIsAskedAboutAndNoOpensNothing)
{
    const CString other(home.filePath("Fremd.pro"));
    CProjekt scratch;
    ASSERT_TRUE(scratch.WriteToFile(other));
    ASSERT_TRUE(ProjectLockFile::Write(ProjectLockFile::LockPathFor(other), "Kollege"));
    addBuilding("Bleibt");
    CUiScriptScope script;
    script->AnswerMessageBox(IDNO);
    EXPECT_EQ(app->OpenDocumentFile(other), nullptr);
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_GE(script->Boxes()[0].text.Find(CString("Kollege")), 0);
    EXPECT_EQ(firstBuilding(), "Bleibt");
}

TEST_F(HvacdeskWindowTest, CloseAsksFirstAndCancelKeepsTheWindow)
{
    addBuilding("Ungesichert");
    CMainFrame* frame = app->GetMainFrame();
    const HWND window = frame->m_hWnd; // the frame deletes itself with its window
    // The building shown in its tree: a cancelled close leaves tab and view as they are.
    CProElement* building = app->Startup().Project().getGebaeudeRootItem()->GetChild(0);
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(building->GetPin()), 80);
    CWorkBenchBar& bench = frame->WorkBench();
    const int tab = bench.GetActiveTab();
    ASSERT_NE(tab, bench.FindTab(0)) << "the building's tree is shown";
    const CView* view = frame->ModuleTabs().GetCurrentView();
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDCANCEL);
        frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_GE(script->Boxes()[0].text.Find(CString("speichern?")), 0);
    }
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(bench.GetActiveTab(), tab);
    EXPECT_EQ(frame->ModuleTabs().GetCurrentView(), view);
    EXPECT_EQ(app->GetDocument(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(firstBuilding(), "Ungesichert");
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDNO);
        frame->SendMessage(WM_CLOSE);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(app->GetMainFrame(), nullptr);
    EXPECT_EQ(app->GetDocument(), nullptr);
}

TEST_F(HvacdeskWindowTest, AutosaveAfterTheIntervalThroughTheFramesMessage)
{
    command(4113); // every 2 minutes
    EXPECT_EQ(app->Startup().Settings().m_nAutosaveInterval, 120);
    addBuilding("Zwischenstand");
    int posted = 0;
    for (int tick = 0; tick < 60; ++tick)
        if (app->AddAutosaveTime(2)) ++posted;
    EXPECT_EQ(posted, 1);
    AfxDeliverPostedMessages();
    CProElement* autosave = app->Startup().Project().getAutoSaveRootItem();
    ASSERT_EQ(autosave->GetChildCount(), 1);
    EXPECT_GE(static_cast<CAutoSavePrj*>(autosave->GetChild(0))->GetSavedText().Find(CString("Zwischenstand")), 0);
}

TEST_F(HvacdeskWindowTest, TheFrameStandsWithItsBarsAndPanes)
{
    CMainFrame* frame = app->GetMainFrame();
    EXPECT_EQ(kivgd()->pMainWnd, frame);
    EXPECT_TRUE(frame->IsWindowVisible());

    CMenu* menu = CMenu::FromHandle(frame->MenuBar().GetHMenu());
    ASSERT_NE(menu, nullptr);
    std::vector<CString> titles;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        titles.push_back(text);
    }
    // Without the CAD configuration the "CAD" menu is left out.
    const std::vector<CString> expected = {"&Datei", "&Bearbeiten", "&Ansicht", "&Optionen", "&Hilfe"};
    EXPECT_EQ(titles, expected);

    CMFCToolBar& toolbar = frame->ToolBar();
    EXPECT_EQ(toolbar.GetItemID(0), ID_FILE_NEW);
    EXPECT_GE(toolbar.CommandToIndex(ID_VIEW_HISTORY_BACK), 0);
    EXPECT_EQ(toolbar.GetItemID(toolbar.GetCount() - 1), 57664u);
    EXPECT_LT(toolbar.CommandToIndex(12109), 0); // no CAD buttons
    EXPECT_EQ(frame->StatusBar().GetCount(), 1);

    CWorkBenchBar& bench = frame->WorkBench();
    ASSERT_EQ(bench.GetTabCount(), 6);
    // The tabs stand in tab-id order, whatever order the frame adds them in.
    const char* tabs[] = {"Startseite", "Gebäudestruktur", "Strangansicht", "Stammtabellen", "Projektdaten",
                          "Wiederherstellung"};
    const int ids[] = {0, 4, 8, 8192, 16384, 32768};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bench.GetTab(i).m_strTitle, CString(tabs[i]));
        EXPECT_EQ(bench.GetTab(i).m_nTabId, ids[i]);
    }
    EXPECT_EQ(bench.GetTab(bench.FindTab(4)).m_pRootElement, app->Startup().Project().getGebaeudeRootItem());
    EXPECT_EQ(bench.GetEnabledAlignment(), CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    EXPECT_TRUE(bench.IsVisible());
    // The pane is the output page's view from the start; without a module that
    // asks for a tab it has no window, and lines sent to it are not delivered.
    EXPECT_EQ(CAusgabePage::GetViewPtr(), &frame->OutputPane());
    EXPECT_FALSE(frame->OutputPane().IsVisible());
    CAusgabePage::PrintComment(CString("Ausgabe erreicht"));
    EXPECT_EQ(frame->OutputPane().GetTabCount(), 0);
    ASSERT_NE(frame->GetActiveView(), nullptr);
    EXPECT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CMainView)));
    EXPECT_EQ(frame->GetActiveView()->GetDocument(), doc);
}

// The module area starts with the project overview around the start page,
// and the project data form is registered for the project-data root.
TEST_F(HvacdeskWindowTest, TheOverviewShowsTheWelcomePageAndTheProjectDataViewIsRegistered)
{
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    auto* overview = dynamic_cast<CMainView*>(frame->GetActiveView());
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(CMainView::GetProjectOverview(), overview);
    ASSERT_NE(overview->GetStartView(), nullptr);
    EXPECT_GE(overview->GetStartView()->GetPageText().Find(CString("Willkommen")), 0);
    const proEleViewParam* view = app->Startup().Project().FindViewParam(0x100A0, 4500);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_pViewClass, RUNTIME_CLASS(CProjektView));

    // The welcome page's link starts a new project; the page stays.
    addBuilding("Haus Nord");
    doc->SetModifiedFlag(FALSE);
    const CString page = overview->GetStartView()->GetLocationURL();
    auto* browser = overview->GetStartView()->GetQWidget()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    emit browser->anchorClicked(QUrl(QStringLiteral("#ID_FILE_NEW")));
    AfxDeliverPostedMessages();
    EXPECT_EQ(firstBuilding(), NewBuilding);
    EXPECT_EQ(overview->GetStartView()->GetLocationURL(), page);
}

// Each private message with what it answers and what it does.
TEST_F(HvacdeskWindowTest, PrivateMessagesAnswerAsAgreed)
{
    CMainFrame* frame = app->GetMainFrame();
    CProjekt& prj = app->Startup().Project();
    addBuilding("Ziel");
    CProElement* building = prj.getGebaeudeRootItem()->GetChild(0);
    const int pin = building->GetPin();
    ASSERT_NE(pin, 0);
    const int buttons = frame->ToolBar().GetCount();

    CBitmap threeImages;
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(Qt::red);
    ASSERT_TRUE(threeImages.CreateFromImage(strip));
    CAusgabePageHelper jump(16, pin);
    CAusgabePageHelper jumpNowhere(16, 999999);
    CImageList buttonImages;
    buttonImages.Create(20, 20, ILC_COLOR32, 0, 1);
    QImage buttonImage(20, 20, QImage::Format_ARGB32);
    buttonImage.fill(Qt::blue);
    buttonImages.Add(buttonImage);
    KivToolButtonRecord record{&buttonImages, 0, 31999, 1};
    CModuleTabWnd& moduleTabs = frame->ModuleTabs();
    // The bar and the project keep the item, as they keep a module's own: it outlives the frame.
    static CKivModuleItem module(CString("Heizlast\nBeschreibung"), 64);
    CString helpPage("start.htm");
    // A refresh of the active tree reaches its root as a change.
    int refreshed = 0;
    prj.AddElementListener([&](CProElement* e) { refreshed += e == prj.getGebaeudeRootItem() ? 1 : 0; });

    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        std::function<bool()> effect;
    };
    const Case cases[] = {
        // First, while the overview still shows: a selection below shows the element's view.
        {"help page accepted, nothing shown", WM_KIV_SHOW_HELP_PAGE, 7, reinterpret_cast<LPARAM>(&helpPage), 1,
         [&] { return frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CMainView)); }},
        {"select pin 0 shows the first tab", WM_KIV_SELECT_ELEMENT, 0, 16, 1,
         [&] { return frame->WorkBench().GetActiveTab() == 0; }},
        {"select an element", WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(pin), 64, 1,
         [&] { return frame->WorkBench().GetSelectedElement() == building && frame->WorkBench().GetCurrentModuleId() == 64; }},
        {"refresh the tree", WM_KIV_REFRESH_TREE, 0, 0, 0, [&] { return refreshed == 1; }},
        {"no-op", WM_KIV_NOOP, 0, 0, 0, [] { return true; }},
        {"image list", WM_KIV_GET_IMAGE_LIST, 0, 0, reinterpret_cast<LRESULT>(&frame->ImageList()), [] { return true; }},
        {"three images on an empty list", WM_KIV_ADD_IMAGE, reinterpret_cast<WPARAM>(&threeImages), 0, 0,
         [&] { return frame->ImageList().GetImageCount() == 3; }},
        {"the next images follow", WM_KIV_ADD_IMAGE, reinterpret_cast<WPARAM>(&threeImages), 0, 3,
         [&] { return frame->ImageList().GetImageCount() == 6; }},
        {"workbench tab", WM_KIV_ADD_WORKBENCH_TAB, reinterpret_cast<WPARAM>(new CWorkBenchTabInfo), 0, 0,
         [&] { return frame->WorkBench().GetTabCount() == 7; }},
        {"module button", WM_KIV_ADD_MODULE_BUTTON, reinterpret_cast<WPARAM>(&module), 0, 0,
         // Beside the master-data module, which is there from the start.
         [&] { return frame->WorkBench().GetModuleButtonCount() == 2; }},
        // Module buttons go to the module tab window's toolbar (classic mode: below).
        {"toolbar button", WM_KIV_ADD_BUTTON, reinterpret_cast<WPARAM>(&record), 0, 0,
         [&] { return frame->ToolBar().GetCount() == buttons && moduleTabs.FindToolButton(31999) != nullptr; }},
        {"check the button", WM_KIV_CHECK_BUTTON, 31999, 1, 0,
         [&] { return (moduleTabs.FindToolButton(31999)->m_nStyle & TBBS_CHECKED) != 0; }},
        {"check a missing button", WM_KIV_CHECK_BUTTON, 31998, 1, 0, [] { return true; }},
        {"hide the button", WM_KIV_HIDE_BUTTON, 31999, 1, 0,
         [&] { return moduleTabs.FindToolButton(31999)->IsHidden() != FALSE; }},
        {"jump nowhere changes nothing", WM_KIV_JUMP_TO_ELEMENT, reinterpret_cast<WPARAM>(&jumpNowhere), 0, 0,
         [&] { return frame->WorkBench().GetCurrentModuleId() == 64; }},
        {"jump to the element", WM_KIV_JUMP_TO_ELEMENT, reinterpret_cast<WPARAM>(&jump), 0, 0,
         [&] { return frame->WorkBench().GetSelectedElement() == building && frame->WorkBench().GetCurrentModuleId() == 16; }},
        {"show in CAD answers 0", WM_KIV_SHOW_IN_CAD, reinterpret_cast<WPARAM>(building), 0, 0, [] { return true; }},
        {"printer setup not confirmed", WM_KIV_PRINTER_SETUP, 1, 0, 0, [] { return true; }},
        {"redraw module tabs", WM_KIV_REDRAW_MODULE_TABS, 0, 0, 0, [] { return true; }},
        // The supply element: the master data's forms view the building's elements, not it.
        {"show element no module views", WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(prj.getCurKessel()), 0, 0,
         [&] {
             return frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CNoView)) &&
                    frame->GetLastShownElement() == prj.getCurKessel();
         }},
    };
    // The printer setup's dialog takes the script's answer: none, so it is cancelled.
    CUiScriptScope script;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame->SendMessage(c.message, c.wParam, c.lParam), c.result);
        EXPECT_TRUE(c.effect());
    }
    // In classic mode module buttons stand in the main toolbar.
    app->Startup().Project().Konfig().bKlassischeToolbar = 1;
    KivToolButtonRecord classic{&buttonImages, 0, 31997, 1};
    frame->SendMessage(WM_KIV_ADD_BUTTON, reinterpret_cast<WPARAM>(&classic));
    EXPECT_GE(frame->ToolBar().CommandToIndex(31997), 0);
    EXPECT_EQ(moduleTabs.FindToolButton(31997), nullptr);
    // It shows the module's image, and a second module's button of the command adds none.
    const int withClassic = frame->ToolBar().GetCount();
    frame->SendMessage(WM_KIV_ADD_BUTTON, reinterpret_cast<WPARAM>(&classic));
    EXPECT_EQ(frame->ToolBar().GetCount(), withClassic);
    QAction* classicAction = nullptr;
    for (QAction* action : frame->GetMainWindowWidget()->findChild<QToolBar*>()->actions())
        if (action->data().toUInt() == 31997) classicAction = action;
    ASSERT_NE(classicAction, nullptr);
    EXPECT_EQ(classicAction->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32), buttonImage);
    frame->SendMessage(WM_KIV_HIDE_BUTTON, 31997, 1);
    EXPECT_FALSE(frame->ToolBar().GetButton(frame->ToolBar().CommandToIndex(31997))->IsVisible());
    // A button added hidden stays hidden until the module shows it.
    KivToolButtonRecord hidden{&buttonImages, 0, 31995, 0};
    frame->SendMessage(WM_KIV_ADD_BUTTON, reinterpret_cast<WPARAM>(&hidden));
    ASSERT_GE(frame->ToolBar().CommandToIndex(31995), 0);
    EXPECT_FALSE(frame->ToolBar().GetButton(frame->ToolBar().CommandToIndex(31995))->IsVisible());
    frame->SendMessage(WM_KIV_HIDE_BUTTON, 31995, 0);
    EXPECT_TRUE(frame->ToolBar().GetButton(frame->ToolBar().CommandToIndex(31995))->IsVisible());
    app->Startup().Project().Konfig().bKlassischeToolbar = 0;
    // The active view and the empty view.
    EXPECT_EQ(frame->SendMessage(WM_KIV_GET_ACTIVE_VIEW), reinterpret_cast<LRESULT>(frame->GetActiveView()));
    frame->SendMessage(WM_KIV_SHOW_EMPTY_VIEW);
    EXPECT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CNoView)));
    EXPECT_EQ(frame->GetActiveView()->GetDocument(), doc);
}

TEST_F(HvacdeskWindowTest, PointerMessagesFromOutsideAreRefused)
{
    CMainFrame* frame = app->GetMainFrame();
    auto info = std::make_unique<CWorkBenchTabInfo>();
    for (UINT message : {WM_KIV_ADD_WORKBENCH_TAB, WM_KIV_SHOW_ELEMENT, WM_KIV_JUMP_TO_ELEMENT, WM_KIV_FATAL_ERROR}) {
        SCOPED_TRACE(message);
        EXPECT_FALSE(AfxDeliverForeignMessage(frame->m_hWnd, message, reinterpret_cast<WPARAM>(info.get()), 0));
    }
    AfxDeliverPostedMessages();
    EXPECT_EQ(frame->WorkBench().GetTabCount(), 6);
    EXPECT_TRUE(IsWindow(frame->m_hWnd));
}

TEST_F(HvacdeskWindowTest, TheTimerTriggersAnAutosaveAfterTheInterval)
{
    command(4113); // every 2 minutes
    addBuilding("Zeitstand");
    CMainFrame* frame = app->GetMainFrame();
    CProElement* autosave = app->Startup().Project().getAutoSaveRootItem();
    for (int tick = 0; tick < 59; ++tick) frame->SendMessage(WM_TIMER, CMainFrame::AutosaveTimer, 0);
    AfxDeliverPostedMessages();
    EXPECT_EQ(autosave->GetChildCount(), 0); // 118 seconds
    frame->SendMessage(WM_TIMER, CMainFrame::AutosaveTimer, 0);
    AfxDeliverPostedMessages();
    ASSERT_EQ(autosave->GetChildCount(), 1);
    EXPECT_GE(static_cast<CAutoSavePrj*>(autosave->GetChild(0))->GetSavedText().Find(CString("Zeitstand")), 0);
}

TEST_F(HvacdeskWindowTest, TheCrashMessageTellsOfASaveOnlyWhenTheRecoveryCopyWasWritten)
{
    addBuilding("Gerettet");
    CMainFrame* frame = app->GetMainFrame();
    const HWND window = frame->m_hWnd;
    {
        CUiScriptScope script;
        script->AnswerMessageBox(IDOK);
        EXPECT_EQ(frame->SendMessage(WM_KIV_FATAL_ERROR, 0x1234, static_cast<LPARAM>(0xC0000005)), 0);
        ASSERT_GE(script->Boxes().size(), 1u);
        EXPECT_GE(script->Boxes()[0].text.Find(CString("Das Projekt wurde automatisch gesichert")), 0);
        EXPECT_GE(script->Boxes()[0].text.Find(CString("0x00001234-(0xC0000005)")), 0);
        AfxDeliverPostedMessages();
        EXPECT_EQ(script->Boxes().size(), 1u); // with the copy written the close asks no save question
    }
    EXPECT_FALSE(IsWindow(window));
    const CString backup = CRegUtil::getString(AppSettings::SectionPath(), "ExceptionBackup");
    ASSERT_FALSE(backup.IsEmpty());
    EXPECT_TRUE(QFile::exists(backup.ToQString()));
    CProjekt reread;
    ASSERT_TRUE(reread.ReadFromFile(backup, 0));
    ASSERT_EQ(reread.getGebaeudeRootItem()->GetChildCount(), 1);
    EXPECT_EQ(reread.getGebaeudeRootItem()->GetChild(0)->GetName(), "Gerettet");
    EXPECT_EQ(static_cast<unsigned>(CRegUtil::getInt(AppSettings::SectionPath(), "lastException", 0)), 0xC0000005u);
}

TEST_F(HvacdeskWindowTest, TheCrashMessageSaysNothingWasSavedWhenWritingFails)
{
    // A file where the recovery folder should be makes the copy fail.
    const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    QFile blocker(data + "/hvacdesk");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CRegUtil::writeString(AppSettings::SectionPath(), "ExceptionBackup", "");
    CMainFrame* frame = app->GetMainFrame();
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    frame->SendMessage(WM_KIV_FATAL_ERROR, 1, 2);
    ASSERT_GE(script->Boxes().size(), 1u);
    EXPECT_LT(script->Boxes()[0].text.Find(CString("automatisch gesichert")), 0);
    EXPECT_GE(script->Boxes()[0].text.Find(CString("nicht gesichert")), 0);
    EXPECT_TRUE(CRegUtil::getString(AppSettings::SectionPath(), "ExceptionBackup").IsEmpty());
    EXPECT_EQ(CRegUtil::getInt(AppSettings::SectionPath(), "lastException", 0), 2);
    AfxDeliverPostedMessages();
}

// A modified project at close: the answer decides.
TEST_F(HvacdeskWindowTest, CloseHonoursTheAnswerToTheSaveQuestion)
{
    const CString path(home.filePath("Schluss.pro"));
    struct Case {
        int answer;
        bool closed;
        bool saved;
    };
    for (const Case c : {Case{IDCANCEL, false, false}, Case{IDYES, true, true}}) {
        SCOPED_TRACE(c.answer);
        addBuilding("Schluss");
        CMainFrame* frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        const HWND window = frame->m_hWnd;
        CUiScriptScope script;
        script->AnswerMessageBox(c.answer);
        script->ChooseFile(path);
        frame->SendMessage(WM_CLOSE);
        EXPECT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(!IsWindow(window), c.closed);
        EXPECT_EQ(QFile::exists(path.ToQString()), c.saved);
    }
}

TEST_F(HvacdeskWindowTest, HistoryCommandsSkipStepsWhoseElementIsGone)
{
    CMainFrame* frame = app->GetMainFrame();
    CProjekt& prj = app->Startup().Project();
    addBuilding("Eins");
    addBuilding("Zwei");
    CProElement* root = prj.getGebaeudeRootItem();
    CProElement* one = root->GetChild(0);
    const int gonePin = 777777;
    frame->AddHistoryStep(new CAusgabePageHelper(64, one->GetPin()));
    frame->AddHistoryStep(new CAusgabePageHelper(64, gonePin));
    frame->AddHistoryStep(new CAusgabePageHelper(80, root->GetChild(1)->GetPin()));
    command(ID_VIEW_HISTORY_BACK);
    EXPECT_EQ(frame->WorkBench().GetSelectedElement(), one);
    EXPECT_EQ(frame->WorkBench().GetCurrentModuleId(), 64u);
    EXPECT_FALSE(frame->History().CanGoBack());
    command(ID_VIEW_HISTORY_FORWARD);
    EXPECT_EQ(frame->WorkBench().GetSelectedElement(), root->GetChild(1));
    CUiScriptScope script;
    script->AnswerMessageBox(IDNO);
    command(ID_FILE_NEW);
    EXPECT_EQ(frame->History().Count(), 0);
    // The tabs follow the new project's trees.
    EXPECT_EQ(frame->WorkBench().GetTab(frame->WorkBench().FindTab(4)).m_pRootElement, prj.getGebaeudeRootItem());
}

// A module view that refuses to give up its data.
class RefusingView : public CView {
    DECLARE_DYNCREATE(RefusingView)
public:
    void OnDraw(CDC*) override {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (pDX->m_bSaveAndValidate) pDX->Fail();
    }
};
IMPLEMENT_DYNCREATE(RefusingView, CView)

TEST_F(HvacdeskWindowTest, AViewThatRefusesItsDataSwallowsEveryCommandAndTheClose)
{
    CMainFrame* frame = app->GetMainFrame();
    addBuilding("Bleibt");
    ASSERT_TRUE(frame->SwitchView(RUNTIME_CLASS(RefusingView)));
    CUiScriptScope script;
    script->AnswerMessageBox(IDNO);
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), "Bleibt");
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(frame->m_hWnd));
    EXPECT_TRUE(script->Boxes().empty()); // not even the save question
    // Nor can the module area leave it: the switch is refused and the view stays.
    EXPECT_EQ(frame->SwitchView(RUNTIME_CLASS(CMainView)), nullptr);
    EXPECT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(RefusingView)));
    // Only a reset (the project core busy) replaces it without asking; a
    // view that accepts lets the commands through again.
    {
        KivBusyScope busy;
        ASSERT_TRUE(frame->SwitchView(RUNTIME_CLASS(CMainView)));
    }
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), NewBuilding);
}

TEST_F(HvacdeskWindowTest, EscapeLeavesFullScreenOnlyInFullScreen)
{
    CMainFrame* frame = app->GetMainFrame();
    MSG escape;
    escape.hwnd = frame->m_hWnd;
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    EXPECT_FALSE(frame->PreTranslateMessage(&escape));
    EXPECT_EQ(AfxPendingPostedMessages(), 0);
    command(ID_VIEW_FULLSCREEN);
    ASSERT_TRUE(frame->IsFullScreen());
    EXPECT_TRUE(frame->PreTranslateMessage(&escape));
    AfxDeliverPostedMessages();
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_TRUE(frame->WorkBench().IsVisible());
}

TEST_F(HvacdeskWindowTest, SavedProjectsJoinTheRecentFileListOfEight)
{
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    EXPECT_EQ(app->m_pRecentFileList->GetSize(), CHvacdeskApp::RecentFileCount);
    const CString path(home.filePath("Zuletzt.pro"));
    addBuilding("Zuletzt");
    ASSERT_TRUE(doc->DoSave(path));
    ASSERT_GE(app->m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*app->m_pRecentFileList)[0], path);
    app->ExitInstance(); // the list is written with the settings
    EXPECT_EQ(app->GetProfileString(u"Recent File List", u"File1"), path);
}

// The workbench end to end, in the real main window: the test plug-in's two
// modules view rooms; a room is selected, its module tabs and the first
// module's view appear, the module is switched off for the room and on again
// through the placeholder's link, and the second module's tab is clicked.
class WorkbenchEndToEndTest : public HvacdeskWindowTest {
protected:
    // The module tabs commit a view's data only 101 ms after the last
    // commit. Their clock runs with the real one here, and a test steps it
    // past that interval instead of waiting; it never goes back, also from
    // one test to the next (the last commit's time is the process's).
    WorkbenchEndToEndTest()
    {
        CModuleTabWnd::SetClock([] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + clockAheadMs;
        });
    }
    ~WorkbenchEndToEndTest() override { CModuleTabWnd::SetClock(nullptr); }
    void passCommitInterval() { clockAheadMs += CModuleTabWnd::SaveIntervalMs + 1; }
    static inline qint64 clockAheadMs = 0;

    // The two test modules on, viewing rooms. Unless asked for, the master
    // data's forms stay out (its module switched off), so that these tests
    // see the modules' own tabs and views; its own test keeps it.
    void loadTestModules(bool masterData = false)
    {
        if (!masterData)
            if (CKivModuleItem* master = app->Startup().Project().FindKivModule(0x100A0)) master->setIsAktiv(FALSE);
        ModuleLoader* loader = app->Startup().Loader();
        ASSERT_NE(loader, nullptr);
        ASSERT_TRUE(loader->LoadCalcModule(CString(HVACDESK_TEST_MODULES)));
        loader->InitModules(nullptr);
        CProjekt& prj = app->Startup().Project();
        ASSERT_NE(prj.FindKivModule(800), nullptr);
        ASSERT_NE(prj.FindKivModule(816), nullptr);
        CMainFrame* frame = app->GetMainFrame();
        for (UINT id : {800u, 816u}) {
            frame->SendMessage(WM_KIV_ADD_MODULE_BUTTON, reinterpret_cast<WPARAM>(prj.FindKivModule(id)));
            // The project core switches the module on through the service command.
            ASSERT_TRUE(app->OnCmdMsg(ID_KIV_SET_MODULE_ACTIVE, static_cast<int>(id), this, nullptr));
        }
        // A building of two storeys with two apartments of rooms each.
        CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
        building->SetName("Haus am Hang");
        prj.getGebaeudeRootItem()->AddChild(building);
        for (const char* storeyName : {"EG", "OG"}) {
            CProElement* storey = prj.CreateProElement(PRO_GESCHOSS);
            storey->SetName(storeyName);
            building->AddChild(storey);
            for (const char* unitName : {"Whg links", "Whg rechts"}) {
                CProElement* unit = prj.CreateProElement(PRO_WOHNUNG);
                unit->SetName(unitName);
                storey->AddChild(unit);
                for (const char* roomName : {"Wohnen", "Küche"}) {
                    CProElement* room = prj.CreateProElement(PRO_RAUM);
                    room->SetName(roomName);
                    unit->AddChild(room);
                    rooms.push_back(room);
                }
            }
        }
    }
    static CString className(CView* view)
    {
        return view ? CString(view->GetRuntimeClass()->m_lpszClassName) : CString();
    }
    void click(CWnd& wnd, CPoint point)
    {
        wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        AfxDeliverPostedMessages(); // the view of the switched module comes through the show message
    }
    std::vector<CProElement*> rooms;
    std::vector<std::unique_ptr<CKivModuleItem>> extraItems; // outlive the program in TearDown
};

TEST_F(WorkbenchEndToEndTest, ARoomShowsItsModulesWhichSwitchOffAndOnForIt)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    frame->MoveWindow(0, 0, 1280, 800);
    CModuleTabWnd& tabs = frame->ModuleTabs();
    CProElement* room = rooms[5];
    // The module toolbar has both modules' buttons; the browser buttons wait
    // hidden until a view shows them through the project core.
    EXPECT_NE(tabs.FindToolButton(31501), nullptr);
    EXPECT_NE(tabs.FindToolButton(31502), nullptr);
    ASSERT_NE(tabs.FindToolButton(412), nullptr);
    EXPECT_TRUE(tabs.FindToolButton(412)->IsHidden());
    kivHideButton(412, false);
    EXPECT_FALSE(tabs.FindToolButton(412)->IsHidden());
    kivHideButton(412, true);
    EXPECT_TRUE(tabs.FindToolButton(412)->IsHidden());

    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(room->GetPin()), 0);
    ASSERT_EQ(tabs.GetModuleTabCount(), 2);
    EXPECT_EQ(tabs.GetModuleTab(0)->GetTitle(), "Heizung");
    EXPECT_EQ(tabs.GetModuleTab(1)->GetTitle(), "Trinkwasser");
    EXPECT_EQ(tabs.GetSelectedModuleTab()->GetModulId(), 800u);
    CView* roomData = tabs.GetCurrentView();
    EXPECT_EQ(className(roomData), "CTestRoomDataView");
    EXPECT_EQ(frame->GetCurrentElement(), room);
    EXPECT_EQ(frame->OutputPane().GetRemarksElement(), room);
    EXPECT_EQ(tabs.GetActivationButton().m_nID, CModuleTabWnd::CmdActivationOn);
    // The shown module tab is a step of the frame's view history and the project core's.
    ASSERT_GE(frame->History().Count(), 1);
    EXPECT_EQ(kivGetHistoryStep(kivGetHistoryPosition())->m_nPin, room->GetPin());
    EXPECT_EQ(kivGetHistoryStep(kivGetHistoryPosition())->m_nModulId, 800u);

    // The activation button switches the heating off for the room.
    passCommitInterval(); // past the 101 ms of the last commit
    click(tabs, tabs.GetActivationButton().Rect().CenterPoint());
    EXPECT_TRUE(room->FindElex(800u)->isInaktiv(800));
    EXPECT_EQ(className(tabs.GetCurrentView()), "CDisabledView");
    EXPECT_EQ(tabs.GetActivationButton().m_nID, CModuleTabWnd::CmdActivationOff);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(rooms[4]->FindElex(800u)->isInaktiv(800)); // only this room

    // "hier einschalten" brings the module's own view back, the same object as before.
    auto* placeholder = dynamic_cast<CDisabledView*>(tabs.GetCurrentView());
    ASSERT_NE(placeholder, nullptr);
    placeholder->SendMessage(WM_PAINT);
    ASSERT_FALSE(placeholder->GetLinkRect().IsRectEmpty());
    passCommitInterval();
    click(*placeholder, placeholder->GetLinkRect().CenterPoint());
    EXPECT_FALSE(room->FindElex(800u)->isInaktiv(800));
    EXPECT_EQ(tabs.GetCurrentView(), roomData);

    // The second module's tab shows its view for the same room.
    passCommitInterval();
    click(tabs, tabs.GetModuleTab(1)->Rect().CenterPoint());
    EXPECT_EQ(tabs.GetSelectedModuleTab()->GetModulId(), 816u);
    EXPECT_EQ(className(tabs.GetCurrentView()), "CTestWaterView");
    EXPECT_EQ(frame->GetCurrentElement(), room);

    // A new project lets go of the room: nothing points into the old tree.
    CUiScriptScope script;
    script->AnswerMessageBox(IDNO);
    command(ID_FILE_NEW);
    EXPECT_EQ(frame->GetCurrentElement(), nullptr);
    EXPECT_EQ(frame->GetLastShownElement(), nullptr);
    EXPECT_EQ(frame->OutputPane().GetRemarksElement(), nullptr);
    // The workbench is set back to its first tab, which brings the project overview.
    EXPECT_EQ(className(tabs.GetCurrentView()), "CMainView");
    EXPECT_EQ(tabs.GetModuleTabCount(), 0);
}

// A check run through the output page, as a module runs it, twice: both
// checks show their lines and summaries; a click on the error line brings
// the room back in its tree and its module's tab.
TEST_F(WorkbenchEndToEndTest, ACheckRunTwiceShowsBothAndTheErrorLineJumpsBackToTheRoom)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    frame->MoveWindow(0, 0, 1280, 800);
    CModuleTabWnd& tabs = frame->ModuleTabs();
    CProtokollView* log = frame->OutputPane().GetCheckLog();
    ASSERT_NE(log, nullptr) << "the test modules ask for the check log";
    CProElement* room = rooms[5];
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(room->GetPin()), 0);
    ASSERT_EQ(tabs.GetSelectedModuleTab()->GetModulId(), 800u);
    // Away from the room: another room and the other module's tab.
    passCommitInterval();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(rooms[0]->GetPin()), 0);
    passCommitInterval();
    click(tabs, tabs.GetModuleTab(1)->Rect().CenterPoint());
    ASSERT_EQ(tabs.GetSelectedModuleTab()->GetModulId(), 816u);
    ASSERT_EQ(frame->GetCurrentElement(), rooms[0]);

    for (int check = 0; check < 2; ++check) {
        CAusgabePage::BeginPruefung(CString("Räume werden geprüft..."));
        CAusgabePage::PrintError(room, 0, 800, CString("Raum \"Küche\": Die Heizlast ist nicht berechnet."), 0);
        const CString warning("Raum \"Küche\": Kein Fenster eingetragen.");
        CAusgabePage::GetViewPtr()->SendOutputMessage(WM_KIV_OUTPUT_ADD_TEXT, 1,
                                                      reinterpret_cast<LPARAM>(warning.GetString()));
        CAusgabePage::EndPruefung();
    }
    const CheckLogLines& lines = log->Lines();
    ASSERT_EQ(lines.Count(), 8);
    for (int at : {3, 7}) EXPECT_EQ(lines.Line(at).m_strText, CString("Prüfung beendet, 1 Fehler und 1 Warnungen."));
    EXPECT_EQ(lines.Line(5).m_nKind, 0);

    AfxGrabWindow(log); // painted: the rows are measured
    ASSERT_GE(log->GetRowHeight(), 2);
    const int y = (5 - log->GetVerticalPosition()) * log->GetRowHeight() + log->GetRowHeight() / 2;
    passCommitInterval();
    log->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, y));
    AfxDeliverPostedMessages();
    EXPECT_EQ(frame->GetCurrentElement(), room);
    EXPECT_EQ(frame->WorkBench().GetSelectedElement(), room);
    ASSERT_NE(tabs.GetSelectedModuleTab(), nullptr);
    EXPECT_EQ(tabs.GetSelectedModuleTab()->GetModulId(), 800u);
    EXPECT_EQ(className(tabs.GetCurrentView()), "CTestRoomDataView");
}

namespace {

// A module's view of the project root that notes the jumps it is handed.
class CJumpRecordingView : public CView {
    DECLARE_DYNCREATE(CJumpRecordingView)
public:
    static std::vector<const CAusgabePageHelper*>& Jumps()
    {
        static std::vector<const CAusgabePageHelper*> jumps;
        return jumps;
    }
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KIV_JUMP_TO_ELEMENT) Jumps().push_back(reinterpret_cast<const CAusgabePageHelper*>(wParam));
        return CView::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CJumpRecordingView, CView)

// Page information a module attaches to its output lines.
class ModulePageInfo : public CAusPageInfo {};

} // namespace

// A check-log line that a module linked to no element but to its own page
// information (a symbol of a drawing, say) jumps to the module's root and
// hands the line to the view there, which selects what the line names.
TEST_F(WorkbenchEndToEndTest, ALineWithModuleInformationReachesTheViewOfTheModulesRoot)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    frame->MoveWindow(0, 0, 1280, 800);
    CProjekt& prj = app->Startup().Project();
    CProElement* root = prj.getGebaeudeRootItem();
    prj.DefProElementView(root->GetType(), proEleViewParam(800, "Heizung", RUNTIME_CLASS(CJumpRecordingView)));
    CProtokollView* log = frame->OutputPane().GetCheckLog();
    ASSERT_NE(log, nullptr);
    CAusgabePage::BeginPruefung(CString("Rohrnetz wird geprüft..."));
    CAusgabePage::PrintError(nullptr, 0, 800, CString("Symbol 'HK 1' ist nicht angeschlossen."), 0, new ModulePageInfo);
    CAusgabePage::EndPruefung();
    ASSERT_EQ(log->Lines().Count(), 3);
    AfxGrabWindow(log);
    CJumpRecordingView::Jumps().clear();
    const int y = (1 - log->GetVerticalPosition()) * log->GetRowHeight() + log->GetRowHeight() / 2;
    passCommitInterval();
    log->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, y));
    AfxDeliverPostedMessages();
    EXPECT_EQ(frame->WorkBench().GetSelectedElement(), root);
    ASSERT_EQ(CJumpRecordingView::Jumps().size(), 1u);
    ASSERT_NE(CJumpRecordingView::Jumps()[0], nullptr);
    EXPECT_NE(dynamic_cast<const ModulePageInfo*>(CJumpRecordingView::Jumps()[0]->GetInfo()), nullptr);
}

// The service commands that follow the module area: the current module is
// the one of the module tab shown, whatever the workbench last chose; a
// history step to an element's control selects the control's whole text
// and answers FALSE once it has jumped; a step to an output page shows an
// element made since in its tree.
TEST_F(WorkbenchEndToEndTest, ServiceCommandsFollowTheModuleTabShown)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    frame->MoveWindow(0, 0, 1280, 800);
    CModuleTabWnd& tabs = frame->ModuleTabs();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(rooms[0]->GetPin()), 0);
    ASSERT_NE(tabs.GetSelectedModuleTab(), nullptr);
    const UINT shown = tabs.GetSelectedModuleTab()->GetModulId();
    ASSERT_NE(frame->WorkBench().GetCurrentModuleId(), shown) << "the bar and the tabs must differ here";
    UINT module = 1;
    EXPECT_FALSE(app->OnCmdMsg(ID_KIV_GET_CURRENT_MODULE, 0, &module, nullptr));
    EXPECT_EQ(module, shown);

    CProjekt& prj = app->Startup().Project();
    CProElement* root = prj.getGebaeudeRootItem();
    prj.DefProElementView(root->GetType(), proEleViewParam(800, "Heizung", RUNTIME_CLASS(CJumpRecordingView)));
    CJumpRecordingView::Jumps().clear();
    CAusgabePageHelper toRoot(800, root->GetPin());
    passCommitInterval(); // past the last commit
    EXPECT_FALSE(app->OnCmdMsg(ID_KIV_GOTO_HISTORY_STEP, 0, &toRoot, nullptr));
    CView* view = tabs.GetCurrentView();
    ASSERT_EQ(className(view), "CJumpRecordingView");
    EXPECT_EQ(CJumpRecordingView::Jumps().size(), 1u);
    const auto editOwner = std::make_unique<CEdit>();
    CEdit* edit = editOwner.get();
    ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 200, 24), view, 4711));
    edit->SetWindowText(u"Vorlauftemperatur 70");
    edit->SetSel(3, 3);
    passCommitInterval();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(rooms[1]->GetPin()), 0);
    CAusgabePageHelper toControl(800, root->GetPin());
    toControl.m_nCtrlId = 4711;
    passCommitInterval();
    EXPECT_FALSE(app->OnCmdMsg(ID_KIV_GOTO_HISTORY_STEP, 0, &toControl, nullptr));
    ASSERT_EQ(tabs.GetCurrentView(), view);
    EXPECT_EQ(CWnd::GetFocus(), edit);
    int first = -1, last = -1;
    edit->GetSel(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 20);
    EXPECT_EQ(CJumpRecordingView::Jumps().size(), 2u);

    // A room made after the tree was filled, named by a line of the check log.
    CProElement* apartment = rooms[0]->GetParent();
    CProElement* added = prj.CreateProElement(PRO_RAUM);
    added->SetName("Abstellraum");
    apartment->AddChild(added);
    CWBTreeCtrl* tree = kivGetTreeCtrl(rooms[0]);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->FindItem(added), nullptr);
    CAusgabePageHelper toLog(800, added->GetPin());
    toLog.m_nOutputTabIndex = 1;
    app->OnCmdMsg(ID_KIV_GOTO_HISTORY_STEP, 0, &toLog, nullptr);
    EXPECT_NE(tree->FindItem(added), nullptr);
    // The first page (index 0) leaves the tree as it is.
    CProElement* later = prj.CreateProElement(PRO_RAUM);
    apartment->AddChild(later);
    CAusgabePageHelper toFirstPage(800, later->GetPin());
    toFirstPage.m_nOutputTabIndex = 0;
    app->OnCmdMsg(ID_KIV_GOTO_HISTORY_STEP, 0, &toFirstPage, nullptr);
    EXPECT_EQ(tree->FindItem(later), nullptr);
}

// A project opens with the modules switched on that it was saved with, and
// looking at a module's view changes nothing to save.
TEST_F(WorkbenchEndToEndTest, ModulesComeBackAsTheyWereSavedAndLookingChangesNothing)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    CProjekt& prj = app->Startup().Project();
    passCommitInterval();
    ASSERT_TRUE(app->OnCmdMsg(ID_KIV_SET_MODULE_ACTIVE, 816, nullptr, nullptr)); // water off
    ASSERT_TRUE(prj.isModuleActive(800));
    ASSERT_FALSE(prj.isModuleActive(816));
    const CString path(home.filePath("Module.pro"));
    ASSERT_TRUE(doc->OnSaveDocument(path.GetString()));
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(prj.isModuleActive(800));
    EXPECT_FALSE(prj.isModuleActive(816));
    EXPECT_FALSE(doc->IsModified());
    // The heating's view of a room: shown, and the project stays unmodified.
    CProElement* room = nullptr;
    std::function<void(CProElement*)> findRoom = [&](CProElement* e) {
        if (!e || room) return;
        if (e->GetType() == PRO_RAUM) room = e;
        for (int i = 0; i < e->GetChildCount() && !room; ++i) findRoom(e->GetChild(i));
    };
    findRoom(prj.getGebaeudeRootItem());
    ASSERT_NE(room, nullptr);
    passCommitInterval();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(room->GetPin()), 800);
    ASSERT_NE(frame->ModuleTabs().GetSelectedModuleTab(), nullptr);
    EXPECT_EQ(frame->ModuleTabs().GetSelectedModuleTab()->GetModulId(), 800u);
    EXPECT_FALSE(doc->IsModified());
}

// The module area without an element leaves no tree item selected.
TEST_F(WorkbenchEndToEndTest, AViewWithoutElementClearsTheTreesSelection)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(rooms[2]->GetPin()), 0);
    CWBTreeCtrl* tree = kivGetTreeCtrl(rooms[2]);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->GetSelectedElement(), rooms[2]);
    passCommitInterval(); // past the last commit
    ASSERT_NE(frame->SwitchView(RUNTIME_CLASS(CNoView)), nullptr);
    EXPECT_EQ(frame->ModuleTabs().GetCurrentView()->GetRuntimeClass(), RUNTIME_CLASS(CNoView));
    EXPECT_EQ(tree->GetSelectedElement(), nullptr);
}

// The module overview's tab stands beside the project overview: showing it
// brings the overview back into the module area, with no element.
TEST_F(WorkbenchEndToEndTest, TheStartTabShowsTheProjectOverview)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    frame->MoveWindow(0, 0, 1280, 800);
    CModuleTabWnd& tabs = frame->ModuleTabs();
    CWorkBenchBar& bar = frame->WorkBench();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(rooms[1]->GetPin()), 0);
    ASSERT_EQ(className(tabs.GetCurrentView()), "CTestRoomDataView");
    ASSERT_NE(bar.GetActiveTab(), bar.FindTab(0)) << "the room's tree is shown";
    passCommitInterval(); // past the 101 ms of the last commit
    bar.SetActiveTab(bar.FindTab(0));
    AfxDeliverPostedMessages();
    EXPECT_EQ(className(tabs.GetCurrentView()), "CMainView");
    EXPECT_EQ(tabs.GetModuleTabCount(), 0);
}

// Only active modules with a view for the element's type give tabs; the
// chosen view follows the workbench's current module.
// The master-data module is on from the start and views the project data
// and the building elements; a module of the building structure brings the
// tab "Gebäudestruktur" while it is on.
TEST_F(WorkbenchEndToEndTest, TheMasterDataModuleViewsTheProjectAndTheBuildingsElements)
{
    CProjekt& prj = app->Startup().Project();
    CMainFrame* frame = app->GetMainFrame();
    CWorkBenchBar& bar = frame->WorkBench();
    const CKivModuleItem* master = prj.FindKivModule(0x100A0);
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->getIsAktiv());
    EXPECT_EQ(master->m_strText, CString("Stammdaten\nBaustoffe/Variablen"));
    EXPECT_EQ(master->m_pRootElement, prj.getStammdRootItem());
    EXPECT_FALSE(bar.IsTabVisible(4)) << "no module of the building structure is on";

    loadTestModules(true);
    EXPECT_TRUE(bar.IsTabVisible(4)) << "the test modules' flags ask for the building structure";
    CModuleTabWnd& tabs = frame->ModuleTabs();
    // "Projekt ()" shows the project data form.
    frame->SendMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(prj.getProjdatenRootItem()));
    EXPECT_EQ(className(tabs.GetCurrentView()), "CProjektView");

    // A storey that the heating views: its tab and the master data's, the storey form behind the latter.
    prj.DefProElementView(PRO_GESCHOSS, proEleViewParam(800, "Heizung", RUNTIME_CLASS(CNoView)));
    CProElement* storey = rooms[0]->GetParent()->GetParent();
    passCommitInterval();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(storey->GetPin()), 800);
    ASSERT_EQ(tabs.GetModuleTabCount(), 2);
    EXPECT_EQ(tabs.GetModuleTab(0)->GetTitle(), "Heizung");
    EXPECT_EQ(tabs.GetModuleTab(1)->GetTitle(), "Stammdaten");
    EXPECT_EQ(className(tabs.GetCurrentView()), "CNoView");
    passCommitInterval();
    click(tabs, tabs.GetModuleTab(1)->Rect().CenterPoint());
    EXPECT_EQ(className(tabs.GetCurrentView()), "CGeschossForm");
    CString shown;
    tabs.GetCurrentView()->GetDlgItemText(CElementFormView::IDC_NAME, shown);
    EXPECT_EQ(shown, storey->GetName());

    // Both modules of the building structure off: the tab goes.
    for (UINT id : {800u, 816u}) ASSERT_TRUE(app->OnCmdMsg(ID_KIV_SET_MODULE_ACTIVE, static_cast<int>(id), nullptr, nullptr));
    EXPECT_FALSE(bar.IsTabVisible(4));
    ASSERT_TRUE(app->OnCmdMsg(ID_KIV_SET_MODULE_ACTIVE, 800, this, nullptr));
    EXPECT_TRUE(bar.IsTabVisible(4));
}

TEST_F(WorkbenchEndToEndTest, OnlyActiveModulesShowTabsAndTheCurrentModuleIsChosen)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    CModuleTabWnd& tabs = frame->ModuleTabs();
    CProElement* room = rooms[0];
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(room->GetPin()), 816);
    EXPECT_EQ(tabs.GetModuleTabCount(), 2);
    EXPECT_EQ(className(tabs.GetCurrentView()), "CTestWaterView");
    EXPECT_EQ(tabs.GetSelectedModuleTab()->GetModulId(), 816u);

    // Switched off, the heating leaves the tabs; one module gives no band.
    EXPECT_TRUE(app->OnCmdMsg(ID_KIV_SET_MODULE_ACTIVE, 800, nullptr, nullptr));
    EXPECT_FALSE(app->OnCmdMsg(ID_KIV_SET_MODULE_ACTIVE, 800, nullptr, nullptr)); // already off
    passCommitInterval();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(rooms[1]->GetPin()), 800);
    EXPECT_EQ(tabs.GetModuleTabCount(), 1);
    EXPECT_EQ(className(tabs.GetCurrentView()), "CTestWaterView");
    EXPECT_EQ(tabs.GetSubTabRowTop(), 0);

    // A storey: no module views it, the empty view with the storey as element.
    passCommitInterval();
    CProElement* storey = room->GetParent()->GetParent();
    frame->SendMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(storey));
    EXPECT_EQ(className(tabs.GetCurrentView()), "CNoView");
    EXPECT_EQ(frame->GetCurrentElement(), storey);
    EXPECT_EQ(frame->GetLastShownElement(), storey);
}

// Modules of the same sort rank keep the order in which the project lists their views.
TEST_F(WorkbenchEndToEndTest, ModulesOfEqualRankKeepTheProjectsOrder)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    CProjekt& prj = app->Startup().Project();
    // Two more modules of ids without a rank of their own (both 9990), the later one registered first.
    extraItems.push_back(std::make_unique<CKivModuleItem>("Spät\nZweiter", 4321));
    extraItems.push_back(std::make_unique<CKivModuleItem>("Früh\nErster", 1234));
    for (const auto& item : extraItems) {
        prj.DefKivModule(item.get());
        item->setIsAktiv(TRUE);
        proEleViewParam param(item->m_nModulId, item->GetTitle(), RUNTIME_CLASS(CMainView));
        prj.DefProElementView(PRO_RAUM, param);
    }
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(rooms[0]->GetPin()), 0);
    CModuleTabWnd& tabs = frame->ModuleTabs();
    ASSERT_EQ(tabs.GetModuleTabCount(), 4);
    EXPECT_EQ(tabs.GetModuleTab(0)->GetModulId(), 800u);
    EXPECT_EQ(tabs.GetModuleTab(1)->GetModulId(), 816u);
    EXPECT_EQ(tabs.GetModuleTab(2)->GetModulId(), 4321u);
    EXPECT_EQ(tabs.GetModuleTab(3)->GetModulId(), 1234u);
    // Without a current module the first by rank is shown.
    EXPECT_EQ(tabs.GetSelectedModuleTab()->GetModulId(), 800u);
}

TEST_F(WorkbenchEndToEndTest, ServiceCommandsOfTheWorkbench)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    CModuleTabWnd& tabs = frame->ModuleTabs();
    CProElement* room = rooms[2];
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(room->GetPin()), 800);
    // The second sub-view, chosen by its sub-tab.
    passCommitInterval();
    const CModuleSubTabButton* radiators = nullptr;
    for (int i = 0; i < tabs.GetSubTabCount(); ++i)
        if (tabs.GetSubTab(i)->GetTitle() == "Heizkörper") radiators = tabs.GetSubTab(i);
    ASSERT_NE(radiators, nullptr);
    const CPoint at = radiators->Rect().CenterPoint();
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(className(tabs.GetCurrentView()), "CTestRadiatorView");

    int subView = -1;
    CWBTreeCtrl* tree = reinterpret_cast<CWBTreeCtrl*>(this);
    CProElement* current = nullptr;
    struct Case {
        const char* name;
        UINT id;
        int code;
        void* extra;
        AFX_CMDHANDLERINFO* info;
        BOOL result;
        std::function<bool()> effect;
    };
    const Case cases[] = {
        {"sub-view index of the element", ID_KIV_GET_SUBVIEW_INDEX, room->GetPin(), &subView, nullptr, TRUE,
         [&] { return subView == 1; }},
        {"sub-view index of another element", ID_KIV_GET_SUBVIEW_INDEX, rooms[3]->GetPin(), &subView, nullptr, TRUE,
         [&] { return subView == 0; }},
        {"apply the module states", ID_KIV_APPLY_MODULE_STATES, 0, nullptr, nullptr, TRUE, [] { return true; }},
        // The room stands in the building tree of the bar.
        {"tree of an element", ID_KIV_GET_TREE_OF_ELEMENT, 0, &tree, reinterpret_cast<AFX_CMDHANDLERINFO*>(room), TRUE,
         [&] { return tree != nullptr && tree == frame->WorkBench().GetTreeOfElement(room); }},
        {"insert an element tree", ID_KIV_INSERT_ELEMENT_TREE, 0, nullptr, reinterpret_cast<AFX_CMDHANDLERINFO*>(room),
         TRUE, [] { return true; }},
        {"delete a tree item", ID_KIV_DELETE_TREE_ITEM, 0, nullptr, nullptr, TRUE, [] { return true; }},
        {"lay the sub-tabs out again", ID_KIV_RELAYOUT_SUBTABS, 0, nullptr, nullptr, TRUE,
         [&] { return tabs.GetSelectedModuleTab()->GetModulId() == 800u; }},
        {"current element", ID_KIV_GET_CURRENT_ELEMENT, 0, &current, nullptr, TRUE, [&] { return current == room; }},
        {"switch a module on", ID_KIV_SET_MODULE_ACTIVE, 4711, this, nullptr, FALSE, [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app->OnCmdMsg(c.id, c.code, c.extra, c.info), c.result);
        EXPECT_TRUE(c.effect());
    }
}

// A recent file opens with the empty view; a view that keeps its data keeps the file from opening.
TEST_F(HvacdeskWindowTest, ARecentFileFirstLeavesTheModuleView)
{
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_TRUE(frame->SwitchView(RUNTIME_CLASS(RefusingView)));
    EXPECT_TRUE(app->OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(RefusingView)));
    {
        KivBusyScope busy;
        ASSERT_TRUE(frame->SwitchView(RUNTIME_CLASS(CMainView)));
    }
    app->OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CNoView)));
}

// The module toolbar's width lives in the workspace section; a stored width
// outside the icon width to 1000 pixels gives the default.
TEST_F(HvacdeskWindowTest, TheModuleToolbarWidthIsKeptWithinItsBounds)
{
    const CString section = app->GetRegSectionPath(u"");
    ASSERT_FALSE(section.IsEmpty());
    const int defaultWidth = app->GetMainFrame()->ModuleTabs().GetMinToolbarWidth();
    struct Case {
        int stored;
        int expected;
    };
    for (const Case c : {Case{150, 150}, Case{1000, 1000}, Case{1001, defaultWidth}, Case{defaultWidth - 1, defaultWidth},
                         Case{-5, defaultWidth}}) {
        SCOPED_TRACE(c.stored);
        app->ExitInstance();
        app.reset();
        AfxDeliverPostedMessages();
        ASSERT_TRUE(CRegUtil::writeInt(section, CModuleTabWnd::ToolbarWidthValue, c.stored));
        start();
        EXPECT_EQ(app->GetMainFrame()->ModuleTabs().GetToolbarWidth(), c.expected);
    }
    // The width is written back when the window goes.
    app->ExitInstance();
    app.reset();
    AfxDeliverPostedMessages();
    EXPECT_EQ(CRegUtil::getInt(section, CModuleTabWnd::ToolbarWidthValue, 0), defaultWidth);
    start();
}

// After a crash the next start counts the project-restore tab up and opens it.
TEST_F(HvacdeskWindowTest, AfterACrashTheRestoreTabIsCountedAndActive)
{
    CWorkBenchBar* bench = &app->GetMainFrame()->WorkBench();
    const int restore = bench->FindTab(CHvacdeskApp::ProjectRestoreTabId);
    ASSERT_GE(restore, 0);
    EXPECT_EQ(bench->GetActiveTab(), 0);
    EXPECT_EQ(bench->GetTab(restore).m_nUserCount, 0);
    EXPECT_EQ(bench->GetTab(bench->FindTab(CHvacdeskApp::ProjectDataTabId)).m_nUserCount, 1);
    EXPECT_EQ(bench->GetTab(0).m_nUserCount, 1);
    CRegUtil::writeInt(AppSettings::SectionPath(), "lastException", 5);
    app->ExitInstance();
    app.reset();
    AfxDeliverPostedMessages();
    start();
    bench = &app->GetMainFrame()->WorkBench();
    EXPECT_EQ(bench->GetActiveTab(), restore);
    EXPECT_EQ(bench->GetTab(restore).m_nUserCount, 1);
    EXPECT_EQ(CRegUtil::getInt(AppSettings::SectionPath(), "lastException", -1), 0);
}

// A project that crashed before its first autosave comes back with its own
// file and backups in the restore list.
TEST_F(HvacdeskWindowTest, AfterACrashWithoutAutosaveCopyTheRestoreListNamesTheProjectFile)
{
    const QString own = home.path() + "/Haus.pro", copy = home.path() + "/Kopie.pro";
    ASSERT_TRUE(app->Startup().Project().WriteToFile(CString(own)));
    ASSERT_TRUE(QFile::copy(own, copy));
    CRegUtil::writeInt(AppSettings::SectionPath(), "lastException", 5);
    CRegUtil::writeString(AppSettings::SectionPath(), "ExceptionBackup", CString(copy));
    CRegUtil::writeString(AppSettings::SectionPath(), "ExceptionBackupPath", CString(own));
    app->ExitInstance();
    app.reset();
    AfxDeliverPostedMessages();
    start();
    const CProElement* root = app->Startup().Project().getAutoSaveRootItem();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(root->GetChild(0)->GetName(), CString(own));
    CWorkBenchBar& bench = app->GetMainFrame()->WorkBench();
    EXPECT_EQ(bench.GetActiveTab(), bench.FindTab(CHvacdeskApp::ProjectRestoreTabId));
}

// The service commands the project core and the modules send to the application.
TEST_F(HvacdeskWindowTest, ServiceCommandsAnswerAsAgreed)
{
    CMainFrame* frame = app->GetMainFrame();
    addBuilding("Dienst");
    CProElement* building = app->Startup().Project().getGebaeudeRootItem()->GetChild(0);
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(building->GetPin()), 80);
    frame->SendMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(building));

    UINT module = 1;
    HCURSOR cursor = nullptr;
    CProElement* current = nullptr;
    CAusgabePageHelper outputStep;
    outputStep.m_nOutputTabIndex = 2;
    CAusgabePageHelper missing(64, 999999);
    CAusgabePageHelper elementStep(48, building->GetPin());
    struct Case {
        const char* name;
        UINT id;
        void* extra;
        BOOL result;
        std::function<bool()> effect;
    };
    const Case cases[] = {
        {"reserved", ID_KIV_RESERVED, nullptr, FALSE, [] { return true; }},
        {"intern mode off", ID_KIV_IS_INTERN_MODE, nullptr, FALSE, [] { return true; }},
        {"second intern mode off", ID_KIV_IS_INTERN_MODE2, nullptr, FALSE, [] { return true; }},
        // The building shows in the master data's form: its tab is the one shown.
        {"current module, answer FALSE", ID_KIV_GET_CURRENT_MODULE, &module, FALSE,
         [&] { return module == CProjektView::MasterDataModuleId; }},
        {"hand cursor", ID_KIV_GET_HAND_CURSOR, &cursor, TRUE, [&] { return cursor != nullptr; }},
        {"current element", ID_KIV_GET_CURRENT_ELEMENT, &current, TRUE, [&] { return current == building; }},
        {"remove an unknown module", ID_KIV_REMOVE_MODULE, &module, TRUE, [] { return true; }},
        {"history step to a gone element", ID_KIV_GOTO_HISTORY_STEP, &missing, FALSE,
         [&] { return frame->WorkBench().GetActiveTab() == 0; }},
        {"history step to the element", ID_KIV_GOTO_HISTORY_STEP, &elementStep, FALSE,
         [&] { return frame->WorkBench().GetCurrentModuleId() == 48 && frame->WorkBench().GetSelectedElement() == building; }},
        {"history step to an output tab", ID_KIV_GOTO_HISTORY_STEP, &outputStep, FALSE,
         [&] { return frame->OutputPane().GetActiveTab() == -1; }}, // no tabs: nothing to activate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app->OnCmdMsg(c.id, 0, c.extra, nullptr), c.result);
        EXPECT_TRUE(c.effect());
    }
}

// The real program as a process, with its own HOME.
class HvacdeskProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        for (const char* var : kEnvironment) {
            QDir(home.path()).mkpath(var);
            env.insert(var, home.path() + "/" + var);
        }
        env.insert("XDG_RUNTIME_DIR", home.path() + "/TMPDIR");
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    QString logText() const
    {
        QDir logs(home.path() + "/TMPDIR/HVAC Desk");
        const QStringList files = logs.entryList({"Log_*.log"}, QDir::Files, QDir::Name);
        QString text;
        for (const QString& f : files) {
            QFile file(logs.filePath(f));
            if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
        }
        return text;
    }
    // The next runs take their answers and commands from `text`.
    void useScript(const QByteArray& text)
    {
        QFile script(home.filePath("ablauf.txt"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(script.write(text), text.size());
        script.close();
        env.insert("HVACDESK_UI_SCRIPT", script.fileName());
    }
    QTemporaryDir home;
    QProcessEnvironment env;
};

TEST_F(HvacdeskProcessTest, OpensAProjectAndQuitsCleanly)
{
    const QString project = home.filePath("Haus.pro");
    {
        CProjekt prj;
        ASSERT_TRUE(prj.WriteToFile(CString(project)));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(HVACDESK_BINARY, {project});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Started when the log says so; then the session ends it.
    const QString lock = home.filePath("Haus.pr$");
    for (int i = 0; i < 200 && !logText().contains("\tGestartet\t"); ++i) QThread::msleep(50);
    ASSERT_TRUE(logText().contains("\tGestartet\t")) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(lock)); // the project is open
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lock)); // released at the end
    EXPECT_TRUE(logText().contains("\tEnde\t"));
    EXPECT_TRUE(QFile::exists(home.path() + "/XDG_CONFIG_HOME/Torvek/Registry.ini"));
}

// Start with a project, save it under a new name, start a new one, open the
// copy again and save it: all through the menu commands of the running program.
TEST_F(HvacdeskProcessTest, CreatesSavesAndReopensAProjectThroughItsCommands)
{
    const QString original = home.filePath("Haus.pro");
    const QString copy = home.filePath("Kopie.pro");
    {
        CProjekt prj;
        CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
        building->SetName("Haus West");
        prj.getGebaeudeRootItem()->AddChild(building);
        ASSERT_TRUE(prj.WriteToFile(CString(original)));
    }
    useScript(QStringLiteral("# save as, new, open, save, close\n"
                             "command %1\nfile %2\ncommand %3\ncommand %4\nfile %2\ncommand %5\nclose\n")
                  .arg(ID_FILE_SAVE_AS).arg(copy).arg(ID_FILE_NEW).arg(ID_FILE_OPEN).arg(ID_FILE_SAVE)
                  .toUtf8());

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(HVACDESK_BINARY, {original});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QString output = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // 3 would mean a box or a dialog the script did not answer (a failed open asks for a name on save).
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(output.count("Dateiauswahl: " + copy), 2) << output.toStdString();

    CProjekt saved;
    ASSERT_TRUE(saved.ReadFromFile(CString(copy), 0));
    ASSERT_EQ(saved.getGebaeudeRootItem()->GetChildCount(), 1);
    EXPECT_EQ(saved.getGebaeudeRootItem()->GetChild(0)->GetName(), CString("Haus West"));
    EXPECT_FALSE(QFile::exists(home.filePath("Haus.pr$")));
    EXPECT_FALSE(QFile::exists(home.filePath("Kopie.pr$")));
    EXPECT_TRUE(logText().contains("\tEnde\t"));
}

TEST_F(HvacdeskProcessTest, AScriptLineItDoesNotUnderstandStopsTheStart)
{
    useScript("command 57600\nklicken irgendwo\n");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(HVACDESK_BINARY, {});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .contains("Zeile 2 des Testablaufs ist nicht verständlich: klicken irgendwo"));
    EXPECT_FALSE(logText().contains("\tGestartet\t"));
}

// A damaged project on the command line ends start-up after its box; the
// script's report still comes, and a box it did not answer fails the run.
TEST_F(HvacdeskProcessTest, ADamagedProjectOnTheCommandLineEndsTheStartWithTheScriptsReport)
{
    const QString project = home.filePath("Kaputt.pro");
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("HVACDESK-PROJEKT 1\n+Projekt\n");
    }
    const QString box = "Fehler beim Öffnen des Dokuments.\n" + project;
    const struct {
        const char* script;
        int exitCode;
        QString report;
    } cases[] = {
        {"# no answers\n", 3, "Meldung (ohne Antwort): " + box},
        {"answer ok\n", 1, "Meldung: " + box}, // the start failed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        useScript(c.script);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(HVACDESK_BINARY, {project});
        ASSERT_TRUE(program.waitForFinished(20000));
        const QString output = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode) << output.toStdString();
        EXPECT_TRUE(output.contains(c.report)) << output.toStdString();
        EXPECT_EQ(output.count("Meldung"), 1) << output.toStdString();
        EXPECT_FALSE(QFile::exists(home.filePath("Kaputt.pr$")));
    }
    EXPECT_EQ(logText().count("\tEnde\t"), 2); // the end ran once in each run
}

// A start that ends on an error tells the shell: exit code 1, with or
// without a script; a script's own failure keeps its code.
TEST_F(HvacdeskProcessTest, AFailedStartExitsWithOne)
{
    {
        SCOPED_TRACE("an edition of a version not accepted, no script, no box");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(HVACDESK_BINARY, {"/Edition:Name=Alt;Version=HVACDESK;VersionNr=21"});
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << program.readAllStandardError().toStdString();
    }
    const QString box = "Fehler beim Initialisieren des Programms.\nProgramm wird beendet.";
    const struct {
        const char* script;
        int exitCode;
    } cases[] = {{"answer ok\n", 1}, {"# no answers\n", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        useScript(c.script);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(HVACDESK_BINARY, {"/Edition:Name"}); // edition data that cannot be read
        ASSERT_TRUE(program.waitForFinished(20000));
        const QString output = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), c.exitCode) << output.toStdString();
        EXPECT_TRUE(output.contains(box)) << output.toStdString();
    }
    EXPECT_FALSE(logText().contains("\tGestartet\t"));
}

TEST_F(HvacdeskProcessTest, HeadlessRunEndsByItself)
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(HVACDESK_BINARY, {"-BETACODE:HEADLESS"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(logText().contains("\tGestartet\t"));
    EXPECT_TRUE(logText().contains("\tEnde\t"));
}

// Settings are written once: start-up replaces the registry file never, the
// end once with everything (settings and recent files), and a second run
// that changes nothing leaves the file as it is.
TEST_F(HvacdeskProcessTest, TheRegistryFileIsReplacedOnceAtTheEndAndNeverAtTheStart)
{
    const QString project = home.filePath("Haus.pro");
    {
        CProjekt prj;
        ASSERT_TRUE(prj.WriteToFile(CString(project)));
    }
    const QString registry = home.path() + "/XDG_CONFIG_HOME/Torvek/Registry.ini";
    useScript("close\n");
    const auto run = [&] {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(HVACDESK_BINARY, {project});
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0);
        return QString::fromUtf8(program.readAllStandardError());
    };
    const QString first = run();
    EXPECT_TRUE(first.contains("Registrierungsdatei ersetzt: beim Start 0, insgesamt 1\n")) << first.toStdString();
    QSettings written(registry, QSettings::IniFormat);
    EXPECT_EQ(written.value("Software/Torvek/HVAC Desk/Recent File List/File1").toString(), project);
    EXPECT_EQ(written.value("Software/Torvek/HVAC Desk/Settings/BACKUP").toInt(), 900);
    EXPECT_FALSE(written.contains("Software/Torvek/HVAC Desk/Settings/lastException"));
    // The main window's placement went with the same replacement.
    const QStringList keys = written.allKeys();
    EXPECT_EQ(keys.filter("WindowPlacement/MainWindowRect").size(), 1) << keys.join(", ").toStdString();

    const QDateTime before = QFileInfo(registry).lastModified();
    const QString second = run();
    EXPECT_TRUE(second.contains("Registrierungsdatei ersetzt: beim Start 0, insgesamt 0\n")) << second.toStdString();
    EXPECT_EQ(QFileInfo(registry).lastModified(), before);
}

} // namespace

namespace {
// 12323: the current element's view is made anew, the old one goes.
TEST_F(WorkbenchEndToEndTest, RebuildingTheViewMakesTheElementsViewAnew)
{
    loadTestModules();
    CMainFrame* frame = app->GetMainFrame();
    CModuleTabWnd& tabs = frame->ModuleTabs();
    frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(rooms[0]->GetPin()), 800);
    CView* before = tabs.GetCurrentView();
    ASSERT_NE(before, nullptr);
    const CString viewClass = className(before);
    const HWND old = before->m_hWnd;
    passCommitInterval();
    command(12323);
    CView* after = tabs.GetCurrentView();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(className(after), viewClass);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(frame->GetLastShownElement(), rooms[0]);
}
} // namespace
