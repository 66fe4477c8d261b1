// The generator's menu helpers: the key of a shown menu and the choice of a
// composite symbol's part.

#include "platform/basekit/LKWM.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "scheme/editor/tests/HeatingSymbolLayers.h"
#include "scheme/model/module/ObjectHandles.h"
#include "platform/basekit/win/CDynContextMenu.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/editor/CDlgSchemeGenerator.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"
#include "scheme/model/SgFHManifoldData.h"
#include "scheme/model/SgSymbolDrawData.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netobjects/tests/TestDrawingCad.h"

#include <gtest/gtest.h>

namespace {

// The heating net object noting the wait-cursor depth each time it is asked
// to edit an entity's data.
class WaitNotingHeatingNet : public CJozNetHeating2 {
public:
    std::vector<int> WaitCursorAtEdit;
    BOOL UpdateEntityData(const CString& handle, CWnd* parent) override
    {
        WaitCursorAtEdit.push_back(AfxWaitCursorDepth());
        return CJozNetHeating2::UpdateEntityData(handle, parent);
    }
};

class GeneratorMenusTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        AppendHeatingSymbolLayers();
        AfxEnsureQtApplication();
        RegisterSchemeEditor();
        RegisterSchemeDrawing();
        heating.m_pJozModule = &net;
        CadInterface::Set(&cad);
        ASSERT_TRUE(view.CreateEx(0, nullptr, u"Schemaansicht", WS_POPUP, CRect(0, 0, 1280, 960), nullptr, 0));
        generator = CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&scheme.filer, &view);
        ASSERT_NE(generator, nullptr);
    }
    void TearDown() override
    {
        generator->DestroyWindow();
        view.DestroyWindow();
        scheme.filer.SetNetType(SG::eNetNone); // the drawing goes while its layer is registered
        UnregisterSchemeDrawing();
        UnregisterSchemeEditor();
        CadInterface::Set(nullptr);
        DrawingTest::TearDown();
    }
    // A drawn entity of a part, on the supply layer of the symbols.
    static SG::tObjectId drawnPart() { return ToRecordId(LineOnLayer("H_SYMBOLE_VL")); }
    // A drawn composite symbol with parts of the given blocks, the first
    // drawn as the symbol itself; without parts a plain symbol.
    void composite(SG::tSymbol& symbol, const std::vector<const char*>& parts)
    {
        symbol.SetBlockName(CString(parts.empty() ? "H_701" : "X_KESSELKomponente_V"));
        if (parts.empty()) return;
        SG::tSymbolDrawData* data = symbol.GetOrCreateDrawData();
        for (const char* block : parts) {
            SG::tSymbol part;
            part.SetBlockName(CString(block));
            part.RunTime.DrawnId = drawnPart();
            data->Entities.Add(part.RunTime.DrawnId);
            symbol.AddSubElement(part);
        }
        symbol.RunTime.DrawnId = symbol.SubElements->Symbols[0].RunTime.DrawnId;
    }

    TestDrawingCad cad; // the net objects reach the drawing through it
    WaitNotingHeatingNet net;
    RecordingHeatingExports heating;
    EditorScheme scheme;
    CWnd view;
    CDlgSchemeGenerator* generator = nullptr;
};

TEST_F(GeneratorMenusTest, TheChosenKeyIsDecodedAndADismissedMenuAnswersEmpty)
{
    CUiScriptScope script;
    CDynContextMenu menu(true);
    menu.AddMenuItem(LKWM::EncodeKeyWord(CString("Block<A>|1")), CString("Block A"));
    menu.AddMenuItem(CString("Zweite"), CString("Zweite"));
    ASSERT_TRUE(menu.InitMenu(generator, FALSE));
    script->ChooseMenuItem(1);
    int left = -1;
    EXPECT_EQ(generator->ShowContextMenu(menu, 1, left), CString("Block<A>|1"));
    // The menu opened where the cursor is: the left column.
    EXPECT_EQ(left, 1);
    script->ChooseMenuItem(0);
    EXPECT_EQ(generator->ShowContextMenu(menu, 1, left), CString());
    EXPECT_EQ(left, 0);
}

TEST_F(GeneratorMenusTest, ThePartOfACompositeSymbol)
{
    const struct {
        const char* name;
        std::vector<const char*> parts;
        int chosen;       // index of the part picked; -1 dismisses
        bool menuShown;
        int answer;       // index of the part answered; -1 the symbol itself, -2 none
        std::vector<const char*> media; // behind each part's name: armatures name their layer's medium
    } cases[] = {
        {"no parts", {}, -1, false, -1, {}},
        {"one part", {"H_PUMP2"}, -1, false, 0, {}},
        {"several, the second chosen", {"X_KESSEL_Koerper", "H_PUMP2", "H_701"}, 1, true, 1,
         {"", " (Vorlauf)", " (Vorlauf)"}},
        {"several, dismissed", {"X_KESSEL_Koerper", "H_PUMP2"}, -1, true, -2, {"", " (Vorlauf)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SG::tSymbol symbol;
        composite(symbol, c.parts);
        CUiScriptScope script;
        // The menu: a separator, the part drawn as the symbol (key 0), the others.
        script->ChooseMenuItem(c.chosen < 0 ? 0 : static_cast<UINT>(c.chosen + 2));
        SG::tSymbol* answer = generator->ChooseSubElement(symbol);
        ASSERT_EQ(script->Menus().size(), c.menuShown ? 1u : 0u);
        if (c.answer == -1) {
            EXPECT_EQ(answer, &symbol);
        } else if (c.answer == -2) {
            EXPECT_EQ(answer, nullptr);
        } else {
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->BlockName, CString(c.parts[static_cast<size_t>(c.answer)]));
        }
        if (!c.menuShown) continue;
        const std::vector<CString>& texts = script->Menus()[0].texts;
        ASSERT_EQ(texts.size(), c.parts.size() + 1);
        EXPECT_EQ(texts[0], CString());
        for (size_t i = 0; i < c.parts.size(); ++i) {
            SG::tSymbol part;
            part.SetBlockName(CString(c.parts[i]));
            EXPECT_EQ(texts[i + 1], part.GetDisplayName() + c.media[i] + " ...");
        }
    }
}

TEST_F(GeneratorMenusTest, TheExtendedDataGoesToThePartDrawnAsTheSymbol)
{
    SG::tSymbol symbol;
    composite(symbol, {"X_KESSEL_Koerper", "H_PUMP2"});
    auto data = std::make_shared<CNode>(CString("XData"));
    data->AddLeaf(CString("1000"), CString("Bauteil"));
    symbol.xData = data;
    CUiScriptScope script;
    script->ChooseMenuItem(2);
    SG::tSymbol* answer = generator->ChooseSubElement(symbol);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->BlockName, CString("X_KESSEL_Koerper"));
    EXPECT_EQ(answer->xData, data);
    EXPECT_EQ(symbol.xData, nullptr);
}

TEST_F(GeneratorMenusTest, TheComponentDataOfAFloorHeatingManifoldRenamesItsProjectElement)
{
    const SG::tSymbolPos pos(1, 1, SG::eSideRight, 0);
    const struct {
        const char* name;
        const char* block;
        int pin;
        const char* recordName; // null: the net object keeps no record
        std::vector<std::pair<int, CString>> renamed;
    } rows[] = {
        {"a manifold with a project element takes its record's name", "FHManifold", 21, "FBV Nord",
         {{21, CString("FBV Nord")}}},
        {"without a project element there is nothing to rename", "FHManifold", 0, "FBV Nord", {}},
        {"a record without a name leaves the element its own", "FHManifold", 21, "", {}},
        {"without a record nothing is renamed", "FHManifold", 21, nullptr, {}},
        {"another symbol with a pin is not renamed", "H_Ventil", 21, "FBV Nord", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SG::tSymbol& symbol = scheme.Put(pos, row.block);
        symbol.Pin = row.pin;
        symbol.xData.reset();
        symbol.RunTime.DrawnId = drawnPart();
        if (row.recordName) {
            SG::tFHManifoldData record{};
            SG::SetManifoldDataName(record, CString(row.recordName));
            net.SetStationHeatingData(ToHandle(FromRecordId(symbol.RunTime.DrawnId)), record);
        }
        heating.ElementNames.clear();
        heating.WaitCursorAtRename.clear();
        net.WaitCursorAtEdit.clear();
        generator->GetHistory().Clear();
        scheme.filer.Modified = 0;
        CUiScriptScope script;
        generator->RunSymbolMenuCommand(CString("NetCalcProps"), pos);
        EXPECT_EQ(script->UnscriptedCount(), 0);
        EXPECT_EQ(heating.ElementNames, row.renamed);
        // The net object edits under the wait cursor, which is gone afterwards.
        ASSERT_EQ(net.WaitCursorAtEdit.size(), 1u);
        EXPECT_GT(net.WaitCursorAtEdit[0], 0);
        for (int depth : heating.WaitCursorAtRename) EXPECT_GT(depth, 0);
        EXPECT_EQ(AfxWaitCursorDepth(), 0);
        // The entity's new data is the symbol's: one undo step.
        EXPECT_TRUE(scheme.filer.GetSymbol(pos).xData);
        EXPECT_EQ(scheme.filer.Modified, 1);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);

        // Asked again the net object changes nothing: no rename, no step.
        heating.ElementNames.clear();
        scheme.filer.Modified = 0;
        generator->RunSymbolMenuCommand(CString("NetCalcProps"), pos);
        EXPECT_TRUE(heating.ElementNames.empty());
        EXPECT_EQ(scheme.filer.Modified, 0);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
    }
}

TEST_F(GeneratorMenusTest, AHeatGeneratorWithoutDataGetsTheHighestDesignTemperaturesFirst)
{
    scheme.filer.GetStrangData(0).HZ.VLTemp = 70;
    scheme.filer.GetStrangData(0).HZ.RLTemp = 55;
    scheme.filer.GetStrangData(1).HZ.VLTemp = 75;
    scheme.filer.GetStrangData(1).HZ.RLTemp = 50;
    const SG::tSymbolPos boiler(0, 0, SG::eSideLeft, 0);
    SG::tSymbol& generatorSymbol = scheme.filer.GetSymbol(boiler);
    ASSERT_TRUE(generatorSymbol.Is(SG::eSymHeatGenerator));
    ASSERT_FALSE(generatorSymbol.xData);
    generatorSymbol.RunTime.DrawnId = drawnPart();
    const CString handle = ToHandle(FromRecordId(generatorSymbol.RunTime.DrawnId));
    CUiScriptScope script;
    generator->RunSymbolMenuCommand(CString("NetCalcProps"), boiler);
    const CJozNetHeating2::SupplyTemperatures* temperatures = net.SupplyTemperaturesOf(handle);
    ASSERT_NE(temperatures, nullptr);
    EXPECT_EQ(temperatures->flow, 75);
    EXPECT_EQ(temperatures->returnFlow, 55);
    ASSERT_TRUE(generatorSymbol.xData);
    EXPECT_EQ(scheme.filer.Modified, 1);

    // With data of its own the net object's temperatures stay as they are.
    scheme.filer.GetStrangData(1).HZ.VLTemp = 90;
    generator->RunSymbolMenuCommand(CString("NetCalcProps"), boiler);
    EXPECT_EQ(net.SupplyTemperaturesOf(handle)->flow, 75);
    EXPECT_TRUE(heating.ElementNames.empty());
}

TEST_F(GeneratorMenusTest, ASymbolNotDrawnIsDrawnForTheCommandAndErasedAgain)
{
    const SG::tSymbolPos pos(1, 0, SG::eSideRight, 2);
    SG::tSymbol& valve = scheme.filer.GetSymbol(pos);
    ASSERT_FALSE(FromRecordId(valve.RunTime.DrawnId).isValid());
    // The drawing has the valve's block of its own.
    auto* block = new AcDbBlockTableRecord;
    block->setName(u"H_Ventil");
    ASSERT_FALSE(InsertBlockDef(block).isNull());
    AcDbObjectIdArray ids;
    const int before = CollectObjectsByFilter(ids, nullptr);
    CUiScriptScope script;
    generator->RunSymbolMenuCommand(CString("NetCalcProps"), pos);
    // The net object edited a drawn entity's data, which the symbol keeps.
    ASSERT_EQ(net.WaitCursorAtEdit.size(), 1u);
    EXPECT_TRUE(valve.xData);
    EXPECT_EQ(scheme.filer.Modified, 1);
    // The block drawn for it is gone again.
    EXPECT_EQ(CollectObjectsByFilter(ids, nullptr), before);
    EXPECT_FALSE(FromRecordId(valve.RunTime.DrawnId).isValid());
}

} // namespace
