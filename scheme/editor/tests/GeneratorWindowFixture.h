#pragma once
// The scheme generator's window for the editor's window tests, made as the
// plug-in's scheme view makes it: through the module service object, as a
// child of a view, offscreen, on the small heating scheme of the editor
// fixture, with the heating net object and a recording heating export
// object present.

#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSchemeGenerator.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"
#include "scheme/model/module/CJozUiModule.h"

#include <gtest/gtest.h>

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
