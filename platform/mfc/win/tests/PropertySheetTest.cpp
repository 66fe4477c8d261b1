// Property sheets: pages made on first show, page changes that a page can
// refuse, OK and "Übernehmen" applying every page, tabs and list looks.

#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/CPropertySheet.h"
#include "platform/mfc/win/CTabCtrl.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <string>
#include <vector>

namespace {

// One log shared by the pages of a test, so that the order of calls across pages can be compared.
// Being global it outlives the fixture, hence SetUp empties it.
std::vector<std::string> g_events;

class CNumberPage : public CPropertyPage {
public:
    // Template is static because it runs for the base class, before m_id holds anything. The same
    // id names the edit there and is used again in DoDataExchange, so the two must agree.
    CNumberPage(const char* name, int id)
        : CPropertyPage(Template(id), CString(name)), m_name(name), m_id(id)
    {
    }
    int value = 1;
    int applied = 0;
    static CDialogTemplate Template(int id)
    {
        CDialogTemplate t("", CRect(0, 0, 120, 60), WS_CHILD);
        t.Add(CtlKind::Edit, id, CRect(5, 5, 100, 17));
        return t;
    }
    BOOL OnSetActive() override
    {
        g_events.push_back("set:" + m_name);
        return TRUE;
    }
    // Counts and logs before handing on to the base class, so applied stays 0 when a sheet refuses
    // earlier.
    BOOL OnApply() override
    {
        ++applied;
        g_events.push_back("apply:" + m_name);
        return CPropertyPage::OnApply();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The exchange must come before the check, which tests the number just read: 500 reaches
        // value first and is then refused against 0 to 100.
        DDX_Text(pDX, m_id, value);
        DDV_MinMaxInt(pDX, value, 0, 100);
    }
    std::string m_name;
    int m_id;
};

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        g_events.clear();
    }
    // The sheets take pointers to these pages, so the pages are members and outlive the sheet in a
    // test body.
    CNumberPage first{"Allgemein", 100};
    CNumberPage second{"Rohre", 200};
};

TEST_F(PropertySheetTest, TabsSwitchPagesAndOkAppliesEveryShownPage)
{
    CPropertySheet sheet(u"Optionen");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    bool secondMadeLate = false;
    // Queued before DoModal blocks and run inside its loop; nothing else would close the sheet.
    QTimer::singleShot(0, [&] {
        auto* tabs = dynamic_cast<CTabCtrl*>(first.GetParent()->GetDlgItem(CPropertySheet::IDC_PAGE_TABS));
        if (!tabs) return;
        EXPECT_EQ(tabs->GetItemCount(), 2);
        EXPECT_EQ(tabs->GetItemText(1), CString("Rohre"));
        // Must be read before SetActivePage, which makes the second page's window.
        secondMadeLate = second.m_hWnd == nullptr;
        EXPECT_TRUE(sheet.SetActivePage(1));
        second.SetDlgItemText(200, u"42");
        second.SetModified();
        EXPECT_TRUE(second.GetParent()->GetDlgItem(CPropertySheet::ID_APPLY_NOW)->IsWindowEnabled());
        second.GetParent()->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(secondMadeLate);
    EXPECT_EQ(second.value, 42);
    // Both pages apply, in the order they were added, although the edit was made on the second
    // one.
    EXPECT_EQ(g_events, (std::vector<std::string>{"set:Allgemein", "set:Rohre", "apply:Allgemein", "apply:Rohre"}));
}

TEST_F(PropertySheetTest, APageWithBadDataKeepsTheFocusAndOkWaits)
{
    CPropertySheet sheet(u"Optionen");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    CUiScriptScope script;
    // One answer for each expected message box: the refused page change and the refused OK.
    script->AnswerMessageBox(IDOK);
    script->AnswerMessageBox(IDOK);
    bool refused = false;
    QTimer::singleShot(0, [&] {
        first.SetDlgItemText(100, u"500"); // out of range
        refused = !sheet.SetActivePage(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        first.GetParent()->SendMessage(WM_COMMAND, IDOK, 0); // refused too: the sheet stays
        EXPECT_NE(first.m_hWnd, nullptr);
        // Cancel is what ends the modal loop here, since OK left the sheet open.
        first.GetParent()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(refused);
    EXPECT_EQ(first.applied, 0);
    EXPECT_EQ(script->Boxes().size(), 2u);
}

TEST_F(PropertySheetTest, ListLookShowsPageNamesOnTheLeft)
{
    CMFCPropertySheet sheet(u"Einstellungen");
    sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, 120);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    CString names;
    QTimer::singleShot(0, [&] {
        auto* list = dynamic_cast<CListBox*>(first.GetParent()->GetDlgItem(CPropertySheet::IDC_PAGE_TABS));
        if (!list) return;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString s;
            list->GetText(i, s);
            names += s + CString(";");
        }
        // Pages sit right of the list.
        CRect listRect, pageRect;
        list->GetWindowRect(&listRect);
        first.GetWindowRect(&pageRect);
        // Both rectangles come from GetWindowRect and so share screen coordinates.
        EXPECT_GE(pageRect.left, listRect.right);
        first.GetParent()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(names, CString("Allgemein;Rohre;"));
}

TEST_F(PropertySheetTest, EmptySheetCannotRun)
{
    CPropertySheet sheet(u"Leer");
    // No timer is queued to close it, so the call has to return by itself.
    EXPECT_EQ(sheet.DoModal(), -1);
}

} // namespace
