/*
 * Builds the configuration sheet from the runtime classes registered with the project and routes
 * its help. The constructor creates the pages, OnInitSheet translates the page list once the sheet
 * has a window, and the destructor frees the pages. Without a project the sheet gets no pages.
 */
#include "app/CKonfiguration.h"

#include "app/CConfigOnlineUpdate.h"
#include "app/CHvacdeskApp.h"
#include "app/HelpCommands.h"
#include "app/ShellTranslation.h"
#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/mfc/win/AfxIds.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// The page list is 200 pixels wide on a 96-dpi screen.
int listWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // Adding 0.5 before the cast rounds to the nearest pixel: 96 dpi gives 200, 120 dpi gives 250.
    return static_cast<int>(200 * dpi / 96.0 + 0.5);
}
} // namespace

CKonfiguration::CKonfiguration(const CString& title, CWnd* pParent, UINT selectedPage)
    : CMFCPropertySheet(title.GetString(), pParent, selectedPage)
{
    SetLook(PropSheetLook_List, listWidth());
    EnableHelpButton(TRUE);
    CProjekt* prj = kivPrj();
    if (!prj) return;
    // Registered before the list is read, so the loop below creates this page along with those of
    // the modules.
    prj->AddKonfigPage(RUNTIME_CLASS(CConfigOnlineUpdate), true);
    for (const CRuntimeClass* cls : prj->GetKonfigPages()) {
        CObject* object = AfxCreateObject(cls);
        if (auto* page = dynamic_cast<CPropertyPage*>(object)) AddPage(page);
        else delete object; // not a page: nothing to show
    }
}

CKonfiguration::~CKonfiguration()
{
    // Each page leaves the sheet before it is deleted, so the sheet holds no pointer to a freed
    // page.
    while (GetPageCount() > 0) {
        CPropertyPage* page = GetPage(0);
        RemovePage(0);
        delete page;
    }
}

void CKonfiguration::OnInitSheet()
{
    CWnd* sheet = GetSheetWindow();
    if (auto* dlg = dynamic_cast<CDialog*>(sheet)) DialogEx::OnInitDialog(dlg, HelpId, ShellTranslation());
    auto* list = sheet ? dynamic_cast<CListBox*>(sheet->GetDlgItem(IDC_PAGE_TABS)) : nullptr;
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        // The item data goes with the deleted entry, so it is read first and set again on the
        // entry inserted at the same index.
        const DWORD_PTR data = list->GetItemData(i);
        list->DeleteString(static_cast<UINT>(i));
        list->InsertString(i, ShellTranslate(text).GetString());
        list->SetItemData(i, data);
    }
}

void CKonfiguration::OnHelp()
{
    // The new help knows the window under the cursor; the old one has one topic for the whole sheet.
    if (kivIsVersion(0, 128)) {
        if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_HELP, 0);
        return;
    }
    if (auto* app = dynamic_cast<CHvacdeskApp*>(AfxGetApp())) HelpCommands::ShowTopic(*app, ConfigurationTopic);
}
