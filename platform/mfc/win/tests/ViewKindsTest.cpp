// Form views built on a dialog template and HTML views on local pages.

#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CFormView.h"
#include "platform/mfc/win/CHtmlView.h"
#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/CPrintDialogEx.h"
#include "platform/mfc/win/tests/PdfWords.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <map>
#include <vector>

namespace {

class CRemarksView : public CFormView {
public:
    // MakeTemplate is static because it is called before the view's own members exist.
    CRemarksView() : CFormView(MakeTemplate()) {}
    CString remarks = "Bemerkung";
    static CDialogTemplate MakeTemplate()
    {
        CDialogTemplate t("", CRect(0, 0, 200, 100), WS_CHILD);
        t.Add(CtlKind::Static, 1000, CRect(5, 5, 60, 15), "Bemerkungen:").Add(CtlKind::Edit, 120, CRect(5, 20, 190, 90), CString(), ES_MULTILINE);
        return t;
    }

protected:
    // One line serves both directions: the initial update puts remarks into the edit 120, and
    // UpdateData(TRUE) reads the edit back into remarks.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 120, remarks); }
};

// Records what the view asks and what it finishes. An address enters the first list before it may
// be refused, so comparing the two lists shows which navigations were stopped.
class CPageView : public CHtmlView {
public:
    std::vector<CString> before;
    std::vector<CString> complete;
    bool refuseWeb = true;

protected:
    void OnBeforeNavigate2(LPCTSTR url, DWORD, LPCTSTR, const void*, LPCTSTR, BOOL* cancel) override
    {
        before.emplace_back(url);
        // The first four letters cover both http and https; a local path does not match and goes
        // through.
        if (refuseWeb && CString(url).Left(4) == CString("http")) *cancel = TRUE;
    }
    void OnDocumentComplete(LPCTSTR url) override { complete.emplace_back(url); }
};

class ViewKindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on a
        // living host as parent of their views.
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"Host", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    }
    CWnd host;
};

TEST_F(ViewKindsTest, FormViewShowsTheTemplateAndExchangesData)
{
    auto* view = new CRemarksView; // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 0xE900));
    ASSERT_NE(view->GetDlgItem(120), nullptr);
    // Before this message the edit has not been filled from remarks; the text compared below comes
    // from that exchange.
    view->SendMessage(WM_INITIALUPDATE);
    CString text;
    view->GetDlgItemText(120, text);
    EXPECT_EQ(text, CString("Bemerkung"));
    view->SetDlgItemText(120, u"Zeile 1\r\nZeile 2");
    ASSERT_TRUE(view->UpdateData(TRUE));
    EXPECT_EQ(view->remarks, CString("Zeile 1\r\nZeile 2"));
    // The CR LF pair counts as one line break, so the text makes two lines.
    EXPECT_EQ(static_cast<CEdit*>(view->GetDlgItem(120))->GetLineCount(), 2);
    // The view is deleted here, so the pointer must not be used afterwards.
    host.DestroyWindow(); // the view goes with it
}

TEST_F(ViewKindsTest, HtmlViewShowsLocalPagesAndAsksBeforeNavigating)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("view_projekt.htm"));
    {
        // The inner block closes the file, which flushes its content to disk before the view loads
        // it.
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>Projektdaten</title></head><body><p>Hilfe zur Ansicht</p></body></html>");
    }
    auto* view = new CPageView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 0xE900));
    view->Navigate2(CString(page).GetString());
    EXPECT_EQ(view->GetLocationURL(), CString(page));
    EXPECT_EQ(view->GetLocationName(), CString("Projektdaten"));
    EXPECT_TRUE(view->GetPageText().Find(CString("Hilfe zur Ansicht")) >= 0);
    // The name ends in .invalid, which is reserved and never resolves, so the test does not depend
    // on a network.
    view->Navigate2(u"https://example.invalid/");
    EXPECT_EQ(view->GetLocationURL(), CString(page)); // refused by the view
    view->refuseWeb = false;
    view->Navigate2(u"https://example.invalid/");
    EXPECT_TRUE(view->GetPageText().Find(CString("kann hier nicht angezeigt werden")) >= 0);
    // Three questions: the local page, the refused address and the allowed one. The refused one
    // never completes, which leaves two completions.
    EXPECT_EQ(view->before.size(), 3u);
    EXPECT_EQ(view->complete.size(), 2u);
    host.DestroyWindow();
}

TEST_F(ViewKindsTest, HtmlViewFollowsLinksRelativeToThePageTheyStandOn)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("hilfe");
    // Returns the full path, so that the expected locations below come from the same strings as
    // the files. The file is closed when the lambda returns, before a view reads it.
    const auto write = [&](const QString& name, const QByteArray& html) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(html);
        return dir.filePath(name);
    };
    const QString start = write("hilfe/start.htm", "<html><body><a href=\"seite.htm\">weiter</a></body></html>");
    const QString next = write("hilfe/seite.htm", "<html><head><title>Seite</title></head><body><p>Zweite Seite</p></body></html>");
    auto* view = new CPageView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 0xE900));
    view->Navigate2(CString(start).GetString());
    auto* browser = view->GetQWidget()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    // As a click on the links delivers them.
    const struct {
        // The order of the cases matters, as each link is resolved against the page the one before
        // it led to. From hilfe/start.htm, "seite.htm" gives hilfe/seite.htm; from there
        // "../hilfe/start.htm" leads back; the last case is a bare fragment and stays on the page
        // it stands on. Locations with a fragment are expected as file URLs, the others as plain
        // paths.
        const char* link;
        QString location;
    } cases[] = {
        {"seite.htm", next},
        {"../hilfe/start.htm", start},
        {"seite.htm#abschnitt", QUrl::fromLocalFile(next).toString() + "#abschnitt"},
        {"#abschnitt", QUrl::fromLocalFile(next).toString() + "#abschnitt"},
    };
    for (const auto& c : cases) {
        emit browser->anchorClicked(QUrl(QString::fromUtf8(c.link)));
        // The last recorded address is the one this click asked for; the link text is printed on
        // failure to tell the cases apart.
        EXPECT_EQ(view->before.back(), CString(c.location)) << c.link;
    }
    EXPECT_EQ(view->GetLocationName(), CString("Seite"));
    EXPECT_GE(view->GetPageText().Find(CString("Zweite Seite")), 0);
    host.DestroyWindow();
}

} // namespace

namespace {

// Prints a long page to a PDF through the scripted print dialog and measures the words in it. It
// needs pdftotext and is skipped without it.
TEST_F(ViewKindsTest, HtmlViewPrintsItsPageAtItsSizeOnTheScreen)
{
    if (!PdfWords::Available()) GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("seite.htm"));
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The title word occurs once, because readPdfWords keeps one height per word and a later
        // occurrence would overwrite an earlier one.
        QByteArray body = "<html><body><p style=\"font-size:32px\">Heizlast</p>";
        // 150 paragraphs are more than one sheet holds, which the page count below relies on.
        for (int i = 0; i < 150; ++i) body += "<p style=\"font-size:16px\">Zeile</p>";
        f.write(body + "<p style=\"font-size:16px\">Ende</p></body></html>");
    }
    auto* view = new CPageView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 0xE900));
    view->Navigate2(CString(page).GetString());
    const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
    {
        CUiScriptScope script;
        // The answer has to be queued before the print command, which opens the dialog while
        // SendMessage is still running.
        script->AnswerPrintDialog(PD_RESULT_PRINT, CString(pdf));
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        ASSERT_TRUE(QFile::exists(pdf));
    }
    const PdfWords words = readPdfWords(pdf);
    // On the screen the title's line is as high as its font's height in pixels.
    QFont font = view->GetQWidget()->findChild<QTextBrowser*>()->document()->defaultFont();
    font.setPixelSize(32);
    const double screenPt = QFontMetricsF(font).height() * 72.0 / 96.0;
    // Asserted first, because at() throws for a word that is not in the map.
    ASSERT_TRUE(words.heights.count(QStringLiteral("Heizlast")));
    // The tolerance is a fifth of the expected height, so 30 pt would accept 24 to 36 pt.
    EXPECT_NEAR(words.heights.at(QStringLiteral("Heizlast")), screenPt, screenPt * 0.2);
    EXPECT_GT(words.pages, 1) << "a long page goes on over further sheets";
    EXPECT_TRUE(words.heights.count(QStringLiteral("Ende"))) << "nothing at the end is lost";
    host.DestroyWindow();
}

} // namespace
