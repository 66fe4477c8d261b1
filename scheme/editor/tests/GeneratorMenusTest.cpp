// The generator's menu helpers: the key of a shown menu and the choice of a
// composite symbol's part.

#include "platform/basekit/LKWM.h"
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
#include "scheme/model/SgSymbolDrawData.h"

#include <gtest/gtest.h>

namespace {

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

    CJozNetHeating2 net;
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

} // namespace
