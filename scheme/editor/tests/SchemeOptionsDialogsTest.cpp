// The scheme options pages as the plug-ins' settings view hosts them: made
// by the module's hook for the scheme's net, loaded and saved through the
// view's messages; the edits through the controls, the ranges that fall
// back to their defaults, the net objects' editors behind the buttons.

#include "platform/mfc/win/Screenshot.h"
#include "platform/model3d/HmVersion.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndRecord.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSgCatalogSelection.h"
#include "scheme/editor/CDlgSgOptionsGas.h"
#include "scheme/editor/CDlgSgOptionsHeating.h"
#include "scheme/editor/CDlgSgOptionsSanitary.h"
#include "scheme/editor/CDlgSgOptionsSanitaryZeq.h"
#include "scheme/editor/CDlgSgOptionsSewerage.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/DialogScreenshot.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/InstallationCatalogFixture.h"
#include "scheme/editor/tests/ModalDialogs.h"
#include "scheme/editor/tests/RegisteredExports.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetGas.h"
#include "scheme/model/module/JozUiHooks.h"
#include "scheme/model/module/SgMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using B = CDlgSgOptionsBase;
using namespace SgMessages;

// Notes the altitudes the gas page hands to the project. The inherited constructor registers the
// object for its net, so it must exist before a button is clicked.
class GasExports : public Exports<CZeqNetGas> {
public:
    using Exports::Exports;
    void SetAltitude(double metres) override { Altitudes.push_back(metres); }
    std::vector<double> Altitudes;
};

// A net object whose editors answer as told and note their calls.
template <class Base>
class NetObject : public Base {
public:
    // Stands for the user's OK or Cancel in the editor. With FALSE the arguments stay untouched,
    // as after a cancelled dialog.
    BOOL Answer = TRUE;
    std::vector<std::string> Calls;
    BOOL EditPipeMaterials(CWnd*, int& rigid, int&, CString&, CString&) override
    {
        Calls.push_back("EditPipeMaterials");
        // Writes through the caller's reference. 7 differs from the -1 a fresh scheme holds, so
        // the tests can see whether the value reached the page's copy or the scheme.
        if (Answer) rigid = 7;
        return Answer;
    }
    BOOL EditModuleConfig(CString& config) override
    {
        Calls.push_back("EditModuleConfig");
        if (Answer) config = "Konfig-2";
        return Answer;
    }
};

class HeatingNet : public NetObject<CJozNetHeating2> {
public:
    BOOL EditSettings(CArrayEx<CString>& armatures) override
    {
        Calls.push_back("EditSettings");
        // Appends one entry, so the size of the array, 0 or 1, tells whether an accepted edit
        // arrived.
        if (Answer) armatures.Add(CString("<Armature/>"));
        return Answer;
    }
};

class GasNet : public NetObject<CJozNetGas> {
public:
    double GetAltitude() override { return 523.0; }
};

class WaterNet : public NetObject<CJozNetDrinkwater> {
public:
    void SetPendingCatalogs(const CString& strv, const CString& tstrv) override
    {
        // The arguments go into the same list as the other calls, so one comparison checks the
        // values and that the hand-over came before EditSettings.
        Calls.push_back("SetPendingCatalogs " + strv.ToQString().toStdString() + " " + tstrv.ToQString().toStdString());
    }
    BOOL EditSettings(CArrayEx<CString>& armatures) override
    {
        Calls.push_back("EditSettings");
        if (Answer) armatures.Add(CString("<Armature/>"));
        return Answer;
    }
};

// Sends the page the command a clicked button would send. It does not change a check mark; check
// and pick do that first.
void click(CWnd& page, int id)
{
    page.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

// The state is set before the command goes out, because CheckDlgButton sends no click of its own
// and the page's handler must find the new state.
void check(CWnd& page, int id, int state)
{
    page.CheckDlgButton(id, state);
    click(page, id);
}

// A radio of a group the user picks: the others of the group go off.
void pick(CWnd& page, std::initializer_list<int> group, int id)
{
    // CheckDlgButton changes a single button, so the rest of the group is cleared by hand. Just
    // one command follows, for the radio picked.
    for (int radio : group) page.CheckDlgButton(radio, radio == id ? 1 : 0);
    click(page, id);
}

} // namespace

class SchemeOptionsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        // Registration comes before a page is opened, since Open gets its page through the hook
        // this installs.
        RegisterSchemeEditor();
        ASSERT_TRUE(view.CreateEx(0, nullptr, u"Einstellungen", WS_POPUP, CRect(0, 0, 600, 700), nullptr, 0));
    }
    void TearDown() override
    {
        // The page goes before its parent. It deletes itself with its window, so destroying the
        // view first would leave this pointer pointing at a deleted page.
        if (page) page->DestroyWindow();
        view.DestroyWindow();
        UnregisterSchemeEditor();
    }
    // The page of the scheme's net, loaded as the view loads it.
    B* Open(EditorScheme& scheme)
    {
        if (page) page->DestroyWindow();
        // Gives null when the hook makes no page or one of another class, so callers assert on the
        // result before they use the page.
        page = dynamic_cast<B*>(CJozUiModule::GetImplPtr()->CreateSchemeOptions(&scheme.filer, &view));
        // The controls are filled by this message, not by the test; sending it again makes the
        // page show the scheme anew.
        if (page) page->SendMessage(WM_SG_OPTIONS_LOAD);
        return page;
    }
    void Save() { page->SendMessage(WM_SG_OPTIONS_SAVE); }
    CString text(int id) const
    {
        CString out;
        page->GetDlgItemText(id, out);
        return out;
    }

    CWnd view;
    // Not owned: the page deletes itself when its window is destroyed. The pointer is good until
    // the next Open or TearDown.
    B* page = nullptr;
};

TEST_F(SchemeOptionsDialogsTest, TheHookMakesThePageOfTheTemplateAndNothingForAnotherId)
{
    // A heating scheme serves for all the ids, as the hook goes by the template id: the gas page
    // 4016 and the waste-water page 4028 are made for it too.
    EditorScheme scheme(1);
    const auto& create = JozUiHooks().CreateSchemeOptions;
    ASSERT_TRUE(create);
    const struct {
        int id;
        bool made;
    } rows[] = {{4014, true}, {4015, true}, {4016, true}, {4028, true}, {4029, true}, {4017, false}, {4030, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        CWnd* made = create(&scheme.filer, &view, row.id);
        EXPECT_EQ(made != nullptr, row.made);
        if (!made) continue;
        EXPECT_NE(dynamic_cast<B*>(made), nullptr);
        EXPECT_EQ(made->GetParent(), &view);
        made->DestroyWindow(); // the page deletes itself with its window
    }
    // 4015 is an id that works above, so the null result comes from the missing scheme.
    EXPECT_EQ(create(nullptr, &view, 4015), nullptr);
    UnregisterSchemeEditor();
    EXPECT_FALSE(JozUiHooks().CreateSchemeOptions);
    // Registered again so that TearDown finds the state SetUp left and its own unregistering has
    // something to undo.
    RegisterSchemeEditor();
}

TEST_F(SchemeOptionsDialogsTest, TheHeatingPageWritesItsEditsOnSaveAndOnlyThen)
{
    EditorScheme scheme(1);
    // Set before Open, so that the field can show 1200 only by reading the scheme.
    scheme.filer.Settings.LabelFloorHeight = 1200;
    ASSERT_NE(Open(scheme), nullptr);
    EXPECT_NE(dynamic_cast<CDlgSgOptionsHeating*>(page), nullptr);
    SaveDialogScreenshot(*page, "4015");
    EXPECT_EQ(text(B::IDC_FLOOR_HEIGHT), CString("1200"));

    // No edit since the load: the scheme and its flag stay as they are.
    const CString before = scheme.Text();
    Save();
    EXPECT_EQ(scheme.filer.Modified, 0);
    EXPECT_EQ(scheme.Text(), before);

    // Edits reach the scheme only on save.
    pick(*page, {B::IDC_CONN_COLLECTED, B::IDC_CONN_SINGLE, B::IDC_CONN_CROSS}, B::IDC_CONN_CROSS);
    check(*page, B::IDC_SUPPLY_CHAIN, 1);
    page->SetDlgItemText(B::IDC_FLOOR_HEIGHT, CString("1500"));
    // The clicks have changed the page's copy alone; the scheme still holds 0 until the save.
    EXPECT_EQ(scheme.filer.Settings.StrangConnMode, 0);
    Save();
    // The radio's place in its group is what is stored: collected is 0 and cross, the third, is 2.
    EXPECT_EQ(scheme.filer.Settings.StrangConnMode, 2);
    EXPECT_EQ(scheme.filer.Settings.ConnectToSupplyChain, 1);
    EXPECT_DOUBLE_EQ(scheme.filer.Settings.LabelFloorHeight, 1500.0);
    EXPECT_EQ(scheme.filer.Modified, 1);
    // Saving clears the page's edit mark, which is why the second save below has nothing to write.
    EXPECT_EQ(page->changed, 0);

    // A second save without an edit leaves the flag alone.
    scheme.filer.Modified = 0;
    Save();
    EXPECT_EQ(scheme.filer.Modified, 0);

    // A load shows what the scheme holds now and drops what was typed.
    page->SetDlgItemText(B::IDC_FLOOR_HEIGHT, CString("900"));
    // The scheme changes behind the page's back while 900 stands in the field. After the load
    // neither 900 nor the saved 1500 may show.
    scheme.filer.Settings.LabelFloorHeight = 1100;
    page->SendMessage(WM_SG_OPTIONS_LOAD);
    EXPECT_EQ(text(B::IDC_FLOOR_HEIGHT), CString("1100"));
}

TEST_F(SchemeOptionsDialogsTest, DistanceAndTextHeightOutsideTheirRangesFallBackToTheDefaults)
{
    // The distance is kept from 0.05 to 5, the text height from 0.1 to 20, both ends included;
    // outside they become 0.6 and 2.0. Each field is judged by itself: "0,04" turns into 0.6 while
    // "2,5" beside it is kept. Comma and point both read as the decimal sign.
    const struct {
        const char* dist;
        const char* height;
        double distAfter;
        double heightAfter;
    } rows[] = {
        {"0,04", "2,5", 0.6, 2.5}, {"5", "20", 5.0, 20.0}, {"0.05", "0,1", 0.05, 0.1},
        {"5,01", "0,09", 0.6, 2.0}, {"-1", "25", 0.6, 2.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dist);
        EditorScheme scheme(1);
        // Neither start value equals its fallback, so a result of 0.6 or 2.0 shows that the
        // default was taken and not the former value kept.
        scheme.filer.Settings.SymbolDist = 1.0;
        scheme.filer.Settings.LabelTextHeight = 3.0;
        ASSERT_NE(Open(scheme), nullptr);
        page->SetDlgItemText(B::IDC_SYMBOL_DIST, CString(row.dist));
        page->SetDlgItemText(B::IDC_TEXT_HEIGHT, CString(row.height));
        Save();
        EXPECT_DOUBLE_EQ(scheme.filer.Settings.SymbolDist, row.distAfter);
        EXPECT_DOUBLE_EQ(scheme.filer.Settings.LabelTextHeight, row.heightAfter);
        // A value replaced by its default still counts as an edit of the scheme.
        EXPECT_EQ(scheme.filer.Modified, 1);
    }
}

TEST_F(SchemeOptionsDialogsTest, TextThatIsNoNumberWritesNothing)
{
    EditorScheme scheme(1);
    ASSERT_NE(Open(scheme), nullptr);
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    // A good edit made beside the bad one: a save is all or nothing, so the sheet format must stay
    // 1 in the scheme although this box was read without trouble.
    check(*page, B::IDC_SHEET_FORMAT, 0);
    page->SetDlgItemText(B::IDC_SYMBOL_DIST, CString("weit"));
    Save();
    EXPECT_EQ(scheme.filer.Settings.DrawSheetFormat, 1);
    EXPECT_EQ(scheme.filer.Modified, 0);
    // The edit mark survives the failed save, so the user can correct the number and save again.
    EXPECT_EQ(page->changed, 1);
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].text, CString("Geben Sie eine Zahl ein."));
}

TEST_F(SchemeOptionsDialogsTest, TheFloorHeightIsReadOnlyWhileConsumersAreNotLabelled)
{
    EditorScheme scheme(1);
    ASSERT_NE(Open(scheme), nullptr);
    // One pointer serves for the whole test: the page changes the style of the same control and
    // does not make a new one.
    CWnd* floor = page->GetDlgItem(B::IDC_FLOOR_HEIGHT);
    EXPECT_FALSE(floor->GetStyle() & ES_READONLY);
    check(*page, B::IDC_SYMBOL_LABELS, 0);
    EXPECT_TRUE(floor->GetStyle() & ES_READONLY);
    check(*page, B::IDC_SYMBOL_LABELS, 1);
    EXPECT_FALSE(floor->GetStyle() & ES_READONLY);
    scheme.filer.Settings.DrawSymbolLabels = 0;
    // Goes round the check box to show that loading sets the read-only state too, not just the
    // click on the box.
    page->SendMessage(WM_SG_OPTIONS_LOAD);
    EXPECT_TRUE(floor->GetStyle() & ES_READONLY);
}

TEST_F(SchemeOptionsDialogsTest, TheHeatingButtonsRunTheNetObjectsEditorsOnTheCopy)
{
    // Declared before the exports that point to it. Destruction runs in reverse, so the exports
    // leave the module service while the net object still exists.
    HeatingNet net;
    Exports<CZeqRnModuleExports> exports(1, &net);
    EditorScheme scheme(1);
    // FALSE comes first because both passes share one scheme. After an accepted pass it would hold
    // 7 and an armature, and the refused pass could no longer expect -1 and an empty list.
    for (BOOL answer : {FALSE, TRUE}) {
        SCOPED_TRACE(answer);
        net.Answer = answer;
        net.Calls.clear();
        scheme.filer.Modified = 0;
        ASSERT_NE(Open(scheme), nullptr);
        click(*page, B::IDC_PIPE_MATERIALS);
        click(*page, B::IDC_MODULE_CONFIG);
        click(*page, B::IDC_ARMATURES);
        EXPECT_EQ(net.Calls, (std::vector<std::string>{"EditPipeMaterials", "EditModuleConfig", "EditSettings"}));
        // One accepted editor is enough to mark the page as edited; three refused ones leave it
        // unmarked, and the save below then writes nothing.
        EXPECT_EQ(page->changed, answer);
        EXPECT_EQ(scheme.filer.Settings.MatIndStarr, -1); // the copy, not the scheme
        Save();
        EXPECT_EQ(scheme.filer.Modified, answer);
        EXPECT_EQ(scheme.filer.Settings.MatIndStarr, answer ? 7 : -1);
        EXPECT_EQ(scheme.filer.Settings.ModuleConfig, CString(answer ? "Konfig-2" : ""));
        EXPECT_EQ(scheme.filer.Settings.GlobalArmatures.GetSize(), answer ? 1 : 0);
    }
}

TEST_F(SchemeOptionsDialogsTest, WithoutANetObjectTheButtonsDoNothing)
{
    EditorScheme scheme(1);
    ASSERT_NE(Open(scheme), nullptr);
    // No exports are registered for the net here, so each button has to cope without an editor to
    // run. The strang and cellar materials are clicked in this test as well.
    for (int id : {B::IDC_PIPE_MATERIALS, B::IDC_STRANG_MATERIAL, B::IDC_CELLAR_MATERIAL, B::IDC_MODULE_CONFIG,
                   B::IDC_ARMATURES})
        click(*page, id);
    EXPECT_EQ(page->changed, 0);
    Save();
    EXPECT_EQ(scheme.filer.Modified, 0);
}

TEST_F(SchemeOptionsDialogsTest, TheGasConfigurationHandsTheNetObjectsAltitudeToTheProject)
{
    GasNet net;
    GasExports exports(SG::eNetGas, &net);
    EditorScheme scheme(SG::eNetGas);
    ASSERT_NE(Open(scheme), nullptr);
    EXPECT_NE(dynamic_cast<CDlgSgOptionsGas*>(page), nullptr);
    SaveDialogScreenshot(*page, "4016");
    EXPECT_EQ(page->GetDlgItem(B::IDC_FLOOR_HEIGHT), nullptr);
    EXPECT_EQ(page->GetDlgItem(B::IDC_ARMATURES), nullptr);
    // A refused configuration must neither mark the page nor pass on an altitude, although the net
    // object could name one.
    net.Answer = FALSE;
    click(*page, B::IDC_MODULE_CONFIG);
    EXPECT_TRUE(exports.Altitudes.empty());
    EXPECT_EQ(page->changed, 0);
    net.Answer = TRUE;
    click(*page, B::IDC_MODULE_CONFIG);
    // One entry, though the button was clicked twice: the 523 is read from the net object and
    // handed on after the accepted click alone.
    EXPECT_EQ(exports.Altitudes, std::vector<double>{523.0});
    EXPECT_EQ(page->changed, 1);
}

TEST_F(SchemeOptionsDialogsTest, TheWasteWaterPageStoresTheBranchAndTheSewerConnection)
{
    EditorScheme scheme(SG::eNetWasteWater);
    ASSERT_NE(Open(scheme), nullptr);
    EXPECT_NE(dynamic_cast<CDlgSgOptionsSewerage*>(page), nullptr);
    SaveDialogScreenshot(*page, "4028");
    EXPECT_EQ(page->GetDlgItem(B::IDC_CONN_COLLECTED), nullptr);
    EXPECT_EQ(page->IsDlgButtonChecked(B::IDC_SEWER_AUTO), 1u); // the default 2
    pick(*page, {B::IDC_SEWER_SINGLE, B::IDC_SEWER_DOUBLE, B::IDC_SEWER_AUTO, B::IDC_SEWER_NO_BEVEL},
         B::IDC_SEWER_NO_BEVEL);
    // Picking a radio marks the page at once, before the save.
    EXPECT_EQ(page->changed, 1);
    pick(*page, {B::IDC_SEWER_BELOW_SLAB, B::IDC_SEWER_BELOW_CEILING}, B::IDC_SEWER_BELOW_CEILING);
    Save();
    // The stored number is again the place in the group: "no bevel" is the fourth radio, so 3, and
    // "below ceiling" the second, so 1.
    EXPECT_EQ(scheme.filer.Settings.AW.SewerBranch, 3);
    EXPECT_EQ(scheme.filer.Settings.AW.SewerConnPos, 1);
    EXPECT_EQ(scheme.filer.Modified, 1);
}

// The partner edition gets the small page: no strang connection, no
// installation type, no manufacturer; both get the circulation valves.
TEST_F(SchemeOptionsDialogsTest, TheDrinkingWaterPageOfThePartnerEditionIsTheSmallOne)
{
    for (bool partner : {false, true}) {
        SCOPED_TRACE(partner);
        EditorScheme scheme(SG::eNetDrinkingWater);
        // The edition's name in the scheme decides which template is used, so it must be set
        // before Open.
        if (partner) scheme.filer.EditionName = "MorvanaSmart";
        ASSERT_NE(Open(scheme), nullptr);
        // Both editions get the same class, so the type cannot tell the pages apart. The height,
        // the missing controls and the cellar button's text below do that.
        EXPECT_NE(dynamic_cast<CDlgSgOptionsSanitaryZeq*>(page), nullptr);
        // 4014 is taken with its installation types (DrinkingWaterOptionsTest).
        if (partner) SaveDialogScreenshot(*page, "4029");
        CRect rect;
        page->GetWindowRect(&rect);
        // The limit of 400 pixels lies between the two heights and need not be exact; it just
        // separates the small template from the large one.
        EXPECT_EQ(rect.Height() < 400, partner) << rect.Height(); // 207 against 348 dialog units
        for (int id : {B::IDC_CONN_COLLECTED, B::IDC_SUPPLY_CHAIN, B::IDC_LOOP_CONNECTION, B::IDC_INSTALLATION_TYPE,
                       B::IDC_MANUFACTURER})
            EXPECT_EQ(page->GetDlgItem(id) == nullptr, partner) << id;
        CString cellar;
        page->GetDlgItemText(B::IDC_CELLAR_MATERIAL, cellar);
        EXPECT_EQ(cellar, CString(partner ? "Rohrmaterial, Keller..." : "Kellermaterial..."));
        EXPECT_EQ(page->IsDlgButtonChecked(B::IDC_STOREY_CIRC_STATIC), 1u); // the default 1
        // The thermostatic radio stores 0 and the static one 1. For the storey this moves the
        // valve away from its default of 1, so the value saved must come from the click.
        pick(*page, {B::IDC_STRANG_CIRC_THERMO, B::IDC_STRANG_CIRC_STATIC}, B::IDC_STRANG_CIRC_STATIC);
        pick(*page, {B::IDC_STOREY_CIRC_THERMO, B::IDC_STOREY_CIRC_STATIC}, B::IDC_STOREY_CIRC_THERMO);
        // The small page has no such box, and for the partner edition the setting is expected to
        // stay 0.
        if (!partner) check(*page, B::IDC_LOOP_CONNECTION, 1);
        Save();
        EXPECT_EQ(scheme.filer.Settings.TW.StrangCircValveType, 1);
        EXPECT_EQ(scheme.filer.Settings.TW.StoreyCircValveType, 0);
        EXPECT_EQ(scheme.filer.Settings.TW.LoopConnection, partner ? 0 : 1);
        EXPECT_EQ(scheme.filer.Modified, 1);
    }
}

TEST_F(SchemeOptionsDialogsTest, TheDrinkingWaterArmaturesHandOnPendingValveCatalogsAndEmptyThem)
{
    WaterNet net;
    Exports<CZeqRnModuleExports> exports(SG::eNetDrinkingWater, &net);
    // With an empty STRV nothing is handed over. With S1 the catalogues go to the net object
    // before its editor runs, and they are emptied only if that editor is accepted; after a
    // refusal S1 stays for the next try.
    const struct {
        const char* strv;
        BOOL answer;
        std::vector<std::string> calls;
        const char* strvAfter;
    } rows[] = {
        {"", TRUE, {"EditSettings"}, ""},
        {"S1", TRUE, {"SetPendingCatalogs S1 T1", "EditSettings"}, ""},
        {"S1", FALSE, {"SetPendingCatalogs S1 T1", "EditSettings"}, "S1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.strv);
        EditorScheme scheme(SG::eNetDrinkingWater);
        scheme.filer.Settings.TW.STRV = row.strv;
        // Filled only when the row has an STRV, so the first row leaves both names empty.
        scheme.filer.Settings.TW.TSTRV = *row.strv ? "T1" : "";
        net.Answer = row.answer;
        net.Calls.clear();
        ASSERT_NE(Open(scheme), nullptr);
        click(*page, B::IDC_ARMATURES);
        EXPECT_EQ(net.Calls, row.calls);
        EXPECT_EQ(page->changed, row.answer);
        Save();
        EXPECT_EQ(scheme.filer.Settings.TW.STRV, CString(row.strvAfter));
        EXPECT_EQ(scheme.filer.Settings.GlobalArmatures.GetSize(), row.answer ? 1 : 0);
    }
}

// The generator runs the options modally: OK writes the copy, a field that
// does not read keeps the dialog open, Cancel leaves the scheme as it was.
TEST_F(SchemeOptionsDialogsTest, TheModalOptionsWriteAtOkOnlyAndStayOpenOnABadNumber)
{
    // The middle row is the case to watch: OK with "hoch" keeps the dialog open, and the Cancel
    // that follows leaves the height at 3.0 and the flag at 0.
    const struct {
        const char* name;
        const char* height;
        bool ok;
        bool staysOpen;
        double heightAfter;
        int modified;
    } rows[] = {
        {"OK", "3,5", true, false, 3.5, 1},
        {"OK, no number", "hoch", true, true, 3.0, 0},
        {"cancelled", "3,5", false, false, 3.0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme scheme(SG::eNetHeating);
        scheme.filer.Settings.LabelTextHeight = 3.0;
        CUiScriptScope script;
        // Only the row without a number brings up a message box. The answer is prepared
        // beforehand, since DoModal blocks the test.
        script->AnswerMessageBox(IDOK);
        CDlgSgOptionsHeating dlg(&scheme.filer, nullptr, true);
        bool stayed = false;
        CString shown;
        QTimer::singleShot(0, [&] {
            if (row.ok && !row.staysOpen) SaveDialogScreenshot(dlg, "4015-modal");
            dlg.GetDlgItemText(B::IDC_TEXT_HEIGHT, shown);
            dlg.SetDlgItemText(B::IDC_TEXT_HEIGHT, CString(row.height));
            dlg.SendMessage(WM_COMMAND, row.ok ? IDOK : IDCANCEL, 0);
            // Taken after OK or Cancel was sent. The window handle is tested first, as the window
            // may already be gone.
            stayed = dlg.m_hWnd && dlg.IsWindowVisible();
            if (stayed) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        const INT_PTR answer = dlg.DoModal();
        // The whole number 3.0 is shown without decimals. It is read before the new text is set.
        EXPECT_EQ(shown, CString("3"));
        EXPECT_EQ(stayed, row.staysOpen);
        EXPECT_EQ(answer, row.ok && !row.staysOpen ? IDOK : IDCANCEL);
        EXPECT_DOUBLE_EQ(scheme.filer.Settings.LabelTextHeight, row.heightAfter);
        EXPECT_EQ(scheme.filer.Modified, row.modified);
    }
}

// "Herstellerwahl..." shows only in the editions 2 and 8, and never in the
// partner edition.
TEST_F(SchemeOptionsDialogsTest, TheManufacturerButtonShowsInItsEditionsOnly)
{
    // Edition 2 stands in two rows: its button shows for an ordinary scheme and is hidden for the
    // partner edition, which outweighs the edition number.
    const struct {
        int edition;
        bool partner;
        bool shown;
    } rows[] = {{0, false, false}, {2, false, true}, {8, false, true}, {5, false, false}, {2, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        // Set before the page is opened, so that the page is made and loaded under this edition.
        HmVersion::SetCurrent(row.edition);
        EditorScheme scheme(SG::eNetHeating);
        if (row.partner) scheme.filer.EditionName = "MorvanaSmart";
        ASSERT_NE(Open(scheme), nullptr);
        CWnd* button = page->GetDlgItem(B::IDC_MANUFACTURER);
        ASSERT_NE(button, nullptr);
        // Looks at the button's own style bit. IsWindowVisible would also ask the parents, and the
        // view is created without WS_VISIBLE.
        EXPECT_EQ((button->GetStyle() & WS_VISIBLE) != 0, row.shown);
    }
    // The current edition is process-wide, so it is set back to 0 for the tests that follow.
    HmVersion::SetCurrent(0);
}

// The drinking-water options with their installation types (the catalogue
// fixture's "KAT_A": none, WHA, VWI).
class DrinkingWaterOptionsTest : public SchemeOptionsDialogsTest, public InstallationCatalogFixture {
protected:
    // SetCurSel sends no notification, so the CBN_SELCHANGE a user's pick would cause is sent by
    // hand. Taking a CDialog lets it serve the hosted page and the modal dialog alike.
    static void pickType(CDialog& dlg, CComboBox& list, int index)
    {
        list.SetCurSel(index);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(B::IDC_INSTALLATION_TYPE), CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    }
    // Runs the modal drinking-water options; `act` runs once the types are
    // in the list (they come just after the dialog shows), and what it
    // leaves open is cancelled.
    static INT_PTR runWhenListed(CDlgSgOptionsSanitary& dlg, const std::function<void()>& act)
    {
        // A single shot would come too early, since the types arrive after the dialog shows. The
        // timer looks again every 5 ms in the dialog's event loop.
        QTimer poll;
        QElapsedTimer since;
        since.start();
        bool done = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done || !dlg.m_hWnd) return;
            // Three entries are what KAT_A gives, so a test using this helper must start with that
            // catalogue.
            const bool listed = dlg.m_installationTypes.GetCount() == 3;
            // After ten seconds it goes on without the list. The check below then fails, and the
            // dialog is still closed, so DoModal returns instead of hanging.
            if (!listed && since.elapsed() < 10000) return;
            // Set before the action runs: the action may open a menu or dialog with its own event
            // loop, where this timer fires again and must not start the action twice.
            done = true;
            EXPECT_TRUE(listed) << "the installation types never came";
            act();
            if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        poll.start(5);
        const INT_PTR answer = dlg.DoModal();
        EXPECT_TRUE(done) << "the dialog never showed";
        return answer;
    }
};

TEST_F(DrinkingWaterOptionsTest, TheDrinkingWaterPageListsTheInstallationTypesAndStoresTheOnePicked)
{
    // The catalogue is named before Open, because loading the page fills the list from it.
    SetVar("EINBAUART_CATALOGID", "KAT_A");
    EditorScheme scheme(SG::eNetDrinkingWater);
    scheme.filer.Settings.TW.Einbauart = "VWI";
    auto* water = dynamic_cast<CDlgSgOptionsSanitaryZeq*>(Open(scheme));
    ASSERT_NE(water, nullptr);
    CComboBox& list = water->m_installationTypes;
    // The hosted page has its types as soon as it is loaded, so no polling is needed here.
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(text(B::IDC_INSTALLATION_TYPE), CString("Vorwand")) << "the scheme's type";
    SaveDialogScreenshot(*page, "4014");
    EXPECT_EQ(water->changed, 0);

    // The index picks the entry and the short code is stored: 1 gives WHA, 0 the empty code for
    // none, 2 gives VWI. VWI is last, so it is a real change from the empty code.
    const struct {
        int pick;
        const char* stored;
    } rows[] = {{1, "WHA"}, {0, ""}, {2, "VWI"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pick);
        scheme.filer.Modified = 0;
        pickType(*water, list, row.pick);
        EXPECT_EQ(water->changed, 1);
        Save();
        EXPECT_EQ(scheme.filer.Settings.TW.Einbauart, CString(row.stored));
        EXPECT_EQ(scheme.filer.Modified, 1);
    }

    // After an edit, "Herstellerwahl..." loads the list again, whatever the
    // manufacturer dialog answers: here from the catalogue the drawing names
    // by now.
    check(*water, B::IDC_LOOP_CONNECTION, 1);
    // Changed after the list was loaded, so the page can know of KAT_B only by reading the
    // variable again.
    SetVar("EINBAUART_CATALOGID", "KAT_B");
    int manufacturerDialogs = 0;
    const auto cancel = OnEachModal<CDlgSgCatalogSelection>([&](CDlgSgCatalogSelection& dlg) {
        ++manufacturerDialogs;
        // Ends the dialog with Cancel, which shows that the reload does not depend on a
        // manufacturer being chosen.
        dlg.EndDialog(IDCANCEL);
    });
    click(*water, B::IDC_MANUFACTURER);
    EXPECT_EQ(manufacturerDialogs, 1);
    EXPECT_EQ(list.GetCount(), 2);
    // The scheme still holds VWI from the last row, which is not among the entries of KAT_B, so
    // the selection falls back to none.
    EXPECT_EQ(text(B::IDC_INSTALLATION_TYPE), CString("keine"));
}

// A catalogue that cannot be found leaves only the none entry, and the
// scheme's installation type is not lost by a save.
TEST_F(DrinkingWaterOptionsTest, WithoutTheCatalogueThePageKeepsTheSchemesInstallationType)
{
    SetVar("EINBAUART_CATALOGID", "KAT_FEHLT");
    // The type is held in two places, the scheme and this drawing variable. Both are checked after
    // the save.
    SetVar("EINBAUART_KZL", "VWI");
    EditorScheme scheme(SG::eNetDrinkingWater);
    scheme.filer.Settings.TW.Einbauart = "VWI";
    auto* water = dynamic_cast<CDlgSgOptionsSanitaryZeq*>(Open(scheme));
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->m_installationTypes.GetCount(), 1);
    // An edit that has nothing to do with the type. Without it the save would write nothing, and
    // keeping VWI would prove little.
    check(*water, B::IDC_LOOP_CONNECTION, 1);
    Save();
    EXPECT_EQ(scheme.filer.Settings.TW.Einbauart, CString("VWI"));
    EXPECT_EQ(Var("EINBAUART_KZL"), CString("VWI"));
}

// The generator's drinking-water options: the types arrive just after the
// dialog opens with the scheme's type selected; OK writes the copy, a field
// that does not read keeps the dialog open, Cancel leaves all as it was.
TEST_F(DrinkingWaterOptionsTest, TheGeneratorsDrinkingWaterOptionsWriteAtOkOnly)
{
    SetVar("EINBAUART_CATALOGID", "KAT_A");
    // Each row starts from WHA. "Nothing edited" closes with OK yet leaves the flag at 0, and in
    // the "no number" row the valid pick is dropped together with the bad distance.
    const struct {
        const char* name;
        int pick; // -1: the list untouched
        const char* distance;
        bool ok;
        bool staysOpen;
        const char* stored;
        int modified;
    } rows[] = {
        {"OK, Vorwand picked", 2, nullptr, true, false, "VWI", 1},
        {"OK, none picked", 0, nullptr, true, false, "", 1},
        {"OK, nothing edited", -1, nullptr, true, false, "WHA", 0},
        {"OK, distance 1,5", -1, "1,5", true, false, "WHA", 1},
        {"OK, no number", 2, "weit", true, true, "WHA", 0},
        {"cancelled after a pick", 2, nullptr, false, false, "WHA", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme scheme(SG::eNetDrinkingWater);
        scheme.filer.Settings.TW.Einbauart = "WHA";
        // The whole scheme as text, to show for the unmodified rows that no other setting changed
        // either.
        const CString before = scheme.Text();
        CUiScriptScope script;
        script->AnswerMessageBox(IDOK);
        CDlgSgOptionsSanitary dlg(&scheme.filer, &view);
        CString shown;
        bool stayed = false;
        const INT_PTR answer = runWhenListed(dlg, [&] {
            dlg.GetDlgItemText(B::IDC_INSTALLATION_TYPE, shown);
            if (row.pick >= 0) pickType(dlg, dlg.m_installationTypes, row.pick);
            if (row.distance) dlg.SetDlgItemText(B::IDC_SYMBOL_DIST, CString(row.distance));
            if (row.pick == 2 && row.ok && !row.staysOpen) SaveDialogScreenshot(dlg, "4030");
            dlg.SendMessage(WM_COMMAND, row.ok ? IDOK : IDCANCEL, 0);
            stayed = dlg.m_hWnd && dlg.IsWindowVisible();
        });
        // The entry for WHA: the dialog selects the scheme's type by itself, before the test picks
        // anything.
        EXPECT_EQ(shown, CString("Wandhängend"));
        EXPECT_EQ(stayed, row.staysOpen);
        EXPECT_EQ(answer, row.ok && !row.staysOpen ? IDOK : IDCANCEL);
        EXPECT_EQ(scheme.filer.Settings.TW.Einbauart, CString(row.stored));
        EXPECT_EQ(scheme.filer.Modified, row.modified);
        // The flag alone would not reveal a value written without being marked, so the text is
        // compared as well.
        if (!row.modified) { EXPECT_EQ(scheme.Text(), before); }
        if (row.distance && !row.staysOpen) { EXPECT_DOUBLE_EQ(scheme.filer.Settings.SymbolDist, 1.5); }
    }
}

// "..." never shows: the base hides it outside the editions 2 and 8, this
// dialog inside every edition but 0 and 7, where the list takes its room.
TEST_F(DrinkingWaterOptionsTest, TheCatalogueButtonNeverShowsAndTheListTakesItsRoomWhereItIsRuledOut)
{
    // The editions 0 and 2 list from the drawing's catalogue, the others
    // from the module's.
    SetVar("EINBAUART_CATALOGID", "KAT_A");
    // Both sources name KAT_A, so the list has its three entries in each edition, and
    // runWhenListed waits for just that number.
    SetDefaultCatalog("KAT_A");
    // Widened means that the list reaches the button's right edge, as in the editions 2, 8 and 5.
    // In 0 and 7 it ends left of the button, though the button is hidden there too.
    const struct {
        int edition;
        bool widened;
    } rows[] = {{0, false}, {7, false}, {2, true}, {8, true}, {5, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        HmVersion::SetCurrent(row.edition);
        EditorScheme scheme(SG::eNetDrinkingWater);
        CDlgSgOptionsSanitary dlg(&scheme.filer, &view);
        runWhenListed(dlg, [&] {
            CWnd* button = dlg.GetDlgItem(B::IDC_MANUFACTURER);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetStyle() & WS_VISIBLE, 0u);
            EXPECT_EQ(dlg.GetTooltip(B::IDC_MANUFACTURER), CString("Hersteller wählen"));
            CRect list, knob;
            dlg.m_installationTypes.GetWindowRect(&list);
            button->GetWindowRect(&knob);
            // The two checks together pin the layout: either the right edges meet or the list
            // stops short of the button, and nothing in between passes.
            EXPECT_EQ(list.right == knob.right, row.widened);
            EXPECT_EQ(list.right < knob.left, !row.widened);
        });
    }
}

// "..." (reached by its command: it never shows in this dialog) switches
// the installation catalogue. The list follows at once; the scheme's type
// changes only when the user then picks an entry.
TEST_F(DrinkingWaterOptionsTest, TheCatalogueMenuSwitchesTheListAndLeavesTheTypeToTheNextPick)
{
    SetVar("EINBAUART_CATALOGID", "KAT_A");
    EditorScheme scheme(SG::eNetDrinkingWater);
    scheme.filer.Settings.TW.Einbauart = "VWI";
    CUiScriptScope script;
    // The choice is prepared before the dialog runs, because the click on the button waits in the
    // menu until an entry is chosen.
    script->ChooseMenuItemByText(CString("Firma B"));
    CDlgSgOptionsSanitary dlg(&scheme.filer, &view);
    int listed = 0, changed = -1;
    CString shown, typeAfterMenu;
    const INT_PTR answer = runWhenListed(dlg, [&] {
        click(dlg, B::IDC_MANUFACTURER);
        listed = dlg.m_installationTypes.GetCount();
        dlg.GetDlgItemText(B::IDC_INSTALLATION_TYPE, shown);
        changed = dlg.changed;
        // Read from the dialog's working copy: the list already shows "keine", but the copy still
        // holds VWI.
        typeAfterMenu = dlg.settings.TW.Einbauart;
        // Entry 1 of the new list is BOD, so this pick is what replaces VWI when OK is sent.
        pickType(dlg, dlg.m_installationTypes, 1);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(script->Menus().size(), 1u);
    EXPECT_EQ(script->Menus()[0].texts.size(), 2u) << "one entry per catalogue";
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(shown, CString("keine"));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(typeAfterMenu, CString("VWI"));
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(scheme.filer.Settings.TW.Einbauart, CString("BOD"));
    // The menu's choice is kept in the drawing variable, so it names KAT_B from now on.
    EXPECT_EQ(Var("EINBAUART_CATALOGID"), CString("KAT_B"));
}

// The generator opens the same dialog for drinking water (it answered
// "cancelled" before the installation types were built).
TEST_F(DrinkingWaterOptionsTest, TheGeneratorRunsTheDrinkingWaterOptions)
{
    SetVar("EINBAUART_CATALOGID", "KAT_A");
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        EditorScheme scheme(SG::eNetDrinkingWater);
        const CString before = scheme.Text();
        bool seen = false;
        // The dialog is made inside RunSchemeOptionsDialog and cannot be passed to runWhenListed,
        // so the timer looks for it as the active modal window.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            WndRecord* modal = WndRecord::fromWidget(QApplication::activeModalWidget());
            auto* dlg = modal ? dynamic_cast<CDlgSgOptionsSanitary*>(modal->wnd) : nullptr;
            // Waits until the right dialog is up and its three types are listed. The flag keeps a
            // later tick from picking a second time.
            if (seen || !dlg || dlg->m_installationTypes.GetCount() != 3) return;
            seen = true;
            pickType(*dlg, dlg->m_installationTypes, 2);
            dlg->SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        });
        poll.start(5);
        // The generator's call returns TRUE or FALSE, not the dialog's IDOK or IDCANCEL.
        EXPECT_EQ(RunSchemeOptionsDialog(scheme.filer, &view), ok ? TRUE : FALSE);
        EXPECT_TRUE(seen);
        // The scheme starts without a type, so VWI can only come from the pick, and after Cancel
        // the code is still empty.
        EXPECT_EQ(scheme.filer.Settings.TW.Einbauart, CString(ok ? "VWI" : ""));
        EXPECT_EQ(scheme.filer.Modified, ok ? 1 : 0);
        if (!ok) { EXPECT_EQ(scheme.Text(), before); }
    }
}
