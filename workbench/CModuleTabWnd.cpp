#include "workbench/CModuleTabWnd.h"

#include "workbench/CDisabledView.h"
#include "workbench/CNoView.h"
#include "workbench/CWorkbenchFrame.h"
#include "workbench/ModuleSortRank.h"
#include "workbench/ModuleTabImages.h"
#include "workbench/WorkbenchTexts.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/win/AdvMessageBox.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDocTemplate.h"
#include "platform/mfc/win/CDocument.h"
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
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>

IMPLEMENT_DYNAMIC(CModuleTabWnd, CWnd)

namespace {
UINT g_helpIdMessage = 0;

CModuleTabWnd::Clock& testClock()
{
    static CModuleTabWnd::Clock c;
    return c;
}

qint64 now()
{
    using namespace std::chrono;
    return testClock() ? testClock()() : duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The time of the last save through UpdateViewData, one for the process.
std::optional<qint64>& lastSave()
{
    static std::optional<qint64> t;
    return t;
}

bool isClass(const CObject* object, const char* className)
{
    return object && object->GetRuntimeClass() && object->GetRuntimeClass()->m_lpszClassName &&
           std::strcmp(object->GetRuntimeClass()->m_lpszClassName, className) == 0;
}

bool isClass(const CRuntimeClass* cls, const char* className)
{
    return cls && cls->m_lpszClassName && std::strcmp(cls->m_lpszClassName, className) == 0;
}

// The project overview is the program's; it is found by its name.
const CRuntimeClass* overviewClass() { return AfxFindRuntimeClass("CMainView"); }

bool isPlaceholderOrOverview(const CRuntimeClass* cls)
{
    return cls == RUNTIME_CLASS(CNoView) || isClass(cls, "CMainView");
}

// While the area switches views the document keeps none for a moment;
// it must not close itself for that.
class KeepDocument {
public:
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
    KeepDocument(const KeepDocument&) = delete;
    KeepDocument& operator=(const KeepDocument&) = delete;

private:
    CDocument* m_doc;
    BOOL m_autoDelete = TRUE;
};

int scaled(int pixels) { return static_cast<int>(pixels * afxGlobalData.GetRibbonImageScale() + 0.5); }
} // namespace

// The command update of one button of the window: only the enabled state
// is its own (the disabled bit of the button's style).
class CModuleTabCmdUI : public CCmdUI {
public:
    CModuleTabWnd* m_pWnd = nullptr;
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnableChanged = TRUE;
        CMFCToolBarButton* button = m_pWnd->buttonAt(static_cast<int>(m_nIndex));
        if (!button) return;
        m_pWnd->setButtonStyle(static_cast<int>(m_nIndex),
                               bOn ? (button->m_nStyle & ~TBBS_DISABLED) : (button->m_nStyle | TBBS_DISABLED));
    }
};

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
    readToolbarWidth();
}

CModuleTabWnd::~CModuleTabWnd()
{
    if (m_hSplitterCursor) m_hSplitterCursor = nullptr; // the layer owns loaded cursors
    writeToolbarWidth();
}

void CModuleTabWnd::SetClock(Clock c)
{
    testClock() = std::move(c);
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
    if (const QImage* strip = AfxFindBitmapResource(ToolImagesBitmapId))
        for (int x = 0; x + ModuleTabImageSize <= strip->width(); x += ModuleTabImageSize)
            m_toolImages.Add(strip->copy(x, 0, ModuleTabImageSize, ModuleTabImageSize));
    m_activationImages[0] = m_toolImages.Add(ModuleTabActivationImage(1));
    m_activationImages[1] = m_toolImages.Add(ModuleTabActivationImage(0));
    m_activationImages[2] = m_toolImages.Add(ModuleTabActivationImage(2));

    const int b = m_nBandHeight;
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
            button->m_strText = wbTranslate(entry.text);
        }
        if (entry.id == 412) button->SetRect(CRect(2, 2, 50, b + 2));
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
    if (!m_pCurrentView) return TRUE;
    if (!save) {
        lastSave().reset();
        return m_pCurrentView->UpdateData(FALSE);
    }
    const qint64 t = now();
    if (lastSave() && t - *lastSave() < SaveIntervalMs) return TRUE;
    if (!m_pCurrentView->UpdateData(TRUE)) return FALSE;
    lastSave() = t;
    return TRUE;
}

CProElement* CModuleTabWnd::activationElement() const
{
    CWorkbenchFrame* f = frame();
    CProElement* element = f ? f->GetCurrentElement() : nullptr;
    // The project's root carries the module states in its current building.
    if (element && element->GetType() == PRO_GEBAEUDE_ROOT)
        if (CProjekt* prj = kivPrj()) element = prj->getCurGebaeude();
    return element;
}

namespace {
CProElement* stateElement(CProElement* element)
{
    if (element && element->GetType() == PRO_GEBAEUDE_ROOT)
        if (CProjekt* prj = kivPrj()) return prj->getCurGebaeude();
    return element;
}

bool switchedOff(CProElement* element, UINT moduleId)
{
    CProElement* holder = stateElement(element);
    CProElex* elex = holder ? holder->FindElex(moduleId) : nullptr;
    return elex && elex->isInaktiv(moduleId);
}
} // namespace

CView* CModuleTabWnd::ShowModuleTab(proEleViewParam* pReg, CProElement* pElement)
{
    if (!pReg) return nullptr;
    const bool busy = kivgd()->IsBusy() != FALSE;
    if (!m_pCurrentView || (!busy && !UpdateViewData(true))) return nullptr;
    CView* previous = m_pCurrentView;

    CWorkbenchFrame* f = frame();
    UINT moduleId = f ? f->GetCurrentModuleId() : 0;
    if (moduleId == 0) moduleId = pReg->m_nModulId;

    if (!busy) {
        const int pin = pElement ? pElement->GetPin() : 0;
        const int subTab = m_nPendingSubTab > 0 ? m_nPendingSubTab : 0;
        auto* step = new CAusgabePageHelper(moduleId, pin);
        step->m_nSubTabIndex = subTab;
        if (CWnd* focus = CWnd::GetFocus()) step->m_nCtrlId = focus->GetDlgCtrlID();
        if (f) f->AddHistoryStep(step);
        else delete step;
        kivAddStepToHistory(pin, moduleId, subTab, -1);
    }

    m_pCurrentReg = pReg;
    m_activation.SetHidden(pReg->m_bAktivierung ? FALSE : TRUE);
    m_activation.SetVisible(pReg->m_bAktivierung ? TRUE : FALSE);

    const int pin = pElement ? pElement->GetPin() : 0;
    if (!pReg->m_subViews.empty()) {
        if (m_nPendingSubTab >= 0) pReg->setCurSel(pin, m_nPendingSubTab);
        m_nPendingSubTab = -1;
    }
    SelectModuleTab(pReg->m_nModulId, pElement);
    invalidateTop();

    const CRuntimeClass* viewClass = nullptr;
    if (!pReg->m_subViews.empty()) {
        const int index = std::clamp(pReg->getCurSel(pin), 0, static_cast<int>(pReg->m_subViews.size()) - 1);
        const proEleViewParam& entry = pReg->m_subViews[static_cast<size_t>(index)];
        pReg->m_strTitle = entry.m_strTitle;
        viewClass = switchedOff(pElement, entry.m_nModulId) ? RUNTIME_CLASS(CDisabledView) : entry.m_pViewClass;
    } else if (!pReg->m_altViews.empty()) {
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
    if (!pViewClass) pViewClass = overviewClass();
    if (!pViewClass) return nullptr;
    const bool stays = !busy && m_pCurrentView && m_pCurrentView->GetRuntimeClass() == pViewClass;
    // The view to be replaced gives up its data first; a refusal keeps it.
    if (!stays && !busy && !UpdateViewData(true)) return nullptr;

    if (f) {
        f->LeaveFocus();
        f->SetCurrentElement(pElement);
    }
    m_pShownElement = pElement;

    if (!stays) {
        CAusgabePage::SetReportStringList(nullptr);
        CProjekt* prj = kivPrj();
        CDocument* doc = prj ? prj->GetSetDocument(nullptr) : nullptr;
        if (!doc && m_pCurrentView) doc = m_pCurrentView->GetDocument();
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
            old->ShowWindow(SW_HIDE);
            old->SetParent(nullptr);
            m_pCurrentView = nullptr;
        }
        if (isPlaceholderOrOverview(pViewClass)) {
            m_moduleTabs.clear();
            m_subTabs.clear();
            m_pSelectedTab = m_pHotTab = nullptr;
            m_pHotSubTab = nullptr;
            m_pCurrentReg = nullptr;
            m_activation.SetVisible(FALSE);
        }
        if (!ActivateView(pViewClass, &context)) return nullptr;
    }

    if (pElement) {
        if (CProElement* holder = stateElement(pElement))
            if (CProElex* elex = holder->FindElex(moduleId)) SetActivationButtonState(elex->getAktivStatus(moduleId));
    } else if (f) {
        f->ClearActiveTreeSelection();
    }
    if (stays) UpdateViewData(false);
    // The bands above the view may have changed with the element's modules.
    relayout();
    invalidateTop();
    if (f) f->BindRemarks(pElement, moduleId);
    return m_pCurrentView;
}

bool CModuleTabWnd::ActivateView(const CRuntimeClass* pViewClass, CCreateContext* pContext)
{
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
        if (!view) {
            delete object;
            return false;
        }
        const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (IsWindowVisible() ? WS_VISIBLE : 0);
        if (!view->Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, 0, pContext)) {
            delete view; // no window yet: the object is still ours
            return false;
        }
        m_viewCache[pViewClass] = view;
        view->SendMessage(WM_INITIALUPDATE);
    }
    if (m_pCurrentView && m_pCurrentView != view)
        if (CDocument* doc = m_pCurrentView->GetDocument()) {
            KeepDocument keep(doc);
            doc->RemoveView(m_pCurrentView);
        }
    if (!view->GetDocument() && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(view);
    m_pCurrentView = view;

    CRect rect;
    GetViewRect(rect);
    view->MoveWindow(&rect);
    view->ShowWindow(SW_SHOW);
    UpdateViewData(false);
    if (CFrameWnd* frameWnd = GetParentFrame()) frameWnd->SetActiveView(view, FALSE);
    Invalidate();
    return true;
}

void CModuleTabWnd::DestroyCachedViews(bool all)
{
    std::vector<std::pair<const CRuntimeClass*, CView*>> doomed;
    for (const auto& [cls, view] : m_viewCache)
        if (all || !isPlaceholderOrOverview(cls)) doomed.emplace_back(cls, view);
    for (const auto& [cls, view] : doomed) {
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
    for (auto it = m_viewCache.begin(); it != m_viewCache.end(); ++it)
        if (it->second == pView) {
            m_viewCache.erase(it);
            break;
        }
    if (m_pCurrentView == pView) m_pCurrentView = nullptr;
}

// --- layout ------------------------------------------------------------------------------------------

bool CModuleTabWnd::showsToolbar() const
{
    if (!m_pCurrentView || isClass(m_pCurrentView, "CMainView")) return false;
    CProjekt* prj = kivPrj();
    return !(prj && prj->Konfig().bKlassischeToolbar);
}

void CModuleTabWnd::GetViewRect(CRect& rect) const
{
    if (m_hWnd) GetClientRect(&rect);
    else rect.SetRectEmpty();
    if (GetModuleTabCount() >= 2) rect.top += m_nBandHeight;
    if (std::any_of(m_subTabs.begin(), m_subTabs.end(),
                    [](const auto& tab) { return !tab->GetTitle().IsEmpty(); }))
        rect.top += m_nBandHeight;
    CProjekt* prj = kivPrj();
    const bool classic = prj && prj->Konfig().bKlassischeToolbar;
    if (!classic && !isClass(m_pCurrentView, "CMainView")) rect.left += SplitterWidth + m_nToolbarWidth;
}

CRect CModuleTabWnd::splitterRect() const
{
    CRect view;
    GetViewRect(view);
    return CRect(m_nToolbarWidth, view.top, m_nToolbarWidth + SplitterWidth, view.bottom);
}

void CModuleTabWnd::invalidateTop()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    client.bottom = std::min<int>(client.bottom, 52);
    InvalidateRect(&client, FALSE);
}

void CModuleTabWnd::relayout()
{
    if (m_pCurrentView) {
        CRect rect;
        GetViewRect(rect);
        m_pCurrentView->MoveWindow(&rect);
    }
    RecalcToolbarLayout();
    if (m_hWnd) Invalidate(FALSE);
}

void CModuleTabWnd::OnSize(UINT nType, int cx, int cy)
{
    if (nType == SIZE_MINIMIZED || cx < 1 || cy < 1) return;
    relayout();
}

BOOL CModuleTabWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CModuleTabWnd::RecalcToolbarLayout()
{
    CRect view;
    GetViewRect(view);
    if (m_hWnd) {
        CRect column(2, view.top, std::max<int>(2, view.left - 4), view.bottom);
        InvalidateRect(&column, FALSE);
    }
    const CSize image = m_toolImages.GetImageSize();
    m_nMaxToolbarWidth = m_nMinToolbarWidth;
    std::optional<CClientDC> dc;
    if (m_hWnd) dc.emplace(this);
    int y = view.top;
    for (const auto& button : m_toolButtons) {
        if (!button->IsVisible() || button->IsHidden()) continue;
        y += 4;
        button->SetRect(CRect(2, y, 2 + image.cx, y + image.cy));
        if (!button->m_strText.IsEmpty() && dc) {
            CRect label(2 + image.cx + 2, y, std::max<int>(2 + image.cx + 2, view.right - 2), y + image.cy);
            dc->DrawText(button->m_strText, &label, DT_CALCRECT | DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOPREFIX);
            m_nMaxToolbarWidth = std::max<int>(m_nMaxToolbarWidth, label.right + 2);
        }
        y += image.cy;
    }
    m_nMaxToolbarWidth = std::min(m_nMaxToolbarWidth, MaxToolbarWidth);
    // The browser buttons on the top band, 412 to 416 in a row, 417 at the right edge.
    int x = 4;
    for (const auto& button : m_browserButtons) {
        int width = image.cx + 6;
        if (button->m_bText && dc) width = image.cx + dc->GetTextExtent(button->m_strText).cx + 10;
        if (button->m_nID == 412) width += 6;
        if (button->m_nID == CmdBrowserClose) {
            button->SetRect(CRect(view.right - width, 4, view.right, 4 + image.cy));
        } else {
            button->SetRect(CRect(x, 4, x + width, 4 + image.cy));
            x += width + 2;
        }
    }
}

// --- module tabs and sub-tabs ----------------------------------------------------------------------

const CModuleTabButton* CModuleTabWnd::GetModuleTab(int index) const
{
    return index >= 0 && index < GetModuleTabCount() ? m_moduleTabs[static_cast<size_t>(index)].get() : nullptr;
}

const CModuleSubTabButton* CModuleTabWnd::GetSubTab(int index) const
{
    return index >= 0 && index < GetSubTabCount() ? m_subTabs[static_cast<size_t>(index)].get() : nullptr;
}

UINT CModuleTabWnd::GetCurrentModuleId() const { return m_pCurrentReg ? m_pCurrentReg->m_nModulId : 0; }

void CModuleTabWnd::RebuildModuleTabs(const std::vector<CKivModuleItem*>& items)
{
    std::vector<std::unique_ptr<CModuleTabButton>> reusable = std::move(m_moduleTabs);
    m_moduleTabs.clear();
    m_pHotTab = nullptr;
    std::optional<CClientDC> dc;
    if (m_hWnd) dc.emplace(this);
    for (CKivModuleItem* item : items) {
        if (!item) continue;
        const UINT id = item->m_nModulId;
        if (std::any_of(m_moduleTabs.begin(), m_moduleTabs.end(),
                        [id](const auto& tab) { return tab->GetModulId() == id; }))
            continue; // one tab per module
        std::unique_ptr<CModuleTabButton> tab;
        const auto old = std::find_if(reusable.begin(), reusable.end(),
                                      [id](const auto& t) { return t && t->GetModulId() == id; });
        if (old != reusable.end()) tab = std::move(*old);
        else tab = std::make_unique<CModuleTabButton>(item->GetTitle(), id);
        tab->m_pWndParent = this;
        const int rank = GetModuleSortRank(id);
        const auto at = std::find_if(m_moduleTabs.begin(), m_moduleTabs.end(),
                                     [rank](const auto& t) { return GetModuleSortRank(t->GetModulId()) > rank; });
        m_moduleTabs.insert(at, std::move(tab));
    }
    if (m_pSelectedTab && std::none_of(m_moduleTabs.begin(), m_moduleTabs.end(),
                                       [this](const auto& t) { return t.get() == m_pSelectedTab; }))
        m_pSelectedTab = nullptr;
    int x = 0;
    for (const auto& tab : m_moduleTabs) {
        const CSize size = tab->OnCalculateSize(dc ? &*dc : nullptr, CSize(100, m_nBandHeight), TRUE);
        tab->SetRect(CRect(x, 0, x + size.cx, std::min<int>(size.cy, m_nBandHeight)));
        x += size.cx;
    }
}

void CModuleTabWnd::SelectModuleTab(UINT moduleId, CProElement* pElement)
{
    for (const auto& tab : m_moduleTabs) {
        if (tab->GetModulId() == moduleId) {
            tab->m_nStyle |= TBBS_CHECKED | TBBS_PRESSED;
            m_pSelectedTab = tab.get();
        } else {
            tab->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
        }
    }
    for (const auto& sub : m_subTabs) {
        sub->m_nStyle &= ~TBBS_CHECKED;
        sub->SetHidden(TRUE);
    }
    // The activation button leads the sub-tab row, wherever the row stands.
    const int top = GetSubTabRowTop();
    m_activation.SetRect(CRect(2, top + 2, 22, top + m_nBandHeight - 2));
    int x = m_activation.Rect().right + 2;
    proEleViewParam* reg = m_pCurrentReg;
    if (!reg) return;
    std::optional<CClientDC> dc;
    if (m_hWnd) dc.emplace(this);
    const auto place = [&](CModuleSubTabButton& sub) {
        const CSize size = sub.OnCalculateSize(dc ? &*dc : nullptr, CSize(100, m_nBandHeight), TRUE);
        sub.SetRect(CRect(x, top, x + size.cx, top + m_nBandHeight));
        x += size.cx + 10;
    };
    const auto findOrMake = [this](const CString& title, const void* key) -> CModuleSubTabButton& {
        for (const auto& sub : m_subTabs)
            if (sub->GetKey() == key && sub->GetTitle() == title) return *sub;
        m_subTabs.push_back(std::make_unique<CModuleSubTabButton>(title, key));
        m_subTabs.back()->m_pWndParent = this;
        return *m_subTabs.back();
    };
    if (!reg->m_subViews.empty()) {
        const int chosen = pElement ? reg->getCurSel(pElement->GetPin()) : -1;
        CModuleSubTabButton* first = nullptr;
        bool anyChecked = false;
        for (size_t i = 0; i < reg->m_subViews.size(); ++i) {
            const proEleViewParam& entry = reg->m_subViews[i];
            CModuleSubTabButton& sub = findOrMake(entry.m_strTitle, &entry);
            if (!first) first = &sub;
            sub.SetHidden(entry.m_bHidden ? TRUE : FALSE);
            if (static_cast<int>(i) == chosen) {
                sub.m_nStyle |= TBBS_CHECKED;
                anyChecked = true;
            }
            if (!entry.m_bHidden) place(sub);
        }
        if (!anyChecked && first) first->m_nStyle |= TBBS_CHECKED;
        return;
    }
    CModuleSubTabButton& sub = findOrMake(reg->m_strTitle, nullptr);
    sub.SetHidden(FALSE);
    sub.m_nStyle |= TBBS_CHECKED;
    place(sub);
}

void CModuleTabWnd::InvalidateTabBand()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const int top = GetSubTabRowTop();
    CRect row(client.left, top, client.right, top + m_nBandHeight);
    InvalidateRect(&row, FALSE);
}

void CModuleTabWnd::SetActivationButtonState(int state)
{
    switch (state) {
    case 0:
        m_activation.m_nID = CmdActivationOff;
        m_activation.m_iImage = m_activationImages[1];
        break;
    case 1:
        m_activation.m_nID = CmdActivationOn;
        m_activation.m_iImage = m_activationImages[0];
        break;
    case 2:
        m_activation.m_nID = CmdActivationPartly;
        m_activation.m_iImage = m_activationImages[2];
        break;
    default: break;
    }
    if (m_hWnd) InvalidateRect(&m_activation.Rect(), FALSE);
}

void CModuleTabWnd::ToggleElementActivation()
{
    CProElement* element = activationElement();
    if (!element || !m_pCurrentReg) return;
    const UINT moduleId = m_pCurrentReg->m_nModulId;
    CProElex* elex = element->FindElex(moduleId);
    if (!elex) return;
    int state = elex->getAktivStatus(moduleId);
    if (state == 0) {
        state = 1;
    } else if (state == 1) {
        state = 0;
    } else {
        const int answer = advMessageBox(this, elex->getAktivStatusQuestion(moduleId), wbTranslate("Frage"),
                                         MB_ICONQUESTION, wbTranslate("Aktivieren;Deaktivieren;Abbrechen"));
        if (answer == 1) state = 1;
        else if (answer == 2) state = 0;
        else return;
    }
    elex->setAktivStatus(moduleId, state);
    kivMarkModified();
    elex->NeedToCalc(0xFFFFFFFF, true, nullptr);
    CProjekt::Calculate(kivPrj(), false);
    SetActivationButtonState(state);
    CWorkbenchFrame* f = frame();
    CProElement* current = f ? f->GetCurrentElement() : element;
    if (CWnd* main = kivgd()->pMainWnd; main && IsWindow(main->m_hWnd))
        main->PostMessage(WM_KIV_SHOW_ELEMENT, reinterpret_cast<WPARAM>(current), 0);
    if (f) f->RedrawActiveTree();
}

// --- module toolbar ------------------------------------------------------------------------------------

CMFCToolBarButton* CModuleTabWnd::buttonAt(int index) const
{
    if (index < 0) return nullptr;
    if (index < static_cast<int>(m_toolButtons.size())) return m_toolButtons[static_cast<size_t>(index)].get();
    index -= static_cast<int>(m_toolButtons.size());
    return index < static_cast<int>(m_fixedButtons.size()) ? m_fixedButtons[static_cast<size_t>(index)] : nullptr;
}

int CModuleTabWnd::FindToolButtonIndex(UINT commandId, int first) const
{
    for (int i = std::max(0, first); i < buttonCount(); ++i)
        if (buttonAt(i)->m_nID == commandId) return i;
    return -1;
}

CMFCToolBarButton* CModuleTabWnd::FindToolButton(UINT commandId) { return buttonAt(FindToolButtonIndex(commandId, 0)); }

void CModuleTabWnd::AddToolButton(CImageList* pImages, int imageIndex, UINT commandId, bool visible)
{
    if (!pImages || commandId == 0 || FindToolButton(commandId)) return;
    const QImage* image = pImages->Image(imageIndex);
    const int shared = image ? m_toolImages.Add(image->scaled(ModuleTabImageSize, ModuleTabImageSize)) : -1;
    auto button = std::make_unique<CMFCToolBarButton>(commandId, shared);
    button->m_strText = wbCommandTooltip(commandId);
    button->m_pWndParent = this;
    if (!visible) button->SetVisible(FALSE);
    m_toolButtons.push_back(std::move(button));
    RecalcToolbarLayout();
}

void CModuleTabWnd::HideToolButton(UINT commandId, bool hide)
{
    const int index = FindToolButtonIndex(commandId, 0);
    CMFCToolBarButton* button = buttonAt(index);
    if (!button) return;
    button->SetVisible(hide ? FALSE : TRUE);
    button->SetHidden(hide ? TRUE : FALSE);
    if (!hide && m_pCurrentView) updateButtonCmdUI(index, GetActiveView(), FALSE);
    RecalcToolbarLayout();
    if (m_hWnd) RedrawWindow();
}

void CModuleTabWnd::setButtonStyle(int index, UINT style)
{
    CMFCToolBarButton* button = buttonAt(index);
    if (!button || button->m_nStyle == style) return;
    const bool wasPressed = (button->m_nStyle & TBBS_PRESSED) != 0;
    if (style & TBBS_DISABLED) style &= ~TBBS_PRESSED;
    button->m_nStyle = style;
    const bool pressed = (style & TBBS_PRESSED) != 0;
    if (m_hWnd && !(wasPressed && pressed)) InvalidateRect(&button->Rect(), FALSE);
}

void CModuleTabWnd::updateButtonCmdUI(int index, CCmdTarget* target, BOOL disableIfNoHandler)
{
    CMFCToolBarButton* button = buttonAt(index);
    if (!button || button->m_nID == 0 || !target) return;
    CModuleTabCmdUI ui;
    ui.m_pWnd = this;
    ui.m_nID = button->m_nID;
    ui.m_nIndex = static_cast<UINT>(index);
    ui.m_nIndexMax = static_cast<UINT>(buttonCount());
    ui.DoUpdate(target, disableIfNoHandler);
}

LRESULT CModuleTabWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    CFrameWnd* target = GetParentFrame();
    for (int i = 0; i < static_cast<int>(m_toolButtons.size()); ++i)
        if (m_toolButtons[static_cast<size_t>(i)]->IsVisible()) updateButtonCmdUI(i, target, TRUE);
    return 0;
}

// --- mouse ----------------------------------------------------------------------------------------------

int CModuleTabWnd::hitTest(CPoint point) const
{
    for (int i = 0; i < buttonCount(); ++i) {
        const CMFCToolBarButton* button = buttonAt(i);
        const bool module = i < static_cast<int>(m_toolButtons.size());
        if (module && !showsToolbar()) continue;
        if (!button->IsVisible() || button->IsHidden() || (button->m_nStyle & TBBS_SEPARATOR)) continue;
        if (button->Rect().PtInRect(point)) return i;
    }
    return -1;
}

void CModuleTabWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_bResizing) return;
    if (showsToolbar() && splitterRect().PtInRect(point)) {
        m_pPrevCapture = CWnd::GetCapture();
        SetCapture();
        SetFocus();
        m_bResizing = true;
        m_nTrackerX = m_nToolbarWidth;
        Invalidate();
        return;
    }
    m_nPressed = hitTest(point);
    if (m_nPressed < 0) return;
    updateButtonCmdUI(m_nPressed, GetActiveView(), FALSE);
    CMFCToolBarButton* button = buttonAt(m_nPressed);
    if (!button || (button->m_nStyle & TBBS_DISABLED)) {
        m_nPressed = -1;
        return;
    }
    setButtonStyle(m_nPressed, button->m_nStyle | TBBS_PRESSED);
    if (CWnd* owner = GetParentFrame()) owner->SendMessage(WM_SETMESSAGESTRING, button->m_nID);
    m_pPrevCapture = CWnd::GetCapture();
    SetCapture();
}

void CModuleTabWnd::endResizing(CPoint point)
{
    m_nTrackerX = std::clamp<int>(point.x, m_nMinToolbarWidth, std::max(m_nMinToolbarWidth, m_nMaxToolbarWidth));
    m_bResizing = false;
    ReleaseCapture();
    if (m_pPrevCapture && IsWindow(m_pPrevCapture->m_hWnd)) m_pPrevCapture->SetCapture();
    m_pPrevCapture = nullptr;
    m_nToolbarWidth = m_nTrackerX;
    relayout();
}

void CModuleTabWnd::OnLButtonUp(UINT, CPoint point)
{
    if (m_bResizing) {
        endResizing(point);
        return;
    }
    // A view that keeps its data keeps the area: the click does nothing.
    if (!UpdateViewData(true)) return;
    CWorkbenchFrame* f = frame();
    CProElement* current = f ? f->GetCurrentElement() : nullptr;

    if (GetModuleTabCount() >= 2)
        for (const auto& tab : m_moduleTabs)
            if (!tab->IsHidden() && tab->Rect().PtInRect(point) && tab.get() != m_pSelectedTab) {
                for (const auto& other : m_moduleTabs) other->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
                tab->m_nStyle |= TBBS_CHECKED | TBBS_PRESSED;
                m_pSelectedTab = tab.get();
                invalidateTop();
                CAusgabePageHelper step(tab->GetModulId(), current ? current->GetPin() : 0);
                kivSelectProElement(step);
                return;
            }

    if (m_pCurrentReg && !m_pCurrentReg->m_subViews.empty()) {
        // The n-th shown sub-tab stands for the n-th sub-view that is not hidden.
        int shown = 0;
        for (const auto& sub : m_subTabs) {
            if (sub->IsHidden()) continue;
            if (sub->Rect().PtInRect(point)) {
                int position = 0;
                const auto& entries = m_pCurrentReg->m_subViews;
                for (size_t i = 0; i < entries.size(); ++i) {
                    if (entries[i].m_bHidden) continue;
                    if (position++ == shown) {
                        m_nPendingSubTab = static_cast<int>(i);
                        if (f) f->SelectElement(current, m_pCurrentReg->m_nModulId);
                        return;
                    }
                }
                return;
            }
            ++shown;
        }
    }

    if (CWnd::GetCapture() == this) {
        ReleaseCapture();
        if (m_pPrevCapture && m_pPrevCapture != this && IsWindow(m_pPrevCapture->m_hWnd)) m_pPrevCapture->SetCapture();
    }
    m_pPrevCapture = nullptr;

    const int pressed = m_nPressed;
    m_nPressed = -1;
    // The activation button toggles on its release and does nothing more:
    // its command would recalculate a second time.
    if (!m_activation.IsHidden() && m_activation.IsVisible() && m_activation.Rect().PtInRect(point)) {
        if (CMFCToolBarButton* button = buttonAt(pressed)) setButtonStyle(pressed, button->m_nStyle & ~TBBS_PRESSED);
        ToggleElementActivation();
        return;
    }
    CMFCToolBarButton* button = buttonAt(pressed);
    if (!button) return;
    setButtonStyle(pressed, button->m_nStyle & ~TBBS_PRESSED);
    if (hitTest(point) != pressed) return;
    updateButtonCmdUI(pressed, GetActiveView(), FALSE);
    if (button->m_nStyle & TBBS_DISABLED) return;
    if (button->m_nStyle & TBBS_CHECKBOX) {
        UINT style = button->m_nStyle & ~TBBS_INDETERMINATE;
        style ^= TBBS_CHECKED;
        setButtonStyle(pressed, style);
    }
    if (CWnd* owner = GetParentFrame()) owner->SendMessage(WM_SETMESSAGESTRING, IdleHelpPrompt);
    const UINT id = button->m_nID;
    if (id != 0 && id != static_cast<UINT>(-1)) {
        CWnd* main = kivgd()->pMainWnd;
        if (!main || !IsWindow(main->m_hWnd)) main = GetParentFrame();
        if (main) main->PostMessage(WM_COMMAND, id, 0);
    }
    updateButtonCmdUI(pressed, GetActiveView(), FALSE);
    m_lastMouse = CPoint(-1, -1);
}

void CModuleTabWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_bResizing) {
        m_nTrackerX = std::clamp<int>(point.x, m_nMinToolbarWidth, std::max(m_nMinToolbarWidth, m_nMaxToolbarWidth));
        Invalidate();
        return;
    }
    if (std::abs(point.x - m_lastMouse.x) < 1 && std::abs(point.y - m_lastMouse.y) < 1) return;
    m_lastMouse = point;
    bool changed = false;
    CModuleTabButton* hotTab = nullptr;
    if (GetModuleTabCount() >= 2)
        for (const auto& tab : m_moduleTabs)
            if (!tab->IsHidden() && tab->Rect().PtInRect(point)) {
                hotTab = tab.get();
                break;
            }
    CMFCToolBarButton* hotFixed = nullptr;
    for (CMFCToolBarButton* button : m_fixedButtons)
        if (button->IsVisible() && !button->IsHidden() && button->Rect().PtInRect(point)) {
            hotFixed = button;
            break;
        }
    CModuleSubTabButton* hotSub = nullptr;
    for (const auto& sub : m_subTabs)
        if (!sub->IsHidden() && sub->Rect().PtInRect(point)) {
            hotSub = sub.get();
            break;
        }
    changed = hotTab != m_pHotTab || hotFixed != m_pHotFixed || hotSub != m_pHotSubTab;
    m_pHotTab = hotTab;
    m_pHotFixed = hotFixed;
    m_pHotSubTab = hotSub;
    int hot = hitTest(point);
    if (hot < 0 && CWnd::GetFocus() == this) hot = m_nHot;
    if (hot != m_nHot) {
        changed = true;
        if (CWnd* owner = GetParentFrame(); owner && m_nPressed < 0)
            owner->SendMessage(WM_SETMESSAGESTRING, hot >= 0 ? buttonAt(hot)->m_nID : IdleHelpPrompt);
        m_nHot = hot;
    }
    if (m_nPressed >= 0)
        if (CMFCToolBarButton* pressed = buttonAt(m_nPressed)) {
            const UINT style = hot == m_nPressed ? (pressed->m_nStyle | TBBS_PRESSED) : (pressed->m_nStyle & ~TBBS_PRESSED);
            setButtonStyle(m_nPressed, style);
        }
    if ((m_pHotTab || m_pHotFixed || m_pHotSubTab || m_nHot >= 0) && !m_bTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        m_bTracking = TrackMouseEvent(&track) != FALSE;
    }
    if (changed) Invalidate(FALSE);
}

void CModuleTabWnd::OnMouseLeave()
{
    m_pHotTab = nullptr;
    m_pHotSubTab = nullptr;
    m_pHotFixed = nullptr;
    m_nHot = -1;
    m_bTracking = false;
    m_lastMouse = CPoint(-1, -1);
    if (CWnd* owner = GetParentFrame()) owner->SendMessage(WM_SETMESSAGESTRING, IdleHelpPrompt);
    Invalidate(FALSE);
}

BOOL CModuleTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_bResizing || (showsToolbar() && splitterRect().PtInRect(point))) {
        if (!m_hSplitterCursor) {
            m_hSplitterCursor = AfxLoadCursorResource(SplitterCursorId);
            if (!m_hSplitterCursor) m_hSplitterCursor = AfxLoadStandardCursor(IDC_SIZEWE);
        }
        SetCursor(m_hSplitterCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// --- painting ------------------------------------------------------------------------------------------

void CModuleTabWnd::OnPaint()
{
    CPaintDC paint(this);
    CMemDC memory(paint, this);
    CDC& dc = memory.GetDC();
    if (m_pCurrentView && m_pCurrentView->IsWindowVisible()) {
        CRect view;
        GetViewRect(view);
        dc.ExcludeClipRect(&view);
    }
    DrawTabs(&dc);
}

void CModuleTabWnd::drawToolButton(CDC& dc, const CMFCToolBarButton& button, int index)
{
    const CtvkVisualManager& vm = CtvkVisualManager::GetInstance();
    const CRect& r = button.Rect();
    const bool disabled = (button.m_nStyle & TBBS_DISABLED) != 0;
    const bool hot = index == m_nHot || &button == m_pHotFixed;
    if (!disabled && (hot || (button.m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)))) {
        dc.FillSolidRect(&r, vm.GetHighlightColor());
        dc.Draw3dRect(&r, vm.GetBorderColor(), vm.GetBorderColor());
    }
    if (const QImage* image = m_toolImages.Image(button.m_iImage)) {
        const QImage shown = disabled ? image->convertToFormat(QImage::Format_Grayscale8).convertToFormat(
                                            QImage::Format_ARGB32)
                                      : *image;
        dc.DrawImage(r.left + (r.Width() - shown.width()) / 2, r.top + (r.Height() - shown.height()) / 2, shown);
    }
}

void CModuleTabWnd::DrawTabs(CDC* pDC)
{
    if (!pDC) return;
    CDC& dc = *pDC;
    const CtvkVisualManager& vm = CtvkVisualManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    CRect clip;
    dc.GetClipBox(&clip);
    vm.FillParentBackground(dc, client);

    const int top = GetSubTabRowTop();
    const CRect row(client.left, top, client.right, top + m_nBandHeight);
    vm.FillGradient(dc, row, vm.GetTabBandColor(), vm.GetTabBandColor(), true, 4, 80);
    dc.SetBkMode(TRANSPARENT);

    if (GetModuleTabCount() >= 2)
        for (const auto& tab : m_moduleTabs) tab->OnDraw(&dc, tab.get() == m_pHotTab, TRUE);
    int drawn = 0;
    for (const auto& sub : m_subTabs) {
        if (sub->IsHidden()) continue;
        sub->OnDraw(&dc, sub.get() == m_pHotSubTab);
        if (drawn++ > 0) {
            CPen pen(PS_SOLID, 1, vm.GetSeparatorColor());
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(sub->Rect().left - 5, sub->Rect().top + 4);
            dc.LineTo(sub->Rect().left - 5, sub->Rect().bottom - 4);
            dc.SelectObject(old);
        }
    }
    if (!m_activation.IsHidden() && m_activation.IsVisible())
        drawToolButton(dc, m_activation, FindToolButtonIndex(m_activation.m_nID, static_cast<int>(m_toolButtons.size())));

    for (const auto& button : m_browserButtons)
        if (button->IsVisible() && !button->IsHidden()) drawToolButton(dc, *button, -1);

    if (!m_pCurrentView || isClass(m_pCurrentView, "CMainView")) return;
    CRect view;
    GetViewRect(view);
    const CRect column(0, view.top, m_nToolbarWidth, client.bottom);
    vm.FillGradient(dc, column, vm.GetToolbarColorLight(), vm.GetToolbarColorDark(), false, 4, 28);
    CRect splitter(m_nToolbarWidth, view.top, m_nToolbarWidth + SplitterWidth, client.bottom);
    dc.Draw3dRect(&splitter, afxGlobalData.clrBarHilite, afxGlobalData.clrBarShadow);
    CRect inside = splitter;
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, afxGlobalData.clrBarShadow);
    if (m_bResizing) dc.FillSolidRect(m_nTrackerX, view.top, SplitterWidth, view.Height(), RGB(128, 128, 128));

    for (int i = 0; i < static_cast<int>(m_toolButtons.size()); ++i) {
        const CMFCToolBarButton& button = *m_toolButtons[static_cast<size_t>(i)];
        if (!button.IsVisible() || button.IsHidden()) continue;
        CRect probe;
        if (!clip.IsRectEmpty() && !probe.IntersectRect(button.Rect(), clip)) continue;
        drawToolButton(dc, button, i);
        if (button.m_strText.IsEmpty()) continue;
        CRect label(button.Rect().right + 2, button.Rect().top, m_nToolbarWidth, button.Rect().bottom);
        dc.SetTextColor((button.m_nStyle & TBBS_DISABLED) ? RGB(128, 128, 128) : RGB(0, 0, 0));
        dc.DrawText(button.m_strText, &label, DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    }
}

// --- hints, help ids and commands -----------------------------------------------------------------------

LRESULT CModuleTabWnd::OnGetHint(WPARAM wParam, LPARAM lParam)
{
    auto* record = reinterpret_cast<KivHintRecord*>(lParam);
    if (!record || !m_pSelectedTab) return 0;
    if (wParam != CmdActivationOn) return 0;
    CWorkbenchFrame* f = frame();
    const CProElement* element = f ? f->GetCurrentElement() : nullptr;
    const CString name = element ? element->GetDisplayName() : CString();
    record->strHint = CString::Formatted(
        wbTranslate("Aktiviert/Deaktiviert <%s> für <%s>\r\nDeaktivierte Elemente werden nicht gerechnet und haben keine "
                    "Ergebnisse."),
        m_pSelectedTab->GetTitle(), name);
    return 1;
}

LRESULT CModuleTabWnd::OnGetContextHelpId(WPARAM, LPARAM)
{
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (showsToolbar() && point.x < m_nToolbarWidth) {
        for (const auto& button : m_toolButtons) {
            CRect wide = button->Rect();
            wide.right = m_nToolbarWidth;
            if (button->IsVisible() && !button->IsHidden() && wide.PtInRect(point)) return 0xE8010000 + button->m_nID;
        }
        return 0xE8010000;
    }
    const LRESULT base = m_pCurrentView ? m_pCurrentView->GetWindowContextHelpId() : 0;
    const int hit = hitTest(point);
    if (CMFCToolBarButton* button = buttonAt(hit); button && button != &m_activation) return base + button->m_nID;
    for (const auto& tab : m_moduleTabs)
        if (GetModuleTabCount() >= 2 && tab->Rect().PtInRect(point)) return base + 1;
    for (const auto& sub : m_subTabs)
        if (!sub->IsHidden() && sub->Rect().PtInRect(point)) return base + 2;
    if (m_activation.IsVisible() && !m_activation.IsHidden() && m_activation.Rect().PtInRect(point)) return base + 3;
    return base;
}

void CModuleTabWnd::OnActivationCommand()
{
    if (m_pCurrentView) m_pCurrentView->OnCmdMsg(CmdActivationOn, CN_COMMAND, nullptr, nullptr);
    CProjekt::CalculateAll(kivPrj(), false);
    if (CWorkbenchFrame* f = frame()) f->SelectElement(f->GetCurrentElement(), f->GetCurrentModuleId());
    UpdateViewData(false);
}

void CModuleTabWnd::OnViewStep(UINT nID)
{
    if (!UpdateViewData(true) || !m_pCurrentReg) return;
    CProElement* element = kivGetCurrentPinel();
    if (nID == CmdNextView) m_pCurrentReg->nextView(element);
    else if (nID == CmdPrevView) m_pCurrentReg->prevView(element);
    else m_pCurrentReg->startView(element);
}
