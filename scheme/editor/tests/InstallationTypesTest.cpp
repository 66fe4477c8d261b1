// The module's installation-type list: loaded from the installation
// catalogue the drawing or the module names, each code once, the current
// type kept in the drawing without marking it changed; the combo boxes and
// the catalogue menu that switches the catalogue.

#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/model3d/LayerPartManagers.h"
#include "scheme/editor/InstallationTypeCombo.h"
#include "scheme/editor/tests/InstallationCatalogFixture.h"
#include "scheme/model/module/SchemeModuleRegistration.h"
#include "scheme/model/module/SchemeUiApp.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

using Texts = std::vector<CString>;

// gtest makes a new object for each test, so the base's constructor has registered both catalogues
// and reset the list before a test body starts, and its destructor clears them again afterwards.
class InstallationTypesTest : public ::testing::Test, public InstallationCatalogFixture {
protected:
    // A reference to the module's shared list, not a copy: what a load or a menu choice changes
    // shows up here at once.
    tInstallationTypes& state = InstallationTypes();
};

TEST_F(InstallationTypesTest, TheCataloguesTypesFollowTheNoneEntryEachCodeOnceWithItsFirstText)
{
    SetVar("EINBAUART_CATALOGID", "KAT_A");
    LoadInstallationTypes();
    // Keys and Names run in parallel, with the none entry at index 0. MMD_A has three rows, but
    // the second WHA is dropped together with its text, which leaves three entries instead of
    // four.
    EXPECT_EQ(List(state.Keys), (Texts{CString("_NONE_"), CString("WHA"), CString("VWI")}));
    EXPECT_EQ(List(state.Names), (Texts{CString("keine"), CString("Wandhängend"), CString("Vorwand")}));
    EXPECT_EQ(GetNoInstallationTypeText(), CString("keine"));
    EXPECT_EQ(state.CatalogId, CString("KAT_A"));
    EXPECT_EQ(state.CatalogData, CString("MMD_A"));
    // Following the project, the load records no manufacturer.
    EXPECT_TRUE(Var("HERSTELLER_KATALOG1988").IsEmpty());
    EXPECT_TRUE(Var("HERSTELLER_DIN1988").IsEmpty());

    // The current index 0 is no installation type; no selection neither.
    const struct {
        int index;
        const char* current;
    } rows[] = {{0, ""}, {1, "WHA"}, {2, "VWI"}, {3, ""}, {-1, ""}};
    // With three entries, index 3 lies one past the end and -1 stands for no selection. Both must
    // give an empty type instead of an element from outside the list.
    for (const auto& row : rows) {
        state.CurrentIndex = row.index;
        EXPECT_EQ(GetCurrentInstallationType(), CString(row.current)) << row.index;
    }
}

// The current type comes from EINBAUART_KZL and is written back there, and
// the drawing's modified flag stays as it was. A catalogue that gives no
// list keeps the recorded type.
TEST_F(InstallationTypesTest, TheRecordedTypeIsSelectedAndRewrittenWithoutMarkingTheDrawing)
{
    // Two ways to end up without a list: KAT_LEER has no data name at all, while KAT_FREMD names
    // data that was never registered with the material manager.
    AddCatalog("KAT_LEER", "ohne Daten", nullptr);
    AddCatalog("KAT_FREMD", "unbekannte Daten", "MMD_UNBEKANNT");
    const struct {
        const char* name;
        const char* catalog;
        const char* recorded; // null: no variable
        // Index 0 alone does not tell the outcomes apart, so it is read together with the next two
        // columns. A loaded list without the type overwrites the record with _NONE_; without a
        // list, one entry remains and the recorded VWI survives.
        int index;
        const char* after;
        int listed;
    } rows[] = {
        {"listed type", "KAT_A", "VWI", 2, "VWI", 3},
        {"type not listed", "KAT_A", "XYZ", 0, "_NONE_", 3},
        {"letter case counts", "KAT_A", "vwi", 0, "_NONE_", 3},
        {"no recorded type", "KAT_A", nullptr, 0, "_NONE_", 3},
        {"unknown catalogue id", "KAT_X", "VWI", 0, "VWI", 1},
        {"id looking like a path", "../KAT_A", "VWI", 0, "VWI", 1},
        {"no catalogue id", "", "VWI", 0, "VWI", 1},
        {"catalogue without data", "KAT_LEER", "VWI", 0, "VWI", 1},
        {"data the material manager lacks", "KAT_FREMD", "VWI", 0, "VWI", 1},
    };
    // Both start values are needed: with 0 alone a load that clears the flag would go unnoticed,
    // with 1 alone a load that sets it.
    for (int modified : {0, 1}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (modified ? ", drawing modified" : ""));
            // A new drawing for each row keeps variables saved by earlier rows out of this one,
            // which matters for the row that records no type.
            AcDbDatabase drawing(true, true);
            acdbHostApplicationServices()->setWorkingDatabase(&drawing);
            SetVar("EINBAUART_CATALOGID", row.catalog);
            if (row.recorded) SetVar("EINBAUART_KZL", row.recorded);
            // Set after the variables, because storing them may itself change the flag; this is
            // the value the load has to leave alone.
            drawing.setDbmod(modified);
            LoadInstallationTypes();
            EXPECT_EQ(state.Keys.GetSize(), row.listed);
            EXPECT_EQ(state.CurrentIndex, row.index);
            EXPECT_EQ(Var("EINBAUART_KZL"), CString(row.after));
            EXPECT_EQ(acdbGetDbmod(&drawing), modified);
        }
    }
    // The drawings of the loop are destroyed by now, so the working database has to point to the
    // fixture's own drawing again.
    acdbHostApplicationServices()->setWorkingDatabase(&db);
}

// In editions 0 and 2 the drawing names the catalogue, in the others the
// module's configured default does.
TEST_F(InstallationTypesTest, OtherEditionsTakeTheModulesDefaultCatalogue)
{
    SetVar("EINBAUART_CATALOGID", "KAT_A");
    // The empty default can be checked only on a newly registered module. It is unregistered again
    // so that SetDefaultCatalog makes the object itself and the fixture's destructor knows to
    // remove it.
    if (!SchemeModuleApp()) {
        RegisterSchemeModule();
        EXPECT_TRUE(SchemeModuleApp()->GetDefaultInstallationCatalogId().IsEmpty()) << "empty unless configured";
        UnregisterSchemeModule();
    }
    CApp& app = SetDefaultCatalog("");
    const struct {
        int edition;
        const char* configured;
        const char* catalog;
    } rows[] = {{0, "KAT_B", "KAT_A"}, {2, "KAT_B", "KAT_A"}, {5, "KAT_B", "KAT_B"}, {5, "", ""}, {7, "KAT_B", "KAT_B"}};
    // The drawing names KAT_A before the loop, so KAT_B in edition 5 must come from the module. An
    // empty default gives an empty id there and does not fall back to the drawing.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.edition) + " " + row.configured);
        HmVersion::SetCurrent(row.edition);
        app.SetDefaultInstallationCatalogId(CString(row.configured));
        LoadInstallationTypes();
        EXPECT_EQ(state.CatalogId, CString(row.catalog));
        // Character 4 is the letter after "KAT_": A means none, WHA and VWI, B means none and BOD.
        // The test for an empty id comes first, so index 4 is never read from an empty text.
        EXPECT_EQ(state.Keys.GetSize(), *row.catalog ? (row.catalog[4] == 'A' ? 3 : 2) : 1);
    }
}

// A drawing made with another manufacturer's catalogue keeps it: the
// catalogue whose data the drawing records wins over the one found by id.
TEST_F(InstallationTypesTest, TheCatalogueTheDrawingRecordsWinsOverTheOneFoundById)
{
    // The recorded value is a data name, not a catalogue id. MMD_ANDERS belongs to no registered
    // catalogue, so the lookup by id decides, as it does for an empty record.
    const struct {
        const char* recorded;
        const char* catalog;
        const char* firstCode;
    } rows[] = {{"MMD_B", "KAT_B", "BOD"}, {"MMD_A", "KAT_A", "WHA"}, {"MMD_ANDERS", "KAT_A", "WHA"}, {"", "KAT_A", "WHA"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.recorded);
        // Set again for every row, because a load that follows the record also rewrites this id:
        // after the first row it is KAT_B.
        SetVar("EINBAUART_CATALOGID", "KAT_A");
        SetVar("HERSTELLER_KATALOG1988", row.recorded);
        LoadInstallationTypes();
        EXPECT_EQ(state.CatalogId, CString(row.catalog));
        EXPECT_EQ(store.getString(CString("EINBAUART_CATALOGID"), kVarSaveDrawing), CString(row.catalog));
        ASSERT_GE(state.Keys.GetSize(), 2);
        EXPECT_EQ(state.Keys[1], CString(row.firstCode));
    }
}

TEST_F(InstallationTypesTest, TheCatalogueMenuIsBuiltOnceAndSwitchesOnlyToAnotherValidCatalogue)
{
    // A catalogue the drawing switched off is not offered.
    AddCatalog("KAT_AUS", "abgeschaltet", "MMD_A");
    // KAT_AUS has valid data, so its absence from the menu can come only from the switched-off
    // list. That list must be set before the menu text is first built.
    CStringArray on, off;
    off.Add(CString("KAT_AUS"));
    ASSERT_TRUE(tvkGewerkeManager::instance()->setActDeActivatedCatalogs(on, off));
    SetVar("EINBAUART_CATALOGID", "KAT_A");
    SetVar("EINBAUART_KZL", "VWI");
    LoadInstallationTypes();
    const CString text = InstallationCatalogMenuText();
    // An entry's key is its position in MenuIds. The ampersand is doubled because a single one in
    // a menu text marks the shortcut letter.
    EXPECT_EQ(text, CString("|CMD|<0||Firma A && Söhne><1||Firma B>"));
    EXPECT_EQ(List(state.MenuIds), (Texts{CString("KAT_A"), CString("KAT_B")}));
    EXPECT_EQ(CurrentInstallationCatalogKey(), CString("0"));
    AddCatalog("KAT_C", "später", "MMD_B");
    EXPECT_EQ(InstallationCatalogMenuText(), text) << "built once per run";

    // "2" is one past the last entry, and "1.5" must not be cut down to 1, which would switch to
    // KAT_B. "0" is a valid key but names the current catalogue, so it counts as no change.
    for (const char* answer : {"", "x", "2", "-1", "1.5", "0"}) {
        SCOPED_TRACE(answer);
        EXPECT_FALSE(ChooseInstallationCatalog(CString(answer)));
        EXPECT_EQ(state.CatalogId, CString("KAT_A"));
        EXPECT_EQ(state.Keys.GetSize(), 3);
        EXPECT_TRUE(Var("HERSTELLER_KATALOG1988").IsEmpty());
    }

    EXPECT_TRUE(ChooseInstallationCatalog(CString("1")));
    EXPECT_EQ(state.CatalogId, CString("KAT_B"));
    EXPECT_EQ(List(state.Keys), (Texts{CString("_NONE_"), CString("BOD")}));
    EXPECT_EQ(state.FollowProject, 1);
    EXPECT_EQ(CurrentInstallationCatalogKey(), CString("1"));
    // Unlike a plain load, a choice also records the manufacturer: the catalogue id, its data name
    // and the manufacturer's name go into the variables together.
    EXPECT_EQ(store.getString(CString("EINBAUART_CATALOGID"), kVarSaveDrawingMarked), CString("KAT_B"));
    EXPECT_EQ(Var("HERSTELLER_KATALOG1988"), CString("MMD_B"));
    EXPECT_EQ(Var("HERSTELLER_DIN1988"), CString("Firma B"));
    EXPECT_EQ(Var("EINBAUART_KZL"), CString("_NONE_")) << "VWI is not in the new list";
    // The next load, following the project, stays with the choice.
    LoadInstallationTypes();
    // The recorded id and the recorded data name both point to KAT_B now, so the two lookups
    // agree.
    EXPECT_EQ(state.CatalogId, CString("KAT_B"));
}

TEST_F(InstallationTypesTest, TheComboBoxShowsTheListAndTheMenuSwitchesItsCatalogue)
{
    AfxEnsureQtApplication();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Optionen", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 200), &owner, 2046));
    const auto shown = [&] {
        Texts out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString item;
            combo.GetLBText(i, item);
            out.push_back(item);
        }
        return out;
    };

    // Never loaded: the none entry only.
    FillInstallationTypeCombo(combo);
    // The fixture's reset leaves the key list unfilled, so the fill has to supply this entry
    // itself.
    EXPECT_EQ(shown(), (Texts{CString("keine")}));
    EXPECT_EQ(combo.GetCurSel(), 0);

    SetVar("EINBAUART_CATALOGID", "KAT_A");
    LoadInstallationTypes();
    state.CurrentIndex = 7; // no valid position: the none entry
    FillInstallationTypeCombo(combo);
    EXPECT_EQ(shown(), (Texts{CString("keine"), CString("Wandhängend"), CString("Vorwand")}));
    EXPECT_EQ(combo.GetCurSel(), 0);
    // The fill corrects the shared index as well as the box, so the two agree afterwards.
    EXPECT_EQ(state.CurrentIndex, 0);

    SelectInstallationType(CString("VWI"), combo);
    EXPECT_EQ(state.CurrentIndex, 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    SelectInstallationType(CString("wha"), combo); // exact keys only
    // Here list and box part: the index becomes -1 while the box still shows Vorwand, until the
    // selection is read back from the box.
    EXPECT_EQ(state.CurrentIndex, -1);
    EXPECT_EQ(combo.GetCurSel(), 2) << "an unknown key leaves the box";
    // Setting the selection from code sends no change notification, so the index follows only when
    // the box is read.
    combo.SetCurSel(1);
    ReadInstallationTypeSelection(combo);
    EXPECT_EQ(GetCurrentInstallationType(), CString("WHA"));

    {
        // The answer must be scripted before the menu opens, as nobody is there to pick an item.
        CUiScriptScope script;
        script->ChooseMenuItem(0); // dismissed
        ShowInstallationCatalogMenu(combo);
        ASSERT_EQ(script->Menus().size(), 1u);
        EXPECT_EQ(script->Menus()[0].texts.size(), 2u);
        EXPECT_EQ(state.CatalogId, CString("KAT_A"));
        EXPECT_EQ(combo.GetCount(), 3);
    }
    {
        CUiScriptScope script;
        script->ChooseMenuItemByText(CString("Firma B"));
        ShowInstallationCatalogMenu(combo);
        EXPECT_EQ(state.CatalogId, CString("KAT_B"));
        // The menu refills the box itself; the test makes no fill call after the switch.
        EXPECT_EQ(shown(), (Texts{CString("keine"), CString("Bodenstehend")}));
    }
    // This also destroys the combo box's window, a child of the owner, while both C++ objects
    // still exist.
    owner.DestroyWindow();
}

} // namespace
