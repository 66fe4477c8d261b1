/*
 * Swaps cached views in and out of one area and keeps the buttons around it in step. ShowModuleTab
 * turns a registration into a view class and hands it to SwitchView, which saves the old view,
 * gives the frame the new element, detaches the old window and lets ActivateView attach a cached
 * or new one. UpdateViewData is the gate that can stop a switch before it starts. The view cache
 * and the current-view pointer must change together when a view dies, because views delete
 * themselves with their windows.
 */
#include "workbench/CModuleTabWnd.h"

#include "workbench/CDisabledView.h"
#include "workbench/CNoView.h"
#include "workbench/CWorkbenchFrame.h"
#include "workbench/ModuleSortRank.h"
#include "workbench/ModuleTabImages.h"
#include "workbench/ModuleTabViewClasses.h"
#include "workbench/WorkbenchText.h"

#include "platform/mfc/win/CommandImages.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/win/AdvMessageBox.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDocTemplate.h"
#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/CFormView.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CAusgabePageHelper.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/win/CtvkVisualManager.h"
#include "platform/projectcore/win/KivWindowServices.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <optional>

IMPLEMENT_DYNAMIC(CModuleTabWnd, CWnd)

namespace {
// The message map refers to this variable, not to a fixed number, so it is enough that OnCreate
// fills it before the message can arrive.
UINT g_helpIdMessage = 0;

CModuleTabWnd::Clock& testClock()
{
    static CModuleTabWnd::Clock c;
    return c;
}

qint64 now()
{
    using namespace std::chrono;
    // An empty function tests false, so the steady clock runs until SetClock installs another one.
    return testClock() ? testClock()() : duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The time of the last save through UpdateViewData, one for the process.
std::optional<qint64>& lastSave()
{
    // Empty means that no earlier save counts, so the next one is carried out whatever the clock
    // says.
    static std::optional<qint64> t;
    return t;
}

// The project overview is the program's; it is found by its name.
const CRuntimeClass* overviewClass() { return AfxFindRuntimeClass("CMainView"); }

// These two classes belong to no module: SwitchView clears the tabs when it shows one, and
// DestroyCachedViews(false) spares them.
bool isPlaceholderOrOverview(const CRuntimeClass* cls)
{
    return cls == RUNTIME_CLASS(CNoView) || IsClassNamed(cls, "CMainView");
}

// While the area switches views the document keeps none for a moment;
// it must not close itself for that.
class KeepDocument {
public:
    // Guards may nest on one document, as in SwitchView: the inner one saves FALSE and puts FALSE
    // back, and the outer one restores the original value last. A null document is allowed.
    explicit KeepDocument(CDocument* doc) : m_doc(doc)
    {
        if (m_doc) {
            m_autoDelete = m_doc->m_bAutoDelete;
            m_doc->m_bAutoDelete = FALSE;
        }
    }
    ~KeepDocument()
    {
        if (m_doc) m_doc->m_bAutoDelete = m_autoDelete;
    }
    // A copy would restore the flag a second time, possibly while another guard still needs it
    // off.
    KeepDocument(const KeepDocument&) = delete;
    KeepDocument& operator=(const KeepDocument&) = delete;

private:
    CDocument* m_doc;
    BOOL m_autoDelete = TRUE;
};

// Adding 0.5 before the cast rounds to the nearest pixel: 22 at scale 1.25 is 27.5 and becomes 28.
int scaled(int pixels) { return static_cast<int>(pixels * afxGlobalData.GetRibbonImageScale() + 0.5); }
} // namespace

BEGIN_MESSAGE_MAP(CModuleTabWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_KIV_GET_HINT, OnGetHint)
    ON_REGISTERED_MESSAGE(g_helpIdMessage, OnGetContextHelpId)
    ON_COMMAND(CModuleTabWnd::CmdActivationOn, OnActivationCommand)
    ON_COMMAND_RANGE(CModuleTabWnd::CmdNextView, CModuleTabWnd::CmdStartView, OnViewStep)
END_MESSAGE_MAP()

CModuleTabWnd::CModuleTabWnd()
    : m_nBandHeight(scaled(22)), m_nToolbarWidth(scaled(24)), m_nMinToolbarWidth(scaled(24)),
      m_nMaxToolbarWidth(scaled(24))
{
    // Runs after the initialisers because it compares with m_nMinToolbarWidth; a missing or
    // rejected value leaves the scaled default in place.
    readToolbarWidth();
}

// The splitter cursor is a resource the window layer keeps; only the width is written.
CModuleTabWnd::~CModuleTabWnd() { writeToolbarWidth(); }

void CModuleTabWnd::SetClock(Clock c)
{
    testClock() = std::move(c);
    // A time from the previous clock cannot be compared with the new one. With a last save at 5000
    // and a new clock starting at 0, the difference would be negative, hence below the interval,
    // and saves would be skipped.
    lastSave().reset();
}

CWorkbenchFrame* CModuleTabWnd::frame() const { return CWorkbenchFrame::Get(); }

BOOL CModuleTabWnd::Create(CWnd* pParent, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                        pParent, nID);
}

// --- registry ----------------------------------------------------------------------------------------

namespace {
// An application object that is not a CWinAppEx gives an empty section, which makes both reading
// and writing the width do nothing.
CString workspaceSection()
{
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    return app ? app->GetRegSectionPath(u"") : CString();
}
} // namespace

void CModuleTabWnd::readToolbarWidth()
{
    const CString section = workspaceSection();
    int width = 0;
    // The upper limit is the constant, not m_nMaxToolbarWidth, which still equals the minimum here
    // and would reject a widened toolbar. At scale 1, 24 and 1000 are taken, while 23 and 1001
    // leave the default.
    if (section.IsEmpty() || !CRegUtil::readInt(section, ToolbarWidthValue, width)) return;
    // A stored width outside what the splitter allows is not taken.
    if (width >= m_nMinToolbarWidth && width <= MaxToolbarWidth) m_nToolbarWidth = width;
}

void CModuleTabWnd::writeToolbarWidth() const
{
    const CString section = workspaceSection();
    if (!section.IsEmpty()) CRegUtil::writeInt(section, ToolbarWidthValue, m_nToolbarWidth);
}

// --- creation ----------------------------------------------------------------------------------------

int CModuleTabWnd::OnCreate(LPCREATESTRUCT)
{
    EnableToolTips(TRUE);
    m_toolImages.Create(ModuleTabImageSize, ModuleTabImageSize, ILC_COLOR32, 0, 8);
    // The shared images: the browser strip (our bitmap 4088), then the activation states.
    if (!AfxFindBitmapResource(ToolImagesBitmapId))
        AfxRegisterBitmap(AfxGetInstanceHandle(), ToolImagesBitmapId, ModuleTabBrowserStrip());
    // Cut into the still empty list, so image n comes from x = n * ModuleTabImageSize, and the
    // image numbers in the browser table below depend on that. An incomplete piece at the right
    // end is dropped.
    if (const QImage* strip = AfxFindBitmapResource(ToolImagesBitmapId))
        for (int x = 0; x + ModuleTabImageSize <= strip->width(); x += ModuleTabImageSize)
            m_toolImages.Add(strip->copy(x, 0, ModuleTabImageSize, ModuleTabImageSize));
    if (!AfxLoadCursorResource(SplitterCursorId))
        AfxRegisterCursor(SplitterCursorId, ModuleTabSplitterCursor(), ModuleTabCursorSize / 2, ModuleTabCursorSize / 2);
    // The activation states: the program's images of the three commands when it has them, else ours.
    const auto stateImage = [](UINT command, int state) {
        const QIcon program = AfxGetCommandImage(command);
        return program.isNull() ? ModuleTabActivationImage(state)
                                : program.pixmap(ModuleTabImageSize, ModuleTabImageSize).toImage();
    };
    // The slot is the command's offset from CmdActivationOn, not the state number: state 1 lies in
    // slot 0 and state 0 in slot 1.
    m_activationImages[0] = m_toolImages.Add(stateImage(CmdActivationOn, 1));
    m_activationImages[1] = m_toolImages.Add(stateImage(CmdActivationOff, 0));
    m_activationImages[2] = m_toolImages.Add(stateImage(CmdActivationPartly, 2));

    const int b = m_nBandHeight;
    // The assignment replaces the whole button, so parent, rectangle and visibility have to be set
    // after it. With a band of 22 the rectangle runs from y = 24 to 42, inside the second band.
    m_activation = CMFCToolBarButton(CmdActivationOn, m_activationImages[0]);
    m_activation.m_pWndParent = this;
    m_activation.SetRect(CRect(2, b + 2, 22, 2 * b - 2));
    m_activation.SetHidden(TRUE);
    m_activation.SetVisible(FALSE);
    m_fixedButtons.clear();
    m_fixedButtons.push_back(&m_activation);

    static const struct {
        UINT id;
        int image;
        const char* text;
    } browser[] = {{412, 0, "Zurück"}, {413, 1, nullptr}, {414, 2, nullptr},
                   {415, 3, nullptr},  {416, 4, nullptr}, {417, 9, "Browser schliessen"}};
    for (const auto& entry : browser) {
        auto button = std::make_unique<CMFCToolBarButton>(entry.id, entry.image);
        button->m_pWndParent = this;
        if (entry.text) {
            button->m_bText = TRUE;
            button->m_strText = WbTranslate(entry.text);
        }
        if (entry.id == 412) button->SetRect(CRect(2, 2, 50, b + 2));
        // The list holds plain pointers and m_browserButtons owns the objects. The pointer must be
        // taken before the move empties the variable; it stays valid because moving a unique_ptr
        // does not move the button.
        m_fixedButtons.push_back(button.get());
        m_browserButtons.push_back(std::move(button));
    }
    // Hidden until a view that shows web pages shows them (through the main frame).
    for (const auto& button : m_browserButtons) {
        button->SetHidden(TRUE);
        button->SetVisible(FALSE);
        kivHideButton(button->m_nID, true);
    }
    if (!g_helpIdMessage) g_helpIdMessage = RegisterWindowMessage("GetWindowContextHelpId");
    SetWindowContextHelpId(HelpId);
    return 0;
}

void CModuleTabWnd::OnDestroy()
{
    // Views taken out of the window hierarchy would outlive it otherwise.
    DestroyCachedViews(true);
    CWnd::OnDestroy();
}

// --- views -------------------------------------------------------------------------------------------

CView* CModuleTabWnd::GetCachedView(const CRuntimeClass* pViewClass) const
{
    const auto it = m_viewCache.find(pViewClass);
    return it == m_viewCache.end() ? nullptr : it->second;
}

BOOL CModuleTabWnd::UpdateViewData(bool save)
{
    // No view counts as success, so an empty area can receive its first view through SwitchView.
    if (!m_pCurrentView) return TRUE;
    if (!save) {
        // Forgetting the time makes the next save real: after a save at 1000 and a reload at 1050,
        // a save at 1060 is carried out although only 60 ms have passed.
        lastSave().reset();
        return m_pCurrentView->UpdateData(FALSE);
    }
    const qint64 t = now();
    // After a save at 1000, a call at 1100 is skipped and answers TRUE, while one at 1101 saves.
    // This spares the view a second save when ShowModuleTab saves and SwitchView asks again right
    // after it.
    if (lastSave() && t - *lastSave() < SaveIntervalMs) return TRUE;
    // A refusal leaves the time untouched, so the next attempt is not skipped on account of this
    // one.
    if (!m_pCurrentView->UpdateData(TRUE)) return FALSE;
    lastSave() = t;
    return TRUE;
}

namespace {
// An element of type PRO_GEBAEUDE_ROOT is replaced by the project's getCurGebaeude(), whose
// activation state counts in its place. Other elements, null, and the root when there is no
// project come back unchanged. The result can be null, so callers test it.
CProElement* stateElement(CProElement* element)
{
    if (element && element->GetType() == PRO_GEBAEUDE_ROOT)
        if (CProjekt* prj = kivPrj()) return prj->getCurGebaeude();
    return element;
}

// An element or module without a state record counts as not switched off, so its normal view is
// shown.
bool switchedOff(CProElement* element, UINT moduleId)
{
    CProElement* holder = stateElement(element);
    CProElex* elex = holder ? holder->FindElex(moduleId) : nullptr;
    return elex && elex->isInaktiv(moduleId);
}
} // namespace

CProElement* CModuleTabWnd::activationElement() const
{
    CWorkbenchFrame* f = frame();
    return stateElement(f ? f->GetCurrentElement() : nullptr);
}

CView* CModuleTabWnd::ShowModuleTab(proEleViewParam* pReg, CProElement* pElement)
{
    if (!pReg) return nullptr;
    const bool busy = kivgd()->IsBusy() != FALSE;
    // A view must already be in the area, so the first one has to come through SwitchView. While
    // the core is busy the old view is not asked to save and cannot refuse.
    if (!m_pCurrentView || (!busy && !UpdateViewData(true))) return nullptr;
    CView* previous = m_pCurrentView;

    CWorkbenchFrame* f = frame();
    UINT moduleId = f ? f->GetCurrentModuleId() : 0;
    if (moduleId == 0) moduleId = pReg->m_nModulId;

    // Recorded before the pending sub-tab is used up below; later it would be -1 and a pending 2
    // would be stored as 0. During a replay no step is added, so replaying does not lengthen the
    // history.
    if (!busy) {
        const int pin = pElement ? pElement->GetPin() : 0;
        const int subTab = m_nPendingSubTab > 0 ? m_nPendingSubTab : 0;
        auto* step = new CAusgabePageHelper(moduleId, pin);
        step->m_nSubTabIndex = subTab;
        if (CWnd* focus = CWnd::GetFocus()) step->m_nCtrlId = focus->GetDlgCtrlID();
        // Without a frame to take the step over, it is still owned here and has to be freed.
        if (f) f->AddHistoryStep(step);
        else delete step;
        kivAddStepToHistory(pin, moduleId, subTab, -1);
    }

    m_pCurrentReg = pReg;
    m_activation.SetHidden(pReg->m_bAktivierung ? FALSE : TRUE);
    m_activation.SetVisible(pReg->m_bAktivierung ? TRUE : FALSE);

    const int pin = pElement ? pElement->GetPin() : 0;
    if (!pReg->m_subViews.empty()) {
        // A negative index means no request, and the selection kept for this pin stays. The
        // request is cleared afterwards so that it cannot affect the next registration.
        if (m_nPendingSubTab >= 0) pReg->setCurSel(pin, m_nPendingSubTab);
        m_nPendingSubTab = -1;
    }
    SelectModuleTab(pReg->m_nModulId, pElement);
    invalidateTop();

    const CRuntimeClass* viewClass = nullptr;
    if (!pReg->m_subViews.empty()) {
        // The kept selection may not fit the list: with three sub-views, 5 becomes 2 and -1
        // becomes 0.
        const int index = std::clamp(pReg->getCurSel(pin), 0, static_cast<int>(pReg->m_subViews.size()) - 1);
        const proEleViewParam& entry = pReg->m_subViews[static_cast<size_t>(index)];
        pReg->m_strTitle = entry.m_strTitle;
        // The sub-view's own module decides here, so one sub-tab can show the disabled view while
        // its neighbours show theirs.
        viewClass = switchedOff(pElement, entry.m_nModulId) ? RUNTIME_CLASS(CDisabledView) : entry.m_pViewClass;
    } else if (!pReg->m_altViews.empty()) {
        // The last alternative is reused while it is in range: with three entries, 2 is kept and 3
        // falls back to getStartAlt(). The result is used as an index without another check, so
        // getStartAlt() must name an existing entry.
        int chosen = pReg->m_nCurAlt >= 0 && pReg->m_nCurAlt < static_cast<int>(pReg->m_altViews.size())
                         ? pReg->m_nCurAlt
                         : pReg->getStartAlt();
        // A pending index that names a hidden alternative is passed over.
        if (m_nPendingSubTab >= 0 && m_nPendingSubTab < static_cast<int>(pReg->m_altViews.size()) &&
            !pReg->m_altViews[static_cast<size_t>(m_nPendingSubTab)].m_bHidden)
            chosen = m_nPendingSubTab;
        m_nPendingSubTab = -1;
        pReg->m_nCurAlt = chosen;
        viewClass = pReg->m_altViews[static_cast<size_t>(chosen)].m_pViewClass;
    } else {
        m_nPendingSubTab = -1;
        viewClass = switchedOff(pElement, pReg->m_nModulId) ? RUNTIME_CLASS(CDisabledView) : pReg->m_pViewClass;
    }
    // A registration without a view class shows the empty view, not the overview.
    SwitchView(viewClass ? viewClass : RUNTIME_CLASS(CNoView), pElement);
    return previous;
}

CView* CModuleTabWnd::SwitchView(const CRuntimeClass* pViewClass, CProElement* pElement)
{
    if (!m_hWnd) return nullptr;
    CWorkbenchFrame* f = frame();
    // Without a module of the workbench the shown registration's module counts.
    UINT moduleId = f ? f->GetCurrentModuleId() : 0;
    if (moduleId == 0) moduleId = GetCurrentModuleId();
    const bool busy = kivgd()->IsBusy() != FALSE;
    // Looked up by name at run time; if no such class is registered, the call ends before the old
    // view is saved or detached.
    if (!pViewClass) pViewClass = overviewClass();
    if (!pViewClass) return nullptr;
    // While the core is busy this is false even for the same class, so the view is detached and
    // attached again from the cache instead of being left in place.
    const bool stays = !busy && m_pCurrentView && m_pCurrentView->GetRuntimeClass() == pViewClass;
    // The view to be replaced gives up its data first; a refusal keeps it.
    if (!stays && !busy && !UpdateViewData(true)) return nullptr;

    if (f) {
        f->LeaveFocus();
        // The element changes after the old view has saved and before the next one loads, so a
        // view that reads the frame's element finds the matching one both times.
        f->SetCurrentElement(pElement);
    }

    if (!stays) {
        CAusgabePage::SetReportStringList(nullptr);
        CProjekt* prj = kivPrj();
        CDocument* doc = prj ? prj->GetSetDocument(nullptr) : nullptr;
        if (!doc && m_pCurrentView) doc = m_pCurrentView->GetDocument();
        // Lives until the end of this block, so it covers both the old view's removal and
        // ActivateView adding the new one.
        KeepDocument keep(doc);
        CCreateContext context;
        context.m_pCurrentDoc = doc;
        context.m_pNewDocTemplate = doc ? doc->GetDocTemplate() : nullptr;
        context.m_pNewViewClass = pViewClass;
        context.m_pCurrentFrame = GetParentFrame();
        if (CView* old = m_pCurrentView) {
            if (CDocument* oldDoc = old->GetDocument()) {
                KeepDocument keepOld(oldDoc);
                oldDoc->RemoveView(old);
            }
            // Hidden before it loses its parent: a window whose parent is set to null belongs to
            // the desktop and would appear there. The cache keeps the pointer for a later return.
            old->ShowWindow(SW_HIDE);
            old->SetParent(nullptr);
            m_pCurrentView = nullptr;
        }
        if (isPlaceholderOrOverview(pViewClass)) {
            m_moduleTabs.clear();
            m_subTabs.clear();
            // These pointers refer to objects owned by the two lists just cleared and would
            // otherwise dangle.
            m_pSelectedTab = m_pHotTab = nullptr;
            m_pHotSubTab = nullptr;
            m_pCurrentReg = nullptr;
            m_activation.SetVisible(FALSE);
        }
        // The old view is already detached, so a failure here leaves the area without a current
        // view until another switch succeeds.
        if (!ActivateView(pViewClass, &context)) return nullptr;
    }

    if (pElement) {
        if (CProElement* holder = stateElement(pElement))
            if (CProElex* elex = holder->FindElex(moduleId)) SetActivationButtonState(elex->getAktivStatus(moduleId));
    } else if (f) {
        f->ClearActiveTreeSelection();
    }
    // The same view now stands for another element, so its controls are loaded again; a replaced
    // view gets this from ActivateView.
    if (stays) UpdateViewData(false);
    // The bands above the view may have changed with the element's modules.
    relayout();
    invalidateTop();
    if (f) f->BindRemarks(pElement, moduleId);
    return m_pCurrentView;
}

bool CModuleTabWnd::ActivateView(const CRuntimeClass* pViewClass, CCreateContext* pContext)
{
    // Declared at function level because pContext may point to it until the end of the call.
    CCreateContext fallback;
    if (!pContext) {
        if (m_pCurrentView && m_pCurrentView->GetDocument()) {
            fallback.m_pCurrentDoc = m_pCurrentView->GetDocument();
            fallback.m_pNewDocTemplate = fallback.m_pCurrentDoc->GetDocTemplate();
        }
        pContext = &fallback;
    }
    CView* view = GetCachedView(pViewClass);
    if (view) {
        view->SetParent(this);
    } else {
        CObject* object = AfxCreateObject(pViewClass);
        view = dynamic_cast<CView*>(object);
        // Catches both a class that could not be created and an object that is not a view;
        // deleting null does nothing.
        if (!view) {
            delete object;
            return false;
        }
        const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (IsWindowVisible() ? WS_VISIBLE : 0);
        // A form view takes its dialog's id as control id.
        const auto* form = dynamic_cast<const CFormView*>(view);
        const UINT id = form ? form->GetDialogId() : 0;
        if (!view->Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, id, pContext)) {
            delete view; // no window yet: the object is still ours
            return false;
        }
        // Entered after the window exists and before the initial update, so code run by that
        // update can already find the view here. A view taken from the cache does not get the
        // initial update again.
        m_viewCache[pViewClass] = view;
        view->SendMessage(WM_INITIALUPDATE);
    }
    // SwitchView has cleared m_pCurrentView by now, so this acts when ActivateView is called
    // directly while another view is shown.
    if (m_pCurrentView && m_pCurrentView != view)
        if (CDocument* doc = m_pCurrentView->GetDocument()) {
            KeepDocument keep(doc);
            doc->RemoveView(m_pCurrentView);
        }
    // A cached view lost its document when it was removed and needs it back; a new one normally
    // received it from the context during creation and is not added twice.
    if (!view->GetDocument() && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(view);
    m_pCurrentView = view;

    CRect rect;
    GetViewRect(rect);
    // Placed while still hidden in the usual switch, so a cached view does not flash at its former
    // position.
    view->MoveWindow(&rect);
    view->ShowWindow(SW_SHOW);
    UpdateViewData(false);
    // FALSE leaves out the new view's OnActivateView, whose default handling would take the focus.
    if (CFrameWnd* frameWnd = GetParentFrame()) frameWnd->SetActiveView(view, FALSE);
    Invalidate();
    return true;
}

void CModuleTabWnd::DestroyCachedViews(bool all)
{
    // Collected first, because the loop below erases from the cache, which would invalidate an
    // iterator running over it.
    std::vector<std::pair<const CRuntimeClass*, CView*>> doomed;
    for (const auto& [cls, view] : m_viewCache)
        if (all || !isPlaceholderOrOverview(cls)) doomed.emplace_back(cls, view);
    for (const auto& [cls, view] : doomed) {
        // The cache entry and the current pointer go before the window does, since the object no
        // longer exists after DestroyWindow.
        m_viewCache.erase(cls);
        if (view == m_pCurrentView) m_pCurrentView = nullptr;
        if (CDocument* doc = view->GetDocument()) {
            KeepDocument keep(doc);
            doc->RemoveView(view);
        }
        view->DestroyWindow(); // the view deletes itself with its window
    }
}

void CModuleTabWnd::ForgetView(CView* pView)
{
    // Drops the pointers without touching the window or the document. The loop must stop after the
    // erase, which invalidates the iterator.
    for (auto it = m_viewCache.begin(); it != m_viewCache.end(); ++it)
        if (it->second == pView) {
            m_viewCache.erase(it);
            break;
        }
    if (m_pCurrentView == pView) m_pCurrentView = nullptr;
}

// --- element activation ----------------------------------------------------------------------------

void CModuleTabWnd::ToggleElementActivation()
{
    CProElement* element = activationElement();
    if (!element || !m_pCurrentReg) return;
    const UINT moduleId = m_pCurrentReg->m_nModulId;
    CProElex* elex = element->FindElex(moduleId);
    if (!elex) return;
    int state = elex->getAktivStatus(moduleId);
    // 0 and 1 simply swap; another state needs a decision. The answers count the buttons from 1,
    // so 1 switches on, 2 switches off, and cancelling returns before anything has changed.
    if (state == 0) {
        state = 1;
    } else if (state == 1) {
        state = 0;
    } else {
        const int answer = advMessageBox(this, elex->getAktivStatusQuestion(moduleId), WbTranslate("Frage"),
                                         MB_ICONQUESTION, WbTranslate("Aktivieren;Deaktivieren;Abbrechen"));
        if (answer == 1) state = 1;
        else if (answer == 2) state = 0;
        else return;
    }
    // The order matters: the state is stored first, then the results are marked as outdated, and
    // the calculation after that works with the new state.
    elex->setAktivStatus(moduleId, state);
    kivMarkModified();
    elex->NeedToCalc(0xFFFFFFFF, true, nullptr);
    CProjekt::Calculate(kivPrj(), false);
    SetActivationButtonState(state);
    CWorkbenchFrame* f = frame();
    // The frame's element is shown again, not the one holding the state; the two differ when
    // stateElement replaced the root.
    CProElement* current = f ? f->GetCurrentElement() : element;
    if (CWnd* main = kivgd()->pMainWnd; main && IsWindow(main->m_hWnd))
        main->PostMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(current), 0);
    if (f) f->RedrawActiveTree();
}
