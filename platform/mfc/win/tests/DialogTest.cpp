// Dialogs from templates: control ids and classes, tab order, data
// exchange both ways with validation, modal and modeless runs.

#include "platform/mfc/win/CButton.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/CDialog.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/CRangeControls.h"
#include "platform/mfc/win/CScrollBar.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <ostream>
#include <vector>

namespace {

// The three mode ids must stay consecutive: the tests pass the first and last of them as a range
// of radio buttons.
enum : int {
    IDD_SETTINGS = 4711,
    IDC_NAME = 1001,
    IDC_HEIGHT = 1002,
    IDC_FACTOR = 1003,
    IDC_ACTIVE = 1004,
    IDC_MODE_A = 1005,
    IDC_MODE_B = 1006,
    IDC_MODE_C = 1007,
    IDC_KIND = 1008,
    IDC_LABEL = 1009,
    IDC_LIST = 1010,
    IDC_BAR = 1011,
};

// The order of the Add calls is the tab order that the tests expect. WS_GROUP on the first radio
// button opens the group of three, and WS_GROUP on the combo box closes it. Coordinates are dialog
// units, not pixels.
CDialogTemplate SettingsTemplate()
{
    CDialogTemplate t("Einstellungen", CRect(0, 0, 240, 160));
    t.Add(CtlKind::Static, IDC_LABEL, CRect(7, 7, 60, 17), "&Name:")
        .Add(CtlKind::Edit, IDC_NAME, CRect(65, 7, 200, 19))
        .Add(CtlKind::Edit, IDC_HEIGHT, CRect(65, 22, 120, 34))
        .Add(CtlKind::Edit, IDC_FACTOR, CRect(125, 22, 200, 34))
        .Add(CtlKind::CheckBox, IDC_ACTIVE, CRect(7, 40, 100, 50), "&Aktiv")
        .Add(CtlKind::RadioButton, IDC_MODE_A, CRect(7, 55, 60, 65), "A", WS_GROUP | WS_TABSTOP)
        .Add(CtlKind::RadioButton, IDC_MODE_B, CRect(65, 55, 120, 65), "B")
        .Add(CtlKind::RadioButton, IDC_MODE_C, CRect(125, 55, 180, 65), "C")
        .Add(CtlKind::ComboBox, IDC_KIND, CRect(7, 70, 120, 130), CString(), WS_GROUP)
        .Add(CtlKind::ListBox, IDC_LIST, CRect(125, 70, 200, 110))
        .Add(CtlKind::ScrollBar, IDC_BAR, CRect(7, 115, 120, 125))
        .Add(CtlKind::DefPushButton, IDOK, CRect(130, 140, 180, 154), "OK")
        .Add(CtlKind::PushButton, IDCANCEL, CRect(185, 140, 235, 154), "Abbrechen");
    return t;
}

// Has one member for each exchanged control. The value -1 in mode and kind stands for no
// selection.
class CSettingsDlg : public CDialog {
public:
    CSettingsDlg() : CDialog(IDD_SETTINGS) {}
    CString name;
    int height = 0;
    double factor = 0.0;
    int active = 0;
    int mode = -1;
    int kind = -1;
    int initCalls = 0;
    CComboBox kindBox;

protected:
    BOOL OnInitDialog() override
    {
        ++initCalls;
        // The base class runs the first data exchange, so kindBox is usable only after this call.
        CDialog::OnInitDialog(); // binds kindBox
        return TRUE;
    }
    // Runs in both directions. Each DDV check directly follows the DDX call of its field, because
    // a failed check refers to the control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_KIND, kindBox);
        DDX_Text(pDX, IDC_NAME, name);
        DDV_MaxChars(pDX, name, 20);
        DDX_Text(pDX, IDC_HEIGHT, height);
        DDV_MinMaxInt(pDX, height, 1, 10000);
        DDX_Text(pDX, IDC_FACTOR, factor);
        DDV_MinMaxDouble(pDX, factor, 0.0, 2.5);
        DDX_Check(pDX, IDC_ACTIVE, active);
        DDX_Radio(pDX, IDC_MODE_A, mode);
        DDX_CBIndex(pDX, IDC_KIND, kind);
    }
};

// Registers the template once for the suite, while each test gets its own parent window and a
// dialog object that has no window yet. The tests create or run the dialog themselves.
class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AfxEnsureQtApplication();
        AfxRegisterDialogTemplate(nullptr, IDD_SETTINGS, SettingsTemplate());
    }
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Hauptfenster", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, 0));
    }
    CString text(int id) const
    {
        CString s;
        dlg.GetDlgItemText(id, s);
        return s;
    }
    CWnd parent;
    CSettingsDlg dlg;
};

// Checks what the template promises: each id finds a control whose parent is the dialog, and
// controls without a member of their own still come back as objects of the fitting class.
TEST_F(DialogTest, TemplateControlsHaveTheirIdsClassesAndTexts)
{
    ASSERT_TRUE(dlg.Create(IDD_SETTINGS, &parent));
    EXPECT_EQ(dlg.initCalls, 1);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Einstellungen"));
    const int ids[] = {IDC_LABEL, IDC_NAME, IDC_HEIGHT, IDC_FACTOR, IDC_ACTIVE, IDC_MODE_A, IDC_MODE_B,
                       IDC_MODE_C, IDC_KIND, IDC_LIST, IDC_BAR, IDOK, IDCANCEL};
    for (int id : ids) {
        CWnd* item = dlg.GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetDlgCtrlID(), id);
        EXPECT_EQ(item->GetParent(), &dlg);
    }
    EXPECT_NE(dynamic_cast<CEdit*>(dlg.GetDlgItem(IDC_NAME)), nullptr);
    EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(IDC_ACTIVE)), nullptr);
    EXPECT_NE(dynamic_cast<CListBox*>(dlg.GetDlgItem(IDC_LIST)), nullptr);
    EXPECT_NE(dynamic_cast<CScrollBar*>(dlg.GetDlgItem(IDC_BAR)), nullptr);
    // The combo box was taken over by the member through DDX_Control.
    EXPECT_EQ(dlg.GetDlgItem(IDC_KIND), &dlg.kindBox);
    EXPECT_EQ(text(IDC_ACTIVE), CString("&Aktiv"));
    EXPECT_EQ(dlg.GetDlgItem(9999), nullptr);
    // Dialog units become pixels: 240 x 160 units are 360 x 260 pixels.
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(360, 260));
    // One horizontal unit is 1.5 pixels and one vertical unit 1.625, rounded to whole pixels. The
    // edit at (65, 7)-(200, 19) is thus 97.5 to 98, 11.375 to 11, 300, and 30.875 to 31.
    CRect edit;
    dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
    dlg.ScreenToClient(&edit);
    EXPECT_EQ(edit, CRect(98, 11, 300, 31));
}

TEST_F(DialogTest, TabOrderFollowsTheTemplateAndSkipsNonStops)
{
    ASSERT_TRUE(dlg.Create(IDD_SETTINGS, &parent));
    std::vector<int> order;
    CWnd* w = dlg.GetNextDlgTabItem(nullptr);
    // The search wraps around, so the walk ends when it meets the first stop again. The limit of
    // 20 keeps a wrong order from looping forever.
    for (int i = 0; i < 20 && w; ++i) {
        order.push_back(w->GetDlgCtrlID());
        w = dlg.GetNextDlgTabItem(w);
        if (w && w->GetDlgCtrlID() == order.front()) break;
    }
    // Statics, the later radio buttons (no WS_TABSTOP) and the scroll bar are no stops.
    EXPECT_EQ(order, (std::vector<int>{IDC_NAME, IDC_HEIGHT, IDC_FACTOR, IDC_ACTIVE, IDC_MODE_A, IDC_KIND, IDC_LIST,
                                       IDOK, IDCANCEL}));
    // TRUE searches backwards; from the first stop it wraps to the last one.
    EXPECT_EQ(dlg.GetNextDlgTabItem(dlg.GetDlgItem(IDC_NAME), TRUE)->GetDlgCtrlID(), IDCANCEL);
    // A disabled control drops out of the order.
    dlg.GetDlgItem(IDC_HEIGHT)->EnableWindow(FALSE);
    EXPECT_EQ(dlg.GetNextDlgTabItem(dlg.GetDlgItem(IDC_NAME))->GetDlgCtrlID(), IDC_FACTOR);
    // Qt's own focus chain runs the same way.
    QWidget* name = dlg.GetDlgItem(IDC_NAME)->GetQWidget();
    // The edit for the height is still disabled here. Qt's raw chain contains disabled widgets
    // too, so it remains the next one.
    EXPECT_EQ(name->nextInFocusChain(), dlg.GetDlgItem(IDC_HEIGHT)->GetQWidget());
}

// Writes members to the controls, then changes every control and reads them back. Each second
// value differs from the first, so a member that was not read would show.
TEST_F(DialogTest, DataExchangeRoundTrip)
{
    ASSERT_TRUE(dlg.Create(IDD_SETTINGS, &parent));
    // The entries must exist before UpdateData(FALSE), since kind = 1 selects the second of them.
    dlg.kindBox.AddString(u"Heizung");
    dlg.kindBox.AddString(u"Gas");
    dlg.name = "Strang 1 – Süd";
    dlg.height = 2750;
    dlg.factor = 1.25;
    dlg.active = 1;
    // Counts from zero within the radio group, so 2 is IDC_MODE_C; the later check of IDC_MODE_B
    // reads back as 1.
    dlg.mode = 2;
    dlg.kind = 1;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(text(IDC_NAME), CString("Strang 1 – Süd"));
    EXPECT_EQ(text(IDC_HEIGHT), CString("2750"));
    EXPECT_EQ(text(IDC_FACTOR), CString("1.25"));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ACTIVE), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE_C), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE_A), BST_UNCHECKED);
    EXPECT_EQ(dlg.kindBox.GetCurSel(), 1);

    dlg.SetDlgItemText(IDC_NAME, u"Keller");
    // Spaces around a number are accepted and the value is still 300.
    dlg.SetDlgItemText(IDC_HEIGHT, u" 300 ");
    dlg.SetDlgItemText(IDC_FACTOR, u"0.5");
    dlg.CheckDlgButton(IDC_ACTIVE, BST_UNCHECKED);
    dlg.CheckRadioButton(IDC_MODE_A, IDC_MODE_C, IDC_MODE_B);
    dlg.kindBox.SetCurSel(0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.name, CString("Keller"));
    EXPECT_EQ(dlg.height, 300);
    EXPECT_DOUBLE_EQ(dlg.factor, 0.5);
    EXPECT_EQ(dlg.active, 0);
    EXPECT_EQ(dlg.mode, 1);
    EXPECT_EQ(dlg.kind, 0);
}

// One wrong entry: the text goes into the control and exactly this message is expected.
struct BadInput {
    int control;
    const char16_t* text;
    const char* message;
    bool parses; // a range check fails after the member took the value, as in MFC
};

// Found by GoogleTest through its name and argument types; a failing case then shows the control
// and text instead of raw bytes.
void PrintTo(const BadInput& b, std::ostream* os)
{
    *os << "control " << b.control << " '" << CString(b.text).ToUtf8() << "'";
}

// Takes the windows from DialogTest and adds only the parameter, so the suite setup that registers
// the template runs here too.
class DialogValidationTest : public DialogTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(DialogValidationTest, BadValuesAreReportedAndUpdateDataFails)
{
    const BadInput& bad = GetParam();
    ASSERT_TRUE(dlg.Create(IDD_SETTINGS, &parent));
    // All three start values pass their checks, so the text put in afterwards is the only cause of
    // a failure.
    dlg.height = 5;
    dlg.factor = 1.0;
    dlg.name = "ok";
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    dlg.SetDlgItemText(bad.control, bad.text);
    dlg.ShowWindow(SW_SHOW);
    dlg.SetActiveWindow();
    // Activation arrives through the event loop, so it has to be pumped. The focus check at the
    // end needs the dialog to be the active window.
    ASSERT_TRUE(PumpUntil([&] { return CWnd::GetActiveWindow() == &dlg; }));
    CUiScriptScope script;
    // The message box is answered by the script; without an answer set beforehand nobody would be
    // there to close it.
    script->AnswerMessageBox(IDOK);
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    // A single box shows that the exchange stops at the first failure and does not go on
    // reporting.
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].text, CString(bad.message));
    EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    // With text that cannot be read the members keep their old values. After a range failure they
    // are not compared: for "0" the height has already become 0 when the check rejects it.
    if (!bad.parses) {
        EXPECT_EQ(dlg.height, 5);
        EXPECT_DOUBLE_EQ(dlg.factor, 1.0);
    }
    // The failing control has the focus for the user to correct it.
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(bad.control));
}

// The long digit string does not fit an int, and "1,5" fails because the decimal sign is a point.
// "nan" has to fail while being read, as comparisons with it are false and a plain range test
// would let it pass. The name has 33 characters where 20 are allowed.
INSTANTIATE_TEST_SUITE_P(Inputs, DialogValidationTest,
                         ::testing::Values(BadInput{IDC_HEIGHT, u"abc", "Geben Sie eine ganze Zahl ein.", false},
                                           BadInput{IDC_HEIGHT, u"12x", "Geben Sie eine ganze Zahl ein.", false},
                                           BadInput{IDC_HEIGHT, u"", "Geben Sie eine ganze Zahl ein.", false},
                                           BadInput{IDC_HEIGHT, u"99999999999", "Geben Sie eine ganze Zahl ein.", false},
                                           BadInput{IDC_HEIGHT, u"0", "Geben Sie eine ganze Zahl zwischen 1 und 10000 ein.", true},
                                           BadInput{IDC_FACTOR, u"1,5", "Geben Sie eine Zahl ein.", false},
                                           BadInput{IDC_FACTOR, u"nan", "Geben Sie eine Zahl ein.", false},
                                           BadInput{IDC_FACTOR, u"3", "Geben Sie eine Zahl zwischen 0 und 2.5 ein.", true},
                                           BadInput{IDC_NAME, u"ein sehr langer Name über zwanzig", "Geben Sie nicht mehr als 20 Zeichen ein.", true}));

// DoModal does not return before the dialog ends, so the user's part is queued beforehand and runs
// inside the dialog's own event loop.
TEST_F(DialogTest, ModalRunEndsWithTheButtonsResultAndDisablesTheOwner)
{
    bool ownerDisabledWhileOpen = false;
    QTimer::singleShot(0, [&] {
        ownerDisabledWhileOpen = !parent.IsWindowEnabled();
        dlg.SetDlgItemText(IDC_NAME, u"Modal");
        // Needed for OK to succeed: the height starts at 0, which is below the allowed minimum of
        // 1.
        dlg.SetDlgItemText(IDC_HEIGHT, u"12");
        dlg.SetDlgItemText(IDC_FACTOR, u"1");
        // The OK button's click runs OnOK: data taken, dialog ended.
        dlg.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    // This dialog class passes no parent to its base, so the owner to disable is set here.
    dlg.m_pParentWnd = &parent;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ownerDisabledWhileOpen);
    EXPECT_TRUE(parent.IsWindowEnabled());
    EXPECT_EQ(dlg.name, CString("Modal"));
    EXPECT_EQ(dlg.height, 12);
    // The window is gone after the run, but the object and the values taken by OK remain.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// OK with unreadable text reports the error and leaves the dialog open; only the cancel command
// ends it. The single box also shows that cancelling checks no data.
TEST_F(DialogTest, ModalOkWithBadDataStaysOpenCancelLeaves)
{
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    int tries = 0;
    QTimer::singleShot(0, [&] {
        dlg.SetDlgItemText(IDC_HEIGHT, u"kein Wert");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        ++tries;
        // Still open: Escape's command cancels it.
        if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    dlg.m_pParentWnd = &parent;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Shows that the queued steps ran once and that the OK command came back instead of blocking.
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(script->Boxes().size(), 1u);
}

// No template is registered under this id. Neither way of starting may succeed, and the failed
// modal run must not leave the parent disabled.
TEST_F(DialogTest, MissingTemplateGivesMinusOne)
{
    CDialog none(31337, &parent);
    EXPECT_EQ(none.DoModal(), -1);
    EXPECT_FALSE(none.Create(31337, &parent));
    EXPECT_TRUE(parent.IsWindowEnabled());
}

TEST_F(DialogTest, ModelessChildDialogHidesOnEndAndDiesWithItsParent)
{
    CDialogTemplate t("", CRect(0, 0, 100, 50), WS_CHILD | WS_VISIBLE);
    t.Add(CtlKind::Edit, 5, CRect(5, 5, 90, 17));
    CDialog child(t, &parent);
    // Id 0 names no template; the one given to the constructor is used.
    ASSERT_TRUE(child.Create(0, &parent));
    EXPECT_TRUE(child.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(child.GetParent(), &parent);
    // Inside the parent, not a window of its own.
    EXPECT_FALSE(child.GetQWidget()->isWindow());
    child.MoveWindow(20, 30, 150, 80);
    CRect inParent;
    child.GetWindowRect(&inParent);
    parent.ScreenToClient(&inParent);
    // Position plus size: 20 + 150 = 170 and 30 + 80 = 110.
    EXPECT_EQ(inParent, CRect(20, 30, 170, 110));
    // Without a modal loop to end, this only hides the dialog. Its window and controls still
    // exist, so the edit can be looked up on the next lines.
    child.EndDialog(IDOK);
    EXPECT_FALSE(child.GetStyle() & WS_VISIBLE);
    // Taken before the parent goes, because afterwards the dialog has no controls to ask.
    const HWND edit = child.GetDlgItem(5)->m_hWnd;
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(edit));
}

// Counts what arrives in OnCommand: clicks and text changes made by message or program are
// notified, a selection set by the program is not.
TEST_F(DialogTest, ControlNotificationsReachTheDialog)
{
    class CNotifyDlg : public CDialog {
    public:
        using CDialog::CDialog;
        std::vector<int> clicks;
        int changes = 0;
        int selChanges = 0;

    protected:
        BOOL OnCommand(WPARAM w, LPARAM l) override
        {
            // BN_CLICKED is 0, the same high word that a menu command has. A control's handle in
            // the second parameter tells the two apart.
            if (HIWORD(w) == BN_CLICKED && l) clicks.push_back(LOWORD(w));
            if (HIWORD(w) == EN_CHANGE) ++changes;
            if (HIWORD(w) == LBN_SELCHANGE) ++selChanges;
            // The base class still gets each command after it was counted.
            return CDialog::OnCommand(w, l);
        }
    };
    CNotifyDlg n(IDD_SETTINGS, &parent);
    ASSERT_TRUE(n.Create(IDD_SETTINGS, &parent));
    auto* active = static_cast<CButton*>(n.GetDlgItem(IDC_ACTIVE));
    active->SendMessage(BM_CLICK);
    EXPECT_EQ(active->GetCheck(), BST_CHECKED); // an automatic check box toggles itself
    n.GetDlgItem(IDC_MODE_B)->SendMessage(BM_CLICK);
    n.GetDlgItem(IDC_MODE_C)->SendMessage(BM_CLICK);
    EXPECT_EQ(n.GetCheckedRadioButton(IDC_MODE_A, IDC_MODE_C), IDC_MODE_C);
    EXPECT_EQ(n.IsDlgButtonChecked(IDC_MODE_B), BST_UNCHECKED);
    // Exactly three entries: the radio button that loses its mark when another is clicked sends no
    // click of its own.
    EXPECT_EQ(n.clicks, (std::vector<int>{IDC_ACTIVE, IDC_MODE_B, IDC_MODE_C}));
    n.SetDlgItemText(IDC_NAME, u"x");
    // Setting an edit's text from the program does notify, and just once.
    EXPECT_EQ(n.changes, 1);
    auto* list = static_cast<CListBox*>(n.GetDlgItem(IDC_LIST));
    list->AddString(u"eins");
    list->AddString(u"zwei");
    list->SetCurSel(1); // a program change does not notify
    EXPECT_EQ(n.selChanges, 0);
    EXPECT_EQ(list->GetCurSel(), 1);
}

} // namespace
