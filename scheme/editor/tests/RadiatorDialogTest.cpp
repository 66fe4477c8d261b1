// The radiator dialog on the module's shared record: sizes and output
// through its controls, OK or Cancel, and what the water table derives
// from them; a missing or damaged table, temperatures that give nothing,
// and values out of range.

#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/pipetables/MediumTabClass.h"
#include "scheme/editor/CDlgRadiatorZeq.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/RadiatorMedium.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/ModalDialogs.h"
#include "scheme/editor/tests/DialogScreenshot.h"
#include "scheme/model/RadiatorRecord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <functional>

namespace {

namespace F = RadiatorRecord;

// The baseline for the tests of this dialog. Its values differ from the ones typed later (600,
// 100, 1000 and 1200), its room temperature from the 20 that OK writes and its code VRU from the
// MNU mark, so a kept field can be told from a written one.
SG::tRadiatorData storedRadiator()
{
    // The empty braces give fields not set below the same defined values in each record made here,
    // which the byte comparison relies on.
    SG::tRadiatorData r{};
    F::Set(r, F::Manufacturer, CString("Hersteller A"), 63);
    F::Set(r, F::ConnectionCode, CString("VRU"), 4);
    r.RoomTemp = 18;
    r.HeatOutput = 800;
    r.Height = 500;
    r.Depth = 80;
    r.Length = 700;
    r.MassFlow = 11.5;
    r.WaterContent = 2.5;
    return r;
}

// Compares the whole record instead of chosen fields, so a stray write to a field no test names
// fails too. An expected record must therefore get its text through the same F::Set call.
bool sameBytes(const SG::tRadiatorData& a, const SG::tRadiatorData& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class RadiatorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        GeneratorRes::Register();
        // Loaded before a test can point the support folder elsewhere. The expected flows are
        // worked out from this table, so they follow its heat capacities instead of fixed numbers.
        ASSERT_TRUE(water.LoadMedium(WaterTablePath())) << WaterTablePath().ToUtf8();
        // The shared record outlives a test, so it is emptied here and no test starts from what an
        // earlier one left.
        ModuleRadiator() = tModuleRadiator();
    }
    // The support folder is process-wide and one test redirects it. The reset stands here because
    // TearDown also runs after a failed ASSERT.
    void TearDown() override { TvkAppDbx::SetSupportFolder(CString()); }

    // Runs the dialog on the shared record: `act` types, then OK or Cancel.
    INT_PTR Run(double flow, double returnFlow, const std::function<void(CDlgRadiatorZeq&)>& act, bool ok)
    {
        // The dialog edits the module's shared record, so a caller fills ModuleRadiator().Record
        // before calling Run and reads the result there afterwards.
        CDlgRadiatorZeq dlg(nullptr);
        dlg.m_flowTemp = flow;
        dlg.m_returnTemp = returnFlow;
        // Queued before DoModal blocks and fired by the dialog's own event loop, when the controls
        // exist. Capturing by reference works because Run does not return before DoModal does.
        QTimer::singleShot(0, [&] {
            act(dlg);
            dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
            // A refused OK leaves the dialog open, and DoModal would then not return. The extra
            // Cancel ends it, so a refused OK comes back as IDCANCEL.
            if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        return dlg.DoModal();
    }
    // Takes text, not numbers, so that a test can also type what the dialog must refuse, such as
    // "viel" or "60,5".
    static void Type(CDlgRadiatorZeq& dlg, const char* height, const char* depth, const char* length, const char* output)
    {
        dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_HEIGHT, CString(height));
        dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_DEPTH, CString(depth));
        dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_LENGTH, CString(length));
        dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_OUTPUT, CString(output));
    }

    MediumTabClass water;
};

TEST_F(RadiatorDialogTest, ConstructionMarksTheConnectionAndTheControlsShowTheSharedRecord)
{
    // Filled before Run constructs the dialog, because the constructor already writes its
    // connection mark into this record.
    ModuleRadiator().Record = storedRadiator();
    CString shown[4];
    Run(70, 50, [&](CDlgRadiatorZeq& dlg) {
        SaveDialogScreenshot(dlg, "4019");
        int i = 0;
        for (int id : {CDlgRadiatorZeq::IDC_HEIGHT, CDlgRadiatorZeq::IDC_DEPTH, CDlgRadiatorZeq::IDC_LENGTH,
                       CDlgRadiatorZeq::IDC_OUTPUT})
            dlg.GetDlgItemText(id, shown[i++]);
    }, false);
    EXPECT_EQ(shown[0], CString("500"));
    EXPECT_EQ(shown[1], CString("80"));
    EXPECT_EQ(shown[2], CString("700"));
    EXPECT_EQ(shown[3], CString("800"));
    // Cancelled: only the connection mark of the construction differs.
    SG::tRadiatorData expected = storedRadiator();
    F::Set(expected, F::ConnectionCode, CString("MNU"), 4);
    EXPECT_TRUE(sameBytes(ModuleRadiator().Record, expected));
}

TEST_F(RadiatorDialogTest, OkWritesTheSizesAndDerivesFlowAndWaterContentFromTheTemperatures)
{
    const double unchangedFlow = storedRadiator().MassFlow;
    const double unchangedContent = storedRadiator().WaterContent;
    // Expected flow is output / (Cp(mean) * spread) * 3600: 70/50 has mean 60 and spread 20.
    // Without a positive spread the flow stays. Expected content at mean 60 is 1200 * 50 / 40 *
    // 0.0132 = 19.8, where 40 is the mean less the room temperature 20; with a mean of 20 or less
    // the content stays.
    const struct {
        const char* name;
        double flow, returnFlow;
        double massFlow, waterContent;
    } rows[] = {
        {"70/50", 70, 50, 1200 / (water.Cp(60) * 20) * 3600, 1200.0 * 50 / 40 * 0.0132},
        {"flow equal to return", 60, 60, unchangedFlow, 1200.0 * 50 / 40 * 0.0132},
        {"mean at 20 °C", 25, 15, 1200 / (water.Cp(20) * 10) * 3600, unchangedContent},
        {"mean below 20 °C", 20, 10, 1200 / (water.Cp(15) * 10) * 3600, unchangedContent},
        {"return above flow", 50, 70, unchangedFlow, 1200.0 * 50 / 40 * 0.0132},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Refilled for each row; otherwise "unchanged" would mean the values derived by the row
        // before, not 11.5 and 2.5.
        ModuleRadiator().Record = storedRadiator();
        EXPECT_EQ(Run(row.flow, row.returnFlow, [](CDlgRadiatorZeq& dlg) { Type(dlg, "600", "100", "1000", "1200"); },
                      true),
                  IDOK);
        const SG::tRadiatorData& r = ModuleRadiator().Record;
        EXPECT_EQ(r.Height, 600);
        EXPECT_EQ(r.Depth, 100);
        EXPECT_EQ(r.Length, 1000);
        EXPECT_EQ(r.HeatOutput, 1200);
        // The stored 18 becomes 20 in each row, also where flow or content cannot be derived.
        EXPECT_EQ(r.RoomTemp, 20);
        EXPECT_DOUBLE_EQ(r.MassFlow, row.massFlow);
        EXPECT_DOUBLE_EQ(r.WaterContent, row.waterContent);
        EXPECT_EQ(F::Get(r, F::ConnectionCode), CString("MNU"));
        EXPECT_EQ(F::Get(r, F::Manufacturer), CString("Hersteller A"));
    }
    // 70/50 °C by the numbers: about 51.6 kg/h.
    SG::tRadiatorData r = storedRadiator();
    r.HeatOutput = 1200;
    // Calls the calculation without the dialog and checks a plain number. The rows above share the
    // formula with the code, so a slip in units could pass there: 1200 / (about 4185 * 20) * 3600
    // gives about 51.6.
    ApplyRadiatorMedium(r, 70, 50, water);
    EXPECT_NEAR(r.MassFlow, 51.6, 0.05);
}

TEST_F(RadiatorDialogTest, WithoutAUsableWaterTableOkKeepsTheDerivedValues)
{
    QTemporaryDir support;
    ASSERT_TRUE(support.isValid());
    TvkAppDbx::SetSupportFolder(CString(support.path()));
    // The missing table comes first because the file written in the second pass stays in the
    // folder. The cast gives both list entries one type, without which the list would not compile.
    for (const char* damage : {static_cast<const char*>(nullptr), "MDD 1\n0 viel\n10 4100\n"}) {
        SCOPED_TRACE(damage ? "damaged" : "missing");
        if (damage) {
            ASSERT_TRUE(QDir().mkpath(support.path() + "/Install/Calculation"));
            // The file object lives in this block, so it is closed and its text is on disk before
            // the dialog looks for the table.
            QFile file(support.path() + "/Install/Calculation/Wasser.mdd");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damage);
        }
        ModuleRadiator().Record = storedRadiator();
        EXPECT_EQ(Run(70, 50, [](CDlgRadiatorZeq& dlg) { Type(dlg, "600", "100", "1000", "1200"); }, true), IDOK);
        const SG::tRadiatorData& r = ModuleRadiator().Record;
        EXPECT_EQ(r.Height, 600);
        EXPECT_EQ(r.HeatOutput, 1200);
        // Without a table the room temperature is left alone as well: it stays 18, where a usable
        // table gives 20. The typed sizes and the output are still stored.
        EXPECT_EQ(r.RoomTemp, 18);
        EXPECT_EQ(r.MassFlow, 11.5);
        EXPECT_EQ(r.WaterContent, 2.5);
    }
}

TEST_F(RadiatorDialogTest, AValueOutOfRangeOrNoNumberKeepsTheDialogOpenAndWritesNothing)
{
    // The rows lie just outside the limits: 0 and 10001 for the height, 0 and 501 for the depth,
    // 10001 for the length. "60,5" is refused as no whole number, with a different message from
    // the range one.
    const struct {
        const char* height;
        const char* depth;
        const char* length;
        const char* output;
        const char* message;
    } rows[] = {
        {"0", "100", "1000", "1200", "Geben Sie eine ganze Zahl zwischen 1 und 10000 ein."},
        {"10001", "100", "1000", "1200", "Geben Sie eine ganze Zahl zwischen 1 und 10000 ein."},
        {"600", "501", "1000", "1200", "Geben Sie eine ganze Zahl zwischen 1 und 500 ein."},
        {"600", "0", "1000", "1200", "Geben Sie eine ganze Zahl zwischen 1 und 500 ein."},
        {"600", "100", "10001", "1200", "Geben Sie eine ganze Zahl zwischen 1 und 10000 ein."},
        {"600", "100", "1000", "viel", "Geben Sie eine ganze Zahl ein."},
        {"60,5", "100", "1000", "1200", "Geben Sie eine ganze Zahl ein."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        ModuleRadiator().Record = storedRadiator();
        const SG::tRadiatorData before = ModuleRadiator().Record;
        CUiScriptScope script;
        script->AnswerMessageBox(IDOK);
        bool openAfterOk = false;
        EXPECT_EQ(Run(70, 50, [&](CDlgRadiatorZeq& dlg) {
            Type(dlg, row.height, row.depth, row.length, row.output);
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
            // Noted here, inside the action, because Run cancels the dialog right after it.
            openAfterOk = dlg.IsWindowVisible() != FALSE;
        }, false), IDCANCEL);
        EXPECT_TRUE(openAfterOk);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString(row.message));
        SG::tRadiatorData expected = before;
        F::Set(expected, F::ConnectionCode, CString("MNU"), 4);
        EXPECT_TRUE(sameBytes(ModuleRadiator().Record, expected));
    }
}

TEST_F(RadiatorDialogTest, TheEditorsRadiatorAnswerCopiesACallersRecordInAndBackOnOkOnly)
{
    RegisterSchemeEditor();
    ASSERT_TRUE(GeneratorDialogs().Radiator);
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        SG::tRadiatorData own = storedRadiator();
        // Set up before the call, because RunRadiatorDialog blocks until its dialog is closed.
        const auto answer = OnEachModal<CDlgRadiatorZeq>([ok](CDlgRadiatorZeq& dlg) {
            dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_OUTPUT, CString("1000"));
            dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        });
        EXPECT_EQ(RunRadiatorDialog(own, 70, 50, nullptr), ok ? TRUE : FALSE);
        if (ok) {
            EXPECT_EQ(own.HeatOutput, 1000);
            EXPECT_EQ(F::Get(own, F::ConnectionCode), CString("MNU"));
            // Only the output was typed, and the flow follows from it: 1000 W at 70/50 gives about
            // 43 kg/h.
            EXPECT_DOUBLE_EQ(own.MassFlow, 1000 / (water.Cp(60) * 20) * 3600);
        } else {
            // Here even the connection mark stays away from the caller's record, whereas a
            // cancelled dialog leaves it in the shared one.
            EXPECT_TRUE(sameBytes(own, storedRadiator()));
        }
    }
    UnregisterSchemeEditor();
    EXPECT_FALSE(GeneratorDialogs().Radiator);
}
