// The start page: the welcome page of the support folder, the links that
// are commands or desktop addresses (and the ones that are refused), the
// history of at most 10 pages and the browser commands.

#include "workbench/CStartView.h"

#include "platform/basekit/CRegUtil.h"
#include "workbench/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Takes the addresses the desktop is asked to open, for every scheme a
// wrong rule could hand on, so nothing is really started.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    // Constructor and destructor both run through this one list, so a scheme added here is also
    // released again.
    static constexpr const char* Schemes[] = {"http", "https", "mailto", "file", "ftp", "javascript", "smb"};
    DesktopRecorder()
    {
        // Qt calls the handler by the slot's name, given here as text. A renamed slot would still
        // compile but no longer receive anything.
        for (const char* scheme : Schemes) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handlers are registered for the whole process, so they are taken back before this object
    // goes and later tests do not meet it.
    ~DesktopRecorder() override
    {
        for (const char* scheme : Schemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class StartViewTest : public ::testing::Test, public ViewFixture {
protected:
    // The view loads the welcome page while it is created, so a test has to write that page before
    // calling this. Gives null if the window cannot be created.
    CStartView* makeView()
    {
        auto* view = new CStartView; // deletes itself with its window
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 59650)) return nullptr;
        return view;
    }
    DesktopRecorder desktop;
};

TEST_F(StartViewTest, ShowsTheWelcomePageOfTheSupportFolder)
{
    const QString welcome = writePage(supportFolder(), "Willkommen.htm", "Willkommen");
    CStartView* view = makeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLocationURL(), CString(welcome));
    EXPECT_GE(view->GetPageText().Find(CString("Willkommen")), 0);
    ASSERT_EQ(view->GetHistoryCount(), 1);
    EXPECT_EQ(view->GetHistoryEntry(0)->m_strName, CString("Willkommen"));
    // Numbers start at 4096 with the first page.
    EXPECT_EQ(view->GetHistoryEntry(0)->m_nNumber, 4096);
}

TEST_F(StartViewTest, AMissingWelcomePageShowsTheBrowsersNote)
{
    // No page was written, so the support folder has no welcome page. The view must come up all
    // the same.
    CStartView* view = makeView();
    ASSERT_NE(view, nullptr);
    EXPECT_GE(view->GetPageText().Find(CString("kann hier nicht angezeigt werden")), 0);
}

TEST_F(StartViewTest, LinksWithAHashAreCommandsOrDesktopAddressesAndNeverFollowed)
{
    const QString welcome = writePage(supportFolder(), "Willkommen.htm", "Willkommen");
    const QString second = writePage(supportFolder(), "Projekte.htm", "Projekte");
    const CString welcomeUrl(welcome);
    // What follows '#' decides. An ID name is posted as its number, 57600 or 32791, even with a
    // page name before the '#'. Addresses with http, https or mailto go to the desktop unchanged.
    // The rows with file, ftp, javascript, a plain path, a command line or nothing after the '#'
    // expect neither.
    const struct {
        const char* link;
        std::vector<UINT> commands; // posted to the main window
        const char* desktop;        // opened on the desktop, or null
        bool followed;
    } cases[] = {
        {"#ID_FILE_NEW", {57600}, nullptr, false},
        {"#ID_NEU_PROJEKTAUSDERZEICHNUNG", {32791}, nullptr, false},
        {"Willkommen.htm#ID_FILE_NEW", {57600}, nullptr, false},
        {"#https://example.org/hilfe?seite=2", {}, "https://example.org/hilfe?seite=2", false},
        {"#http://example.org/", {}, "http://example.org/", false},
        {"#mailto:info@example.org", {}, "mailto:info@example.org", false},
        {"#file:///etc/passwd", {}, nullptr, false},
        {"#/usr/bin/xterm", {}, nullptr, false},
        {"#xterm -e sh", {}, nullptr, false},
        {"#ftp://example.org/datei", {}, nullptr, false},
        {"#javascript:alert(1)", {}, nullptr, false},
        {"#", {}, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // A new view for each link, so that the history count of 1 below speaks for this link
        // alone.
        CStartView* view = makeView();
        ASSERT_NE(view, nullptr);
        // Cleared after the view is made, so that anything its creation caused is not counted for
        // the link.
        main.commands.clear();
        desktop.opened.clear();
        view->Navigate2(CString(c.link).GetString());
        // Commands are posted, not sent, so the message loop has to run before they can be seen.
        // For the refused links this wait gives a wrong command the time to show up.
        PumpFor(30); // posted commands arrive
        EXPECT_EQ(main.commands, c.commands);
        ASSERT_EQ(desktop.opened.size(), c.desktop ? 1 : 0);
        if (c.desktop) {
            EXPECT_EQ(desktop.opened.front(), QUrl(QString::fromUtf8(c.desktop)));
        }
        EXPECT_EQ(view->GetLocationURL(), welcomeUrl); // the page stays
        EXPECT_EQ(view->GetHistoryCount(), 1);
        view->DestroyWindow();
    }

    // A link without '#' is followed.
    CStartView* view = makeView();
    ASSERT_NE(view, nullptr);
    view->Navigate2(CString(second).GetString());
    EXPECT_EQ(view->GetLocationURL(), CString(second));
    EXPECT_EQ(view->GetHistoryCount(), 2);
    EXPECT_TRUE(main.commands.empty());
}

TEST_F(StartViewTest, AClickOnTheWelcomePagesLinkStartsANewProject)
{
    writePage(supportFolder(), "Willkommen.htm", "Willkommen");
    CStartView* view = makeView();
    ASSERT_NE(view, nullptr);
    // The page is shown by a Qt browser inside the view. Emitting its signal takes the way of a
    // real click, which the tests calling Navigate2 leave out.
    auto* browser = view->GetQWidget()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    main.commands.clear();
    emit browser->anchorClicked(QUrl(QStringLiteral("#ID_FILE_NEW")));
    ASSERT_TRUE(PumpUntil([&] { return !main.commands.empty(); }));
    EXPECT_EQ(main.commands, std::vector<UINT>{57600});
}

TEST_F(StartViewTest, CommandsFromAPageOutsideTheSupportFolderAreRefused)
{
    writePage(supportFolder(), "Willkommen.htm", "Willkommen");
    // A folder beside the support folder, not below it.
    const QString foreign = writePage(root.path() + "/fremd", "Seite.htm", "Fremd");
    CStartView* view = makeView();
    ASSERT_NE(view, nullptr);
    view->Navigate2(CString(foreign).GetString());
    // If the foreign page were not really shown, the refusals below would prove nothing.
    ASSERT_EQ(view->GetLocationURL(), CString(foreign));
    main.commands.clear();
    for (const char* link : {"#ID_FILE_NEW", "#ID_NEU_PROJEKTAUSDERZEICHNUNG"}) view->Navigate2(CString(link).GetString());
    PumpFor(30);
    EXPECT_TRUE(main.commands.empty());
    EXPECT_EQ(view->GetLocationURL(), CString(foreign)); // cancelled all the same
    // A web address after '#' still opens from there.
    view->Navigate2(u"#https://example.org/");
    // The list was not cleared before, so this also shows that the two refused commands opened
    // nothing on the desktop.
    EXPECT_EQ(desktop.opened.size(), 1);

    // A way out of the support folder through ".." is outside too.
    const CString roundabout(supportFolder() + "/../fremd/Seite.htm");
    view->Navigate2(roundabout.GetString());
    // The address is kept as given and still begins with the support folder's path. Comparing just
    // the beginning would take this page for an inner one, so the ".." has to be resolved before
    // the command is judged.
    ASSERT_EQ(view->GetLocationURL(), roundabout);
    view->Navigate2(u"#ID_FILE_NEW");
    PumpFor(30);
    EXPECT_TRUE(main.commands.empty());
}

TEST_F(StartViewTest, AWelcomePageLinkedIntoTheSupportFolderIsTheProgramsOwn)
{
    // The installed support folder holds links to the shipped pages.
    const QString shipped = writePage(root.path() + "/quelle", "Willkommen.htm", "Willkommen");
    // The page's real place is outside the support folder; what counts is the link's place inside
    // it. A check that followed the link and compared the target with the folder would refuse this
    // page, so resolving ".." must not turn into resolving links.
    ASSERT_TRUE(QFile::link(shipped, QDir(supportFolder()).filePath("Willkommen.htm")));
    CStartView* view = makeView();
    ASSERT_NE(view, nullptr);
    main.commands.clear();
    view->Navigate2(u"#ID_NEU_PROJEKTAUSDERZEICHNUNG");
    ASSERT_TRUE(PumpUntil([&] { return !main.commands.empty(); }));
    EXPECT_EQ(main.commands, std::vector<UINT>{32791});
}

TEST_F(StartViewTest, TheVendorsSiteOpensOnTheDesktopWhenItIsAWebAddress)
{
    QTemporaryDir config;
    // Set before the registry key, so that the settings written below land in the temporary folder
    // and not in the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ASSERT_TRUE(CRegUtil::setRegistryKey("Firma Beispiel", "Test"));
    CStartView* view = makeView();
    ASSERT_NE(view, nullptr);
    // The row without a stored address has to come first: a written value stays, so a later row
    // could not test its absence.
    const struct {
        const char* stored; // null: none
        int opened;
    } cases[] = {{nullptr, 0}, {"https://example.org/", 1}, {"file:///etc/passwd", 0}, {"/usr/bin/xterm", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(keine)");
        if (c.stored) {
            ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getAppRegPath(), "Homepage", CString(c.stored)));
        }
        desktop.opened.clear();
        view->SendMessage(WM_COMMAND, CStartView::ID_BROWSER_HOME);
        EXPECT_EQ(desktop.opened.size(), c.opened);
    }
    // Key and environment apply to the whole process, so they are reset for the tests that follow.
    CRegUtil::setRegistryKey("", "");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(StartViewTest, TheHistoryKeepsTheTenNewestPagesAndEnablesBack)
{
    writePage(supportFolder(), "Willkommen.htm", "Willkommen");
    CStartView* view = makeView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(enabled(*view, CStartView::ID_BROWSER_BACK)); // one page only
    EXPECT_FALSE(enabled(*view, CStartView::ID_BROWSER_FORWARD));
    // Unlike back and forward, these four commands are enabled with a single page.
    for (UINT id : {414u, 415u, 416u, 417u}) EXPECT_TRUE(enabled(*view, id)) << id;

    // Ten more different pages: eleven in all.
    std::vector<QString> pages;
    // pages[0] is "Seite 1" and pages[9] is "Seite 10", in the order in which they are visited.
    for (int i = 1; i <= 10; ++i) pages.push_back(writePage(supportFolder(), QStringLiteral("Seite%1.htm").arg(i), QStringLiteral("Seite %1").arg(i)));
    view->Navigate2(CString(pages[0]).GetString());
    EXPECT_TRUE(enabled(*view, CStartView::ID_BROWSER_BACK));
    view->Navigate2(CString(pages[0]).GetString()); // the same page again adds nothing
    EXPECT_EQ(view->GetHistoryCount(), 2);
    for (size_t i = 1; i < pages.size(); ++i) view->Navigate2(CString(pages[i]).GetString());

    // Welcome page and ten others make eleven, one more than the history holds.
    ASSERT_EQ(view->GetHistoryCount(), CStartView::MaxHistory);
    // Position 0 is the newest entry, the page shown now.
    EXPECT_EQ(view->GetHistoryPosition(), 0);
    // Newest first; the oldest (the welcome page) went, not the newest.
    EXPECT_EQ(view->GetHistoryEntry(0)->m_strUrl, CString(pages[9]));
    // If the numbers simply ran on, the eleventh page would have 4096 + 10. They stay within 4096
    // to 4105, the span for ten entries.
    EXPECT_EQ(view->GetHistoryEntry(0)->m_nNumber, 4096 + 9);
    EXPECT_EQ(view->GetHistoryEntry(9)->m_strUrl, CString(pages[0]));
    for (int i = 0; i < view->GetHistoryCount(); ++i)
        EXPECT_EQ(view->GetHistoryEntry(i)->m_strName.Find(CString("Willkommen")), -1) << i;

    // Back shows the page before; it is known, so the history stays.
    view->SendMessage(WM_COMMAND, CStartView::ID_BROWSER_BACK);
    // One step back from pages[9]. The newest entry below is still pages[9], so going back moves
    // within the history and does not reorder it.
    EXPECT_EQ(view->GetLocationURL(), CString(pages[8]));
    EXPECT_EQ(view->GetHistoryCount(), CStartView::MaxHistory);
    EXPECT_EQ(view->GetHistoryEntry(0)->m_strUrl, CString(pages[9]));
}

} // namespace

#include "StartViewTest.moc"
