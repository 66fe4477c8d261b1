// The base kit's dialog base: its place in the registry, resizing codes,
// control widths, the common initialisation, modeless dialogs.

#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Translation.h"
#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

// The common layout for these tests, in dialog units. The sizes matter: the check box 13012 is far
// too narrow for its text, which the width test needs, and the grid 2551 ends 20 units before the
// right edge.
CDialogTemplate SchemeTemplate()
{
    CDialogTemplate t("Schemagenerator", CRect(0, 0, 200, 120), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    t.Add(CtlKind::Static, 2683, CRect(5, 5, 40, 100))
        .Add(CtlKind::Static, 2551, CRect(45, 5, 180, 90))
        .Add(CtlKind::ScrollBar, 2541, CRect(45, 92, 180, 100))
        .Add(CtlKind::ScrollBar, 2686, CRect(182, 5, 190, 90), CString(), SBS_VERT)
        .Add(CtlKind::Edit, 2531, CRect(60, 103, 120, 113))
        .Add(CtlKind::CheckBox, 13012, CRect(5, 103, 30, 113), "ganze Breite des Papiers nutzen")
        .Add(CtlKind::CheckBox, 13013, CRect(5, 113, 25, 120), "Höhe")
        .Add(CtlKind::DefPushButton, IDOK, CRect(150, 103, 195, 117), "OK")
        .Add(CtlKind::PushButton, IDCANCEL, CRect(100, 103, 145, 117), "Abbrechen");
    return t;
}

class CDlgSchemeGenerator : public CModelessDialog {
public:
    // Resizing is switched on before the window exists; the codes follow in OnInitDialog, when
    // there are controls to measure.
    explicit CDlgSchemeGenerator(CWnd* parent) : CModelessDialog(SchemeTemplate(), parent) { EnableResizing(); }
    // To be set between construction and CreateModeless, because OnInitDialog reads it.
    CString keyPath;

protected:
    BOOL OnInitDialog() override
    {
        CModelessDialog::OnInitDialog();
        SetRegistryPath(keyPath);
        // Set while the dialog still has its template size, which serves as the reference. The
        // check boxes and Cancel get no code.
        const int codes[][2] = {{2683, 13}, {2541, 11}, {2686, 14}, {2551, 16}, {2531, 0}, {IDOK, 10}};
        for (const auto& c : codes) SetAligning(c[0], c[1]);
        return TRUE;
    }
};

class DialogExtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        // Comes before the first registry call, and each test has its own temporary folder, so
        // that settings kept there do not pass from one test to the next.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ASSERT_TRUE(CRegUtil::setRegistryKey(CString("TestFirma"), CString("TestEdition")));
        keyPath = CRegUtil::getAppModuleRegPath(CString("Schema")) + CString("Dialogs");
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Besitzer", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0));
    }
    // The control's rectangle in the client coordinates of its dialog, so that moving the dialog
    // alone does not change it. The id must belong to an existing control.
    CRect rectOf(CWnd& w, int id)
    {
        CRect r;
        w.GetDlgItem(id)->GetWindowRect(&r);
        w.ScreenToClient(&r);
        return r;
    }
    QTemporaryDir config;
    CString keyPath;
    CWnd owner;
};

TEST_F(DialogExtTest, ValueNameIsTheClassNameWithoutC)
{
    // No window is created here: the names have to be right before there is one.
    CDlgSchemeGenerator dlg(&owner);
    EXPECT_EQ(dlg.DefaultPositionValueName(), CString("DlgSchemeGenerator_WndPos"));
    // A name given with the path takes the place of the one made from the class name.
    dlg.SetRegistryPath(keyPath, CString("DynAboutBox_WndPos"));
    EXPECT_EQ(dlg.GetRegistryValueName(), CString("DynAboutBox_WndPos"));
}

TEST_F(DialogExtTest, StoresItsPlaceWhenDestroyedAndRestoresIt)
{
    {
        CDlgSchemeGenerator dlg(&owner);
        dlg.keyPath = keyPath;
        ASSERT_TRUE(dlg.CreateModeless());
        EXPECT_FALSE(dlg.RestorePosition(TRUE)); // nothing stored yet
        dlg.MoveWindow(120, 80, 500, 350);
        // Destroying the window is what stores the place; the block then ends the first dialog
        // before a second one reads the value.
        dlg.DestroyWindow();
    }
    // Stored as edges, not as a size: 120 + 500 = 620 and 80 + 350 = 430.
    EXPECT_EQ(CRegUtil::getString(keyPath, CString("DlgSchemeGenerator_WndPos")), CString("120,80,620,430"));
    CDlgSchemeGenerator again(&owner);
    again.keyPath = keyPath;
    ASSERT_TRUE(again.CreateModeless());
    EXPECT_TRUE(again.RestorePosition(TRUE));
    CRect r;
    again.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(120, 80, 620, 430));
    // The controls followed the new size by their codes: the grid keeps its 30 pixels to the right edge.
    CRect client;
    again.GetClientRect(&client);
    // The template is 200 units wide and the grid ends at 180. At 1.5 pixels a unit that is 300
    // and 270, so the gap must still be 30 after the dialog has grown.
    EXPECT_EQ(client.right - rectOf(again, 2551).right, 300 - 270);
}

// Adds a parameter to the same fixture: each stored text runs as a test of its own.
class DialogExtBadPlaceTest : public DialogExtTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialogExtBadPlaceTest, UnusableStoredPlacesAreIgnored)
{
    ASSERT_TRUE(CRegUtil::writeString(keyPath, CString("DlgSchemeGenerator_WndPos"), CString(GetParam())));
    CDlgSchemeGenerator dlg(&owner);
    dlg.keyPath = keyPath;
    ASSERT_TRUE(dlg.CreateModeless());
    CRect before;
    dlg.GetWindowRect(&before);
    // FALSE says that no stored place was used, but the call still acts: it gives the dialog the
    // default size passed in.
    EXPECT_FALSE(dlg.RestorePosition(TRUE, 400, 300));
    CRect after;
    dlg.GetWindowRect(&after);
    EXPECT_EQ(after.Size(), CSize(400, 300)); // the default size instead
}

// In order: nothing, too few numbers, no numbers, edges the wrong way round, an empty rectangle
// and an absurd width. The last two have a usable size, 1000 by 500 and 500 by 500, and fail only
// because they lie far off any screen.
INSTANTIATE_TEST_SUITE_P(Values, DialogExtBadPlaceTest,
                         ::testing::Values("", "1,2,3", "a,b,c,d", "10,10,5,5", "0,0,0,0", "0,0,99999999,10",
                                           "-900000,0,-899000,500", "90000,90000,90500,90500"));

TEST_F(DialogExtTest, ResizingCodesMoveAndGrowTheControls)
{
    CDlgSchemeGenerator dlg(&owner);
    dlg.keyPath = keyPath;
    ASSERT_TRUE(dlg.CreateModeless());
    // Taken before the resize, since each expectation below is one of these rectangles shifted or
    // stretched.
    const CRect palette = rectOf(dlg, 2683), grid = rectOf(dlg, 2551), hbar = rectOf(dlg, 2541);
    const CRect vbar = rectOf(dlg, 2686), edit = rectOf(dlg, 2531), ok = rectOf(dlg, IDOK);
    CRect client;
    dlg.GetClientRect(&client);
    // Passes the client size plus (100, 40) as the window size. The exact figures below therefore
    // need a window whose frame adds nothing to its client area.
    dlg.MoveWindow(0, 0, client.Width() + 100, client.Height() + 40);
    EXPECT_EQ(rectOf(dlg, 2683), CRect(palette.left, palette.top, palette.right, palette.bottom + 40));     // 13
    EXPECT_EQ(rectOf(dlg, 2551), CRect(grid.left, grid.top, grid.right + 100, grid.bottom + 40));          // 16
    EXPECT_EQ(rectOf(dlg, 2541), CRect(hbar.left, hbar.top + 40, hbar.right + 100, hbar.bottom + 40));     // 11
    EXPECT_EQ(rectOf(dlg, 2686), CRect(vbar.left + 100, vbar.top, vbar.right + 100, vbar.bottom + 40));    // 14
    EXPECT_EQ(rectOf(dlg, 2531), edit);                                                                     // 0
    EXPECT_EQ(rectOf(dlg, IDOK), CRect(ok.left + 100, ok.top + 40, ok.right + 100, ok.bottom + 40));        // 10
    // Shrinking back restores the layout.
    dlg.MoveWindow(0, 0, client.Width(), client.Height());
    // The grid both grows and shrinks, so any remainder from the first resize would show here.
    EXPECT_EQ(rectOf(dlg, 2551), grid);
}

TEST_F(DialogExtTest, ControlWidthsGrowTogetherToTheWidestText)
{
    CDlgSchemeGenerator dlg(&owner);
    dlg.keyPath = keyPath;
    ASSERT_TRUE(dlg.CreateModeless());
    const CRect a = rectOf(dlg, 13012), b = rectOf(dlg, 13013);
    // Both controls take the width that the longer text needs, so the short "Höhe" grows as well;
    // the corners stay where they are.
    dlg.AdjustControlWidths({13012, 13013});
    const CRect a2 = rectOf(dlg, 13012), b2 = rectOf(dlg, 13013);
    EXPECT_GT(a2.Width(), a.Width()); // the long text did not fit
    EXPECT_EQ(a2.Width(), b2.Width());
    EXPECT_EQ(a2.TopLeft(), a.TopLeft());
    EXPECT_EQ(b2.TopLeft(), b.TopLeft());
    dlg.ShowWindows(FALSE, {13012, 2531});
    // The style bit is read because IsWindowVisible also depends on the parent window. The box
    // left out of the list must keep its bit.
    EXPECT_FALSE(dlg.GetDlgItem(13012)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(dlg.GetDlgItem(13013)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(dlg.AddTooltip(2531, CString("neuen Strang links anlegen")));
    EXPECT_EQ(dlg.GetTooltip(2531), CString("neuen Strang links anlegen"));
    // No control has this id, so there is nothing to hang the text on.
    EXPECT_FALSE(dlg.AddTooltip(9999, CString("x")));
}

TEST_F(DialogExtTest, CommonInitialisationTranslatesAndSetsHelpIds)
{
    CTranslationModule* module = CTranslationManager::GetInstance()->AddModule(CString("dialogtest"));
    module->AddTranslation(CString("ENG"), CString("Abbrechen"), CString("Cancel"));
    module->AddTranslation(CString("ENG"), CString("Schemagenerator"), CString("Scheme generator"));
    // The language belongs to the whole program, so it is set back below for the tests that
    // follow.
    CTranslationManager::GetInstance()->SetLanguage(CString("ENG"));
    CDlgSchemeGenerator dlg(&owner);
    dlg.keyPath = keyPath;
    ASSERT_TRUE(dlg.CreateModeless());
    // Translates the texts once, at the time of the call; that is why they stay English after the
    // language has been switched back.
    EXPECT_TRUE(DialogEx::OnInitDialog(&dlg, 0x0C1B0000, module));
    CTranslationManager::GetInstance()->SetLanguage(CString("DEU"));
    CString text;
    dlg.GetDlgItemText(IDCANCEL, text);
    EXPECT_EQ(text, CString("Cancel"));
    dlg.GetWindowText(text);
    EXPECT_EQ(text, CString("Scheme generator"));
    dlg.GetDlgItemText(IDOK, text);
    EXPECT_EQ(text, CString("OK")); // no translation: the German text stays
    EXPECT_EQ(dlg.GetWindowContextHelpId(), 0x0C1B0000u);
    // A control's help id is the dialog's id plus its own: 0x0C1B0000 + 2531 = 0x0C1B09E3.
    EXPECT_EQ(dlg.GetDlgItem(2531)->GetWindowContextHelpId(), 0x0C1B0000u + 2531);
    EXPECT_FALSE(DialogEx::IsModalDialog(&dlg));
}

TEST_F(DialogExtTest, ModelessOkAndCancelHideAndTheLastCommandIsKept)
{
    CDlgSchemeGenerator dlg(&owner);
    dlg.keyPath = keyPath;
    ASSERT_TRUE(dlg.CreateModeless());
    dlg.ShowWindow(SW_SHOW);
    // SendMessage returns after the command has been handled, so the result can be checked without
    // pumping events.
    dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // Hidden, not destroyed: the same window is shown again below.
    EXPECT_NE(dlg.m_hWnd, nullptr);
    // Tells the owner which command hid the dialog, as a modeless dialog has no DoModal result to
    // give.
    EXPECT_EQ(dlg.m_nLastCommandId, static_cast<UINT>(IDCANCEL));
    dlg.ShowWindow(SW_SHOW);
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.m_nLastCommandId, static_cast<UINT>(IDOK));
}

} // namespace
