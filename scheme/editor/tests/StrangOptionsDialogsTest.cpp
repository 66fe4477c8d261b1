// The four strang option dialogs run modally as the generator runs them:
// values through their controls, OK or Cancel, and the strang data after.

#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/CDlgSgStrangOptionsGas.h"
#include "scheme/editor/CDlgSgStrangOptionsHeating.h"
#include "scheme/editor/CDlgSgStrangOptionsSanitary.h"
#include "scheme/editor/CDlgSgStrangOptionsSewerage.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SchemeRecordsEqual.h"
#include "scheme/editor/tests/DialogScreenshot.h"
#include "scheme/editor/tests/EditorFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include <functional>

namespace {

// Runs the dialog; `act` works on its controls, then OK or Cancel is
// pressed, and a dialog that stays open is cancelled. Answers whether it
// stayed open after OK.
bool runModal(CDialogExt& dlg, const std::function<void()>& act, bool ok, INT_PTR& result)
{
    // Written by the lambda inside DoModal's own message loop, so it holds its final value by the
    // time DoModal returns.
    bool stayed = false;
    // DoModal blocks, so the work has to be queued before it. The zero timer fires once the modal
    // loop handles events, when the dialog has its window and controls. The captures by reference
    // hold because this frame is still waiting in DoModal then.
    QTimer::singleShot(0, [&] {
        act();
        dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        // A closed dialog has either lost its window or is hidden, and both count as closed. The
        // handle is tested first so that IsWindowVisible is not asked without a window.
        stayed = dlg.m_hWnd && dlg.IsWindowVisible();
        // Ends the modal loop of a dialog that refused to close; otherwise DoModal would not
        // return and the test would hang. The result the caller sees then stems from this cancel
        // and not from the OK.
        if (stayed) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    result = dlg.DoModal();
    return stayed;
}

// Sends the WM_COMMAND a pressed button gives its parent: id in the low word, BN_CLICKED in the
// high word, the button's handle in lParam. SendMessage returns after the handler has run, so
// callers can check the effect on the next line. The id must name an existing control, as the
// pointer from GetDlgItem is used unchecked.
void click(CWnd& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}

} // namespace

class StrangOptionsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to be there before runModal's timer and the first window, and the
        // resources before a dialog is built from them.
        AfxEnsureQtApplication();
        GeneratorRes::Register();
    }
};

TEST_F(StrangOptionsDialogsTest, WasteWaterAndGasWriteTheirValueOnOkOnly)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        // Fresh in each pass, so the Cancel pass compares against the untouched defaults of 0 and
        // not against what the OK pass stored.
        SG::tStrangData data;
        CDlgSgStrangOptionsSewerage sewerage(&data, nullptr);
        INT_PTR result = 0;
        runModal(sewerage, [&] {
            // Taken before the box is ticked, so the picture shows the dialog as it opens, and in
            // the OK pass alone, as both passes open it with equal data.
            if (ok) SaveDialogScreenshot(sewerage, "4012");
            sewerage.CheckDlgButton(CDlgSgStrangOptionsSewerage::IDC_SERVICE_OPENING, 1);
        }, ok, result);
        EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
        EXPECT_EQ(data.AW.ServiceOpening, ok ? 1 : 0);

        // Works on the same record the sewerage dialog has just been given; the two use separate
        // parts of it, AW and Gas.
        CDlgSgStrangOptionsGas gas(&data, nullptr);
        runModal(gas, [&] {
            if (ok) SaveDialogScreenshot(gas, "4026");
            // A new record has valve type 0, which the dialog has to show as the "no valve"
            // button.
            EXPECT_EQ(gas.IsDlgButtonChecked(CDlgSgStrangOptionsGas::IDC_NO_VALVE), 1u);
            // Clears the buttons in the id range from the first to the second argument and sets
            // the third. This needs the ids of the group to be consecutive, with IDC_WITH_TAE as
            // the last.
            gas.CheckRadioButton(CDlgSgStrangOptionsGas::IDC_NO_VALVE, CDlgSgStrangOptionsGas::IDC_WITH_TAE,
                                 CDlgSgStrangOptionsGas::IDC_WITH_TAE);
        }, ok, result);
        // IDC_WITH_TAE is stored as 2; after Cancel the initial 0 is still there.
        EXPECT_EQ(data.Gas.CutoffValveType, ok ? 2 : 0);
    }
}

TEST_F(StrangOptionsDialogsTest, HeatingChecksTheReturnTemperatureAndKeepsAnUnknownValve)
{
    // Each row starts from 90 flow and 70 return, so a row whose input is refused or cancelled
    // expects 90 and 70 again. The fields are given as text because the dialog's parsing is tested
    // too: "50,5" with a decimal comma has to arrive as 50.5.
    const struct {
        const char* name;
        // 0 to 3 have an entry in the list; 7 stands for a kind the list does not know.
        int valveType;      // stored before
        // -1 would be ambiguous here, since a list box or combo box uses it for "no selection".
        int chosenValve;    // -2: the list untouched
        const char* flow;
        const char* back;
        bool ok;
        bool staysOpen;     // the range message
        int valveAfter;
        double flowAfter, backAfter;
    } rows[] = {
        {"new temperatures and valve", 3, 2, "70", "50,5", true, false, 2, 70, 50.5},
        {"return above flow", 3, -2, "70", "80", true, true, 3, 90, 70},
        {"text in a field", 3, -2, "warm", "50", true, true, 3, 90, 70},
        {"an unknown valve kind stays", 7, -2, "90", "70", true, false, 7, 90, 70},
        {"cancelled", 3, 1, "60", "40", false, false, 3, 90, 70},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SG::tStrangData data;
        data.HZ.VLTemp = 90;
        data.HZ.RLTemp = 70;
        data.HZ.ValveType = row.valveType;
        // A copy of the whole record, for the comparison after the dialog has run.
        const SG::tStrangData before = data;
        CUiScriptScope script;
        // Queued before the dialog runs, because the range message comes up inside the handling of
        // OK, while the test's own lambda is still waiting for SendMessage to return.
        script->AnswerMessageBox(IDOK);
        CDlgSgStrangOptionsHeating dlg(&data, nullptr);
        INT_PTR result = 0;
        // Neither a list index nor the -1 of an empty selection, so the check below fails if the
        // lambda did not run.
        int shownValve = -5;
        const bool stayed = runModal(dlg, [&] {
            if (row.valveType == 3 && row.chosenValve == 2) SaveDialogScreenshot(dlg, "4005");
            shownValve = dlg.m_valveList.GetCurSel();
            if (row.chosenValve != -2) dlg.m_valveList.SetCurSel(row.chosenValve);
            dlg.SetDlgItemText(CDlgSgStrangOptionsHeating::IDC_VL_TEMP, CString(row.flow));
            dlg.SetDlgItemText(CDlgSgStrangOptionsHeating::IDC_RL_TEMP, CString(row.back));
        }, row.ok, result);
        // The list index equals the stored kind, so 3 selects entry 3. Kind 7 has no entry and
        // leaves the list without a selection, which OK must not write back as -1.
        EXPECT_EQ(shownValve, row.valveType <= 3 ? row.valveType : -1);
        EXPECT_EQ(stayed, row.staysOpen);
        EXPECT_EQ(data.HZ.ValveType, row.valveAfter);
        EXPECT_DOUBLE_EQ(data.HZ.VLTemp, row.flowAfter);
        EXPECT_DOUBLE_EQ(data.HZ.RLTemp, row.backAfter);
        // The three checks above cover the edited fields; this one also finds a change anywhere
        // else in the record that SameStrangData compares.
        if (row.staysOpen || !row.ok) {
            EXPECT_TRUE(SameStrangData(before, data));
        }
        // Exactly one message for a refused input, and none when the dialog closes, be it by OK or
        // by Cancel.
        EXPECT_EQ(script->Boxes().size(), row.staysOpen ? 1u : 0u);
    }
}

TEST_F(StrangOptionsDialogsTest, DrinkingWaterStepsThroughTheStrangsAndKeepsWhatItSaved)
{
    // The own strang as outlet is stored as none.
    {
        EditorScheme water(0, 2, 3);
        // Strang 1 drains into strang 2 at first, so the dialog has a selection other than the own
        // strang to show.
        water.filer.GetStrangData(1).TW.OutletNr = 2;
        CDlgSgStrangOptionsSanitary dlg(&water.filer, 1, nullptr);
        INT_PTR result = 0;
        runModal(dlg, [&] {
            SaveDialogScreenshot(dlg, "4010");
            EXPECT_EQ(dlg.m_outletList.GetCount(), 3);
            // The list index is the strang number: outlet 2 selects entry 2. Entry 1, chosen next,
            // is therefore the dialog's own strang.
            EXPECT_EQ(dlg.m_outletList.GetCurSel(), 2);
            dlg.m_outletList.SetCurSel(1);
        }, true, result);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(water.filer.GetStrangData(1).TW.OutletNr, -1);
        EXPECT_EQ(water.filer.Modified, 1);
    }
    // ">" saves the changed strang 0 and "<" the changed strang 1; "Abbrechen"
    // keeps both.
    {
        // A new scheme, so that neither the outlet nor the Modified flag of the block above
        // carries over.
        EditorScheme water(0, 2, 3);
        CDlgSgStrangOptionsSanitary dlg(&water.filer, 0, nullptr);
        INT_PTR result = 0;
        runModal(dlg, [&] {
            // The box starts ticked in a new scheme, so clearing it is a real change that the step
            // to the next strang has to save.
            dlg.CheckDlgButton(CDlgSgStrangOptionsSanitary::IDC_CIRCULATION_VALVES, 0);
            click(dlg, CDlgSgStrangOptionsSanitary::IDC_NEXT);
            EXPECT_EQ(dlg.GetCurrentStrang(), 1);
            dlg.CheckDlgButton(CDlgSgStrangOptionsSanitary::IDC_COLD_VALVES, 0);
            click(dlg, CDlgSgStrangOptionsSanitary::IDC_PREVIOUS);
            click(dlg, CDlgSgStrangOptionsSanitary::IDC_PREVIOUS); // at the first: nothing
            EXPECT_EQ(dlg.GetCurrentStrang(), 0);
            // The box is filled again from strang 0 on the way back, so it shows the value saved
            // by the first step.
            EXPECT_EQ(dlg.IsDlgButtonChecked(CDlgSgStrangOptionsSanitary::IDC_CIRCULATION_VALVES), 0u);
        }, false, result);
        EXPECT_EQ(result, IDCANCEL);
        // Circulation is entry 2 of Valves and cold water entry 0; each change must land in the
        // strang that was on display when it was made.
        EXPECT_EQ(water.filer.GetStrangData(0).TW.Valves[2], 0);
        EXPECT_EQ(water.filer.GetStrangData(1).TW.Valves[0], 0);
        // Two strangs were saved, yet the value is 1: it is a flag and not a count.
        EXPECT_EQ(water.filer.Modified, 1);
    }
    // Stepping without changes leaves the flag alone.
    {
        EditorScheme water(0, 2, 3);
        CDlgSgStrangOptionsSanitary dlg(&water.filer, 0, nullptr);
        INT_PTR result = 0;
        // Leaves through OK, so this covers the save on stepping as well as the one on closing.
        runModal(dlg, [&] { click(dlg, CDlgSgStrangOptionsSanitary::IDC_NEXT); }, true, result);
        EXPECT_EQ(water.filer.Modified, 0);
    }
}
