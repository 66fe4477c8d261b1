/*
 * Shows local HTML pages in a QTextBrowser that fills the view. Clicked links and calls of
 * Navigate2 take one path: OnBeforeNavigate2 may cancel, show loads the page or a notice, and
 * OnDocumentComplete reports the end. Going back and forward uses the browser's own history and
 * reports only the end. Printing lays a copy of the document out for the paper and draws one
 * page-high slice per call. The browser exists only after OnCreate, so the other methods check for
 * it first.
 */
#include "platform/mfc/win/CHtmlView.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/AfxIds.h"

#include <QFileInfo>
#include <QPainter>
#include <QTextDocument>

#include <memory>
#include <QTextBrowser>
#include <QUrl>

IMPLEMENT_DYNAMIC(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
END_MESSAGE_MAP()

BOOL CHtmlView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (!m_browser) return FALSE;
    return DoPreparePrinting(pInfo);
}

void CHtmlView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    QPainter* painter = pDC && m_browser ? pDC->GetPainter() : nullptr;
    if (!painter) return;
    // The page as the screen lays it out, at the width of the paper (the
    // printer DC's unit is a screen pixel).
    std::unique_ptr<QTextDocument> doc(m_browser->document()->clone());
    const double width = pDC->GetDeviceCaps(HORZRES);
    const double height = pDC->GetDeviceCaps(VERTRES);
    // Lays out the copy only, so the page on the screen does not reflow.
    doc->setPageSize(QSizeF(width, height));
    // Page numbers start at 1: with a height of 1000, page 3 begins at 2000.
    const double top = (pInfo ? pInfo->m_nCurPage - 1 : 0) * height;
    painter->save();
    // Moves the slice up to the top of the paper; the rectangle in drawContents keeps neighbouring
    // pages out.
    painter->translate(0, -top);
    doc->drawContents(painter, QRectF(0, top, width, height));
    painter->restore();
    // With a document 2500 high, page 2 ends at 2000 and printing goes on; page 3 ends at 3000 and
    // is the last.
    if (pInfo) pInfo->m_bContinuePrinting = top + height < doc->size().height();
}

CHtmlView::CHtmlView() = default;

int CHtmlView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) return -1;
    m_browser = new QTextBrowser(GetQWidget());
    // The browser must not follow links itself, or it would bypass OnBeforeNavigate2. It only
    // signals the click.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setGeometry(0, 0, lpcs ? lpcs->cx : 0, lpcs ? lpcs->cy : 0);
    m_browser->show();
    // The lambda keeps the handle instead of a pointer and looks the view up at each click, so a
    // view that is gone is simply not found.
    const HWND self = m_hWnd;
    QObject::connect(m_browser, &QTextBrowser::anchorClicked, m_browser, [self](const QUrl& link) {
        auto* view = dynamic_cast<CHtmlView*>(CWnd::FromHandle(self));
        if (!view || !view->m_browser) return;
        // A relative link is relative to the page it stands on; a local page
        // is named by its path unless the link also names a place in it.
        const QUrl url = link.isRelative() ? view->m_browser->source().resolved(link) : link;
        // A link with a fragment stays a URL, since toLocalFile would lose the part after the #.
        const bool path = url.isLocalFile() && !url.hasFragment();
        view->Navigate2(CString(path ? url.toLocalFile() : url.toString()).GetString());
    });
    return 0;
}

void CHtmlView::OnSize(UINT, int cx, int cy)
{
    if (m_browser) m_browser->setGeometry(0, 0, cx, cy);
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR target, LPCTSTR headers, LPVOID postData, DWORD)
{
    const CString url(lpszURL);
    BOOL cancel = FALSE;
    // Runs before m_url changes, so a cancelled navigation leaves the current location as it was.
    OnBeforeNavigate2(url.GetString(), dwFlags, target, postData, headers, &cancel);
    if (cancel || !m_browser) return;
    show(url, false);
}

void CHtmlView::show(const CString& url, bool fromHistory)
{
    const QString text = url.ToQString();
    QUrl target = QUrl(text);
    // "C:\a.htm" parses with the one-letter scheme "c" and a bare path with none; "http" is longer
    // and stays a URL.
    if (target.scheme().length() <= 1) target = QUrl::fromLocalFile(text); // a path, maybe with a drive letter
    m_url = url;
    if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile()) {
        // setSource also adds the page to the history that GoBack and GoForward walk through.
        if (!fromHistory) m_browser->setSource(target);
    } else {
        // Escaped, so that markup characters in the address appear as text.
        m_browser->setHtml(QStringLiteral("<p>Die Seite <b>%1</b> kann hier nicht angezeigt werden.</p>").arg(text.toHtmlEscaped()));
    }
    OnDocumentComplete(m_url.GetString());
}

void CHtmlView::GoBack()
{
    if (!m_browser || !m_browser->isBackwardAvailable()) return;
    m_browser->backward();
    // Read after the step, when source() already names the page now shown, and before the report
    // that passes it on.
    m_url = CString(m_browser->source().toLocalFile());
    OnDocumentComplete(m_url.GetString());
}

void CHtmlView::GoForward()
{
    if (!m_browser || !m_browser->isForwardAvailable()) return;
    m_browser->forward();
    m_url = CString(m_browser->source().toLocalFile());
    OnDocumentComplete(m_url.GetString());
}

void CHtmlView::Refresh()
{
    if (m_browser) m_browser->reload();
}

// Falls back to the file name in m_url when the page has no title.
CString CHtmlView::GetLocationName() const
{
    if (!m_browser) return CString();
    const QString title = m_browser->documentTitle();
    return title.isEmpty() ? CString(QFileInfo(m_url.ToQString()).fileName()) : CString(title);
}

CString CHtmlView::GetPageText() const
{
    return m_browser ? CString(m_browser->toPlainText()) : CString();
}

// Leaves the cancel flag at the FALSE set by Navigate2, so by default navigation proceeds.
void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, const void*, LPCTSTR, BOOL*) {}

void CHtmlView::OnDocumentComplete(LPCTSTR) {}
