// The base kit's one-field dialogs: a text and a number, typed, refused,
// confirmed and cancelled, run modally as the program runs them.

#include "platform/basekit/win/CDlgInput.h"
#include "platform/basekit/win/CDlgInputText.h"
#include "platform/basekit/win/DataExchangeEx.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include <functional>

namespace {

// Types into the field, presses OK (or Cancel), and ends the dialog by
// Cancel when OK left it open; answers DoModal's result.
INT_PTR runModal(CDialogExt& dlg, int field, const CString& typed, bool ok, bool* stayedOpen = nullptr,
                 const std::function<void()>& whileOpen = {})
{
    // DoModal blocks, so the steps are queued first and run inside its event loop. Capturing by
    // reference works because this function does not return before the dialog has ended.
    QTimer::singleShot(0, [&] {
        // Runs before the typing, so it still sees the proposed value.
        if (whileOpen) whileOpen();
        dlg.SetDlgItemText(field, typed);
        dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        // Noted before the Cancel below would change it; the handle is checked first, as a closed
        // dialog may have no window left.
        const bool open = dlg.m_hWnd && dlg.IsWindowVisible();
        if (stayedOpen) *stayedOpen = open;
        // Without this a refused OK would leave DoModal running and the test hanging.
        if (open) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return dlg.DoModal();
}

CString text(CWnd& dlg, int id)
{
    CString s;
    dlg.GetDlgItemText(id, s);
    return s;
}

} // namespace

class InputDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { AfxEnsureQtApplication(); }
};

TEST_F(InputDialogsTest, TheTextDialogShowsItsPromptAndProposalAndGivesWhatWasTyped)
{
    CDlgInputText dlg(CString("Nutzungseinheit"), CString("Bezeichnung"), CString("Nutzungseinheit 3"));
    CString shownPrompt, shownText, caption;
    EXPECT_EQ(runModal(dlg, CDlgInputText::IDC_TEXT, CString("Wohnung links"), true, nullptr,
                       [&] {
                           // Read into variables while the window exists, and compared after the
                           // run.
                           shownPrompt = text(dlg, CDlgInputText::IDC_PROMPT);
                           shownText = text(dlg, CDlgInputText::IDC_TEXT);
                           dlg.GetWindowText(caption);
                           const QString dir = QDir::currentPath() + "/screenshots";
                           // Makes the folder under the working directory before the picture is
                           // saved into it.
                           QDir().mkpath(dir);
                           EXPECT_TRUE(AfxSaveWindowPng(&dlg, CString(dir + "/DlgInputText.png")));
                       }),
              IDOK);
    EXPECT_EQ(shownPrompt, CString("Bezeichnung"));
    EXPECT_EQ(shownText, CString("Nutzungseinheit 3"));
    EXPECT_EQ(caption, CString("Nutzungseinheit"));
    EXPECT_EQ(dlg.m_strText, CString("Wohnung links"));

    // Cancel must drop what was typed: "neu" stands in the field, but the member keeps "alt".
    CDlgInputText cancelled(CString("Nutzungseinheit"), CString("Bezeichnung"), CString("alt"));
    EXPECT_EQ(runModal(cancelled, CDlgInputText::IDC_TEXT, CString("neu"), false), IDCANCEL);
    EXPECT_EQ(cancelled.m_strText, CString("alt"));
}

TEST_F(InputDialogsTest, TheNumberDialogTakesACommaOrAPointAndRefusesText)
{
    // Each run starts at 850, so that number afterwards means nothing was written. In the refused
    // rows the IDCANCEL comes from runModal, which cancels the dialog that OK left open. The row
    // "99" is cancelled by the user's choice and brings no message, since Cancel does not check
    // the field.
    const struct {
        const char* typed;
        bool ok;        // OK pressed
        INT_PTR result; // how the run ended
        double value;   // m_dValue after
        bool message;   // the framework's message shown
    } rows[] = {
        {"1200,7", true, IDOK, 1200.7, false},  {"1200.7", true, IDOK, 1200.7, false},
        {"0", true, IDOK, 0, false},            {"12 mm", true, IDCANCEL, 850, true},
        {"", true, IDCANCEL, 850, true},        {"inf", true, IDCANCEL, 850, true},
        {"99", false, IDCANCEL, 850, false},
    };
    for (const auto& row : rows) {
        // A new script for each row, so its list of boxes holds only what this row showed.
        CUiScriptScope script;
        // Queued for every row, though only a refused text brings up a box that uses it.
        script->AnswerMessageBox(IDOK);
        CDlgInput dlg(CString("Höhe über Fußboden"), CString("Einbauhöhe"), CString("mm"), 850);
        CString shownValue, shownUnit;
        bool stayedOpen = false;
        EXPECT_EQ(runModal(dlg, CDlgInput::IDC_VALUE, CString(row.typed), row.ok, &stayedOpen,
                           [&] {
                               shownValue = text(dlg, CDlgInput::IDC_VALUE);
                               shownUnit = text(dlg, CDlgInput::IDC_UNIT);
                           }),
                  row.result)
            << row.typed;
        EXPECT_DOUBLE_EQ(dlg.m_dValue, row.value) << row.typed;
        // The message and the open dialog go together: a refused number keeps the dialog up for
        // another try.
        EXPECT_EQ(stayedOpen, row.message) << row.typed;
        // Stops the test on a wrong count, because the next step reads the first box.
        ASSERT_EQ(script->Boxes().size(), row.message ? 1u : 0u) << row.typed;
        if (row.message) {
            EXPECT_EQ(script->Boxes()[0].text, CString("Geben Sie eine Zahl ein."));
        }
        // The starting number is shown short, without a decimal point or zeros.
        EXPECT_EQ(shownValue, CString("850"));
        EXPECT_EQ(shownUnit, CString("mm"));
    }
}
