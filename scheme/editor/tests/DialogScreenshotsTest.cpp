// Pictures of the templates that no behaviour test shows on its way (the
// storey copy, the partner edition's storey options, the storey settings
// page), each checked to hold its controls inside its client area.

#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/CDlgSgCopyStorey.h"
#include "scheme/editor/CDlgSgStoreyOptions.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/DialogScreenshot.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/model/module/JozUiHooks.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

// Every child control lies inside the client area and shows a text or is
// a list or edit field: a control cut off by the border would poke out.
void ExpectNothingClipped(CWnd& dlg, const char* name)
{
    CRect client;
    dlg.GetClientRect(&client);
    int children = 0;
    for (CWnd* child = dlg.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        child->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        ++children;
        EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom)
            << name << ": control " << child->GetDlgCtrlID() << " at (" << r.left << ", " << r.top << ")-(" << r.right
            << ", " << r.bottom << ") outside " << client.right << " x " << client.bottom;
    }
    EXPECT_GT(children, 3) << name;
}

// Shows the modal dialog, takes its picture and checks it, then cancels it.
void ShootModal(CDialog& dlg, const char* name)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = dlg.GetSafeHwnd() != nullptr;
        if (shown) {
            SaveDialogScreenshot(dlg, name);
            ExpectNothingClipped(dlg, name);
        }
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << name;
    EXPECT_TRUE(shown) << name;
}

} // namespace

TEST(DialogScreenshots, TheStoreyCopyAndTheStoreyOptionsOfEachEdition)
{
    AfxEnsureQtApplication();
    GeneratorRes::Register();
    EditorScheme scheme;
    scheme.filer.GetStorey(1).Height = 2800;
    {
        CDlgSgCopyStorey copy(&scheme.filer, nullptr);
        ShootModal(copy, "4000");
    }
    {
        EditorScheme partner;
        partner.filer.EditionName = "MorvanaSmart";
        CDlgSgStoreyOptions options(&partner.filer, nullptr);
        options.m_pos.Storey = 1;
        ShootModal(options, "4038");
    }

    // The storey settings view's page, as the hook makes it.
    RegisterSchemeEditor();
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, u"Einstellungen", WS_POPUP, CRect(0, 0, 600, 500), nullptr, 0));
    CWnd* page = JozUiHooks().CreateStoreyOptions(&scheme.filer, &view, CDlgSgStoreyOptions::IDD_VIEW);
    ASSERT_NE(page, nullptr);
    SaveDialogScreenshot(*page, "4017");
    ExpectNothingClipped(*page, "4017");
    page->DestroyWindow(); // the page goes with its window
    view.DestroyWindow();
    UnregisterSchemeEditor();
}
