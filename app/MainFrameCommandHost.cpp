/*
 * Carries out on the real frame, its views and its dialogs what the command tables ask of their
 * host. Calls go to m_frame or, for settings, styles, translation and the document, to the
 * application object. The dialogs that edit project elements run in two steps: OutsideDialogs asks
 * the user, then a project-core function makes the change, and the method answers true only if
 * that function reports more than zero changes. A cancelled or unusable input answers false before
 * anything is changed.
 */
#include "app/MainFrameCommandHost.h"

#include "app/CHvacdeskApp.h"
#include "app/CColorPropertyDlg.h"
#include "app/CHvacdeskDoc.h"
#include "app/CMainFrame.h"
#include "app/OutsideDialogs.h"
#include "app/CUserStandardsManagerDlg.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/ElementDataEdit.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/basekit/Translation.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/win/COptColorDlg.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "workbench/CMainView.h"
#include "workbench/CNoView.h"
#include "workbench/CProtokollView.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace {
// Null when there is no application object or it is of another class. Methods such as StyleFiles
// and DocumentPath test for this and answer with an empty value.
CHvacdeskApp* app() { return dynamic_cast<CHvacdeskApp*>(AfxGetApp()); }
} // namespace

ShellUi& MainFrameCommandHost::Ui() { return app()->Ui(); }

// Without a focused window the cast gets null and the answer is false.
bool MainFrameCommandHost::FocusInTree() { return dynamic_cast<CWBTreeCtrl*>(CWnd::GetFocus()) != nullptr; }

CProElement* MainFrameCommandHost::ViewSelectedElement()
{
    // The handle is tested first because the tab window has no current view to ask for until it
    // has been created.
    CView* view = m_frame.ModuleTabs().m_hWnd ? m_frame.ModuleTabs().GetCurrentView() : nullptr;
    // The view hands back the element as a pointer in the message result; ownership does not pass
    // to the caller.
    return view ? reinterpret_cast<CProElement*>(view->SendMessage(WM_KIV_GET_SELECTED_ELEMENT)) : nullptr;
}

UINT MainFrameCommandHost::CurrentModuleId() { return m_frame.GetCurrentModuleId(); }

CString MainFrameCommandHost::Translate(const char* text)
{
    const CTranslationModule* tr = app() ? app()->Startup().Translation() : nullptr;
    // Without an application or a translation module the text comes back unchanged, so messages
    // still appear in their source language.
    return tr ? tr->TranslateText(CString(text)) : CString(text);
}

bool MainFrameCommandHost::CommitView() { return m_frame.UpdateViewData(TRUE); }
void MainFrameCommandHost::ReloadView() { m_frame.UpdateViewData(FALSE); }

void MainFrameCommandHost::UpdateAllViews()
{
    // A null sender means that no view is left out of the update.
    if (CHvacdeskDoc* doc = app() ? app()->GetDocument() : nullptr) doc->UpdateAllViews(nullptr, 0, nullptr);
}

bool MainFrameCommandHost::ShowsModuleOverview()
{
    CView* view = m_frame.ModuleTabs().m_hWnd ? m_frame.ModuleTabs().GetCurrentView() : nullptr;
    // IsKindOf also accepts classes derived from CMainView; no view at all counts as no overview.
    return view && view->IsKindOf(RUNTIME_CLASS(CMainView));
}

bool MainFrameCommandHost::SwitchToEmptyView() { return m_frame.SwitchView(RUNTIME_CLASS(CNoView)) != nullptr; }

CProElement* MainFrameCommandHost::CurrentElement() { return m_frame.GetCurrentElement(); }

int MainFrameCommandHost::FocusedControlId()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

// The element is ignored: the active tree is refreshed whatever is passed.
void MainFrameCommandHost::RefreshTree(CProElement*) { m_frame.WorkBench().RefreshActiveTree(); }
void MainFrameCommandHost::ClearOutputPage() { CAusgabePage::DeleteContents(); }
void MainFrameCommandHost::SelectOutputTab(int index) { m_frame.OutputPane().ActivateTab(index); }
bool MainFrameCommandHost::InternMode() { return app() && app()->Startup().IsInternMode(); }
std::vector<CString> MainFrameCommandHost::StyleFiles()
{
    return app() ? app()->Startup().Styles().Files() : std::vector<CString>();
}

CString MainFrameCommandHost::StyleFile() { return app() ? app()->Startup().Settings().m_strStyleFile : CString(); }

void MainFrameCommandHost::SetStyleFile(const CString& file)
{
    if (app()) app()->Startup().Settings().m_strStyleFile = file;
    // The setting is changed before the redraw is requested, so the frame and its children paint
    // with the new style file in place.
    m_frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool MainFrameCommandHost::ErrorSound() { return CProtokollView::IsErrorSoundOn(); }

void MainFrameCommandHost::SetErrorSound(bool on)
{
    // The switch in the view and the stored setting are set together; ErrorSound reads only the
    // view's, so changing one alone would let them disagree.
    CProtokollView::SetErrorSound(on);
    if (app()) app()->Startup().Settings().m_nBeepAtError = on ? 1 : 0;
}

QRect MainFrameCommandHost::WorkArea()
{
    QMainWindow* window = m_frame.GetMainWindowWidget();
    // Before the main window exists the primary screen stands in; with no screen at all the result
    // is a null rectangle, which callers must expect.
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void MainFrameCommandHost::PlaceFrame(const QRect& rect)
{
    // Through the placement, so the stored normal position is the one placed.
    WINDOWPLACEMENT wp;
    // The current placement is read first so that the fields not set below keep their values.
    m_frame.GetWindowPlacement(&wp);
    wp.showCmd = SW_SHOWNORMAL;
    // The right and bottom edges are computed from the size because QRect::right() is one less
    // than the exclusive edge CRect uses: left 10 and width 1590 need 1600, but right() would give
    // 1599.
    wp.rcNormalPosition = CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    m_frame.SetWindowPlacement(&wp);
}

bool MainFrameCommandHost::PromptSaveFile(CString& path, const CString& title, const CString& filter)
{
    // FALSE makes this a save dialog, and an existing file is confirmed before it is overwritten.
    // The path is both the suggested name and the result, and stays untouched on cancel.
    CFileDialog dialog(FALSE, u"csv", path.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.GetString(), &m_frame);
    // Only the pointer is stored, so the title has to live until DoModal returns; the caller's
    // string does.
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
    // The index is looked up after RecalcTabs, since one taken earlier could be out of date once
    // the tabs are laid out again. Hiding the tab activates no other one here.
    const int index = bar.FindTab(CHvacdeskApp::ProjectRestoreTabId);
    if (show && index >= 0) bar.SetActiveTab(index);
}

void MainFrameCommandHost::NewProject()
{
    // Sending the command through the application's message routing runs the same handler as the
    // menu entry.
    if (CWinApp* a = AfxGetApp()) a->OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
}

void MainFrameCommandHost::ResetWorkbenchTabs() { m_frame.WorkBench().ShowFirstTab(); }
void MainFrameCommandHost::UpdateFrameTitle() { m_frame.OnUpdateFrameTitle(TRUE); }

bool MainFrameCommandHost::ActivateModuleButton(UINT id)
{
    CWorkBenchBar& bar = m_frame.WorkBench();
    // The first entry with the id wins, and null entries are skipped.
    for (int i = 0; i < bar.GetModuleButtonCount(); ++i)
        if (CWbModuleItem* entry = bar.GetModuleEntry(i); entry && entry->m_nID == id) {
            bar.ActivateModule(entry);
            return true;
        }
    return false;
}

void MainFrameCommandHost::RebuildCurrentView()
{
    // The element is read before anything is switched, because ForgetLastShownElement below drops
    // the frame's record of it.
    CProElement* element = m_frame.GetLastShownElement();
    if (!element) element = m_frame.GetCurrentElement();
    CModuleTabWnd& tabs = m_frame.ModuleTabs();
    // The empty view has to take over first, so that the view on display is no longer in use when
    // the cached ones are destroyed. If the switch fails, the cache is left alone.
    if (!tabs.m_hWnd || !m_frame.SwitchView(RUNTIME_CLASS(CNoView))) return;
    // The old views go, so that the element's view is made anew.
    tabs.DestroyCachedViews(false);
    m_frame.ForgetLastShownElement();
    // Without an element the empty view simply stays.
    if (element) m_frame.SendMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(element));
}

bool MainFrameCommandHost::FindReplaceDialog(CProElement* element)
{
    const std::optional<DialogInput> input = OutsideDialogs::AskTexts(
        m_frame.GetMainWindowWidget(), Translate("Suchen und Ersetzen"),
        {Translate("Suchen nach:").ToQString(), Translate("Ersetzen durch:").ToQString()});
    // An empty search text is refused, but an empty replacement is passed on.
    if (!input || input->texts.size() < 2 || input->texts[0].isEmpty()) return false;
    return kivReplaceElementTexts(element, CString(input->texts[0]), CString(input->texts[1])) > 0;
}

bool MainFrameCommandHost::RoomCopyDialog()
{
    CProElement* from = CurrentElement();
    if (!from || (from->GetType() != PRO_GESCHOSS && from->GetType() != PRO_WOHNUNG)) {
        Ui().ShowMessage(Translate("Bitte wählen Sie das Geschoss oder die Wohnung, deren Räume kopiert werden."),
                         CString(), ShellUi::Icon::Information);
        return false;
    }
    // An apartment's parent is taken as its storey, so the rooms' own storey is left out of the
    // targets in both cases.
    const CProElement* own = from->GetType() == PRO_GESCHOSS ? from : from->GetParent();
    std::vector<CProElement*> storeys;
    QStringList names;
    for (CProElement* storey : kivListStoreys())
        if (storey != own) {
            // Both lists grow together, so the chosen row is also the index into storeys. With A,
            // B and C and A as the own storey, the rows are B and C, and choice 1 gives C.
            storeys.push_back(storey);
            names.append(storey->GetDisplayName().ToQString());
        }
    if (storeys.empty()) {
        Ui().ShowMessage(Translate("Es gibt kein anderes Geschoss, in das die Räume kopiert werden können."), CString(),
                         ShellUi::Icon::Information);
        return false;
    }
    const std::optional<DialogInput> input = OutsideDialogs::AskChoice(
        m_frame.GetMainWindowWidget(), Translate("Räume kopieren"), Translate("In das Geschoss:"), names);
    // The range is checked before the cast, since a negative choice would become a huge index.
    if (!input || input->choice < 0 || input->choice >= static_cast<int>(storeys.size())) return false;
    return kivCopyRooms(from, storeys[static_cast<size_t>(input->choice)]) > 0;
}

bool MainFrameCommandHost::ComponentExchangeDialog(const CString& title, const std::vector<CProElement*>& surfaces)
{
    const std::vector<CProElement*> components = kivListComponents();
    if (surfaces.empty() || components.empty()) {
        // When both lists are empty, the message about the surfaces is the one shown.
        Ui().ShowMessage(Translate(surfaces.empty() ? "Alle Heizflächen haben ein Bauteil."
                                                    : "Im Projekt sind keine Bauteile vorhanden."),
                         title, ShellUi::Icon::Information);
        return false;
    }
    QStringList names;
    // Each component gets a row in list order, so the choice indexes components directly.
    for (const CProElement* component : components) names.append(component->GetDisplayName().ToQString());
    const std::optional<DialogInput> input = OutsideDialogs::AskChoice(
        m_frame.GetMainWindowWidget(), title, Translate("Bauteil für die Heizflächen:"), names);
    if (!input || input->choice < 0 || input->choice >= static_cast<int>(components.size())) return false;
    return kivAssignComponent(surfaces, components[static_cast<size_t>(input->choice)]) > 0;
}

bool MainFrameCommandHost::TableColourDialog()
{
    // The scope is declared before the dialog so that the program's resources are selected while
    // the dialog is built and run, and are released only after it is gone.
    CModuleResourceScope scope(AfxGetInstanceHandle());
    COptColorDlg dialog(&m_frame, app() ? app()->Startup().Translation() : nullptr);
    return dialog.DoModal() == IDOK;
}

bool MainFrameCommandHost::UserStandardsDialog(bool onlyChanged)
{
    CUserStandardsManagerDlg dialog(kivGetUserStandardsPath(), kivGetSupportPath() + "Standard/", onlyChanged, &m_frame);
    dialog.DoModal();
    // The way the dialog was closed does not matter: a standard that was put back counts as a
    // change even after Cancel.
    return dialog.Restored();
}

bool MainFrameCommandHost::ColourDialog()
{
    CColorPropertyDlg dialog(&m_frame);
    return dialog.DoModal() == IDOK;
}

// The value is added to a count, so each call with true needs one with false; after two on and one
// off the wait cursor is still shown.
void MainFrameCommandHost::SetWaitCursor(bool on) { AfxWaitCursor(on ? 1 : -1); }

void MainFrameCommandHost::RenameMenuTerms(const CString& sections, const CString& apartments)
{
    m_frame.MenuBar().ApplyMenuTerms(sections, apartments);
}
