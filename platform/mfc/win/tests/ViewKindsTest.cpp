// Form views built on a dialog template and HTML views on local pages.

#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CFormView.h"
#include "platform/mfc/win/CHtmlView.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <vector>

namespace {

class CRemarksView : public CFormView {
public:
    CRemarksView() : CFormView(MakeTemplate()) {}
    CString remarks = "Bemerkung";
    static CDialogTemplate MakeTemplate()
    {
        CDialogTemplate t("", CRect(0, 0, 200, 100), WS_CHILD);
        t.Add(CtlKind::Static, 1000, CRect(5, 5, 60, 15), "Bemerkungen:").Add(CtlKind::Edit, 120, CRect(5, 20, 190, 90), CString(), ES_MULTILINE);
        return t;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 120, remarks); }
};

class CPageView : public CHtmlView {
public:
    std::vector<CString> before;
    std::vector<CString> complete;
    bool refuseWeb = true;

protected:
    void OnBeforeNavigate2(LPCTSTR url, DWORD, LPCTSTR, const void*, LPCTSTR, BOOL* cancel) override
    {
        before.emplace_back(url);
        if (refuseWeb && CString(url).Left(4) == CString("http")) *cancel = TRUE;
    }
    void OnDocumentComplete(LPCTSTR url) override { complete.emplace_back(url); }
};

class ViewKindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"Host", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    }
    CWnd host;
};

TEST_F(ViewKindsTest, FormViewShowsTheTemplateAndExchangesData)
{
    auto* view = new CRemarksView; // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 0xE900));
    ASSERT_NE(view->GetDlgItem(120), nullptr);
    view->SendMessage(WM_INITIALUPDATE);
    CString text;
    view->GetDlgItemText(120, text);
    EXPECT_EQ(text, CString("Bemerkung"));
    view->SetDlgItemText(120, u"Zeile 1\r\nZeile 2");
    ASSERT_TRUE(view->UpdateData(TRUE));
    EXPECT_EQ(view->remarks, CString("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(static_cast<CEdit*>(view->GetDlgItem(120))->GetLineCount(), 2);
    host.DestroyWindow(); // the view goes with it
}

TEST_F(ViewKindsTest, HtmlViewShowsLocalPagesAndAsksBeforeNavigating)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("view_projekt.htm"));
    {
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
    view->Navigate2(u"https://example.invalid/");
    EXPECT_EQ(view->GetLocationURL(), CString(page)); // refused by the view
    view->refuseWeb = false;
    view->Navigate2(u"https://example.invalid/");
    EXPECT_TRUE(view->GetPageText().Find(CString("kann hier nicht angezeigt werden")) >= 0);
    EXPECT_EQ(view->before.size(), 3u);
    EXPECT_EQ(view->complete.size(), 2u);
    host.DestroyWindow();
}

TEST_F(ViewKindsTest, HtmlViewFollowsLinksRelativeToThePageTheyStandOn)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("hilfe");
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
        EXPECT_EQ(view->before.back(), CString(c.location)) << c.link;
    }
    EXPECT_EQ(view->GetLocationName(), CString("Seite"));
    EXPECT_GE(view->GetPageText().Find(CString("Zweite Seite")), 0);
    host.DestroyWindow();
}

} // namespace
