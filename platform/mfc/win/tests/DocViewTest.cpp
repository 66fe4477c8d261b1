// Application, document, view and frame: command routing order, the single
// document template, menus and bars of the frame, panes and tabs, profile
// and recent files, printing to PDF, form and HTML views.

#include "platform/mfc/win/CBasePane.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDocTemplate.h"
#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/CFormView.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CHtmlView.h"
#include "platform/mfc/win/CMFCBars.h"
#include "platform/mfc/win/CMFCTabCtrl.h"
#include "platform/mfc/win/CPrintDialogEx.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/PdfWords.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QFontMetricsF>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>

#include <string>
#include <vector>

namespace {

// Drives a small application with one document template through window messages and compares what
// its handlers recorded. The fixture registers strings and menu, then makes the application and
// adds the template; OnFileNew creates document, frame and view from it, so a test that needs a
// window calls it first. Command handlers append "class:command" to one shared log, which turns
// routing order into a comparable list. Message boxes, file dialogs and print dialogs get their
// answers in advance from a CUiScriptScope. TearDown destroys the frame before the application and
// takes the leftover quit message out of the queue.
enum : UINT {
    IDR_TESTFRAME = 3000,
    ID_ALL = 33001,      // everyone handles it: the view wins
    ID_DOC_UP = 33002,   // document, frame and application
    ID_FRAME_UP = 33003, // frame and application
    ID_APP_ONLY = 33004,
    ID_NOBODY = 33005,
};

// Shared by the handlers of all four classes and emptied only in SetUp, so entries add up over the
// whole of one test.
std::vector<std::string> g_log;

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(u"Testprogramm") {}

protected:
    void OnAll() { g_log.push_back("app:all"); }
    void OnDocUp() { g_log.push_back("app:doc"); }
    void OnFrameUp() { g_log.push_back("app:frame"); }
    void OnAppOnly() { g_log.push_back("app:app"); }
    DECLARE_MESSAGE_MAP()
};

// The application is the last stop of the routing. ID_APP_ONLY has its single handler here; the
// other three ids are also handled nearer to the view, so their entries here must stay silent
// while a document is open.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_DOC_UP, OnDocUp)
    ON_COMMAND(ID_FRAME_UP, OnFrameUp)
    ON_COMMAND(ID_APP_ONLY, OnAppOnly)
END_MESSAGE_MAP()

class CTestDoc : public CDocument {
    // The template knows document, frame and view only by their runtime classes, so each of the
    // three needs dynamic creation.
    DECLARE_DYNCREATE(CTestDoc)
public:
    // Tells a reused document from a fresh one: after two new-file commands the same object must
    // show 2.
    int newCalls = 0;
    // Assigned only after the file could be opened, so a failed open keeps the earlier text.
    CString loaded;
    BOOL OnNewDocument() override
    {
        ++newCalls;
        return CDocument::OnNewDocument();
    }
    // Returns FALSE before any member is changed; the test with the missing file relies on text
    // and path surviving that.
    BOOL OnOpenDocument(LPCTSTR path) override
    {
        QFile f(QString::fromUtf16(path));
        if (!f.open(QIODevice::ReadOnly)) return FALSE;
        loaded = CString(QString::fromUtf8(f.readAll()));
        // The text now equals the file. A flag left set would make the next open ask about saving.
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    BOOL OnSaveDocument(LPCTSTR path) override
    {
        QFile f(QString::fromUtf16(path));
        if (!f.open(QIODevice::WriteOnly)) return FALSE;
        f.write(loaded.ToUtf8().c_str());
        // Saving clears the flag as loading does, since nothing is unsaved any more.
        SetModifiedFlag(FALSE);
        return TRUE;
    }

protected:
    void OnAll() { g_log.push_back("doc:all"); }
    void OnDocUp() { g_log.push_back("doc:doc"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_DOC_UP, OnDocUp)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    int initialUpdates = 0;
    int printedPages = 0;
    // Highest page number handed to the print run; a test lowers it to 1 when a single page is
    // enough.
    UINT pagesToPrint = 2;
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    // Draws the screen and, by way of CView::OnPrint, each printed page. The printing tests look
    // up the word in the PDF, so text and tests have to change together.
    void OnDraw(CDC* pDC) override
    {
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(10, 10);
        pDC->LineTo(200, 10);
        pDC->TextOut(10, 30, CString("Strangschema"));
        // The pen is a local object, so the old one goes back into the DC before this pen is
        // destroyed.
        pDC->SelectObject(old);
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The page limit has to be in the print info before DoPreparePrinting gets it. With the
        // default of 2 a confirmed run calls OnPrint twice.
        pInfo->SetMaxPage(pagesToPrint);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // Counts pages, not runs; the printing test sets it back to zero before each case.
        ++printedPages;
        CView::OnPrint(pDC, pInfo);
    }

protected:
    void OnAll() { g_log.push_back("view:all"); }
    void OnUpdateNobody(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
// ID_FILE_PRINT goes to the handler inherited from CView, which leads to OnPreparePrinting and
// then to OnPrint for each page.
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWndEx {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CMFCMenuBar menuBar;
    CMFCToolBar toolBar;
    CMFCStatusBar statusBar;

protected:
    // The base class comes first, then the bars with this frame as their parent. Returning -1 from
    // any step makes the creation of the window fail, so a test never runs with half of the bars.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWndEx::OnCreate(lpcs) == -1) return -1;
        if (!menuBar.Create(this)) return -1;
        if (!toolBar.CreateEx(this)) return -1;
        // The 0 becomes a separator but still takes an index: ID_ALL is 0, the separator 1,
        // ID_FRAME_UP 2 and ID_NOBODY 3.
        const UINT buttons[] = {ID_ALL, 0, ID_FRAME_UP, ID_NOBODY};
        toolBar.SetButtons(buttons, 4);
        if (!statusBar.Create(this)) return -1;
        // A single pane, index 0, which shows the message text.
        const UINT indicators[] = {ID_SEPARATOR};
        statusBar.SetIndicators(indicators, 1);
        return 0;
    }
    void OnAll() { g_log.push_back("frame:all"); }
    void OnDocUp() { g_log.push_back("frame:doc"); }
    void OnFrameUp() { g_log.push_back("frame:frame"); }
    DECLARE_MESSAGE_MAP()
};
// ID_APP_ONLY and ID_NOBODY are left out on purpose of the routing test: the first must pass
// through to the application, the second must find no handler.
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWndEx)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_DOC_UP, OnDocUp)
    ON_COMMAND(ID_FRAME_UP, OnFrameUp)
END_MESSAGE_MAP()

class CTabHost : public CDockablePane {
public:
    // Indexes of the tabs that became active, in the order of the notifications.
    std::vector<int> changes;
    CMFCTabCtrl tabs;

protected:
    // The tab control reports to its parent window, and w holds the index of the new active tab.
    LRESULT OnChangeActiveTab(WPARAM w, LPARAM)
    {
        changes.push_back(static_cast<int>(w));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTabHost, CDockablePane)
    ON_REGISTERED_MESSAGE(AFX_WM_CHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt must have its application object before the first widget is made.
        AfxEnsureQtApplication();
        g_log.clear();
        // Sends the profile to a temporary directory, so that tests neither read nor change the
        // user's settings. It is set before the application object exists.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // The parts between the line breaks are the fields of a document template string: window
        // title, document name, name for new files, filter text, extension and the two
        // registration names. "Schema" shows up as the title of a new document, and ".sgx"
        // completes a file name typed without extension.
        AfxRegisterString(nullptr, IDR_TESTFRAME, CString("Testprogramm\nSchema\nSchema\nSchemadateien (*.sgx)\n.sgx\nHvac.Schema\nSchema"));
        CMenuTemplate file;
        file.Command("&Alles", ID_ALL).Command("&Niemand", ID_NOBODY).Separator().Command("&Rahmen", ID_FRAME_UP);
        CMenuTemplate bar;
        bar.Popup("&Datei", file);
        // Menu, string and template share one id, since the frame looks up its resources by the id
        // of its template.
        AfxRegisterMenuTemplate(nullptr, IDR_TESTFRAME, bar);
        app = std::make_unique<CTestApp>();
        app->AddDocTemplate(new CSingleDocTemplate(IDR_TESTFRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                                   RUNTIME_CLASS(CTestView)));
    }
    void TearDown() override
    {
        // The pointer is null when a test never opened a document or has closed the frame itself.
        // The frame goes while its application still exists.
        if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
        app.reset();
        // The main frame's end asked the loop to end; later tests run loops of their own.
        MSG quit;
        // The filter takes out quit messages and nothing else; the loop runs until none is left.
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    // Null before OnFileNew and after the frame was closed. The cast is unchecked and holds
    // because the template names CTestFrame as its frame class.
    CTestFrame* frame() const { return static_cast<CTestFrame*>(app->m_pMainWnd); }

    // Declared before the application and therefore destroyed after it, so the profile directory
    // outlives its user.
    QTemporaryDir config;
    std::unique_ptr<CTestApp> app;
};

TEST_F(DocViewTest, NewFileMakesDocumentFrameAndView)
{
    app->OnFileNew();
    ASSERT_NE(frame(), nullptr);
    auto* view = dynamic_cast<CTestView*>(frame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    auto* doc = dynamic_cast<CTestDoc*>(frame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(doc->newCalls, 1);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    CString title;
    frame()->GetWindowText(title);
    // The document's title comes first, then the application's name.
    EXPECT_EQ(title, CString("Schema - Testprogramm"));
    // The view fills the client area.
    frame()->MoveWindow(0, 0, 640, 480);
    CRect client, viewRect;
    frame()->GetClientRect(&client);
    view->GetWindowRect(&viewRect);
    // GetWindowRect gives screen coordinates; only after this conversion can the rectangle be
    // compared with the client area.
    frame()->ScreenToClient(&viewRect);
    EXPECT_EQ(viewRect, client);
    // A second new file reuses the one document and its frame.
    CFrameWnd* first = frame();
    app->OnFileNew();
    EXPECT_EQ(frame(), first);
    // The count of 2 on the same object shows that the document was initialised again and not
    // replaced.
    EXPECT_EQ(doc->newCalls, 2);
}

TEST_F(DocViewTest, CommandsRouteViewDocumentFrameApplication)
{
    app->OnFileNew();
    ASSERT_NE(frame(), nullptr);
    // Each command is sent once and the first handler found ends the search. ID_ALL has four
    // handlers but leaves one entry, so four commands give exactly four entries.
    for (UINT id : {ID_ALL, ID_DOC_UP, ID_FRAME_UP, ID_APP_ONLY}) frame()->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"view:all", "doc:doc", "frame:frame", "app:app"}));
    EXPECT_EQ(frame()->SendMessage(WM_COMMAND, ID_NOBODY, 0), 0);
    // The same order answers whether a handler exists.
    AFX_CMDHANDLERINFO info;
    // With an info structure passed in, OnCmdMsg only reports the handler's target and does not
    // call the handler. ID_DOC_UP is skipped by the view and found at the document.
    EXPECT_TRUE(frame()->OnCmdMsg(ID_DOC_UP, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, frame()->GetActiveDocument());
    EXPECT_TRUE(frame()->OnCmdMsg(ID_APP_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, app.get());
}

TEST_F(DocViewTest, MenuBarCommandsAndAutomaticDisabling)
{
    app->OnFileNew();
    ASSERT_NE(frame(), nullptr);
    QMenuBar* bar = frame()->GetMainWindowWidget()->menuBar();
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* file = bar->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow(); // the frame updates the items before the popup opens
    QAction* nobody = nullptr;
    QAction* all = nullptr;
    for (QAction* a : file->actions()) {
        // Each action carries its command id as data. The separator has none, which reads as 0 and
        // matches neither id.
        if (a->data().toUInt() == ID_NOBODY) nobody = a;
        if (a->data().toUInt() == ID_ALL) all = a;
    }
    ASSERT_NE(nobody, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(nobody->isEnabled()); // no handler anywhere
    EXPECT_TRUE(all->isEnabled());
    all->trigger();
    EXPECT_TRUE(g_log.empty()); // posted
    // The handler runs only when the message loop takes the posted command, so the log is read
    // after pumping.
    ASSERT_TRUE(PumpUntil([] { return !g_log.empty(); }));
    EXPECT_EQ(g_log, std::vector<std::string>{"view:all"});
}

TEST_F(DocViewTest, ToolbarStatesFollowIdleUpdatesAndStatusBarShowsMessages)
{
    app->OnFileNew();
    ASSERT_NE(frame(), nullptr);
    // One idle round updates the button states; FALSE means that no further round is wanted.
    // Without this call the states below would not be up to date.
    EXPECT_FALSE(app->OnIdle(0));
    QToolBar* tb = qobject_cast<QToolBar*>(frame()->toolBar.GetQWidget());
    ASSERT_NE(tb, nullptr);
    const QList<QAction*> actions = tb->actions();
    // Three buttons and the separator, in the order given in the frame's OnCreate.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isEnabled());
    EXPECT_FALSE(actions[3]->isEnabled());
    // The style bits of the toolbar have to agree with the state of the Qt action.
    EXPECT_EQ(frame()->toolBar.GetButtonStyle(3) & TBBS_DISABLED, TBBS_DISABLED);
    actions[2]->trigger();
    ASSERT_TRUE(PumpUntil([] { return !g_log.empty(); }));
    EXPECT_EQ(g_log, std::vector<std::string>{"frame:frame"});
    // With 0 as the string id the text itself is taken from lParam.
    frame()->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(u"Bereit"));
    EXPECT_EQ(frame()->statusBar.GetPaneText(0), CString("Bereit"));
}

TEST_F(DocViewTest, OpeningAskesForUnsavedChangesAndRemembersTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Anlage.sgx"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Inhalt");
    }
    // The key comes before the settings are loaded, because the recent file list lives in the
    // profile and the profile needs a key.
    app->SetRegistryKey(u"TestFirma");
    app->LoadStdProfileSettings(4);
    app->OnFileNew();
    auto* doc = dynamic_cast<CTestDoc*>(frame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    {
        CUiScriptScope script;
        // Cancel stops the opening, so no document is returned and the old one stays. The second
        // answer, No, drops the changes and lets the file load.
        script->AnswerMessageBox(IDCANCEL);
        EXPECT_EQ(app->OpenDocumentFile(CString(path).GetString()), nullptr);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Änderungen in Schema speichern?"));
        script->AnswerMessageBox(IDNO);
        // The single document template loads into the document it already has, hence the same
        // pointer.
        EXPECT_EQ(app->OpenDocumentFile(CString(path).GetString()), doc);
    }
    EXPECT_EQ(doc->loaded, CString("Inhalt"));
    EXPECT_EQ(doc->GetPathName(), CString(path));
    CString title;
    frame()->GetWindowText(title);
    EXPECT_EQ(title, CString("Anlage.sgx - Testprogramm"));
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    EXPECT_EQ((*app->m_pRecentFileList)[0], CString(path));
    app->SaveStdProfileSettings();
    // Entries are numbered from 1 in the profile while the list counts from 0: list index 0 is
    // stored as File1.
    EXPECT_EQ(app->GetProfileString(u"Recent File List", u"File1"), CString(path));
    // A file that cannot be opened leaves the document as it was.
    CUiScriptScope script;
    // An unmodified document is the precondition here; otherwise the save question would come
    // before the attempt to open.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app->OpenDocumentFile(CString(dir.filePath(QStringLiteral("fehlt.sgx"))).GetString()), nullptr);
    EXPECT_EQ(doc->GetPathName(), CString(path));
    EXPECT_EQ(doc->loaded, CString("Inhalt"));
    EXPECT_EQ(script->UnscriptedCount(), 0);
}

TEST_F(DocViewTest, ClosingTheMainFrameAsksSavesAndEndsTheLoop)
{
    QTemporaryDir dir;
    app->OnFileNew();
    auto* doc = dynamic_cast<CTestDoc*>(frame()->GetActiveDocument());
    doc->loaded = "gespeichert";
    doc->SetModifiedFlag();
    CUiScriptScope script;
    script->AnswerMessageBox(IDYES);
    // The new document has no path yet, so saving asks for one. "Neu" is given without extension
    // and is expected on disk as "Neu.sgx".
    script->ChooseFile(CString(dir.filePath(QStringLiteral("Neu"))));
    // SendMessage returns only after question, saving and destruction are done, so the results can
    // be checked at once.
    frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    MSG quit;
    EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)); // the loop is told to end
    QFile saved(dir.filePath(QStringLiteral("Neu.sgx")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("gespeichert"));
    ASSERT_EQ(script->FileDialogs().size(), 1u);
    EXPECT_EQ(script->FileDialogs()[0].proposedName, CString("Schema"));
}

TEST_F(DocViewTest, PrintShowsThePrintDialogOnTheApplicationsPrinter)
{
    QTemporaryDir dir;
    app->OnFileNew();
    auto* view = dynamic_cast<CTestView*>(frame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // Set on the application's printer and not in the script, so the dialog can show A5 landscape
    // only if it takes over that setup.
    app->AppPrinter().setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
    const QString pdf = dir.filePath(QStringLiteral("Schema.pdf"));
    // The order matters: the cancelled case expects no PDF at the path, and the second case
    // creates it there.
    const struct {
        const char* what;
        unsigned long answer;
        int pages;
    } cases[] = {
        {"cancelled, nothing is printed", PD_RESULT_CANCEL, 0},
        {"the dialog's PDF target gets every page", PD_RESULT_PRINT, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->printedPages = 0;
        // A new script for each case starts with empty records, which is why exactly one print
        // dialog is expected each time.
        CUiScriptScope script;
        script->AnswerPrintDialog(c.answer, CString(pdf));
        frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        ASSERT_EQ(script->PrintDialogs().size(), 1u);
        const auto& shown = script->PrintDialogs()[0];
        EXPECT_TRUE(shown.printToFile);
        EXPECT_EQ(shown.paper, CString("A5"));
        EXPECT_TRUE(shown.landscape);
        EXPECT_TRUE(script->FileDialogs().empty()) << "the PDF target is the dialog's";
        EXPECT_EQ(view->printedPages, c.pages);
        EXPECT_EQ(QFile::exists(pdf), c.pages > 0);
        // No partly written file may stay beside the target, whether the run was cancelled or
        // finished.
        EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
    }
    EXPECT_TRUE(app->AppPrinter().outputFileName().isEmpty()) << "the run's choice stays with the run";
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    // Comes after the checks that need no outside tool, so those still run where the tool is
    // missing.
    if (!PdfWords::Available()) GTEST_SKIP() << "poppler-utils is not installed";
    const PdfWords words = readPdfWords(pdf);
    EXPECT_EQ(words.pages, 2);
    // A5 landscape is 210 by 148 mm. Divided by 25.4 and multiplied by 72 this gives about 595 by
    // 420 points.
    EXPECT_NEAR(words.pageWidth, 210 / 25.4 * 72, 1) << "A5 across, as the application's printer";
    EXPECT_NEAR(words.pageHeight, 148 / 25.4 * 72, 1);
}

// A printer DC of the program is one on the application's printer as its
// setup left it: its paper, its file; never a dialog, never another device.
TEST_F(DocViewTest, APrinterDcIsOnTheApplicationsPrinterWithoutADialog)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Plan.pdf"));
    QPrinter& printer = app->AppPrinter();
    // The printer is set up directly, without a document or a frame: a printer DC needs only the
    // application.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
    CUiScriptScope script;
    {
        CDC dc;
        ASSERT_TRUE(app->CreatePrinterDC(dc));
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
        // At 96 units per inch the 210 mm come to about 794 and the 148 mm to about 559. The DC
        // thus measures in screen pixels and not in dots of the printer.
        EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 210 / 25.4 * 96, 2) << "A5 across at screen pixels";
        EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 148 / 25.4 * 96, 2);
        EXPECT_EQ(app->GetPrinterOutputFile(), CString(pdf));
        dc.TextOut(10, 10, CString("Plan"));
        EXPECT_FALSE(QFile::exists(pdf)) << "written beside it until the run ends";
        // TRUE ends the run as a success, and only then does the PDF appear under its own name.
        EXPECT_TRUE(app->EndPrinterDC(dc, TRUE));
    }
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(printer.outputFileName(), pdf) << "the application's printer keeps its file";
    // Neither a device nor a file: no DC, and no dialog asks for one.
    printer.setOutputFileName(QString());
    CDC none;
    EXPECT_FALSE(app->CreatePrinterDC(none));
    EXPECT_TRUE(script->FileDialogs().empty());
    EXPECT_TRUE(script->PrintDialogs().empty());
}

TEST_F(DocViewTest, AViewPrintsAtItsSizeOnTheScreen)
{
    if (!PdfWords::Available()) GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir dir;
    app->OnFileNew();
    auto* view = dynamic_cast<CTestView*>(frame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    view->pagesToPrint = 1;
    // The same text at every printer resolution has the height it has on the screen.
    const double screenPt = QFontMetricsF(CFont::DefaultGuiFont()).height() * 72.0 / 96.0;
    // The two resolutions differ by a factor of four. Text sized in printer dots would miss the 20
    // percent tolerance in at least one of them.
    for (int dpi : {300, 1200}) {
        SCOPED_TRACE(dpi);
        app->AppPrinter().setResolution(dpi);
        const QString pdf = dir.filePath(QString::number(dpi) + QStringLiteral(".pdf"));
        CUiScriptScope script;
        script->AnswerPrintDialog(PD_RESULT_PRINT, CString(pdf));
        frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        const PdfWords words = readPdfWords(pdf);
        // Checked first because at() throws for a missing key.
        ASSERT_TRUE(words.heights.count(QStringLiteral("Strangschema")));
        EXPECT_NEAR(words.heights.at(QStringLiteral("Strangschema")), screenPt, screenPt * 0.2);
    }
}

TEST_F(DocViewTest, ProfileNeedsARegistryKeyAndPersists)
{
    // Without a registry key nothing is stored: writing fails and reading gives the caller's
    // default, here 7.
    EXPECT_FALSE(app->WriteProfileInt(u"Settings", u"Zoom", 3));
    EXPECT_EQ(app->GetProfileInt(u"Settings", u"Zoom", 7), 7u);
    app->SetRegistryKey(u"TestFirma");
    EXPECT_TRUE(app->WriteProfileInt(u"Settings", u"Zoom", 3));
    EXPECT_TRUE(app->WriteProfileString(u"Settings\\Fenster", u"Name", u"Süd"));
    EXPECT_FALSE(app->WriteProfileString(u"Settings", u"a\\b", u"x")); // no separators in a value name
    // The first application goes before the second is made, so the values read below can come only
    // from the stored profile.
    app.reset();
    app = std::make_unique<CTestApp>();
    // The key belongs to the application object and has to be set again on the new one.
    app->SetRegistryKey(u"TestFirma");
    EXPECT_EQ(app->GetProfileInt(u"Settings", u"Zoom", 7), 3u);
    // Written with a backslash and read with a slash: both name the same nested section.
    EXPECT_EQ(app->GetProfileString(u"Settings/Fenster", u"Name"), CString("Süd"));
    EXPECT_TRUE(app->WriteProfileString(u"Settings", u"Zoom", nullptr)); // deletes
    EXPECT_EQ(app->GetProfileInt(u"Settings", u"Zoom", 7), 7u);
    EXPECT_EQ(app->GetAppRegistryPath(), CString("Software\\TestFirma\\Testprogramm\\"));
    EXPECT_TRUE(QFile::exists(app->GetProfileFile().ToQString()));
}

TEST(RecentFileListTest, NewestFirstNoDoublesBounded)
{
    CRecentFileList mru(1, u"Recent File List", u"File%d", 3);
    // Same paths are found without regard to case, and the newest spelling wins. After two files
    // the list is 2, 1; "1.SGX" makes it 1, 2; file 3 gives 3, 1, 2; file 4 pushes 2 out and
    // leaves 4, 3, 1.
    for (const char16_t* f : {u"/a/1.sgx", u"/a/2.sgx", u"/a/1.SGX", u"/a/3.sgx", u"/a/4.sgx"}) mru.Add(f);
    ASSERT_EQ(mru.GetCount(), 3);
    EXPECT_EQ(mru[0], CString("/a/4.sgx"));
    EXPECT_EQ(mru[1], CString("/a/3.sgx"));
    EXPECT_EQ(mru[2], CString("/a/1.SGX"));
    // An index past the last entry gives an empty string.
    EXPECT_EQ(mru[3], CString());
    mru.Remove(0);
    EXPECT_EQ(mru[0], CString("/a/3.sgx"));
}

TEST_F(DocViewTest, DockingPaneAndTabsTellTheirParentAboutTabChanges)
{
    app->OnFileNew();
    auto* pane = new CTabHost; // owned by the test; its window dies with the frame
    ASSERT_TRUE(pane->Create(u"Berechnungsauswahl", frame(), CRect(0, 0, 200, 800), TRUE, 110,
                             WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    // Pane and frame both name the sides they allow before DockPane is called; the pane's
    // CBRS_LEFT then decides for the left area.
    pane->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    frame()->EnableDocking(CBRS_ALIGN_ANY);
    frame()->DockPane(pane);
    EXPECT_EQ(frame()->GetMainWindowWidget()->dockWidgetArea(qobject_cast<QDockWidget*>(pane->GetQWidget())),
              Qt::LeftDockWidgetArea);
    CString caption;
    pane->GetWindowText(caption);
    EXPECT_EQ(caption, CString("Berechnungsauswahl"));
    // The pane is the parent of the tab control and therefore the receiver of its change messages.
    ASSERT_TRUE(pane->tabs.Create(CMFCTabCtrl::STYLE_FLAT, CRect(0, 0, 200, 300), pane, 111));
    CWnd a, b;
    // Both windows start as children of the pane; AddTab moves them into the tab control, as the
    // parent check below shows.
    ASSERT_TRUE(a.Create(nullptr, u"A", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pane, 0xE900));
    ASSERT_TRUE(b.Create(nullptr, u"B", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pane, 0xE901));
    EXPECT_EQ(pane->tabs.AddTab(&a, u"Startseite"), 0);
    EXPECT_EQ(pane->tabs.AddTab(&b, u"Projektdaten"), 1);
    EXPECT_EQ(a.GetParent(), &pane->tabs);
    // The first tab added becomes the active one, and only the window of the active tab is
    // visible.
    EXPECT_EQ(pane->tabs.GetActiveTab(), 0);
    EXPECT_TRUE(a.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(b.GetStyle() & WS_VISIBLE);
    pane->tabs.SetActiveTab(1);
    EXPECT_EQ(pane->tabs.GetActiveWnd(), &b);
    EXPECT_FALSE(a.GetStyle() & WS_VISIBLE);
    // A single entry: adding the two tabs sent no notification, only the switch to tab 1 did.
    EXPECT_EQ(pane->changes, std::vector<int>{1});
    pane->tabs.ShowTab(0, FALSE);
    EXPECT_EQ(pane->tabs.GetVisibleTabsNum(), 1);
    // The active page fills the client area of the tab control; its screen rectangle is converted
    // before the comparison.
    CRect area, inTab;
    pane->tabs.GetClientRect(&area);
    b.GetWindowRect(&inTab);
    pane->tabs.ScreenToClient(&inTab);
    EXPECT_EQ(inTab, area);
    // The windows of pane, tabs and pages go with the frame, but the C++ objects stay. The pane is
    // therefore deleted by hand, and only after its window is gone.
    frame()->DestroyWindow();
    EXPECT_EQ(a.m_hWnd, nullptr);
    delete pane;
}

} // namespace

namespace {
// A plug-in's own application object, made before or after the program's.
class CModuleApp : public CWinApp {
public:
    // The ModuleObject tag selects the constructor that does not register the object as the
    // program's application.
    CModuleApp() : CWinApp(ModuleObject{}) {}
};
} // namespace

TEST(ModuleApplicationObject, NeverBecomesTheProgramsApplication)
{
    // Taken before any object exists here, as the value that a module's object must leave
    // unchanged.
    const CString name = AfxGetAppName();
    {
        // Lives until the end of the block and so also after the program's object, which is
        // destroyed first as the later local.
        CModuleApp early;
        EXPECT_EQ(AfxGetApp(), nullptr) << "made before the program's";
        EXPECT_EQ(AfxGetAppName(), name) << "a module's object names no application";
        CTestApp program;
        EXPECT_EQ(AfxGetApp(), &program);
        {
            CModuleApp late;
            EXPECT_EQ(AfxGetApp(), &program);
        }
        EXPECT_EQ(AfxGetApp(), &program) << "a module's object going away leaves the program's";
        EXPECT_EQ(early.ExitInstance(), 0);
        EXPECT_EQ(AfxGetApp(), &program);
    }
    // Expects that no other application object is alive, which the fixture ensures by releasing
    // its own in TearDown.
    EXPECT_EQ(AfxGetApp(), nullptr);
}
