// The configuration variables and extended-data application names of the
// scheme module in a drawing: defaults, kept values, and a DXF round trip.
#include "platform/cadkit/DbHelpers.h"
#include "scheme/model/module/RadiatorCatalogNames.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "platform/cadkit/tests/DrawingFixture.h"

#include <set>

namespace {

// Declares the scheme module's variables in a store over a test drawing and checks three things:
// that fresh drawings get the defaults, that values already present are kept, and that both
// variables and application names survive saving and reloading. The drawing's part goes through
// declareDrawing, while the application and tool variables are declared separately by the tests
// that need them. The catalogue names connect the two sides, because the parts list name is a
// variable of the drawing and also one of the names registered in it.
class SchemeUiVarsTest : public DrawingFixture {
protected:
    void declareDrawing()
    {
        // Variables come before names, because the parts list name stored in the drawing is itself
        // registered as an application name.
        SchemeUiVars::DeclareDwgVars(store);
        SchemeUiVars::DeclareDrawingType(store);
        SchemeUiVars::RegisterApplicationNames();
    }
    static bool HasApp(const CString& name)
    {
        resbuf* rb = DbTblSearch(CString("APPID"), name);
        acutRelRb(rb);
        return rb != nullptr;
    }
    TORVEKVARS store;
};

TEST(SchemeUiVarTables, HoldEveryDeclarationOnce)
{
    // The sizes are pinned, so adding or removing a declaration means changing the number here as
    // well.
    EXPECT_EQ(SchemeUiVars::AppVars().size(), 94u);
    EXPECT_EQ(SchemeUiVars::DwgVarsFirst().size() + SchemeUiVars::DwgVarsSecond().size(), 86u);
    EXPECT_EQ(SchemeUiVars::ToolVars().size(), 34u);
    for (const auto* table : {&SchemeUiVars::AppVars(), &SchemeUiVars::ToolVars()}) {
        // A new set for each table, so a name may stand in both the application and the tool table
        // but not twice in one of them.
        std::set<std::string> names;
        for (const tSchemeUiVar& v : *table) EXPECT_TRUE(names.insert(v.Name).second) << v.Name;
    }
    // One set for both halves, because they declare into the same drawing and a name may not
    // appear in both.
    std::set<std::string> dwg;
    for (const auto* table : {&SchemeUiVars::DwgVarsFirst(), &SchemeUiVars::DwgVarsSecond()})
        for (const tSchemeUiVar& v : *table) {
            EXPECT_TRUE(dwg.insert(v.Name).second) << v.Name;
            EXPECT_TRUE(v.SaveType == 0 || v.SaveType == 5) << v.Name;
        }
    // Fixes the seam between the halves: a variable appended to the first or put at the front of
    // the second fails here.
    EXPECT_EQ(std::string(SchemeUiVars::DwgVarsFirst().back().Name), "LTGSYMBOL_ENDE");
    EXPECT_EQ(std::string(SchemeUiVars::DwgVarsSecond().front().Name), "HK_TYPMOD");
}

TEST_F(SchemeUiVarsTest, FreshDrawingGetsDefaultsAndApplicationNames)
{
    declareDrawing();
    SchemeUiVars::DeclareAppVars(store, false);
    SchemeUiVars::DeclareToolVars(store);

    struct IntCase {
        const char* name;
        int value;
    };
    // None of the expected values is -1, so a variable that was not declared cannot pass by
    // returning the fallback.
    for (const IntCase& c : {IntCase{"MODB_ZEICHNUNGSTYP", 1}, {"FITSTATE", 1}, {"HK_BH", 500}, {"HK_BL", 1000},
                             {"HK_TEXTMITHERSTELLER", 1}, {"FITWARNING", 1}, {"SYMBOLE_BUTTON_COLOR", 16768220},
                             {"FITBOEGEN", 1}, {"ANBINDEN_PRESELECT_MEDIUM", 1}, {"VERTEILER_RESTHOEHE", 200}})
        EXPECT_EQ(store.getInt(CString(c.name), kVarSaveAsDeclared, -1), c.value) << c.name;
    EXPECT_DOUBLE_EQ(store.getDouble(CString("FITSCALE"), kVarSaveAsDeclared, -1.0), 20.0);
    EXPECT_DOUBLE_EQ(store.getDouble(CString("HK_BODENABSTAND"), kVarSaveAsDeclared, -1.0), 100.0);
    EXPECT_DOUBLE_EQ(store.getDouble(CString("TEXTLSTAERKE"), kVarSaveAsDeclared, -1.0), 0.35);
    EXPECT_EQ(store.getString(CString("HK_ANSCHLUSS"), kVarSaveAsDeclared), "HGU");
    EXPECT_EQ(store.getString(CString("HK_VALVE_BLOCK"), kVarSaveAsDeclared), "HkVentil");
    EXPECT_EQ(store.getString(CString("ROHR_BOGENTYP"), kVarSaveAsDeclared), "3D");
    EXPECT_EQ(store.getString(CString("KLAYER"), kVarSaveAsDeclared), "Konstruktion") << "translated key";
    EXPECT_EQ(store.getString(CString("EINBAUART_CATALOGID"), kVarSaveDrawing), SchemeUiVars::DefaultCatalogId());
    EXPECT_EQ(store.getString(CString("MMDCATALOGS_STLHEIZUNG"), kVarSaveDrawing),
              RadiatorCatalogNames::DefaultPartsListName());

    const std::vector<CString> names = SchemeUiVars::ApplicationNames();
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names[1], RadiatorCatalogNames::DefaultPartsListName());
    for (const CString& name : names) EXPECT_TRUE(HasApp(name)) << name;
    // A name outside the list, to show that HasApp does not simply answer true for everything.
    EXPECT_FALSE(HasApp(CString("TVK_HZ_BT")));
}

TEST_F(SchemeUiVarsTest, DeclaringAgainKeepsValuesAndRegistersNoNameTwice)
{
    // Both the value and the name exist before the first declaration, as in a drawing that was
    // worked on earlier. The value must stay 3, and registering must cope with a name that is
    // already there.
    store.make(CString("MODB_ZEICHNUNGSTYP"), 3, kVarSaveDrawing);
    ASSERT_EQ(DbRegApp(CString("TVK_GAS_BT")), RTNORM);
    declareDrawing();
    // Changed between two declarations: the second must leave 650 and not bring back the default
    // 500.
    store.set(CString("HK_BH"), 650, kVarSaveDrawing);
    declareDrawing();
    EXPECT_EQ(store.getInt(CString("MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, -1), 3);
    EXPECT_EQ(store.getInt(CString("HK_BH"), kVarSaveAsDeclared, -1), 650);
    for (const CString& name : SchemeUiVars::ApplicationNames()) EXPECT_TRUE(HasApp(name)) << name;
}

TEST_F(SchemeUiVarsTest, PreselectMediumFollowsTheRegionalVariant)
{
    // The flag turns the default from 1, which the fresh drawing gets with false, to 0.
    SchemeUiVars::DeclareAppVars(store, true);
    EXPECT_EQ(store.getInt(CString("ANBINDEN_PRESELECT_MEDIUM"), kVarSaveAsDeclared, -1), 0);
}

TEST_F(SchemeUiVarsTest, CatalogNamesOfTheDrawingAreKept)
{
    store.set(CString("MMDCATALOGS_STLHEIZUNG"), CString("STL_EIGEN"), kVarSaveDrawing);
    store.set(CString("MMDCATALOGS_KATALOGNAME"), CString("Eigener Katalog"), kVarSaveDrawing);
    declareDrawing();
    EXPECT_EQ(RadiatorCatalogNames::PartsListName(), "STL_EIGEN");
    EXPECT_EQ(RadiatorCatalogNames::CatalogName(), "Eigener Katalog");
    EXPECT_TRUE(HasApp(CString("STL_EIGEN")));

    // Only one of the two set: both defaults are taken and written.
    store.set(CString("MMDCATALOGS_KATALOGNAME"), CString(), kVarSaveDrawing);
    // The two names are only valid as a pair. With the catalogue name empty, the STL_EIGEN still
    // stored is given up too, so a parts list of one catalogue is never combined with the name of
    // another.
    RadiatorCatalogNames::ReadCatalogNames(store);
    EXPECT_EQ(RadiatorCatalogNames::PartsListName(), RadiatorCatalogNames::DefaultPartsListName());
    EXPECT_EQ(store.getString(CString("MMDCATALOGS_KATALOGNAME"), kVarSaveDrawing),
              RadiatorCatalogNames::DefaultCatalogName());
}

TEST_F(SchemeUiVarsTest, DrawingVariablesAndNamesSurviveDxf)
{
    declareDrawing();
    // The colon and the bar check that punctuation inside a text comes back unchanged.
    store.set(CString("HK_RAUMBEZ"), CString("Bad: oben|links"), kVarSaveDrawing);
    store.set(CString("MODB_ZEICHNUNGSTYP"), 2, kVarSaveDrawing);
    saveAndReload();
    // A new store on which nothing is declared, so the values below can only come from the
    // reloaded drawing.
    TORVEKVARS reread;
    EXPECT_EQ(reread.getInt(CString("MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, -1), 2);
    EXPECT_EQ(reread.getString(CString("HK_RAUMBEZ"), kVarSaveAsDeclared), "Bad: oben|links");
    // Never set in this test, so declaring must have written the default into the drawing too.
    EXPECT_EQ(reread.getInt(CString("HK_BT"), kVarSaveAsDeclared, -1), 100);
    EXPECT_DOUBLE_EQ(reread.getDouble(CString("LEITUNGSSYMBOLGROESSE"), kVarSaveAsDeclared, -1.0), 50.0);
    for (const CString& name : SchemeUiVars::ApplicationNames()) EXPECT_TRUE(HasApp(name)) << name;
}

} // namespace
