// The storey options run modally as the generator's storey menu runs them:
// heights checked against the storey height, the routing radios, the
// transfers that stay after Cancel and are not undone by OK.

#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/CDlgSgStoreyOptions.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/DialogScreenshot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include <functional>

namespace {

using D = CDlgSgStoreyOptions;

// The routing radio a user picks (the ids are not in ascending order).
void pickRouting(CWnd& dlg, int id)
{
    // Each radio is set by itself because CheckRadioButton works on a range from a first to a last
    // id, which needs ordered ids.
    for (int radio : {D::IDC_ROUTING_BELOW, D::IDC_ROUTING_ABOVE, D::IDC_ROUTING_TEMPERATURE})
        dlg.CheckDlgButton(radio, radio == id ? 1 : 0);
    // Setting the check state sends no click notification, so BN_CLICKED follows by hand to reach
    // the dialog's handler. It comes after the loop so that a handler reading the radios finds the
    // new choice.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}

void click(CWnd& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}

} // namespace

class StoreyOptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        GeneratorRes::Register();
        scheme.filer.GetStorey(1).Height = 2800;
        scheme.filer.GetStorey(1).Bodenaufbau = 120;
        // A known start value of 0 in all six positions shows later which ones a routing or a
        // transfer has reached.
        for (int s = 0; s < 3; ++s)
            for (int r = 0; r < 2; ++r) scheme.filer.GetStrang(s, r).PipesPos.Set(0);
        // Cleared last, so that nothing done in the setup counts as a change made by the dialog.
        scheme.filer.Modified = 0;
    }
    // Runs the dialog for storey 1, strang 0; `act` works on its controls,
    // then OK or Cancel; a dialog that stays open is cancelled. Answers
    // whether it stayed open.
    bool run(const std::function<void(D&)>& act, bool ok, INT_PTR* result = nullptr)
    {
        D dlg(&scheme.filer, nullptr);
        dlg.m_pos.Storey = 1;
        dlg.m_pos.Strang = 0;
        bool stayed = false;
        // Queued before DoModal, which blocks: the timer fires inside the modal loop, when the
        // controls exist. The captures by reference hold because the locals outlive that loop.
        QTimer::singleShot(0, [&] {
            act(dlg);
            dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
            stayed = dlg.m_hWnd && dlg.IsWindowVisible();
            // Without this second command a refused OK would leave DoModal waiting and the test
            // would hang.
            if (stayed) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        const INT_PTR answer = dlg.DoModal();
        if (result) *result = answer;
        return stayed;
    }
    EditorScheme scheme;
};

TEST_F(StoreyOptionsDialogTest, HeightsAreCheckedAgainstTheStoreyHeight)
{
    const struct {
        const char* name;
        int storeyHeight;
        const char* floor;
        bool ok;
        bool staysOpen;
        int floorAfter;
        int modified;
    } rows[] = {
        {"unchanged", 2800, "120", true, false, 120, 0},
        {"within the height", 2800, "150", true, false, 150, 1},
        {"above the height", 2800, "3000", true, true, 120, 0},
        {"negative", 2800, "-5", true, true, 120, 0},
        {"no storey height: anything goes", 0, "5000", true, false, 5000, 1},
        {"cancelled", 2800, "150", false, false, 120, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        scheme.filer.GetStorey(1).Height = row.storeyHeight;
        // Restored for each row, since an accepted row writes its value: "within the height"
        // leaves 150 behind.
        scheme.filer.GetStorey(1).Bodenaufbau = 120;
        scheme.filer.Modified = 0;
        // A fresh script per row starts the box count at zero, and it must be in place before the
        // dialog can raise a message box.
        CUiScriptScope script;
        script->AnswerMessageBox(IDOK);
        const bool stayed = run(
            [&](D& dlg) {
                // True for the "unchanged" row alone, so one picture is taken, before the text
                // below is replaced.
                if (row.storeyHeight == 2800 && row.ok && !row.staysOpen && row.floorAfter == 120) {
                    SaveDialogScreenshot(dlg, "4006");
                }
                EXPECT_FALSE(dlg.GetDlgItem(D::IDC_HEIGHT)->IsWindowEnabled());
                dlg.SetDlgItemText(D::IDC_BODENAUFBAU, CString(row.floor));
            },
            row.ok);
        EXPECT_EQ(stayed, row.staysOpen);
        EXPECT_EQ(scheme.filer.GetStorey(1).Bodenaufbau, row.floorAfter);
        EXPECT_EQ(scheme.filer.Modified, row.modified);
        // A refused height such as 3000 against 2800 brings one box, and the Cancel that then
        // closes the dialog adds none.
        EXPECT_EQ(script->Boxes().size(), row.staysOpen ? 1u : 0u);
    }
}

TEST_F(StoreyOptionsDialogTest, TheRoutingSetsTheCeilingSideAndTheTemperatureRoutingKeepsIt)
{
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK); // the hint on the temperature routing
    bool overEnabled = true;
    run(
        [&](D& dlg) {
            pickRouting(dlg, D::IDC_ROUTING_ABOVE);
            EXPECT_EQ(dlg.IsDlgButtonChecked(D::IDC_UNDER_CEILING), 1u);
            pickRouting(dlg, D::IDC_ROUTING_TEMPERATURE);
            EXPECT_EQ(dlg.IsDlgButtonChecked(D::IDC_UNDER_CEILING), 1u);
            // Read while the dialog is open, because the control cannot be queried after run()
            // returns.
            overEnabled = dlg.GetDlgItem(D::IDC_OVER_CEILING)->IsWindowEnabled() != FALSE;
        },
        true);
    EXPECT_FALSE(overEnabled);
    // Value 2 is the temperature routing picked last; the routing above alone would give 1, as the
    // transfer test shows.
    EXPECT_EQ(scheme.filer.GetStrang(1, 0).PipesPos.Value, 2);
    EXPECT_EQ(scheme.filer.GetStrang(1, 0).PipesPos.Direction, 1);
    // An ASSERT, since the next line indexes the first box.
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].checkBox, CString("Hinweis nicht mehr anzeigen"));
    EXPECT_EQ(scheme.filer.Modified, 1);
}

TEST_F(StoreyOptionsDialogTest, ATransferStaysAfterCancelAndOkDoesNotUndoIt)
{
    // Cancel has to come first: Bodenaufbau is not reset between the passes, and the 130 stored by
    // OK would break the 120 expected after Cancel.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        for (int s = 0; s < 3; ++s)
            for (int r = 0; r < 2; ++r) scheme.filer.GetStrang(s, r).PipesPos.Set(0);
        scheme.filer.Modified = 0;
        CUiScriptScope script;
        // Scripted ahead of the click, because the menu is answered while click() is still
        // running.
        script->ChooseMenuItemByText(CString("auf alle Stränge in diesem Geschoss"));
        run(
            [&](D& dlg) {
                pickRouting(dlg, D::IDC_ROUTING_ABOVE);
                click(dlg, D::IDC_TRANSFER_ROUTING);
                dlg.SetDlgItemText(D::IDC_BODENAUFBAU, u"130");
            },
            ok);
        // Both strangs of storey 1, not those of the other storeys.
        EXPECT_EQ(scheme.filer.GetStrang(1, 0).PipesPos.Value, 1);
        // The dialog was opened for strang 0, so a 1 in strang 1 shows that the transfer wrote it.
        EXPECT_EQ(scheme.filer.GetStrang(1, 1).PipesPos.Value, 1);
        EXPECT_EQ(scheme.filer.GetStrang(0, 1).PipesPos.Value, 0);
        EXPECT_EQ(scheme.filer.GetStorey(1).Bodenaufbau, ok ? 130 : 120);
        // Holds after Cancel too, where the height edit is dropped and the transfer alone marks
        // the scheme as changed.
        EXPECT_EQ(scheme.filer.Modified, 1);
        EXPECT_EQ(script->UnscriptedCount(), 0);
    }
}
