#include "app/MainFrameCommandHost.h"

#include "app/CHvacdeskApp.h"
#include "app/CHvacdeskDoc.h"
#include "app/CMainFrame.h"
#include "platform/basekit/Translation.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CView.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "workbench/CMainView.h"
#include "workbench/CNoView.h"
#include "workbench/CProtokollView.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace {
MainFrameCommandHost::DialogAnswer& dialogAnswer()
{
    static MainFrameCommandHost::DialogAnswer a;
    return a;
}
CHvacdeskApp* app() { return dynamic_cast<CHvacdeskApp*>(AfxGetApp()); }

// The outside dialogs are not built yet: each says so and changes nothing
// (a test answers in their place).
bool outsideDialog(MainFrameCommandHost& host, const char* title)
{
    const CString caption = host.Translate(title);
    if (const auto& answer = dialogAnswer()) return answer(caption);
    host.Ui().ShowMessage(CString::Formatted(host.Translate("%s ist in dieser Ausgabe noch nicht verfügbar."), caption),
                          caption, ShellUi::Icon::Information);
    return false;
}
} // namespace

void MainFrameCommandHost::SetDialogAnswer(DialogAnswer answer) { dialogAnswer() = std::move(answer); }

ShellUi& MainFrameCommandHost::Ui() { return app()->Ui(); }

bool MainFrameCommandHost::FocusInTree() { return dynamic_cast<CWBTreeCtrl*>(CWnd::GetFocus()) != nullptr; }

CProElement* MainFrameCommandHost::ViewSelectedElement()
{
    CView* view = m_frame.ModuleTabs().m_hWnd ? m_frame.ModuleTabs().GetCurrentView() : nullptr;
    return view ? reinterpret_cast<CProElement*>(view->SendMessage(WM_KIV_GET_SELECTED_ELEMENT)) : nullptr;
}

UINT MainFrameCommandHost::CurrentModuleId() { return m_frame.GetCurrentModuleId(); }

CString MainFrameCommandHost::Translate(const char* text)
{
    const CTranslationModule* tr = app() ? app()->Startup().Translation() : nullptr;
    return tr ? tr->TranslateText(CString(text)) : CString(text);
}

bool MainFrameCommandHost::CommitView() { return m_frame.UpdateViewData(TRUE); }
void MainFrameCommandHost::ReloadView() { m_frame.UpdateViewData(FALSE); }

void MainFrameCommandHost::UpdateAllViews()
{
    if (CHvacdeskDoc* doc = app() ? app()->GetDocument() : nullptr) doc->UpdateAllViews(nullptr, 0, nullptr);
}

bool MainFrameCommandHost::ShowsModuleOverview()
{
    CView* view = m_frame.ModuleTabs().m_hWnd ? m_frame.ModuleTabs().GetCurrentView() : nullptr;
    return view && view->IsKindOf(RUNTIME_CLASS(CMainView));
}

bool MainFrameCommandHost::SwitchToEmptyView() { return m_frame.SwitchView(RUNTIME_CLASS(CNoView)) != nullptr; }

CProElement* MainFrameCommandHost::CurrentElement() { return m_frame.GetCurrentElement(); }

int MainFrameCommandHost::FocusedControlId()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

void MainFrameCommandHost::RefreshTree(CProElement*) { m_frame.WorkBench().RefreshActiveTree(); }
void MainFrameCommandHost::ClearOutputPage() { CAusgabePage::DeleteContents(); }
void MainFrameCommandHost::SelectOutputTab(int index) { m_frame.OutputPane().ActivateTab(index); }
bool MainFrameCommandHost::InternMode() { return app() && app()->Startup().IsInternMode(); }
bool MainFrameCommandHost::ErrorSound() { return CProtokollView::IsErrorSoundOn(); }

void MainFrameCommandHost::SetErrorSound(bool on)
{
    CProtokollView::SetErrorSound(on);
    if (app()) app()->Startup().Settings().m_nBeepAtError = on ? 1 : 0;
}

QRect MainFrameCommandHost::WorkArea()
{
    QMainWindow* window = m_frame.GetMainWindowWidget();
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void MainFrameCommandHost::PlaceFrame(const QRect& rect)
{
    m_frame.ShowWindow(SW_SHOWNORMAL);
    if (QMainWindow* window = m_frame.GetMainWindowWidget()) window->setGeometry(rect);
}

bool MainFrameCommandHost::PromptSaveFile(CString& path, const CString& title, const CString& filter)
{
    CFileDialog dialog(FALSE, u"csv", path.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.GetString(), &m_frame);
    dialog.m_ofn.lpstrTitle = title.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

CString MainFrameCommandHost::DocumentPath()
{
    CHvacdeskDoc* doc = app() ? app()->GetDocument() : nullptr;
    return doc ? doc->GetPathName() : CString();
}

bool MainFrameCommandHost::RestoreTabShown()
{
    return m_frame.WorkBench().IsTabVisible(CHvacdeskApp::ProjectRestoreTabId) != FALSE;
}

void MainFrameCommandHost::ShowRestoreTab(bool show)
{
    CWorkBenchBar& bar = m_frame.WorkBench();
    bar.ChangeTabUsers(CHvacdeskApp::ProjectRestoreTabId, show);
    bar.RecalcTabs();
    const int index = bar.FindTab(CHvacdeskApp::ProjectRestoreTabId);
    if (show && index >= 0) bar.SetActiveTab(index);
}

void MainFrameCommandHost::NewProject()
{
    if (CWinApp* a = AfxGetApp()) a->OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
}

void MainFrameCommandHost::ResetWorkbenchTabs() { m_frame.WorkBench().ShowFirstTab(); }
void MainFrameCommandHost::UpdateFrameTitle() { m_frame.OnUpdateFrameTitle(TRUE); }

bool MainFrameCommandHost::FindReplaceDialog(CProElement*) { return outsideDialog(*this, "Suchen und Ersetzen"); }
bool MainFrameCommandHost::RoomCopyDialog() { return outsideDialog(*this, "Räume kopieren"); }
bool MainFrameCommandHost::ComponentExchangeDialog(const CString&, const std::vector<CProElement*>&)
{
    return outsideDialog(*this, "U-Wert Austausch");
}
bool MainFrameCommandHost::TableColourDialog() { return outsideDialog(*this, "Tabellenfarben"); }
bool MainFrameCommandHost::UserStandardsDialog(bool) { return outsideDialog(*this, "Benutzeranpassungen verwalten"); }
bool MainFrameCommandHost::ColourDialog() { return outsideDialog(*this, "Farbendialog"); }
