// The help commands in the real main window, offscreen: the main help, the
// help index, context help by the window under a point (group box, dialog,
// main topic), the developer's box, the context-help mode and the tutorials.
#include "HvacdeskWindowFixture.h"
#include "platform/mfc/win/tests/ModalWindows.h"

#include "app/CConfigOnlineUpdate.h"
#include "app/CKonfiguration.h"
#include "app/CommandIds.h"
#include "app/HelpCommands.h"
#include "platform/basekit/win/CHelpManager.h"
#include "platform/basekit/win/tvkDokumentenAnzeige.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndRecord.h"
#include "platform/projectcore/KivPaths.h"

#include "../PrintCString.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWhatsThis>

namespace {

class HelpCommandsTest : public HvacdeskWindowTest {
protected:
    void SetUp() override
    {
        HvacdeskWindowTest::SetUp();
        write("data/HtmlHelp/index.htm", "<p>Inhalt</p>");
        write("data/HtmlHelp/online.htm", "<p>Online</p>");
        write("data/HtmlHelp/proxy.htm", "<p>Proxy</p>");
        write("data/HtmlHelp/konfiguration.htm", "<p>Konfiguration</p>");
        write("data/HtmlHelp/HelpTopics.txt", "0xFC10000 online.htm\n0xFC10509 proxy.htm\n0x20080 konfiguration.htm\n");
        CHelpManager::instance()->CloseHelpWindow();
    }
    void TearDown() override
    {
        CHelpManager::instance()->CloseHelpWindow();
        HvacdeskWindowTest::TearDown();
    }
    void write(const QString& relative, const QByteArray& text)
    {
        const QString path = root + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    CString shownPage() const
    {
        const QString shown = CHelpManager::instance()->GetShownPage().ToQString();
        return CString(shown.mid(shown.lastIndexOf("/data/") + 6));
    }
    // The online page's context help at a point of the control `id` (0: the page itself).
    CString contextHelpOnOnlinePage(int id)
    {
        CString page;
        whenModalShown<CDialog>([&](CDialog& sheet) {
            CConfigOnlineUpdate* online = nullptr;
            for (CWnd* c = sheet.GetWindow(GW_CHILD); c && !online; c = c->GetWindow(GW_HWNDNEXT))
                online = dynamic_cast<CConfigOnlineUpdate*>(c);
            if (online) {
                CRect r;
                (id ? online->GetDlgItem(id) : online)->GetWindowRect(&r);
                // Near the left edge: the group box's frame line beside its controls, the page's margin.
                const CPoint at(r.left + 3, id ? r.top + r.Height() / 2 : r.top + 3);
                HelpCommands::ShowContextHelp(*app, app->GetMainFrame(), at);
                page = shownPage();
            }
            sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        command(ID_OPTIONS_CONFIGURATION);
        return page;
    }
};

TEST_F(HelpCommandsTest, TheMainHelpOpensOurHelpFoldersMainTopic)
{
    command(ID_HELP_MAIN);
    EXPECT_EQ(shownPage(), CString("HtmlHelp/index.htm"));
    EXPECT_TRUE(CHelpManager::instance()->GetHelpFolder().ToQString().endsWith("/data/HtmlHelp"));
}

TEST_F(HelpCommandsTest, TheHelpIndexIsThePageOfTheBasicsFolderOrNothing)
{
    command(ID_HELP_FINDER);
    EXPECT_EQ(shownPage(), CString()) << "without the page nothing shows";
    write("data/Help/1_Basics/html/start.htm", "<p>Grundlagen</p>");
    for (UINT id : {ID_HELP_FINDER, ID_DEFAULT_HELP}) {
        CHelpManager::instance()->CloseHelpWindow();
        command(id);
        EXPECT_EQ(shownPage(), CString("Help/1_Basics/html/start.htm")) << id;
    }
}

TEST_F(HelpCommandsTest, ContextHelpTakesTheGroupBoxThenTheDialogThenTheMainTopic)
{
    EXPECT_EQ(contextHelpOnOnlinePage(CConfigOnlineUpdate::IDC_PROXY_GROUP), CString("HtmlHelp/proxy.htm"));
    EXPECT_EQ(contextHelpOnOnlinePage(0), CString("HtmlHelp/online.htm"));
    // A control's own id has no page here, and no group box lies under it.
    EXPECT_EQ(contextHelpOnOnlinePage(CConfigOnlineUpdate::IDC_ONLINE), CString("HtmlHelp/index.htm"));
}

// F1 in the configuration sheet, or its "Hilfe" button: the configuration's
// topic, or with the new help the context help of the window under the cursor.
TEST_F(HelpCommandsTest, TheConfigurationSheetsHelpIsItsTopicOrTheContextHelp)
{
    struct Row {
        const char* what;
        DWORD versionFlags;
        bool button; // else F1 in the focused control
        const char* page;
    };
    for (const Row& row : {Row{"F1", 0, false, "HtmlHelp/konfiguration.htm"},
                           Row{"the button", 0, true, "HtmlHelp/konfiguration.htm"},
                           Row{"F1 with the new help", 128, false, "HtmlHelp/online.htm"}}) {
        SCOPED_TRACE(row.what);
        kivSetVersionFlags(0, row.versionFlags);
        CHelpManager::instance()->CloseHelpWindow();
        CString page;
        bool hasButton = false;
        int tries = 0;
        whenModalWidgetShown([&](QWidget& modal) {
            WndRecord* rec = WndRecord::fromWidget(&modal);
            auto* sheet = rec ? dynamic_cast<CDialog*>(rec->wnd) : nullptr;
            if (!sheet) return false;
            CConfigOnlineUpdate* online = nullptr;
            for (CWnd* c = sheet->GetWindow(GW_CHILD); c && !online; c = c->GetWindow(GW_HWNDNEXT))
                online = dynamic_cast<CConfigOnlineUpdate*>(c);
            CRect r;
            if (online) online->GetWindowRect(&r);
            // The sheet laid out and shown: the page is the window under its margin, as
            // the context help will find it (on a loaded machine that may take a while).
            const QPoint at(r.left + 3, r.top + 3);
            QWidget* under = online ? QApplication::widgetAt(at) : nullptr;
            const bool ready = under && (under == online->GetQWidget() || online->GetQWidget()->isAncestorOf(under));
            if (!ready && ++tries < 2000) return false;
            CWnd* help = sheet->GetDlgItem(IDHELP);
            hasButton = help != nullptr;
            if (online) {
                QCursor::setPos(at); // the page's margin
                if (row.button && help) {
                    sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), reinterpret_cast<LPARAM>(help->m_hWnd));
                } else {
                    // As the window system delivers it: to the focused control. Whether the
                    // sheet is active yet (and so has a focused control) is the desktop's
                    // business and takes its time; the key goes where the focus is.
                    CWnd* control = online->GetDlgItem(CConfigOnlineUpdate::IDC_ONLINE);
                    control->SetFocus();
                    QWidget* focused = QApplication::focusWidget();
                    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                    QApplication::sendEvent(focused ? focused : control->GetQWidget(), &f1);
                }
                // The page the help shows, once it shows one.
                QElapsedTimer waited;
                waited.start();
                while (shownPage().IsEmpty() && waited.elapsed() < 5000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                page = shownPage();
            }
            sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        command(ID_OPTIONS_CONFIGURATION);
        EXPECT_TRUE(hasButton);
        EXPECT_EQ(page, CString(row.page));
    }
    kivSetVersionFlags(0, 0);
}

TEST_F(HelpCommandsTest, TheDevelopersBoxNamesTheIdsAndCanStopTheHelp)
{
    BetaCode::Add("DEVELOPER_TOOLS");
    CUiScriptScope script;
    script->AnswerMessageBox(IDNO);
    CRect r;
    app->GetMainFrame()->ModuleTabs().GetWindowRect(&r);
    HelpCommands::ShowContextHelp(*app, app->GetMainFrame(), r.CenterPoint());
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].caption, CString("Hilfe (Dev-Modus)"));
    EXPECT_TRUE(script->Boxes()[0].text.ToQString().startsWith("Dialog-Help-Id:\t3909091328\n"))
        << script->Boxes()[0].text;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("3909091328"));
    EXPECT_EQ(shownPage(), CString()) << "No opens no help";
}

TEST_F(HelpCommandsTest, ContextHelpModeAndTutorials)
{
    command(ID_CONTEXT_HELP);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();

    {
        CUiScriptScope script;
        command(ID_HELP_TUTORIALS);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Es sind keine Schulungsvideos installiert."));
    }
    write("data/Help/Schulungsvideos/Einstieg.mp4", "video");
    std::vector<CString> shown;
    tvkDokumentenAnzeige::SetFolderOpener([&](const CString& folder) {
        shown.push_back(folder);
        return TRUE;
    });
    CUiScriptScope script;
    command(ID_HELP_TUTORIALS);
    tvkDokumentenAnzeige::SetFolderOpener(nullptr);
    EXPECT_TRUE(script->Boxes().empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].ToQString().endsWith("/data/Help/Schulungsvideos")) << shown[0];
}

} // namespace
