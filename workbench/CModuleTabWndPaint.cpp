// CModuleTabWnd: painting, hints, context-help ids and the window's commands.
#include "workbench/CModuleTabWnd.h"

#include "workbench/ModuleTabViewClasses.h"
#include "workbench/CWorkbenchFrame.h"
#include "workbench/WorkbenchText.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/win/CtvkVisualManager.h"

#include <QImage>

// --- painting ------------------------------------------------------------------------------------------

void CModuleTabWnd::OnPaint()
{
    // The order of these two matters: memory is destroyed first and copies the finished picture to
    // paint while that is still open.
    CPaintDC paint(this);
    CMemDC memory(paint, this);
    CDC& dc = memory.GetDC();
    // The view paints its own area. Cutting it out keeps the copied picture from covering it.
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
    // A disabled button gets no highlight, even under the pointer or when checked.
    if (!disabled && (hot || (button.m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)))) {
        dc.FillSolidRect(&r, vm.GetHighlightColor());
        dc.Draw3dRect(&r, vm.GetBorderColor(), vm.GetBorderColor());
    }
    if (const QImage* image = m_toolImages.Image(button.m_iImage)) {
        const QImage shown = disabled ? image->convertToFormat(QImage::Format_Grayscale8).convertToFormat(
                                            QImage::Format_ARGB32)
                                      : *image;
        // Centred by its size in points: a high-DPI image has more pixels than points.
        const QSize size = shown.deviceIndependentSize().toSize();
        // A 16 x 16 image in a button 22 wide and 16 high is moved 3 to the right and 0 down.
        dc.DrawImage(r.left + (r.Width() - size.width()) / 2, r.top + (r.Height() - size.height()) / 2, shown);
    }
}

// Paints from back to front: background, sub-tab band, tabs, fixed buttons, and last the toolbar
// column with its splitter and buttons. Each fill covers what was drawn there before, so the order
// must stay.
void CModuleTabWnd::DrawTabs(CDC* pDC)
{
    if (!pDC) return;
    CDC& dc = *pDC;
    const CtvkVisualManager& vm = CtvkVisualManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    CRect clip;
    // Read once here so that the toolbar loop at the end can skip buttons outside the area to be
    // painted.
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
        // The line goes before each shown sub-tab except the first. SelectModuleTab leaves a gap
        // of 10 between them, so 5 to the left is its middle.
        if (drawn++ > 0) {
            CPen pen(PS_SOLID, 1, vm.GetSeparatorColor());
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(sub->Rect().left - 5, sub->Rect().top + 4);
            dc.LineTo(sub->Rect().left - 5, sub->Rect().bottom - 4);
            // The old pen must go back in before pen is destroyed at the end of the block, since a
            // selected pen cannot be deleted.
            dc.SelectObject(old);
        }
    }
    if (!m_activation.IsHidden() && m_activation.IsVisible())
        drawToolButton(dc, m_activation, FindToolButtonIndex(m_activation.m_nID, static_cast<int>(m_toolButtons.size())));

    for (const auto& button : m_browserButtons)
        if (button->IsVisible() && !button->IsHidden()) drawToolButton(dc, *button, -1);

    if (!m_pCurrentView || IsObjectOfClass(m_pCurrentView, "CMainView")) return;
    CRect view;
    GetViewRect(view);
    const CRect column(0, view.top, m_nToolbarWidth, client.bottom);
    vm.FillGradient(dc, column, vm.GetToolbarColorLight(), vm.GetToolbarColorDark(), false, 4, 28);
    CRect splitter(m_nToolbarWidth, view.top, m_nToolbarWidth + SplitterWidth, client.bottom);
    dc.Draw3dRect(&splitter, afxGlobalData.clrBarHilite, afxGlobalData.clrBarShadow);
    CRect inside = splitter;
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, afxGlobalData.clrBarShadow);
    // The bar marks the width that endResizing will take over when the mouse is released.
    if (m_bResizing) dc.FillSolidRect(m_nTrackerX, view.top, SplitterWidth, view.Height(), RGB(128, 128, 128));

    for (int i = 0; i < static_cast<int>(m_toolButtons.size()); ++i) {
        const CMFCToolBarButton& button = *m_toolButtons[static_cast<size_t>(i)];
        if (!button.IsVisible() || button.IsHidden()) continue;
        CRect probe;
        // An empty clip box rules nothing out: every visible button is drawn then.
        if (!clip.IsRectEmpty() && !probe.IntersectRect(button.Rect(), clip)) continue;
        drawToolButton(dc, button, i);
        if (button.m_strText.IsEmpty()) continue;
        // The label starts 2 right of the image, as RecalcToolbarLayout measured it, and ends with
        // dots where the toolbar is too narrow.
        CRect label(button.Rect().right + 2, button.Rect().top, m_nToolbarWidth, button.Rect().bottom);
        dc.SetTextColor((button.m_nStyle & TBBS_DISABLED) ? RGB(128, 128, 128) : RGB(0, 0, 0));
        dc.DrawText(button.m_strText, &label, DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    }
}

// --- hints, help ids and commands -----------------------------------------------------------------------

LRESULT CModuleTabWnd::OnGetHint(WPARAM wParam, LPARAM lParam)
{
    // The sender passes the address of its record in lParam, and the text is written straight into
    // it. The result is 1 when the text was filled in and 0 when the record was left untouched.
    auto* record = reinterpret_cast<KivHintRecord*>(lParam);
    if (!record || !m_pSelectedTab) return 0;
    if (wParam != CmdActivationOn) return 0;
    CWorkbenchFrame* f = frame();
    const CProElement* element = f ? f->GetCurrentElement() : nullptr;
    const CString name = element ? element->GetDisplayName() : CString();
    // The tab title fills the first placeholder and the element name the second, so a translation
    // must keep both in this order. Without an element the name is empty.
    record->strHint = CString::Formatted(
        WbTranslate("Aktiviert/Deaktiviert <%s> für <%s>\r\nDeaktivierte Elemente werden nicht gerechnet und haben keine "
                    "Ergebnisse."),
        m_pSelectedTab->GetTitle(), name);
    return 1;
}

CString CModuleTabWnd::ToolTipText(CPoint point) const
{
    // A point over no button gives index -1, for which buttonAt returns null, and so an empty
    // text.
    const CMFCToolBarButton* button = buttonAt(hitTest(point));
    if (!button) return CString();
    if (button->m_nID == 0 || button->m_nID == static_cast<UINT>(-1)) {
        CString label = button->m_strText;
        // The & only marks the access key and would show up in the tooltip.
        label.Remove(u'&');
        return label;
    }
    const CString tip = wbCommandTooltip(button->m_nID);
    // A command without a tooltip text shows the button's own label.
    return tip.IsEmpty() ? button->m_strText : tip;
}

LRESULT CModuleTabWnd::OnGetContextHelpId(WPARAM, LPARAM)
{
    // The message parameters are not used; the help id is that of the place under the mouse
    // pointer right now.
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    return static_cast<LRESULT>(ContextHelpIdAt(point));
}

// In the toolbar column the ids build on a fixed base, so a button with id 300 gives 0xE801012C.
// Elsewhere they build on the view's own help id, or on 0 without a view: module tabs add 1,
// sub-tabs 2 and the activation button 3.
DWORD CModuleTabWnd::ContextHelpIdAt(CPoint point) const
{
    CRect view;
    GetViewRect(view);
    // The toolbar column starts below the bands.
    if (showsToolbar() && point.x < m_nToolbarWidth && point.y >= view.top) {
        for (const auto& button : m_toolButtons) {
            // The whole line up to the splitter counts here, label included, while hitTest accepts
            // the image alone.
            CRect wide = button->Rect();
            wide.right = m_nToolbarWidth;
            if (button->IsVisible() && !button->IsHidden() && wide.PtInRect(point)) return 0xE8010000 + button->m_nID;
        }
        return 0xE8010000;
    }
    const DWORD base = m_pCurrentView ? m_pCurrentView->GetWindowContextHelpId() : 0;
    const int hit = hitTest(point);
    // The activation button is left out because its command id changes with its state; further
    // down it gets the same help id in each state.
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
    // The view must switch the element first. The calculation then works with the new state, and
    // the selection and the view data are refreshed from its results.
    if (m_pCurrentView) m_pCurrentView->OnCmdMsg(CmdActivationOn, CN_COMMAND, nullptr, nullptr);
    CProjekt::CalculateAll(kivPrj(), false);
    if (CWorkbenchFrame* f = frame()) f->SelectElement(f->GetCurrentElement(), f->GetCurrentModuleId());
    UpdateViewData(false);
}

void CModuleTabWnd::OnViewStep(UINT nID)
{
    // The view's input is taken over before the step, even when there is no registration. If the
    // view refuses, it stays where it is.
    if (!UpdateViewData(true) || !m_pCurrentReg) return;
    CProElement* element = kivGetCurrentPinel();
    if (nID == CmdNextView) m_pCurrentReg->nextView(element);
    else if (nID == CmdPrevView) m_pCurrentReg->prevView(element);
    else m_pCurrentReg->startView(element);
}

