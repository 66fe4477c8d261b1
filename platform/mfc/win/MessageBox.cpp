/*
 * Shows a modal question and turns the clicked button into a Win32 id. All entry points end in
 * AfxShowMessageBox, which derives the buttons and icon from the bits of the type value. An active
 * test script cuts the path short: the answer is taken or defaulted, recorded and returned before
 * Qt is touched. Where no button decides, escapeAnswer supplies the result on both paths, so
 * scripted and real boxes agree.
 */
#include "platform/mfc/win/MessageBox.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <map>
#include <vector>

namespace {
// The name sits in a function-local static, so it exists at the first call, even one made during
// static initialisation.
CString& appName()
{
    static CString name("hvacdesk");
    return name;
}

struct ButtonSpec {
    int id;
    const char* text;
    QMessageBox::ButtonRole role;
};

// The order of the entries counts: the MB_DEFBUTTON bits select the default button by its index in
// this list. Unknown types fall back to a single OK.
std::vector<ButtonSpec> buttonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Abbrechen", QMessageBox::RejectRole}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abbrechen", QMessageBox::RejectRole}, {IDRETRY, "&Wiederholen", QMessageBox::AcceptRole},
                {IDIGNORE, "&Ignorieren", QMessageBox::ActionRole}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Ja", QMessageBox::YesRole}, {IDNO, "&Nein", QMessageBox::NoRole},
                {IDCANCEL, "Abbrechen", QMessageBox::RejectRole}};
    case MB_YESNO: return {{IDYES, "&Ja", QMessageBox::YesRole}, {IDNO, "&Nein", QMessageBox::NoRole}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Wiederholen", QMessageBox::AcceptRole}, {IDCANCEL, "Abbrechen", QMessageBox::RejectRole}};
    case MB_CANCELTRYCONTINUE:
        return {{IDCANCEL, "Abbrechen", QMessageBox::RejectRole}, {IDTRYAGAIN, "&Wiederholen", QMessageBox::AcceptRole},
                {IDCONTINUE, "&Weiter", QMessageBox::ActionRole}};
    default: return {{IDOK, "OK", QMessageBox::AcceptRole}};
    }
}

// What closing the box without choosing answers: Cancel when there is one.
int escapeAnswer(const std::vector<ButtonSpec>& buttons)
{
    for (const auto& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    // A lone button is the only possible answer, so a plain MB_OK box yields IDOK.
    if (buttons.size() == 1) return buttons.front().id;
    for (const auto& b : buttons)
        if (b.id == IDNO) return IDNO;
    // Without Cancel or No the last button answers: MB_ABORTRETRYIGNORE gives IDIGNORE. The list
    // is never empty, as buttonsOf returns at least one entry.
    return buttons.back().id;
}

QMessageBox::Icon iconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

CString AfxGetAppName()
{
    return appName();
}

void AfxSetAppName(const CString& name)
{
    appName() = name;
}

int AfxShowMessageBox(CWnd* pOwner, const CString& text, const CString& caption, UINT nType)
{
    const std::vector<ButtonSpec> buttons = buttonsOf(nType);
    const CString title = caption.IsEmpty() ? AfxGetAppName() : caption;
    CUiScript& script = CUiScript::Instance();
    if (script.IsActive()) {
        CUiScript::ShownBox shown;
        shown.text = text;
        shown.caption = title;
        shown.type = nType;
        int answer = 0;
        // The return value tells whether the script had an answer; if not, the box is recorded as
        // unscripted with the escape answer.
        shown.scripted = script.TakeBoxAnswer(answer);
        shown.answer = shown.scripted ? answer : escapeAnswer(buttons);
        script.Record(shown);
        return shown.answer;
    }

    AfxEnsureQtApplication();
    // Only a live window of ours is a parent: the box must not die with a window that goes away meanwhile.
    CWnd* owner = pOwner && IsWindow(pOwner->m_hWnd) ? pOwner : CWnd::GetActiveWindow();
    // The box is a child of the owner's widget and is deleted with it, even during exec. The
    // QPointer then turns null, which the check after exec relies on.
    QPointer<QMessageBox> box = new QMessageBox(iconOf(nType), title.ToQString(), text.ToQString(), QMessageBox::NoButton,
                                                owner ? owner->GetQWidget() : nullptr);
    std::map<QAbstractButton*, int> ids;
    QPushButton* defaultButton = nullptr;
    // The default button number sits in bits 8 and up: MB_DEFBUTTON2 is 0x100, which gives index
    // 1, so MB_YESNO starts on "&Nein". An index past the last button leaves the choice to Qt.
    const size_t defaultIndex = (nType & MB_DEFMASK) >> 8;
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = box->addButton(QString::fromUtf8(buttons[i].text), buttons[i].role);
        ids[b] = buttons[i].id;
        if (i == defaultIndex) defaultButton = b;
        if (buttons[i].id == escapeAnswer(buttons)) box->setEscapeButton(b);
    }
    if (defaultButton) box->setDefaultButton(defaultButton);
    // The hourglass gives way while the user reads the box.
    const int waits = AfxWaitCursorDepth();
    // Pushed on Qt's cursor stack, so the restore brings the hourglass back. The depth is read
    // once, which keeps push and pop paired even if it changes while the box is open.
    if (waits) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    if (waits) QApplication::restoreOverrideCursor();
    if (!box) return escapeAnswer(buttons);
    const auto it = ids.find(box->clickedButton());
    // The clicked button is looked up by pointer; one that is not in the map, or none, counts as
    // escape.
    const int answer = it != ids.end() ? it->second : escapeAnswer(buttons);
    delete box.data();
    return answer;
}

// The help id is accepted for the signature's sake and ignored. The active window becomes the
// owner.
int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return AfxShowMessageBox(CWnd::GetActiveWindow(), CString(lpszText), CString(), nType);
}

// A null caption becomes an empty string, which AfxShowMessageBox replaces with the application's
// name.
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return AfxShowMessageBox(CWnd::FromHandle(hWnd), CString(lpText), lpCaption ? CString(lpCaption) : CString(), uType);
}
