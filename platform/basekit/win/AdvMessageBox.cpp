/*
 * Shows a box in one of three ways: the ordinary message box when neither button texts nor a check
 * text are given, an answer taken from the running test script, or a modal QMessageBox. The last
 * two share the same button list and number the buttons from 1, with the last one standing for
 * cancelling. The box font is a single shared setting that is read each time a QMessageBox is
 * built.
 */
#include "platform/basekit/win/AdvMessageBox.h"

#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace {
std::optional<QFont>& boxFont()
{
    // Created at the first call and shared by all boxes; an empty optional means the default GUI
    // font.
    static std::optional<QFont> font;
    return font;
}

QMessageBox::Icon iconOf(UINT type)
{
    // The mask drops the button bits, so MB_OK | MB_ICONERROR still gives the error icon.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

void AdvMsgBox::SetFont(CFont* pFont)
{
    if (pFont && pFont->IsCreated()) boxFont() = pFont->ToQFont();
    else boxFont().reset();
}

QFont AdvMsgBox::Font()
{
    return boxFont() ? *boxFont() : CFont::DefaultGuiFont();
}

int advMessageBox(CWnd* pOwner, const CString& text, const CString& caption, UINT nType, const CString& buttons,
                  const CString& checkText, BOOL* pChecked, int nDefaultButton)
{
    // Empty parts get no number: "A;;B" makes two buttons, 1 and 2.
    QStringList labels = buttons.ToQString().split(u';', Qt::SkipEmptyParts);
    if (labels.isEmpty() && checkText.IsEmpty()) return AfxShowMessageBox(pOwner, text, caption, nType);
    if (labels.isEmpty()) labels << QStringLiteral("OK");
    const int count = static_cast<int>(labels.size());
    const CString title = caption.IsEmpty() ? AfxGetAppName() : caption;

    CUiScript& script = CUiScript::Instance();
    if (script.IsActive()) {
        CUiScript::ShownBox shown;
        shown.text = text;
        shown.caption = title;
        shown.type = nType;
        for (const QString& l : labels) shown.buttons.emplace_back(l);
        shown.checkBox = checkText;
        int answer = 0;
        // An answer outside 1 to count is treated as not scripted and becomes the last button:
        // with three buttons, 5 turns into 3.
        shown.scripted = script.TakeBoxAnswer(answer) && answer >= 1 && answer <= count;
        shown.answer = shown.scripted ? answer : count;
        bool ticked = false;
        script.TakeCheckAnswer(ticked);
        if (pChecked) *pChecked = ticked;
        script.Record(shown);
        return shown.answer;
    }

    AfxEnsureQtApplication();
    CWnd* owner = pOwner && IsWindow(pOwner->m_hWnd) ? pOwner : CWnd::GetActiveWindow();
    // The QPointer becomes null if the box is destroyed while exec runs, for instance together
    // with its parent widget. The check after exec relies on this.
    QPointer<QMessageBox> box = new QMessageBox(iconOf(nType), title.ToQString(), text.ToQString(), QMessageBox::NoButton,
                                                owner ? owner->GetQWidget() : nullptr);
    box->setFont(AdvMsgBox::Font());
    std::vector<QPushButton*> pushed;
    for (int i = 0; i < count; ++i) {
        QPushButton* b = box->addButton(labels[i], i + 1 == count ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        pushed.push_back(b);
        if (i + 1 == nDefaultButton) box->setDefaultButton(b);
    }
    // Escape and the close button act like a click on the last button.
    box->setEscapeButton(pushed.back());
    if (!checkText.IsEmpty()) {
        auto* check = new QCheckBox(checkText.ToQString());
        check->setChecked(pChecked && *pChecked);
        box->setCheckBox(check);
    }
    box->exec();
    if (!box) return count;
    int answer = count;
    for (int i = 0; i < count; ++i)
        if (box->clickedButton() == pushed[static_cast<size_t>(i)]) answer = i + 1;
    // The tick is handed back whichever button was chosen, and must be read before the box is
    // deleted.
    if (pChecked && box->checkBox()) *pChecked = box->checkBox()->isChecked();
    delete box.data();
    return answer;
}

void ShowDliFailureMessage(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
