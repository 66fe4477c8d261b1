#pragma once
// CModuleTabWnd: the main frame's client area. For the workbench's current
// element it shows a band of module tabs (when two or more modules view
// the element), a row of sub-tabs led by the element activation button, a
// module toolbar of draggable width at the left and, in the rest, exactly
// one view: a module's view, the placeholder of a switched-off module, the
// project overview or the empty view.
//
// Views are made once per run-time class and kept; switching back
// re-attaches the same window. A view is asked to give up its data before
// it is left, and one that refuses keeps the area (nothing changes) unless
// the project core is busy (a reset, a history replay).

#include "platform/mfc/win/CMFCBars.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/projectcore/proEleViewParam.h"
#include "platform/projectcore/win/CModuleSubTabButton.h"
#include "platform/projectcore/win/CModuleTabButton.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CKivModuleItem;
class CProElement;
class CView;
class CWorkbenchFrame;
struct CCreateContext;

class CModuleTabWnd : public CWnd {
    DECLARE_DYNAMIC(CModuleTabWnd)
public:
    // The activation button's commands: switch off (the module is on), switch
    // on (it is off), ask (it is partly on).
    static constexpr UINT CmdActivationOn = 30003;
    static constexpr UINT CmdActivationOff = 30004;
    static constexpr UINT CmdActivationPartly = 30005;
    static constexpr UINT CmdBrowserBack = 412;
    static constexpr UINT CmdBrowserClose = 417;
    static constexpr UINT CmdNextView = 53000, CmdPrevView = 53001, CmdStartView = 53002;
    static constexpr UINT SplitterCursorId = 30980;
    static constexpr UINT ToolImagesBitmapId = 4088;
    static constexpr UINT HelpId = 0xE9000000;
    static constexpr qint64 SaveIntervalMs = 101;
    static constexpr int MaxToolbarWidth = 1000;
    static constexpr int SplitterWidth = 2;
    static constexpr int IdleHelpPrompt = 57345;
    static constexpr const char* ToolbarWidthValue = "cxModuleTabToolBarCur";

    CModuleTabWnd();
    ~CModuleTabWnd() override;

    // A visible child (0x54000000) with the frame's first-pane id.
    BOOL Create(CWnd* pParent, UINT nID);

    // --- views ---------------------------------------------------------------------------
    // Shows the view the registration names for the element; answers the view
    // shown before, null when there was none or it refused its data (then
    // nothing changed).
    CView* ShowModuleTab(proEleViewParam* pReg, CProElement* pElement);
    // Makes a view of the class the shown one (null: the project overview);
    // answers it, null when the window does not exist, the view refused its
    // data or could not be made.
    CView* SwitchView(const CRuntimeClass* pViewClass, CProElement* pElement);
    bool ActivateView(const CRuntimeClass* pViewClass, CCreateContext* pContext);
    // All: every cached view; else the empty view and the overview stay.
    void DestroyCachedViews(bool all);
    void ForgetView(CView* pView);
    CView* GetCurrentView() const { return m_pCurrentView; }
    CView* GetCachedView(const CRuntimeClass* pViewClass) const;
    int GetCachedViewCount() const { return static_cast<int>(m_viewCache.size()); }
    // FALSE: the controls show the data again and the save time is forgotten.
    // TRUE: the controls go into the data, unless the last save through here
    // is less than 101 ms ago.
    BOOL UpdateViewData(bool save);
    // Milliseconds on a clock that never goes back; a test sets one it steps.
    using Clock = std::function<qint64()>;
    static void SetClock(Clock clock);

    virtual void GetViewRect(CRect& rect) const;
    virtual void DrawTabs(CDC* pDC);
    virtual CView* GetActiveView() const { return GetCurrentView(); }

    // --- module tabs and sub-tabs ------------------------------------------------------
    void RebuildModuleTabs(const std::vector<CKivModuleItem*>& items);
    void SelectModuleTab(UINT moduleId, CProElement* pElement);
    UINT GetCurrentModuleId() const;
    proEleViewParam* GetCurrentViewParam() const { return m_pCurrentReg; }
    void SetPendingSubTab(int index) { m_nPendingSubTab = index; }
    int GetPendingSubTab() const { return m_nPendingSubTab; }
    void InvalidateTabBand();
    void SetActivationButtonState(int state);
    void ToggleElementActivation();

    int GetModuleTabCount() const { return static_cast<int>(m_moduleTabs.size()); }
    const CModuleTabButton* GetModuleTab(int index) const;
    const CModuleTabButton* GetSelectedModuleTab() const { return m_pSelectedTab; }
    int GetSubTabCount() const { return static_cast<int>(m_subTabs.size()); }
    const CModuleSubTabButton* GetSubTab(int index) const;
    const CMFCToolBarButton& GetActivationButton() const { return m_activation; }
    // The shared images the buttons' image indices point into.
    const CImageList& GetToolImages() const { return m_toolImages; }
    int GetBandHeight() const { return m_nBandHeight; }
    // The top of the sub-tab row: below the module tabs when they are shown.
    int GetSubTabRowTop() const { return GetModuleTabCount() >= 2 ? m_nBandHeight : 0; }

    // --- module toolbar -------------------------------------------------------------------
    void AddToolButton(CImageList* pImages, int imageIndex, UINT commandId, bool visible);
    void HideToolButton(UINT commandId, bool hide);
    CMFCToolBarButton* FindToolButton(UINT commandId);
    int FindToolButtonIndex(UINT commandId, int first) const;
    void RecalcToolbarLayout();
    int GetToolButtonCount() const { return static_cast<int>(m_toolButtons.size()); }
    // The tooltip of the button at the point: the tooltip line of its
    // command's text, or its label (without '&') for buttons without a
    // command; empty where there is no button.
    CString ToolTipText(CPoint point) const;
    // The context-help id at the point: in the toolbar column 0xE8010000 plus
    // the command there; elsewhere the view's id, plus the command of a
    // button, 1 over a module tab, 2 over a sub-tab, 3 over the activation button.
    DWORD ContextHelpIdAt(CPoint point) const;
    int GetToolbarWidth() const { return m_nToolbarWidth; }
    int GetMinToolbarWidth() const { return m_nMinToolbarWidth; }
    int GetMaxToolbarWidth() const { return m_nMaxToolbarWidth; }
    bool IsResizing() const { return m_bResizing; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    LRESULT OnGetHint(WPARAM, LPARAM);
    LRESULT OnGetContextHelpId(WPARAM, LPARAM);
    void OnActivationCommand();
    void OnViewStep(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    friend class CModuleTabCmdUI;
    CWorkbenchFrame* frame() const;
    CProElement* activationElement() const;
    // The button at a toolbar index: module buttons first, then the fixed ones.
    CMFCToolBarButton* buttonAt(int index) const;
    int buttonCount() const { return static_cast<int>(m_toolButtons.size() + m_fixedButtons.size()); }
    int hitTest(CPoint point) const;
    CRect splitterRect() const;
    bool showsToolbar() const;
    void updateButtonCmdUI(int index, CCmdTarget* target, BOOL disableIfNoHandler);
    void setButtonStyle(int index, UINT style);
    void drawToolButton(CDC& dc, const CMFCToolBarButton& button, int index);
    void endResizing(CPoint point);
    // The view to the view rectangle, the toolbar laid out again.
    void relayout();
    void invalidateTop();
    void readToolbarWidth();
    void writeToolbarWidth() const;

    CMFCToolBarButton m_activation;
    std::vector<std::unique_ptr<CMFCToolBarButton>> m_browserButtons;
    std::vector<CMFCToolBarButton*> m_fixedButtons; // the activation button, then the browser buttons
    int m_activationImages[3] = {-1, -1, -1};        // states 1, 0, 2
    CModuleTabButton* m_pHotTab = nullptr;
    CModuleSubTabButton* m_pHotSubTab = nullptr;
    CMFCToolBarButton* m_pHotFixed = nullptr;
    std::vector<std::unique_ptr<CModuleTabButton>> m_moduleTabs;
    std::vector<std::unique_ptr<CModuleSubTabButton>> m_subTabs;
    CModuleTabButton* m_pSelectedTab = nullptr;
    CPoint m_lastMouse{-1, -1};
    int m_nPendingSubTab = -1;
    bool m_bTracking = false;
    int m_nBandHeight;
    int m_nToolbarWidth;
    int m_nMinToolbarWidth;
    int m_nMaxToolbarWidth;
    bool m_bResizing = false;
    int m_nTrackerX = 0;
    std::map<const CRuntimeClass*, CView*> m_viewCache;
    CView* m_pCurrentView = nullptr;
    CWnd* m_pPrevCapture = nullptr;
    HCURSOR m_hSplitterCursor = nullptr;
    std::vector<std::unique_ptr<CMFCToolBarButton>> m_toolButtons;
    CImageList m_toolImages; // the shared 20-pixel images of all buttons here
    int m_nPressed = -1;
    int m_nHot = -1;
    proEleViewParam* m_pCurrentReg = nullptr;
};
