// The generator taking over the other sanitary net's scheme: blocks
// exchanged, foreign symbols gone, a water heater or house connection
// added, this net's settings kept; refused texts leave no trace.

#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetWastewater.h"
#include "platform/mfc/win/UiScript.h"
#include "scheme/editor/tests/DrinkingWaterExports.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangSide.h"
#include "scheme/model/module/SgMessages.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using SG::tSymbolPos;
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

// A small waste-water or drinking-water scheme as its plug-in sends it.
CString schemeText(int netType, bool withSymbols)
{
    EditorScheme source(netType, 2, 2);
    if (withSymbols) {
        source.Put(tSymbolPos(0, 0, L, 0), netType == SG::eNetWasteWater ? "S_98" : "EN806_HouseConnection");
        source.Put(tSymbolPos(0, 0, L, 1), "TPeace");
        source.Put(tSymbolPos(1, 1, R, 0), "H_Ventil").ConsumUnitId = 3;
    }
    source.filer.Settings.TW.LoopConnection = 7;
    source.filer.Settings.ActualStrangInd = 1;
    return source.Text();
}

std::vector<CString> blocks(CSgFiler& scheme, int storey, int strang, int side)
{
    std::vector<CString> names;
    const SG::tStrangSide& s = scheme.GetStrang(storey, strang).GetSide(side);
    for (INT_PTR i = 0; i < s.Symbols.GetSize(); ++i) names.push_back(s.Symbols[i].BlockName);
    return names;
}

// The waste-water export object, registered while it lives.
class WasteWaterExports : public CZeqRnModuleExports {
public:
    WasteWaterExports() { CJozUiModule::GetImplPtr()->SetZeqModule(this, SG::eNetWasteWater); }
    ~WasteWaterExports() override { CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetWasteWater); }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out = "Muster"; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }
};

} // namespace

class GeneratorImportTest : public GeneratorWindowTest {
protected:
    void SetUp() override
    {
        GeneratorWindowTest::SetUp();
        waterExports.m_pJozModule = &waterNet;
        wasteExports.m_pJozModule = &wasteNet;
    }
    LRESULT import(int sourceNet, const CString& text)
    {
        return generator->SendMessage(SgMessages::WM_SG_IMPORT_SCHEME, static_cast<WPARAM>(sourceNet),
                                      reinterpret_cast<LPARAM>(text.GetString()));
    }
    CJozNetDrinkwater waterNet;
    DrinkingWaterExports waterExports;
    CJozNetWastewater wasteNet;
    WasteWaterExports wasteExports;
};

TEST_F(GeneratorImportTest, WasteWaterIntoDrinkingWater)
{
    EditorScheme water(SG::eNetDrinkingWater, 1, 1);
    water.filer.Settings.TW.LoopConnection = 1;
    ASSERT_NE(CreateFor(water.filer), nullptr);
    EXPECT_EQ(import(SG::eNetWasteWater, schemeText(SG::eNetWasteWater, true)), 1);
    EXPECT_EQ(water.filer.NetType, SG::eNetDrinkingWater);
    // The house connection changes blocks, the T-piece stays, the valve
    // (no cold-water medium in the catalogue) leaves its side.
    EXPECT_EQ(blocks(water.filer, 0, 0, L), (std::vector<CString>{CString("EN806_HouseConnection"), CString("TPeace")}));
    EXPECT_TRUE(blocks(water.filer, 1, 1, R).empty());
    // The fixture's net object gives water-heater mode 0: the indirect heater.
    EXPECT_EQ(blocks(water.filer, 0, 0, R), (std::vector<CString>{CString("WWB_Indirekt")}));
    for (int i = 0; i < water.filer.GetStrangCount(); ++i) EXPECT_EQ(water.filer.GetStrangData(i).TW.MaxPipeType, 32);
    EXPECT_EQ(water.filer.Settings.TW.LoopConnection, 1); // this net's settings
    EXPECT_EQ(water.filer.Settings.ActualStrangInd, 0);
    EXPECT_EQ(water.filer.Modified, 1);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
    Destroy();
}

TEST_F(GeneratorImportTest, DrinkingWaterIntoWasteWaterAndAnEmptyScheme)
{
    EditorScheme waste(SG::eNetWasteWater, 1, 1);
    ASSERT_NE(CreateFor(waste.filer), nullptr);
    EXPECT_EQ(import(SG::eNetDrinkingWater, schemeText(SG::eNetDrinkingWater, true)), 1);
    EXPECT_EQ(waste.filer.NetType, SG::eNetWasteWater);
    // Its house connection became the waste-water one: none added.
    const std::vector<CString> left = blocks(waste.filer, 0, 0, L);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left[0], CString("S_98"));
    EXPECT_EQ(std::count(left.begin(), left.end(), CString("S_98")), 1);
    Destroy();

    // An empty scheme gets nothing added.
    EditorScheme water(SG::eNetDrinkingWater, 1, 1);
    ASSERT_NE(CreateFor(water.filer), nullptr);
    EXPECT_EQ(import(SG::eNetWasteWater, schemeText(SG::eNetWasteWater, false)), 1);
    EXPECT_TRUE(water.filer.IsEmpty());
    EXPECT_TRUE(blocks(water.filer, 0, 0, R).empty());
    Destroy();
}

TEST_F(GeneratorImportTest, RefusedTextsLeaveTheSchemeAndTheHistoryAsTheyWere)
{
    EditorScheme water(SG::eNetDrinkingWater);
    ASSERT_NE(CreateFor(water.filer), nullptr);
    const CString before = water.Text();
    const struct {
        const char* name;
        int source;
        CString text;
    } rows[] = {
        {"empty", SG::eNetWasteWater, CString()},
        {"no node tree", SG::eNetWasteWater, CString("kein Schema")},
        {"of another net than it says", SG::eNetWasteWater, schemeText(SG::eNetHeating, true)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CUiScriptScope script;
        EXPECT_EQ(import(row.source, row.text), 0);
        EXPECT_EQ(water.Text(), before);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
        EXPECT_TRUE(script->Boxes().empty());
    }
    Destroy();
}

TEST_F(GeneratorImportTest, ABuildingFileCancelledOrUnreadableChangesNothing)
{
    ASSERT_NE(Create(), nullptr);
    const CString before = scheme.Text();
    QTemporaryDir dir;
    const QString broken = dir.filePath("kaputt.pro");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Knotenbaum");
    file.close();
    {
        CUiScriptScope script;
        script->ChooseFile(CString());
        EXPECT_EQ(generator->ImportBuildingFile(), 0);
        ASSERT_EQ(script->FileDialogs().size(), 1u);
        EXPECT_EQ(script->FileDialogs()[0].title, CString("Gebäude importieren"));
        EXPECT_TRUE(script->FileDialogs()[0].filter.Find(CString("Gebäudetechnik-Dateien (*.pro)")) >= 0);
        EXPECT_TRUE(script->Boxes().empty());
    }
    {
        CUiScriptScope script;
        script->ChooseFile(CString(broken));
        script->AnswerMessageBox(IDOK);
        EXPECT_EQ(generator->ImportBuildingFile(), 0);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Fehler beim Lesen der Datei."));
        EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    EXPECT_EQ(scheme.Text(), before);
    EXPECT_EQ(scheme.filer.Modified, 0);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
}
