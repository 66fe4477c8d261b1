// "EDIT" (single- and multi-line) and "STATIC".

#include "platform/mfc/win/ControlClasses.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WinStyles.h"
#include "platform/mfc/win/WndRecord.h"

#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// --- EDIT ------------------------------------------------------------------------------------

QWidget* createEdit(const CREATESTRUCT& cs, QWidget* parent)
{
    const DWORD style = static_cast<DWORD>(cs.style);
    // The style at creation picks the widget type for good. The functions below find out which one
    // they have with qobject_cast.
    if (style & ES_MULTILINE) {
        auto* e = new QPlainTextEdit(parent);
        e->setReadOnly(style & ES_READONLY);
        // Text that may scroll sideways must not wrap, so either horizontal scrolling style turns
        // wrapping off.
        e->setLineWrapMode((style & WS_HSCROLL) || (style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Tab moves to the next control instead of entering a tab character.
        e->setTabChangesFocus(true);
        if (!(style & WS_BORDER)) e->setFrameShape(QFrame::NoFrame);
        return e;
    }
    auto* e = new QLineEdit(parent);
    e->setReadOnly(style & ES_READONLY);
    e->setFrame((style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE));
    if (style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
    // The two low bits form one number (0 left, 1 center, 2 right), so they are masked and
    // compared as a whole.
    if ((style & 0x3) == ES_CENTER) e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if ((style & 0x3) == ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pattern also accepts an empty text, so the user can clear the field. The edit control is
    // the validator's parent and deletes it.
    if (style & ES_NUMBER) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setMaxLength(32767); // Win32's default text limit
    return e;
}

// Forwards text changes to the parent as EN_CHANGE. The slots hold the handle rather than the
// record and look the record up when the signal comes, and with rec as context object Qt drops the
// connections when the record is destroyed.
void connectEdit(WndRecord& rec)
{
    const HWND self = rec.hwnd;
    if (auto* line = qobject_cast<QLineEdit*>(rec.widget)) {
        // textEdited comes from the user's edits, textChanged also from setText. A WM_SETTEXT that
        // alters a single-line text therefore sends EN_CHANGE before it returns, but does not set
        // the modified mark here.
        QObject::connect(line, &QLineEdit::textEdited, &rec, [line] { line->setModified(true); });
        QObject::connect(line, &QLineEdit::textChanged, &rec, [self] {
            if (WndRecord* r = WndRecord::fromHandle(self)) AfxNotifyParentCommand(*r, EN_CHANGE);
        });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(rec.widget)) {
        QObject::connect(text, &QPlainTextEdit::textChanged, &rec, [self] {
            if (WndRecord* r = WndRecord::fromHandle(self)) AfxNotifyParentCommand(*r, EN_CHANGE);
        });
    }
}

// The text as the program sees it. WM_GETTEXT and WM_GETTEXTLENGTH both use it, so the length
// always fits the text that is copied. A widget of another type gives an empty string.
QString editText(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return AfxToWinLines(text->toPlainText());
    return QString();
}

// Answers the messages an edit control handles itself. At most one of line and text is non-null,
// so each case serves the widget that is there. The default case sets handled back to false to
// report that the message was not dealt with.
LRESULT editProc(WndRecord& rec, UINT msg, WPARAM w, LPARAM l, bool& handled)
{
    handled = true;
    auto* line = qobject_cast<QLineEdit*>(rec.widget);
    auto* text = qobject_cast<QPlainTextEdit*>(rec.widget);
    switch (msg) {
    case WM_SETTEXT: {
        const QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(l));
        // Setting the text clears the modified mark, as in Win32.
        if (line) {
            // The text limit holds for typing only; the program may set a longer text, as in Win32.
            const int limit = line->property("hvac_limit").isValid() ? line->property("hvac_limit").toInt() : 32767;
            // QLineEdit cuts a text longer than its maximum, so the maximum grows first: with a
            // limit of 10, a text of 25 characters raises it to 25. A later text of 5 characters
            // brings it back to 10.
            line->setMaxLength(std::max<int>(limit, static_cast<int>(s.size())));
            line->setText(s);
            line->setModified(false);
        } else if (text) {
            text->setPlainText(AfxToQtLines(s));
            text->document()->setModified(false);
        }
        return TRUE;
    }
    case WM_GETTEXT: return AfxCopyTextToBuffer(editText(rec.widget), w, l);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(editText(rec.widget).size());
    case EM_GETMODIFY: return line ? line->isModified() : (text ? text->document()->isModified() : 0);
    case EM_SETMODIFY:
        if (line) line->setModified(w != 0);
        if (text) text->document()->setModified(w != 0);
        return 0;
    case EM_SETSEL: {
        // The signed cast turns a WPARAM of -1 into -1, which removes the selection. An end of -1
        // means the end of the text, so 0 and -1 on a text of 5 characters select 0 to 5.
        const int start = static_cast<int>(static_cast<LONG_PTR>(w));
        const int end = static_cast<int>(l);
        const int length = static_cast<int>(editText(rec.widget).size());
        if (line) {
            if (start < 0) line->deselect();
            else line->setSelection(start, (end < 0 ? length : std::min(end, length)) - start);
        } else if (text) {
            QTextCursor c = text->textCursor();
            if (start < 0) {
                c.clearSelection();
            } else {
                // characterCount includes the final paragraph separator: "abc" counts 4, and its
                // last valid position is 3. Both positions are clamped to this, since QTextCursor
                // does not move to a position outside the document.
                const int docLength = text->document()->characterCount() - 1;
                c.setPosition(std::min(start, docLength));
                // The first setPosition put the anchor at start. KeepAnchor leaves it there while
                // the cursor moves to the end, which makes the selection.
                c.setPosition(end < 0 ? docLength : std::min(end, docLength), QTextCursor::KeepAnchor);
            }
            // textCursor returned a copy, so the new selection takes effect only when it is set
            // back.
            text->setTextCursor(c);
        }
        return 0;
    }
    case EM_GETSEL: {
        int start = 0, end = 0;
        if (line) {
            // Without a selection QLineEdit reports -1 as its start, so the caret position serves
            // as both start and end.
            start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            end = line->hasSelectedText() ? line->selectionEnd() : start;
        } else if (text) {
            start = text->textCursor().selectionStart();
            end = text->textCursor().selectionEnd();
        }
        // The start goes in the low word and the end in the high word: a selection from 2 to 5
        // gives 0x00050002.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_REPLACESEL: {
        const QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(l));
        // Both calls replace the selected text, or insert at the caret when nothing is selected.
        if (line) line->insert(s);
        if (text) text->insertPlainText(AfxToQtLines(s));
        return 0;
    }
    case EM_SCROLLCARET:
        if (text) text->ensureCursorVisible();
        return TRUE;
    case EM_LIMITTEXT:
        if (line) {
            // Zero asks for no particular limit and becomes a very large one.
            const int limit = w == 0 ? 0x7FFFFFFE : static_cast<int>(w);
            // The limit is kept in a property because the widget's maximum may be higher while a
            // longer text is shown. WM_SETTEXT reads it from there.
            line->setProperty("hvac_limit", limit);
            // setMaxLength would cut the present text, so the maximum never goes below its length.
            line->setMaxLength(std::max<int>(limit, static_cast<int>(line->text().size())));
        }
        return 0;
    case EM_SETREADONLY:
        if (line) line->setReadOnly(w != 0);
        if (text) text->setReadOnly(w != 0);
        // Keeps the style bit in the record in step with the widget.
        if (w) rec.style |= ES_READONLY; else rec.style &= ~ES_READONLY;
        return TRUE;
    default: handled = false; return 0;
    }
}

// --- STATIC -------------------------------------------------------------------------------------

QWidget* createStatic(const CREATESTRUCT& cs, QWidget* parent)
{
    const DWORD style = static_cast<DWORD>(cs.style);
    const DWORD type = style & SS_TYPEMASK;
    // These types draw lines or boxes and show no text, so they become a QFrame and not a QLabel.
    if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME || type == SS_BLACKFRAME ||
        type == SS_GRAYFRAME || type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
        auto* f = new QFrame(parent);
        f->setFrameShape(type == SS_ETCHEDHORZ ? QFrame::HLine : type == SS_ETCHEDVERT ? QFrame::VLine : QFrame::Box);
        // Of the types that get here, the etched ones have the highest values (from 0x10), so this
        // comparison gives them alone the sunken look.
        f->setFrameShadow(type >= SS_ETCHEDHORZ ? QFrame::Sunken : QFrame::Plain);
        return f;
    }
    auto* label = new QLabel(parent);
    // Without this QLabel would guess the format, and a text such as "<b>" could be taken for
    // markup.
    label->setTextFormat(Qt::PlainText);
    const DWORD align = style & 0x3;
    Qt::Alignment a = align == SS_CENTER ? Qt::AlignHCenter : align == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    a |= (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(a);
    label->setWordWrap(type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE && type != SS_BITMAP && type != SS_ICON);
    if (style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without SS_NOTIFY a static control is transparent to the mouse, as in Win32: clicks go to
    // the widget beneath it.
    if (!(style & SS_NOTIFY)) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The record keeps the text exactly as it was set, and the label shows a version passed through
// AfxStripMnemonic unless SS_NOPREFIX is given. WM_GETTEXT and WM_GETTEXTLENGTH read the record,
// so the program gets back what it set, even from a frame that has no label.
LRESULT staticProc(WndRecord& rec, UINT msg, WPARAM w, LPARAM l, bool& handled)
{
    handled = true;
    auto* label = qobject_cast<QLabel*>(rec.widget);
    switch (msg) {
    case WM_SETTEXT: {
        rec.text = CString(reinterpret_cast<LPCTSTR>(l));
        if (label) label->setText((rec.style & SS_NOPREFIX) ? rec.text.ToQString() : AfxStripMnemonic(rec.text.ToQString()));
        return TRUE;
    }
    case WM_GETTEXT: return AfxCopyTextToBuffer(rec.text.ToQString(), w, l);
    case WM_GETTEXTLENGTH: return rec.text.GetLength();
    default: handled = false; return 0;
    }
}

} // namespace

// Appends the two window classes to the list and leaves earlier entries alone. The functions above
// are reached only through these entries.
void AfxAddEditClasses(std::vector<WndClassInfo>& out)
{
    WndClassInfo edit;
    edit.name = CString(WC_EDIT);
    edit.create = createEdit;
    edit.connect = connectEdit;
    edit.proc = editProc;
    edit.setFocusNotify = EN_SETFOCUS;
    edit.killFocusNotify = EN_KILLFOCUS;
    out.push_back(edit);

    WndClassInfo label;
    label.name = CString(WC_STATIC);
    label.create = createStatic;
    label.proc = staticProc;
    label.backgroundColor = COLOR_BTNFACE;
    out.push_back(label);
}
