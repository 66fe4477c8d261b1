#pragma once
// The scheme generator's window for the editor's window tests, made as the
// plug-in's scheme view makes it: through the module service object, as a
// child of a view, offscreen, on the small heating scheme of the editor
// fixture, with the heating net object and a recording heating export
// object present.

#include "platform/basekit/Node.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSchemeGenerator.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/module/CJozUiModule.h"

#include <gtest/gtest.h>

#include <memory>

// A window standing for the symbol palette inside the generator: one button
// (id 5000) that carries the node of the symbol it drags, as palette
// buttons carry theirs.
class TestPalette {
public:
    static constexpr int kButtonId = 4990;
    ~TestPalette() { Destroy(); }
    // The button's id, now carrying the symbol. Below the real palette's
    // button ids, which the generator's own palette holds as well.
    int Button(CWnd* generator, const char* block, int connMode = 1)
    {
        SG::tSymbol symbol;
        symbol.SetBlockName(CString(block));
        symbol.ConnMode = connMode;
        m_page = std::make_unique<CNode>(CString("Page"));
        SgFilerIO::AddSymbolNode(*m_page, symbol);
        if (!m_window.GetSafeHwnd()) {
            EXPECT_TRUE(m_window.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 100, 300), generator, 4025));
            EXPECT_TRUE(m_button.Create(u"", WS_CHILD | BS_PUSHBUTTON, CRect(5, 5, 41, 41), &m_window, kButtonId));
        }
        m_button.SetWindowLongPtr(GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_page->GetFirstChild()));
        return kButtonId;
    }
    void Destroy()
    {
        if (m_window.GetSafeHwnd()) m_window.DestroyWindow();
    }

private:
    CWnd m_window;
    CSgSymbolButton m_button;
    std::unique_ptr<CNode> m_page;
};

class GeneratorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        RegisterSchemeEditor();
        heating.m_pJozModule = &net;
        for (int s = 0; s < scheme.filer.GetStoreyCount(); ++s) scheme.filer.GetStorey(s).NumberText.Format("%i", s);
        ASSERT_TRUE(view.CreateEx(0, nullptr, u"Schemaansicht", WS_POPUP, CRect(0, 0, 1280, 960), nullptr, 0));
    }
    void TearDown() override
    {
        if (generator && IsWindow(generator->GetSafeHwnd())) generator->DestroyWindow();
        view.DestroyWindow();
        UnregisterSchemeEditor();
    }

    CDlgSchemeGenerator* Create()
    {
        generator = CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&scheme.filer, &view);
        if (generator) generator->MoveWindow(0, 0, 1280, 960, TRUE);
        return generator;
    }
    // A generator on another scheme than the fixture's; Destroy before that scheme goes.
    CDlgSchemeGenerator* CreateFor(CSgFiler& other)
    {
        return generator = CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&other, &view);
    }
    void Destroy()
    {
        if (generator) generator->DestroyWindow();
        generator = nullptr;
    }
    CSgSymbolButton* Cell(const SG::tSymbolPos& pos) const { return generator->GetButtonOfPos(pos); }
    static CString Caption(CWnd* w)
    {
        CString text;
        if (w) w->GetWindowText(text);
        return text;
    }
    void Click(CWnd* button) const
    {
        generator->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button->GetDlgCtrlID()), BN_CLICKED),
                               reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    }

    CJozNetHeating2 net;
    RecordingHeatingExports heating;
    EditorScheme scheme;
    CWnd view;
    CDlgSchemeGenerator* generator = nullptr;
};
