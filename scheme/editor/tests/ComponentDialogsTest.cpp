// The hot-water tank and water-heater dialogs, run modally: values through
// their controls, OK or Cancel, and the record or text after.

#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/CDlgConsumerArmaturesHeating.h"
#include "scheme/editor/CDlgSgGasMeterOptions.h"
#include "scheme/editor/CDlgSgHotWaterTank.h"
#include "scheme/editor/CDlgSgHouseConnection.h"
#include "platform/mfc/win/UiScript.h"
#include "scheme/editor/CDlgSgWaterHeater.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/tests/DialogScreenshot.h"
#include "scheme/model/SgSymbol.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include <functional>

namespace {

// Drives the component dialogs through their real modal loop: a timer of 0 ms is set before
// DoModal, so its lambda first runs inside the dialog's message loop, where the controls exist.
// There the test's action reads and sets controls, then OK or Cancel goes out as a WM_COMMAND. A
// dialog that is still visible after that gets a Cancel, so a refused OK ends as IDCANCEL in the
// result instead of a test that hangs. The tests then compare the record, symbol or text the
// dialog was given with what OK should store or Cancel leave alone.
INT_PTR runModal(CDialogExt& dlg, const std::function<void()>& act, bool ok)
{
    QTimer::singleShot(0, [&] {
        act();
        dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return dlg.DoModal();
}

} // namespace

class ComponentDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        GeneratorRes::Register();
    }
};

TEST_F(ComponentDialogsTest, TheHotWaterTankTakesBothChoicesOnOkOnly)
{
    // Both runs make the same choices, so the record can differ only through the closing button:
    // valve 2 and pump 0 after OK, the defaults 0 and 1 after Cancel.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        SG::tHotWaterTankData record;
        CDlgSgHotWaterTank dlg(&record, nullptr);
        // -5 is no list index and not CB_ERR (-1) either, so a value left at -5 shows that the
        // action did not run.
        int shownValve = -5, shownPump = -5;
        EXPECT_EQ(runModal(dlg, [&] {
            if (ok) SaveDialogScreenshot(dlg, "4011");
            shownValve = dlg.m_valveList.GetCurSel();
            shownPump = dlg.m_pumpList.GetCurSel();
            dlg.m_valveList.SetCurSel(2);
            dlg.m_pumpList.SetCurSel(0);
        }, ok), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(shownValve, 0);
        EXPECT_EQ(shownPump, 1);
        EXPECT_EQ(record.TankValve, ok ? 2 : 0);
        EXPECT_EQ(record.TankPump, ok ? 0 : 1);
    }
}

TEST_F(ComponentDialogsTest, TheWaterHeaterKeepsLineBreaksAndStartsWithTheCaretAtTheEnd)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        CString text("Speicher 300 l");
        CDlgSgWaterHeater dlg(&text, nullptr);
        int start = -1, end = -1;
        EXPECT_EQ(runModal(dlg, [&] {
            if (ok) SaveDialogScreenshot(dlg, "4037");
            static_cast<CEdit*>(dlg.GetDlgItem(CDlgSgWaterHeater::IDC_TEXT))->GetSel(start, end);
            dlg.SetDlgItemText(CDlgSgWaterHeater::IDC_TEXT, CString("Speicher 300 l\r\nindirekt beheizt"));
        }, ok), ok ? IDOK : IDCANCEL);
        // "Speicher 300 l" has 14 characters; start and end both at 14 mean a caret behind the
        // last one with nothing selected, so typing appends instead of replacing the text.
        EXPECT_EQ(start, 14);
        EXPECT_EQ(end, 14);
        CString expected = ok ? CString("Speicher 300 l\r\nindirekt beheizt") : CString("Speicher 300 l");
        // The line break stays (the edit may give it as CR LF or LF).
        QString got = text.ToQString();
        QString want = expected.ToQString();
        // QString::remove changes the string in place: got loses its CRs here, and the count of LF
        // in the next check works on the same string.
        EXPECT_EQ(got.remove(QChar(u'\r')), want.remove(QChar(u'\r')));
        EXPECT_EQ(got.count(QChar(u'\n')), ok ? 1 : 0);
    }
}

TEST_F(ComponentDialogsTest, TheConsumerValveReportsAChangeAndKeepsAnUnknownKind)
{
    // Kind 7 has no entry in the list, so nothing is selected (-1). An OK with no selection must
    // leave 7 in the symbol and report no change, or opening and closing the dialog would destroy
    // a value it cannot show.
    const struct {
        const char* name;
        int stored;
        int chosen; // -2: untouched
        bool ok;
        int after;
        int changed;
    } rows[] = {
        {"another valve", 1, 3, true, 3, 1},
        {"OK unchanged", 1, -2, true, 1, 0},
        {"cancelled", 1, 3, false, 1, 0},
        {"an unknown kind stays", 7, -2, true, 7, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SG::tSymbol symbol;
        symbol.SetBlockName(CString("Radiator1"));
        symbol.ValveType = row.stored;
        CDlgConsumerArmaturesHeating dlg(&symbol, nullptr);
        int shown = -5;
        runModal(dlg, [&] {
            if (row.chosen == 3) SaveDialogScreenshot(dlg, "4036");
            shown = dlg.m_valveList.GetCurSel();
            // -2 skips the call altogether; SetCurSel(-1) would clear the selection, which is
            // another case than an untouched list.
            if (row.chosen != -2) dlg.m_valveList.SetCurSel(row.chosen);
        }, row.ok);
        EXPECT_EQ(shown, row.stored <= 3 ? row.stored : -1);
        EXPECT_EQ(symbol.ValveType, row.after);
        EXPECT_EQ(dlg.changed, row.changed);
    }
}

TEST_F(ComponentDialogsTest, TheGasMeterAllowsTheOutletValveOnlyOnATwoPipeMeter)
{
    SG::tSymbol meter;
    meter.SetBlockName(CString("GasMeter"));
    CDlgSgGasMeterOptions dlg(&meter, nullptr);
    // Each starts at the opposite of what is expected below, so an action that did not run fails
    // the checks.
    bool enabledOnOnePipe = true, enabledOnTwoPipe = false;
    unsigned checkedAfterSwitch = 1;
    // CheckDlgButton changes the mark but sends no BN_CLICKED, so the handler that enables or
    // clears the outlet valve runs only through this message. It also leaves the other radio
    // button alone, which is why the code below unchecks one button before it checks the other.
    const auto click = [&](int id) {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
    };
    EXPECT_EQ(runModal(dlg, [&] {
        SaveDialogScreenshot(dlg, "4032");
        enabledOnOnePipe = dlg.GetDlgItem(CDlgSgGasMeterOptions::IDC_OUTLET_VALVE)->IsWindowEnabled() != FALSE;
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_ONE_PIPE, 0);
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_TWO_PIPE, 1);
        click(CDlgSgGasMeterOptions::IDC_TWO_PIPE);
        enabledOnTwoPipe = dlg.GetDlgItem(CDlgSgGasMeterOptions::IDC_OUTLET_VALVE)->IsWindowEnabled() != FALSE;
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_OUTLET_VALVE, 1);
        // Back to one pipe: the outlet valve goes.
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_TWO_PIPE, 0);
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_ONE_PIPE, 1);
        click(CDlgSgGasMeterOptions::IDC_ONE_PIPE);
        checkedAfterSwitch = dlg.IsDlgButtonChecked(CDlgSgGasMeterOptions::IDC_OUTLET_VALVE);
        // Two pipes again, and the outlet valve checked a second time since the switch cleared it:
        // the state OK is to store, MeterPipes 1 with OutletShutOff 1.
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_ONE_PIPE, 0);
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_TWO_PIPE, 1);
        click(CDlgSgGasMeterOptions::IDC_TWO_PIPE);
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_OUTLET_VALVE, 1);
        dlg.CheckDlgButton(CDlgSgGasMeterOptions::IDC_REGULATOR, 1);
    }, true), IDOK);
    EXPECT_FALSE(enabledOnOnePipe);
    EXPECT_TRUE(enabledOnTwoPipe);
    EXPECT_EQ(checkedAfterSwitch, 0u);
    const SG::tGasMeterData* data = meter.FindGasMeterData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->MeterPipes, 1);
    EXPECT_EQ(data->OutletShutOff, 1);
    EXPECT_EQ(data->Regulator, 1);

    // Cancelled: the record as it was.
    CDlgSgGasMeterOptions cancelled(&meter, nullptr);
    // This dialog opens on the meter stored above with Regulator 1; unchecking the box and
    // cancelling must not reach the symbol.
    runModal(cancelled, [&] { cancelled.CheckDlgButton(CDlgSgGasMeterOptions::IDC_REGULATOR, 0); }, false);
    EXPECT_EQ(meter.FindGasMeterData()->Regulator, 1);
}

TEST_F(ComponentDialogsTest, TheHouseConnectionShowsKilopascalsAndKeepsPascals)
{
    using H = CDlgSgHouseConnection;
    const auto click = [](CWnd& dlg, int id) {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
    };
    const auto text = [](CWnd& dlg, int id) {
        CString t;
        dlg.GetDlgItemText(id, t);
        return t;
    };
    // Shown, typed, and the filter group's rules.
    {
        SG::tHouseConnData record;
        record.WaterSoftener = 1;
        // Not zero, yet the field shows "0" for it. A typed 0 in turn is stored as 0.0001, so the
        // record does not get a zero distance.
        record.Distance5LU = 0.005;
        H dlg(&record, nullptr);
        CString pressure, afterMeter, distance, reducerAfterNone, reducerAfterRedfil;
        EXPECT_EQ(runModal(dlg, [&] {
            SaveDialogScreenshot(dlg, "4031");
            pressure = text(dlg, H::IDC_PRESSURE);
            afterMeter = text(dlg, H::IDC_AFTER_METER);
            distance = text(dlg, H::IDC_DISTANCE);
            // Typed in kPa, stored in Pa: 600 becomes 600000.0, just as the default 800000.0 is
            // shown as 800.
            dlg.SetDlgItemText(H::IDC_PRESSURE, u"600");
            // The buttons are switched by hand and the click sent after, as the reducer setting
            // follows the click: IDC_NONE puts 0 in the field, IDC_REDFIL puts 400, which OK
            // stores as 400000.0.
            dlg.CheckDlgButton(H::IDC_REDFIL, 0);
            dlg.CheckDlgButton(H::IDC_NONE, 1);
            click(dlg, H::IDC_NONE);
            reducerAfterNone = text(dlg, H::IDC_REDUCER_SETTING);
            dlg.CheckDlgButton(H::IDC_NONE, 0);
            dlg.CheckDlgButton(H::IDC_REDFIL, 1);
            click(dlg, H::IDC_REDFIL);
            reducerAfterRedfil = text(dlg, H::IDC_REDUCER_SETTING);
            dlg.SetDlgItemText(H::IDC_DISTANCE, u"0");
        }, true), IDOK);
        EXPECT_EQ(pressure, CString("800"));
        EXPECT_EQ(afterMeter, CString("715"));
        EXPECT_EQ(distance, CString("0"));
        EXPECT_EQ(reducerAfterNone, CString("0"));
        EXPECT_EQ(reducerAfterRedfil, CString("400"));
        EXPECT_DOUBLE_EQ(record.MinPressure, 600000.0);
        EXPECT_DOUBLE_EQ(record.ReducerSetting, 400000.0);
        EXPECT_DOUBLE_EQ(record.ReducerLoss, 40000.0);
        EXPECT_DOUBLE_EQ(record.Distance5LU, 0.0001);
        EXPECT_EQ(record.WaterSoftener, 1);
    }
    // Text in a pressure field: the framework's message, the dialog stays; Cancel keeps the record.
    {
        SG::tHouseConnData record;
        H dlg(&record, nullptr);
        CUiScriptScope script;
        script->AnswerMessageBox(IDOK);
        bool stayed = false;
        // runModal is no use here: it cancels a dialog that stays open without telling, and this
        // test must see the state between OK and Cancel.
        QTimer::singleShot(0, [&] {
            dlg.SetDlgItemText(H::IDC_PRESSURE, u"viel");
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
            stayed = dlg.m_hWnd && dlg.IsWindowVisible();
            if (stayed) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayed);
        EXPECT_DOUBLE_EQ(record.MinPressure, 800000.0);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Geben Sie eine Zahl ein."));
    }
}
