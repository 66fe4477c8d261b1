// The program registers form templates of its own under 4028 and 4037 (its
// project data and empty form), and its module is the current one when the
// editor's pages and dialogs are made. A test-only module stands for the
// program here, with a layout of one marker control under both ids: the
// editor's page and dialog still come up with the editor's layouts.

#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/CDlgSgOptionsBase.h"
#include "scheme/editor/CDlgSgOptionsSewerage.h"
#include "scheme/editor/CDlgSgWaterHeater.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/model/module/JozUiHooks.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>

namespace {

constexpr UINT kMarker = 4999;

// The stand-in for the program's module: its own address names it.
int programModuleTag = 0;
HINSTANCE programModule() { return reinterpret_cast<HINSTANCE>(&programModuleTag); }

CDialogTemplate programForm()
{
    CDialogTemplate t("", CRect(0, 0, 400, 262), WS_CHILD);
    t.Add(CtlKind::Static, static_cast<int>(kMarker), CRect(7, 7, 52, 15), "Projekt-Nr.");
    return t;
}

bool hasMarker(const CDialogTemplate* t)
{
    return t && std::any_of(t->items.begin(), t->items.end(), [](const DialogItemTemplate& i) { return i.id == kMarker; });
}

class ProgramTemplatesBesideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        RegisterSchemeEditor();
        GeneratorRes::Register();
        AfxRegisterDialogTemplate(programModule(), CDlgSgOptionsSewerage::IDD, programForm());
        AfxRegisterDialogTemplate(programModule(), CDlgSgWaterHeater::IDD, programForm());
        previous = AfxGetResourceHandle();
        AfxSetResourceHandle(programModule());
        ASSERT_TRUE(view.CreateEx(0, nullptr, u"Einstellungen", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0));
    }
    void TearDown() override
    {
        view.DestroyWindow();
        AfxSetResourceHandle(previous);
        UnregisterSchemeEditor();
    }

    HINSTANCE previous = nullptr;
    CWnd view;
};

} // namespace

TEST_F(ProgramTemplatesBesideTest, TheEditorsPageAndDialogGetTheEditorsLayouts)
{
    // With the program's module current a plain look-up finds the program's layouts.
    ASSERT_TRUE(hasMarker(AfxFindDialogTemplate(CDlgSgOptionsSewerage::IDD)));
    ASSERT_TRUE(hasMarker(AfxFindDialogTemplate(CDlgSgWaterHeater::IDD)));

    // The waste-water options page, made by the hook as the settings view makes it.
    EditorScheme scheme(SG::eNetWasteWater);
    CWnd* page = JozUiHooks().CreateSchemeOptions(&scheme.filer, &view, CDlgSgOptionsSewerage::IDD);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDlgItem(static_cast<int>(kMarker)), nullptr);
    EXPECT_NE(page->GetDlgItem(CDlgSgOptionsBase::IDC_SEWER_BELOW_SLAB), nullptr);
    page->DestroyWindow(); // the page deletes itself with its window
    EXPECT_EQ(AfxGetResourceHandle(), programModule());

    // The water heater's text, run modally with the program's module current.
    CString text("Speicher 300 l");
    CDlgSgWaterHeater dialog(&text, nullptr);
    bool marker = true, own = false;
    QTimer::singleShot(0, [&] {
        marker = dialog.GetDlgItem(static_cast<int>(kMarker)) != nullptr;
        own = dialog.GetDlgItem(CDlgSgWaterHeater::IDC_TEXT) != nullptr;
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(own);
    EXPECT_EQ(AfxGetResourceHandle(), programModule());
    EXPECT_EQ(text, CString("Speicher 300 l"));
}
