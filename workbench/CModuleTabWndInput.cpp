// CModuleTabWnd: the mouse over the tabs, the buttons and the splitter.
#include "workbench/CModuleTabWnd.h"

#include "workbench/ModuleTabViewClasses.h"
#include "workbench/CWorkbenchFrame.h"

#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/projectcore/CAusgabePageHelper.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivNavigation.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

// --- mouse ----------------------------------------------------------------------------------------------

int CModuleTabWnd::hitTest(CPoint point) const
{
    // The index runs through m_toolButtons first and m_fixedButtons after them, the same order
    // buttonAt uses. With five toolbar buttons, result 5 is the first fixed button. An index holds
    // only until a tool button is added, since that moves the fixed ones up by one.
    for (int i = 0; i < buttonCount(); ++i) {
        const CMFCToolBarButton* button = buttonAt(i);
        const bool module = i < static_cast<int>(m_toolButtons.size());
        // RecalcToolbarLayout gives toolbar buttons their rectangles even when the toolbar is not
        // shown, so they must be skipped here or they would catch clicks meant for the view.
        if (module && !showsToolbar()) continue;
        if (!button->IsVisible() || button->IsHidden() || (button->m_nStyle & TBBS_SEPARATOR)) continue;
        if (button->Rect().PtInRect(point)) return i;
    }
    return -1;
}

// A press starts either a splitter drag or a button press, and both capture the mouse so that the
// release arrives here even outside the window. Module tabs and sub-tabs are not handled on the
// press; OnLButtonUp acts on them.
void CModuleTabWnd::OnLButtonDown(UINT, CPoint point)
{
    if (m_bResizing) return;
    if (showsToolbar() && splitterRect().PtInRect(point)) {
        // The former capture owner must be read before SetCapture replaces it, so that the release
        // can hand the capture back.
        m_pPrevCapture = CWnd::GetCapture();
        SetCapture();
        SetFocus();
        m_bResizing = true;
        // The drag moves only this tracker; m_nToolbarWidth keeps its old value until endResizing.
        m_nTrackerX = m_nToolbarWidth;
        Invalidate();
        return;
    }
    m_nPressed = hitTest(point);
    if (m_nPressed < 0) return;
    // The command state is asked for again before the disabled test, so the click is judged by the
    // present state and not by the last idle update.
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

// Ends the drag and takes over the width. The upper limit is raised to at least the minimum
// because std::clamp needs an ordered range. With limits 30 and 120, a release at x = 200 gives
// 120; with limits 30 and 20 it gives 30.
void CModuleTabWnd::endResizing(CPoint point)
{
    m_nTrackerX = std::clamp<int>(point.x, m_nMinToolbarWidth, std::max(m_nMinToolbarWidth, m_nMaxToolbarWidth));
    m_bResizing = false;
    ReleaseCapture();
    // The former owner may have been destroyed during the drag, hence the IsWindow test.
    if (m_pPrevCapture && IsWindow(m_pPrevCapture->m_hWnd)) m_pPrevCapture->SetCapture();
    m_pPrevCapture = nullptr;
    // The width must be stored before relayout, because the view rectangle and the splitter are
    // both derived from it.
    m_nToolbarWidth = m_nTrackerX;
    relayout();
}

// The release is offered in turn to the splitter drag, the module tabs, the sub-tabs, the
// activation button and last the pressed button. The first one that takes it returns.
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
        // Suppose the sub-views are A, B (hidden) and C, and the second shown tab is clicked. Then
        // shown is 1, the inner loop skips B, and C matches at i = 2. The stored index therefore
        // counts hidden entries too.
        for (const auto& sub : m_subTabs) {
            if (sub->IsHidden()) continue;
            if (sub->Rect().PtInRect(point)) {
                int position = 0;
                const auto& entries = m_pCurrentReg->m_subViews;
                for (size_t i = 0; i < entries.size(); ++i) {
                    if (entries[i].m_bHidden) continue;
                    if (position++ == shown) {
                        // Stored before SelectElement, so the choice is already in place while the
                        // element is being selected.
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

    // A press that hit no button took no capture, so only a capture of this window's own is
    // released.
    if (CWnd::GetCapture() == this) {
        ReleaseCapture();
        if (m_pPrevCapture && m_pPrevCapture != this && IsWindow(m_pPrevCapture->m_hWnd)) m_pPrevCapture->SetCapture();
    }
    m_pPrevCapture = nullptr;

    // Cleared before the returns below, so that no path leaves a button marked as held down.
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
    // Releasing the mouse off the pressed button cancels the click.
    if (hitTest(point) != pressed) return;
    // The state may have changed between press and release, so it is asked for once more before
    // the command goes out.
    updateButtonCmdUI(pressed, GetActiveView(), FALSE);
    if (button->m_nStyle & TBBS_DISABLED) return;
    if (button->m_nStyle & TBBS_CHECKBOX) {
        // The undecided state is dropped first, then the check flips: an undecided, unchecked box
        // becomes checked, a checked one unchecked.
        UINT style = button->m_nStyle & ~TBBS_INDETERMINATE;
        style ^= TBBS_CHECKED;
        setButtonStyle(pressed, style);
    }
    if (CWnd* owner = GetParentFrame()) owner->SendMessage(WM_SETMESSAGESTRING, IdleHelpPrompt);
    const UINT id = button->m_nID;
    if (id != 0 && id != static_cast<UINT>(-1)) {
        CWnd* main = kivgd()->pMainWnd;
        if (!main || !IsWindow(main->m_hWnd)) main = GetParentFrame();
        // Posted rather than sent, so the command runs only after this handler has finished with
        // the button.
        if (main) main->PostMessage(WM_COMMAND, id, 0);
    }
    updateButtonCmdUI(pressed, GetActiveView(), FALSE);
    // Forgetting the last position makes the next mouse move count even if the pointer has not
    // moved.
    m_lastMouse = CPoint(-1, -1);
}

void CModuleTabWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_bResizing) {
        m_nTrackerX = std::clamp<int>(point.x, m_nMinToolbarWidth, std::max(m_nMinToolbarWidth, m_nMaxToolbarWidth));
        Invalidate();
        return;
    }
    // Coordinates are whole pixels, so this drops moves that report the same point again.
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
    // While this window has the focus, the last hot button stays hot when the pointer is over
    // none.
    if (hot < 0 && CWnd::GetFocus() == this) hot = m_nHot;
    if (hot != m_nHot) {
        changed = true;
        // The tooltip follows the button under the pointer (the window's tool hit test).
        if (QWidget* widget = GetQWidget()) widget->setToolTip(ToolTipText(point).ToQString());
        // While a button is held down, its own prompt stays in the status line.
        if (CWnd* owner = GetParentFrame(); owner && m_nPressed < 0)
            owner->SendMessage(WM_SETMESSAGESTRING, hot >= 0 ? buttonAt(hot)->m_nID : IdleHelpPrompt);
        m_nHot = hot;
    }
    if (m_nPressed >= 0)
        if (CMFCToolBarButton* pressed = buttonAt(m_nPressed)) {
            // The pressed look goes when the pointer slides off the held button and comes back
            // when it returns; m_nPressed itself does not change.
            const UINT style = hot == m_nPressed ? (pressed->m_nStyle | TBBS_PRESSED) : (pressed->m_nStyle & ~TBBS_PRESSED);
            setButtonStyle(m_nPressed, style);
        }
    // A leave request serves once. OnMouseLeave clears m_bTracking, and the next move over a tab
    // or button asks again.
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
    // Without this, coming back at the very same point would be taken for no movement.
    m_lastMouse = CPoint(-1, -1);
    if (CWnd* owner = GetParentFrame()) owner->SendMessage(WM_SETMESSAGESTRING, IdleHelpPrompt);
    Invalidate(FALSE);
}

BOOL CModuleTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    // During a drag the splitter cursor stays even when the pointer runs ahead of the splitter.
    if (m_bResizing || (showsToolbar() && splitterRect().PtInRect(point))) {
        if (!m_hSplitterCursor) {
            // Loaded on first use and kept; the standard cursor steps in if the resource cannot be
            // loaded.
            m_hSplitterCursor = AfxLoadCursorResource(SplitterCursorId);
            if (!m_hSplitterCursor) m_hSplitterCursor = AfxLoadStandardCursor(IDC_SIZEWE);
        }
        SetCursor(m_hSplitterCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

