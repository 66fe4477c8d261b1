// The manufacturer catalogue choice: the net object's list, what OK writes
// into the settings and tells the net object, the refusals; and the options
// pages' "Herstellerwahl..." behind it, whose choice the net object keeps
// even when the options are cancelled.

#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/model3d/HmVersion.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSgCatalogSelection.h"
#include "scheme/editor/CDlgSgOptionsHeating.h"
#include "scheme/editor/CDlgSgOptionsSanitaryZeq.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/DrinkingWaterExports.h"
#include "scheme/editor/tests/DialogScreenshot.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/ModalDialogs.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"
#include "scheme/model/SgSchemeSettings.h"
#include "scheme/model/module/SgMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

namespace {

// A net object offering three catalogues, out of alphabetical order so the
// sorted list shows; it notes what it is asked and told.
template <class Base>
class CatalogNet : public Base {
public:
    std::vector<std::pair<CString, CString>> Catalogs{
        {CString("Zeta Armaturen"), CString("KAT-Z")},
        {CString("Alpha Rohr"), CString("KAT-A")},
        {CString("Mitte & Söhne"), CString("KAT-M")},
    };
    // The tests compare this list as a whole, so an additional, missing or reordered call fails
    // them.
    std::vector<std::string> Calls;

    void GetCatalogText(CComboBox* combo, const CString& text) override
    {
        Calls.push_back("GetCatalogText '" + text.ToUtf8() + "'");
        for (const auto& [manufacturer, id] : Catalogs) {
            const int index = combo->AddString(manufacturer);
            // The entry points into the string held in Catalogs, so that vector must not change
            // while a dialog shows the list.
            combo->SetItemDataPtr(index, const_cast<char16_t*>(id.GetString()));
        }
    }
    void SetCatalog(const CString& id, const CString& manufacturer) override
    {
        Calls.push_back("SetCatalog " + id.ToUtf8() + " " + manufacturer.ToUtf8());
        // Passing the call on lets the tests read the stored id back through CatalogId().
        Base::SetCatalog(id, manufacturer);
    }
};

// Picks the entry shown as `manufacturer` (none when null), then presses
// `button`; a dialog still open after that is cancelled.
struct tChoice {
    const char* manufacturer;
    int button;
};

// Has to run while the dialog's modal loop is active, which is why the tests call it from a timer
// or through OnEachModal.
void choose(CDlgSgCatalogSelection& dlg, const tChoice& choice, bool& stayedOpen)
{
    if (choice.manufacturer) dlg.m_catalogList.SelectString(-1, CString(choice.manufacturer));
    // SendMessage returns after the button was handled, so the next line sees the result of the
    // press.
    dlg.SendMessage(WM_COMMAND, choice.button, 0);
    // The handle is checked first, since the window may already be gone after the press.
    stayedOpen = dlg.m_hWnd && dlg.IsWindowVisible();
    // Without this, a dialog that refused OK would keep DoModal from returning and the test would
    // hang.
    if (stayedOpen) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
}

} // namespace

class CatalogSelectionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialogs need the Qt application and the registered resources before they are
        // created.
        AfxEnsureQtApplication();
        GeneratorRes::Register();
        exports.m_pJozModule = &net;
    }

    // The dialogs reach `net` through the module pointer of this object, which SetUp fills; a test
    // can take the net object away by setting that pointer to null.
    RecordingHeatingExports exports;
    CatalogNet<CJozNetHeating2> net;
};

TEST_F(CatalogSelectionDialogTest, TheNetObjectFillsTheSortedListAndNothingIsPreselected)
{
    SG::tSchemeSettings settings;
    // The list does offer this id, so the missing selection expected below is not the result of an
    // unknown catalogue.
    settings.CatId = "KAT-M";
    CDlgSgCatalogSelection dlg(SG::eNetHeating, &settings, nullptr);
    std::vector<CString> shown;
    // Starts at a value other than CB_ERR, so the check below also fails if the timer never ran.
    int selected = 0;
    // Queued before DoModal, because that call blocks until the dialog closes; the timer fires
    // inside its loop.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < dlg.m_catalogList.GetCount(); ++i) {
            CString text;
            dlg.m_catalogList.GetLBText(i, text);
            shown.push_back(text);
        }
        selected = dlg.m_catalogList.GetCurSel();
        // The picture shows an entry picked, then the choice is cancelled.
        dlg.m_catalogList.SelectString(-1, CString("Mitte & Söhne"));
        SaveDialogScreenshot(dlg, "4022");
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<CString>{CString("Alpha Rohr"), CString("Mitte & Söhne"), CString("Zeta Armaturen")}));
    EXPECT_EQ(selected, CB_ERR);
    // One request with empty text and no SetCatalog: picking an entry without OK tells the net
    // object nothing.
    EXPECT_EQ(net.Calls, std::vector<std::string>{"GetCatalogText ''"});
    EXPECT_EQ(settings.CatId, CString("KAT-M"));
    EXPECT_EQ(dlg.changed, 0);
}

TEST_F(CatalogSelectionDialogTest, OkWritesTheEntrysIdAndManufacturerAndTellsTheNetObject)
{
    // The id decides about `changed`, and case counts: "kat-a" to "KAT-A" gives 1, "KAT-A" to
    // "KAT-A" gives 0. The net object is told after every accepted OK, even when the id stays the
    // same. OK without a choice leaves the dialog open, so its result is the IDCANCEL that choose
    // sends afterwards.
    const struct {
        const char* name;
        const char* idBefore;
        tChoice choice;
        INT_PTR result;
        bool stayedOpen;
        const char* idAfter;
        const char* manufacturerAfter;
        int changed;
        bool told;
    } rows[] = {
        {"another catalogue", "KAT-A", {"Zeta Armaturen", IDOK}, IDOK, false, "KAT-Z", "Zeta Armaturen", 1, true},
        {"no catalogue before", "", {"Mitte & Söhne", IDOK}, IDOK, false, "KAT-M", "Mitte & Söhne", 1, true},
        {"the same catalogue", "KAT-A", {"Alpha Rohr", IDOK}, IDOK, false, "KAT-A", "Alpha Rohr", 0, true},
        {"the same id in other case", "kat-a", {"Alpha Rohr", IDOK}, IDOK, false, "KAT-A", "Alpha Rohr", 1, true},
        {"OK without a choice", "KAT-A", {nullptr, IDOK}, IDCANCEL, true, "KAT-A", "alt", 0, false},
        {"cancelled", "KAT-A", {"Zeta Armaturen", IDCANCEL}, IDCANCEL, false, "KAT-A", "alt", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The net object lives through all rows, so the calls of the row before must go.
        net.Calls.clear();
        SG::tSchemeSettings settings;
        settings.CatId = row.idBefore;
        // No catalogue in the list has this manufacturer, so it survives only where the dialog
        // wrote nothing.
        settings.CatManufacturer = "alt";
        CDlgSgCatalogSelection dlg(SG::eNetHeating, &settings, nullptr);
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] { choose(dlg, row.choice, stayedOpen); });
        EXPECT_EQ(dlg.DoModal(), row.result);
        EXPECT_EQ(stayedOpen, row.stayedOpen);
        EXPECT_EQ(settings.CatId, CString(row.idAfter));
        EXPECT_EQ(settings.CatManufacturer, CString(row.manufacturerAfter));
        EXPECT_EQ(dlg.changed, row.changed);
        std::vector<std::string> calls{"GetCatalogText ''"};
        // The expected text repeats the format CatalogNet uses: method, id and manufacturer,
        // separated by spaces.
        if (row.told) calls.push_back("SetCatalog " + std::string(row.idAfter) + " " + row.manufacturerAfter);
        EXPECT_EQ(net.Calls, calls);
    }
}

TEST_F(CatalogSelectionDialogTest, WithoutANetObjectTheListStaysEmptyAndOkDoesNothing)
{
    // The net object still exists but can no longer be reached, so its empty call list at the end
    // shows that it was not asked.
    exports.m_pJozModule = nullptr;
    SG::tSchemeSettings settings;
    settings.CatId = "KAT-A";
    CDlgSgCatalogSelection dlg(SG::eNetHeating, &settings, nullptr);
    // Starts at -1, so the expected 0 must have been read from the open dialog.
    int count = -1;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        count = dlg.m_catalogList.GetCount();
        choose(dlg, {nullptr, IDOK}, stayedOpen);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(settings.CatId, CString("KAT-A"));
    EXPECT_TRUE(net.Calls.empty());
}

// The generator's modal heating options: the choice goes to the options'
// copy, reaches the scheme only with the options' OK, and reaches the net
// object at once, so a cancelled options dialog leaves it there.
TEST_F(CatalogSelectionDialogTest, TheHeatingOptionsTakeTheChoiceAtTheirOkAndTheNetObjectKeepsItEvenAfterCancel)
{
    // The version is a static setting that outlasts this test, so it is set back to 0 at the end.
    HmVersion::SetCurrent(2);
    const struct {
        const char* name;
        tChoice choice;
        int optionsButton;
        int changedAfterChoice;
        const char* schemeIdAfter;
        int modified;
        const char* netIdAfter;
    } rows[] = {
        {"another catalogue, OK", {"Zeta Armaturen", IDOK}, IDOK, 1, "KAT-Z", 1, "KAT-Z"},
        {"another catalogue, options cancelled", {"Zeta Armaturen", IDOK}, IDCANCEL, 1, "KAT-A", 0, "KAT-Z"},
        {"the same catalogue, OK", {"Alpha Rohr", IDOK}, IDOK, 0, "KAT-A", 0, "KAT-A"},
        {"choice cancelled, OK", {"Zeta Armaturen", IDCANCEL}, IDOK, 0, "KAT-A", 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the catalogue left by the row before; the clear that follows drops this call
        // from the record. In the row with the cancelled choice the id must still be empty at the
        // end.
        net.SetCatalog(CString(), CString());
        net.Calls.clear();
        EditorScheme scheme(SG::eNetHeating);
        scheme.filer.Settings.CatId = "KAT-A";
        scheme.filer.Settings.CatManufacturer = "Alpha Rohr";
        CDlgSgOptionsHeating options(&scheme.filer, nullptr, true);
        // No row expects -1, so a timer that did not run is noticed.
        int changedAfterChoice = -1;
        bool stayedOpen = false;
        // Must be in place before the button is clicked, because the click opens the catalogue
        // choice as a second modal dialog inside the first.
        const auto answer = OnEachModal<CDlgSgCatalogSelection>(
            [&](CDlgSgCatalogSelection& dlg) { choose(dlg, row.choice, stayedOpen); });
        QTimer::singleShot(0, [&] {
            // The call returns only when the catalogue choice has closed, so `changed` can be read
            // right after it and before the options are closed.
            options.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSgOptionsBase::IDC_MANUFACTURER, BN_CLICKED),
                                reinterpret_cast<LPARAM>(options.GetDlgItem(CDlgSgOptionsBase::IDC_MANUFACTURER)->GetSafeHwnd()));
            changedAfterChoice = options.changed;
            options.SendMessage(WM_COMMAND, row.optionsButton, 0);
        });
        EXPECT_EQ(options.DoModal(), row.optionsButton);
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(changedAfterChoice, row.changedAfterChoice);
        // With the options cancelled the scheme keeps "KAT-A" and stays unmodified, while the net
        // object already holds "KAT-Z".
        EXPECT_EQ(scheme.filer.Settings.CatId, CString(row.schemeIdAfter));
        EXPECT_EQ(scheme.filer.Modified, row.modified);
        EXPECT_EQ(net.CatalogId(), CString(row.netIdAfter));
    }
    HmVersion::SetCurrent(0);
}

// The drinking-water page (its own handler) as the settings view hosts it.
TEST_F(CatalogSelectionDialogTest, TheDrinkingWaterPageWritesTheChosenCatalogueOnSave)
{
    HmVersion::SetCurrent(8);
    RegisterSchemeEditor();
    DrinkingWaterExports water;
    CatalogNet<CJozNetDrinkwater> waterNet;
    // This test uses its own exports and net object for drinking water; those of the fixture serve
    // heating.
    water.m_pJozModule = &waterNet;
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, u"Einstellungen", WS_POPUP, CRect(0, 0, 600, 700), nullptr, 0));
    EditorScheme scheme(SG::eNetDrinkingWater);
    scheme.filer.Settings.CatId = "KAT-A";
    // The cast gives null both for no page and for a page of another class, so the assertion
    // covers the two cases.
    auto* page = dynamic_cast<CDlgSgOptionsSanitaryZeq*>(CJozUiModule::GetImplPtr()->CreateSchemeOptions(&scheme.filer, &view));
    ASSERT_NE(page, nullptr);
    // The page gets its load and save as messages from its host, so the test has to send them
    // itself.
    page->SendMessage(SgMessages::WM_SG_OPTIONS_LOAD);
    bool stayedOpen = false;
    const auto answer = OnEachModal<CDlgSgCatalogSelection>(
        [&](CDlgSgCatalogSelection& dlg) { choose(dlg, {"Mitte & Söhne", IDOK}, stayedOpen); });
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSgOptionsBase::IDC_MANUFACTURER, BN_CLICKED),
                      reinterpret_cast<LPARAM>(page->GetDlgItem(CDlgSgOptionsBase::IDC_MANUFACTURER)->GetSafeHwnd()));
    EXPECT_EQ(page->changed, 1);
    // The choice loads the installation types again; no installation
    // catalogue is registered here, so only the none entry is listed.
    EXPECT_EQ(page->m_installationTypes.GetCount(), 1);
    EXPECT_EQ(waterNet.CatalogId(), CString("KAT-M"));
    // Until the save message the choice lives only in the page and the net object; the scheme
    // still has the old id.
    EXPECT_EQ(scheme.filer.Settings.CatId, CString("KAT-A"));
    page->SendMessage(SgMessages::WM_SG_OPTIONS_SAVE);
    EXPECT_EQ(scheme.filer.Settings.CatId, CString("KAT-M"));
    EXPECT_EQ(scheme.filer.Settings.CatManufacturer, CString("Mitte & Söhne"));
    EXPECT_EQ(scheme.filer.Modified, 1);
    // The page goes before the window that hosts it, and both go before the editor is
    // unregistered.
    page->DestroyWindow();
    view.DestroyWindow();
    UnregisterSchemeEditor();
    HmVersion::SetCurrent(0);
}
