/*
 * Puts the rich edit calls onto a QTextBrowser, which browser() looks up on each call; without
 * one, setters do nothing and getters return empty or zero.
 */
#include "platform/mfc/win/CRichEditCtrl.h"

#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/WindowClass.h"

#include <QTextBlock>
#include <QTextBrowser>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {
QTextBrowser* browser(const CWnd* w)
{
    return qobject_cast<QTextBrowser*>(w->GetQWidget());
}
} // namespace

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_HTMLTEXT, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::SetHtml(const CString& html)
{
    if (QTextBrowser* b = browser(this)) b->setHtml(html.ToQString());
}

CString CRichEditCtrl::GetHtml() const
{
    QTextBrowser* b = browser(this);
    return b ? CString(b->toHtml()) : CString();
}

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly)
{
    QTextBrowser* b = browser(this);
    if (!b) return FALSE;
    b->setReadOnly(bReadOnly != 0);
    return TRUE;
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    QTextBrowser* b = browser(this);
    if (!b) return;
    QTextCursor c = b->textCursor();
    // The count includes the final paragraph mark, so "abc" counts 4 and the last cursor position
    // is 3.
    const int end = b->document()->characterCount() - 1;
    c.setPosition(std::clamp(static_cast<int>(nStartChar), 0, end));
    // A negative end means the end of the text, so 0 and -1 select everything.
    c.setPosition(nEndChar < 0 ? end : std::clamp(static_cast<int>(nEndChar), 0, end), QTextCursor::KeepAnchor);
    // textCursor() returned a copy; the selection shows only once it is set back.
    b->setTextCursor(c);
}

void CRichEditCtrl::ReplaceSel(LPCTSTR text)
{
    if (QTextBrowser* b = browser(this)) b->insertPlainText(AfxToQtLines(QString::fromUtf16(text ? text : u"")));
}

int CRichEditCtrl::GetLineCount() const
{
    QTextBrowser* b = browser(this);
    // Counts paragraphs, not wrapped lines; an empty document has one.
    return b ? b->document()->blockCount() : 0;
}
