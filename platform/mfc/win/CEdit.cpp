/*
 * Carries out edit control calls in two ways: selection and text replacement go as EM_ messages to
 * the window, while clipboard, undo and line count calls act directly on the Qt widget. That is a
 * QLineEdit or a QPlainTextEdit; qobject_cast yields null for the other type and for a missing
 * widget, so at most one branch acts.
 */
#include "platform/mfc/win/CEdit.h"

#include "platform/mfc/win/WindowClass.h"

#include <QLineEdit>
#include <QPlainTextEdit>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // Start is in the low word and end in the high word, so 0x00070003 means 3 to 7.
    const DWORD sel = GetSel();
    nStartChar = LOWORD(sel);
    nEndChar = HIWORD(sel);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : u""));
}

int CEdit::GetLineCount() const
{
    // Blocks are paragraphs, so a line wrapped on screen counts once.
    if (auto* t = qobject_cast<QPlainTextEdit*>(GetQWidget())) return t->document()->blockCount();
    return GetQWidget() ? 1 : 0;
}

void CEdit::Clear()
{
    if (auto* l = qobject_cast<QLineEdit*>(GetQWidget())) l->del();
    // textCursor() returns a copy, but removing text through it still edits the widget's document.
    if (auto* t = qobject_cast<QPlainTextEdit*>(GetQWidget())) t->textCursor().removeSelectedText();
}

void CEdit::Copy()
{
    if (auto* l = qobject_cast<QLineEdit*>(GetQWidget())) l->copy();
    if (auto* t = qobject_cast<QPlainTextEdit*>(GetQWidget())) t->copy();
}

void CEdit::Cut()
{
    if (auto* l = qobject_cast<QLineEdit*>(GetQWidget())) l->cut();
    if (auto* t = qobject_cast<QPlainTextEdit*>(GetQWidget())) t->cut();
}

void CEdit::Paste()
{
    if (auto* l = qobject_cast<QLineEdit*>(GetQWidget())) l->paste();
    if (auto* t = qobject_cast<QPlainTextEdit*>(GetQWidget())) t->paste();
}

BOOL CEdit::Undo()
{
    if (auto* l = qobject_cast<QLineEdit*>(GetQWidget())) {
        l->undo();
        return TRUE;
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(GetQWidget())) {
        t->undo();
        // TRUE says that a widget was there to ask, even if it had nothing to undo.
        return TRUE;
    }
    return FALSE;
}
