/*
 * Routes the project core's output messages to up to three report windows that sit on tabs. The
 * constructor registers the pane as the output page's view; the create delegate then finds it
 * through Current and has CreateOutputTabs ask the project's modules which windows are wanted.
 * Only wanted windows are created, so the three view pointers also record which tabs exist, and
 * the handlers test them before forwarding. SendOutputMessage is the way in, and OnOutputCommand
 * picks the action by wParam and reads lParam as a number or a pointer accordingly.
 */
#include "workbench/COutputPane.h"

#include "workbench/CBemerkungView.h"
#include "workbench/CErgebnissView.h"
#include "workbench/CProtokollView.h"
#include "workbench/CReittabCtrl.h"
#include "workbench/ScrollBars.h"
#include "workbench/WorkbenchText.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/Translation.h"
#include "platform/basekit/win/CPrintEngine.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProjekt.h"

#include <QDockWidget>
#include <QMainWindow>

IMPLEMENT_DYNAMIC(COutputPane, CBaseTabbedPane)

BEGIN_MESSAGE_MAP(COutputPane, CBaseTabbedPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_KIV_OUTPUT_COMMAND, OnOutputCommand)
    ON_MESSAGE(WM_KIV_OUTPUT_ADD_TEXT, OnOutputAddText)
    ON_MESSAGE(WM_KIV_OUTPUT_ADD_ENTRY, OnOutputAddEntry)
    ON_REGISTERED_MESSAGE(AFX_WM_CHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

COutputPane::COutputPane() { CAusgabePage::SetViewPtr(this); }

COutputPane::~COutputPane()
{
    // Another pane may have registered itself since; its pointer must survive this destructor, so
    // only an own registration is cleared.
    if (CAusgabePage::GetViewPtr() == this) CAusgabePage::SetViewPtr(nullptr);
}

COutputPane* COutputPane::Current() { return dynamic_cast<COutputPane*>(CAusgabePage::GetViewPtr()); }

void COutputPane::OnCreatePaneDelegate(CProElement*, void*)
{
    // Both arguments are ignored: the frame comes from the current thread's main window and the
    // pane from the registration. If either is missing or of another type, no tabs are made.
    CWinThread* thread = AfxGetThread();
    auto* frame = thread ? dynamic_cast<CFrameWndEx*>(thread->GetMainWnd()) : nullptr;
    COutputPane* pane = Current();
    if (frame && pane) pane->CreateOutputTabs(frame);
}

int COutputPane::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CDockablePane::OnCreate(lpcs) == -1) return -1;
    auto* tabs = new CReittabCtrl;
    // The base class's tab pointer gets this program's own tab control, so AddTab and the tab
    // queries below work on it.
    m_pTabWnd = tabs;
    if (!tabs->Create(CMFCTabCtrl::STYLE_FLAT, CRect(0, 0, 0, 0), this, IDC_TABS, CMFCBaseTabCtrl::LOCATION_BOTTOM,
                      FALSE)) {
        // The pointer is cleared along with the object, since OnSize and GetTabCount test it. The
        // -1 makes window creation fail, and CreateOutputTabs then returns false.
        delete tabs;
        m_pTabWnd = nullptr;
        return -1;
    }
    tabs->ModifyTabStyle(CMFCTabCtrl::STYLE_3D_ROUNDED);
    tabs->SetActiveTabBoldFont(TRUE);
    tabs->SetWindowContextHelpId(IDC_TABS * 65536);
    return 0;
}

void COutputPane::OnSize(UINT, int cx, int cy)
{
    // A size message can arrive before the tab control has a window, hence both tests. SWP_NOMOVE
    // keeps the control at its place, so only cx and cy count.
    if (m_pTabWnd && m_pTabWnd->m_hWnd) m_pTabWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void COutputPane::ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    // Without a window (no module asked for a tab) there is nothing to show.
    if (m_hWnd) CBaseTabbedPane::ShowPane(bShow, bDelay, bActivate);
}

bool COutputPane::addTab(CWnd* window, const char* caption, UINT id)
{
    const CString text = WbTranslate(caption) + CString(" ");
    if (!window->Create(nullptr, text.GetString(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), m_pTabWnd,
                        id))
        return false; // a window refused in WM_CREATE has deleted itself
    // The help id carries the control id in its high word: 116 for the check log gives 116 * 65536
    // = 7602176.
    window->SetWindowContextHelpId(id * 65536);
    return AddTab(window, TRUE, FALSE, FALSE) != FALSE;
}

bool COutputPane::CreateOutputTabs(CFrameWndEx* frame)
{
    // An existing window means the tabs were made earlier, so a second call changes nothing and
    // reports false.
    if (m_hWnd || !frame) return false;
    CProjekt* prj = kivPrj();
    if (!prj) return false;
    bool log = false, results = false, remarks = false;
    POSITION pos = prj->getFirstModule();
    while (pos) {
        const CKivExtensionModule* module = prj->getNextModule(pos);
        if (!module) continue;
        log = log || module->UsesCheckLog();
        results = results || module->UsesResults();
        remarks = remarks || module->UsesRemarks();
    }
    if (!log && !results && !remarks) return false;
    if (!Create(u"Output", frame, CRect(0, 0, 150, 150), FALSE, IDC_PANE, WS_CHILD, AFX_CBRS_REGULAR_TABS,
                AFX_CBRS_FLOAT | AFX_CBRS_RESIZE))
        return false;
    EnableDocking(CBRS_ALIGN_ANY);
    frame->DockPane(this, AFX_IDW_DOCKBAR_BOTTOM);
    // Docked after the frame was laid out: the pane opens at its initial height.
    if (QMainWindow* main = frame->GetMainWindowWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(GetQWidget())) main->resizeDocks({dock}, {150}, Qt::Vertical);
    // The windows are made by class and delete themselves with their window.
    auto make = [](const CRuntimeClass* cls) { return dynamic_cast<CWnd*>(AfxCreateObject(cls)); };
    // A view pointer is set only after its tab was added, so a failed one stays null and its
    // messages are dropped. The order here fixes the tab indexes: with all three the remarks are
    // tab 2, without a check log the results move to tab 0.
    if (log) {
        auto* view = static_cast<CProtokollView*>(make(RUNTIME_CLASS(CProtokollView)));
        if (view && addTab(view, "Protokoll", IDC_CHECK_LOG)) m_pProtokoll = view;
    }
    if (results) {
        auto* view = static_cast<CErgebnissView*>(make(RUNTIME_CLASS(CErgebnissView)));
        if (view && addTab(view, "Ergebnisse", IDC_RESULTS)) m_pErgebniss = view;
    }
    if (remarks) {
        auto* view = static_cast<CBemerkungView*>(make(RUNTIME_CLASS(CBemerkungView)));
        if (view && addTab(view, "Bemerkungen", IDC_REMARKS)) m_pBemerkung = view;
    }
    if (GetTabCount() > 0) m_pTabWnd->SetActiveTab(0);
    CBaseTabbedPane::ShowPane(TRUE, FALSE, FALSE);
    return true;
}

void COutputPane::BindRemarks(CProElement* element, UINT moduleId)
{
    // Remembered even when there is no remarks tab, so GetRemarksElement answers in either case.
    m_pRemarksElement = element;
    if (m_pBemerkung) m_pBemerkung->BindElement(element, moduleId);
}

void COutputPane::UnbindRemarks()
{
    m_pRemarksElement = nullptr;
    if (m_pBemerkung) m_pBemerkung->Unbind();
}

int COutputPane::GetTabCount() const { return m_pTabWnd && m_pTabWnd->m_hWnd ? m_pTabWnd->GetTabsNum() : 0; }

int COutputPane::GetActiveTab() const { return GetTabCount() > 0 ? m_pTabWnd->GetActiveTab() : -1; }

void COutputPane::ActivateTab(int index)
{
    if (index >= 0 && index < GetTabCount()) m_pTabWnd->SetActiveTab(index);
}

LRESULT COutputPane::SendOutputMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd) {
        // Not delivered; an entry handed over is not kept.
        if (message == WM_KIV_OUTPUT_ADD_ENTRY) delete reinterpret_cast<CAusgabePageHelper*>(lParam);
        return 0;
    }
    return SendMessage(message, wParam, lParam);
}

LRESULT COutputPane::OnOutputAddText(WPARAM wParam, LPARAM lParam)
{
    if (m_pProtokoll && lParam) m_pProtokoll->SendMessage(WM_KIV_OUTPUT_ADD_TEXT, wParam, lParam);
    return 0;
}

LRESULT COutputPane::OnOutputAddEntry(WPARAM, LPARAM lParam)
{
    auto* entry = reinterpret_cast<CAusgabePageHelper*>(lParam);
    if (!entry) return 0;
    // An entry that no check log takes is freed here.
    if (m_pProtokoll) m_pProtokoll->AddEntry(entry);
    else delete entry;
    return 0;
}

LRESULT COutputPane::OnChangeActiveTab(WPARAM, LPARAM) { return 1; }

void COutputPane::loadResultsPage(const KivResultsPageRecord& record)
{
    CErgebnissView& view = *m_pErgebniss;
    view.ClearTable();
    // The engine is made at the first page and kept by the view; later pages reuse it with another
    // template.
    if (!view.GetPrintEngine()) {
        view.SetPrintEngine(CPrintEngine::newInstance(CTranslationManager::GetInstance()->FindModule(CString("hvacdesk"))));
        view.UpdateScrollBars();
    }
    CPrintEngine* engine = view.GetPrintEngine();
    const CString path = CLocalizer::instance().GetLocalizedFileEx(CString(record.templatePath), 0, 1, 0, 0, nullptr);
    if (engine->SetMaskFilePath(path)) {
        // The reset comes before the new data is set and the file is written after it, so the page
        // is built from this record; the scroll bars follow once it exists.
        engine->ResetEngine();
        engine->SetDataPtr(record.data);
        engine->WriteTempFile(-1);
        view.UpdateScrollBars();
        view.Invalidate(FALSE);
    } else {
        CString message = WbTranslate(CString("Datei: %s kann nicht geöffnet werden"));
        message.Replace(CString("%s"), path);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    CRect client;
    GetClientRect(&client);
    // The scroll bar strip at the bottom is left out; max keeps the rectangle from turning inside
    // out in a pane lower than the strip.
    client.bottom = std::max(client.top, client.bottom - OutputScrollBarExtent());
    InvalidateRect(&client, FALSE);
}

LRESULT COutputPane::OnOutputCommand(WPARAM wParam, LPARAM lParam)
{
    auto text = [lParam] { return reinterpret_cast<LPCTSTR>(lParam); };
    // Writes through lParam only if the caller gave an address. Without a check log the count
    // commands do not get here, and the caller's variable keeps its value.
    auto count = [lParam](UINT value) {
        if (auto* out = reinterpret_cast<UINT*>(lParam)) *out = value;
    };
    switch (wParam) {
    case 0:
        if (m_pProtokoll) m_pProtokoll->ClearLines();
        break;
    case 1:
        if (m_pProtokoll) m_pProtokoll->SetStoredValue(static_cast<UINT>(lParam));
        break;
    case 2:
        if (m_pErgebniss) m_pErgebniss->ShowStringList(reinterpret_cast<const CStringList*>(lParam));
        break;
    case 3:
        // Only the low 32 bits count: 0xFFFFFFFF becomes -1, which ActivateTab ignores.
        ActivateTab(static_cast<int>(static_cast<int32_t>(lParam)));
        break;
    case 4:
        // The check log is added first, so it is tab 0 whenever it exists.
        ActivateTab(0);
        if (m_pProtokoll) m_pProtokoll->BeginCheck(text());
        break;
    case 5:
        if (m_pProtokoll) m_pProtokoll->EndCheck(text());
        break;
    case 7:
        if (m_pErgebniss && lParam) loadResultsPage(*reinterpret_cast<const KivResultsPageRecord*>(lParam));
        break;
    case 9:
        if (m_pErgebniss && lParam) {
            const auto* table = reinterpret_cast<const KivResultsTableRecord*>(lParam);
            m_pErgebniss->ShowTable(table->left, table->right);
        }
        break;
    case 10:
        if (m_pErgebniss) m_pErgebniss->SetColumnLayout(reinterpret_cast<CErgebnissView::ColumnLayout*>(lParam));
        break;
    case 11:
        if (m_pProtokoll) count(m_pProtokoll->GetErrorCount());
        break;
    case 12:
        if (m_pProtokoll) count(m_pProtokoll->GetWarningCount());
        break;
    case 13:
        if (m_pProtokoll) count(m_pProtokoll->GetThirdCount());
        break;
    default: break; // 6, 8 and codes above 13 do nothing
    }
    return 0;
}
