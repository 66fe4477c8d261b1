/*
 * Turns mouse messages on a symbol button into a drag and drop between windows, and paints the
 * switch state and the pipes around the symbol. WindowProc lets the base class handle a mouse
 * message first and then feeds the drag: button down stores the start point, movement starts the
 * drag and looks for an accepting window, and release sends that window's parent-bound drop
 * message. The same class also answers as a target through AcceptsDrop. m_buttonDown and
 * m_dragging hold the drag's state, and both must be cleared when it ends.
 */
#include "scheme/editor/CSgSymbolButton.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/mfc/win/SysColors.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/SgMessages.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CSgSymbolButton, CSymbolButton)

using namespace SgMessages;

namespace {

// How long the pressed look stays: while a drag runs (at most a minute) and
// briefly after it ended.
constexpr int kPressedWhileDragging = 60000;
constexpr int kPressedAfterDrag = 100;

// The casts to short keep the sign: during a capture the cursor can be left of or above the
// button, and a low word of 0xFFFB must then read as -5, not 65531.
CPoint pointOf(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

void CSgSymbolButton::SetActAsSwitch(BOOL actAsSwitch, BOOL on)
{
    m_switch = actAsSwitch != FALSE;
    SetSwitchOn(on);
}

void CSgSymbolButton::SetSwitchOn(BOOL on)
{
    // A button that is no switch is never on. SetActAsSwitch sets m_switch before it calls here,
    // so taking the switch role away also clears an on state.
    const bool value = m_switch && on != FALSE;
    if (value == m_switchOn) return;
    m_switchOn = value;
    if (m_hWnd) Invalidate();
}

void CSgSymbolButton::SetPipeColours(const std::vector<COLORREF>& colours)
{
    if (colours == m_pipeColours) return;
    m_pipeColours = colours;
    if (m_hWnd) Invalidate();
}

void CSgSymbolButton::SetPipeFlag(BOOL on)
{
    m_pipeFlag = on != FALSE;
    if (m_hWnd) Invalidate();
}

BOOL CSgSymbolButton::AcceptsDrop(int group) const
{
    return !m_dragging && !m_noDrop && group == m_dragGroup ? TRUE : FALSE;
}

BOOL CSgSymbolButton::IsCopyDrag() const
{
    // The second mode of the button (copy unless Shift is held) stays off:
    // the generator copies with Ctrl held.
    return m_alwaysCopy || m_ctrlHeld ? TRUE : FALSE;
}

// --- drag ---------------------------------------------------------------------------------------

LRESULT CSgSymbolButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SG_DROP_QUERY: return AcceptsDrop(static_cast<int>(wParam));
    case WM_SG_DROP_RISER_CELL:
    case WM_SG_DROP_SYMBOL:
        // A drop on a cell is the generator's to carry out.
        if (CWnd* parent = GetParent()) return parent->SendMessage(message, wParam, lParam);
        return 0;
    default: break;
    }
    const CJozUiModule* module = CJozUiModule::GetImplPtr();
    // These ids are known only at run time, so they cannot be case labels. Message 0 is left out
    // so that an id of 0 matches nothing.
    if (message != 0 && module) {
        // The project's element drags: the second registered message asks,
        // the third drops.
        if (message == module->GetMessageId(1)) return forwardElementMessage(WM_SG_ELEMENT_DROP_QUERY, lParam);
        if (message == module->GetMessageId(2)) return forwardElementMessage(WM_SG_DROP_ELEMENT, lParam);
    }

    const LRESULT result = CSymbolButton::WindowProc(message, wParam, lParam);
    // The base handling can end with the window destroyed; the drag code below needs a live one.
    if (!m_hWnd) return result;
    switch (message) {
    case WM_LBUTTONDOWN:
        m_ctrlHeld = (wParam & MK_CONTROL) != 0;
        onButtonDown(lParam);
        break;
    case WM_MOUSEMOVE:
        m_ctrlHeld = (wParam & MK_CONTROL) != 0;
        onMouseMove(lParam);
        break;
    case WM_LBUTTONUP:
        m_ctrlHeld = (wParam & MK_CONTROL) != 0;
        onButtonUp(lParam);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // A key changes the copy state without a mouse move, so the cursor is shown again for the
        // target found last. Shift leaves m_ctrlHeld alone.
        if (m_dragging && (wParam == VK_CONTROL || wParam == VK_SHIFT)) {
            if (wParam == VK_CONTROL) m_ctrlHeld = message == WM_KEYDOWN;
            showDragCursor(m_lastTarget);
        }
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the drag cannot end in a drop.
        if (m_dragging && reinterpret_cast<HWND>(lParam) != m_hWnd) CancelDrag();
        break;
    default: break;
    }
    return result;
}

LRESULT CSgSymbolButton::forwardElementMessage(UINT asMessage, LPARAM lParam)
{
    CWnd* parent = GetParent();
    // Element drags count as group 0, so a button of group 1 refuses them, as does one marked no
    // drop or dragging itself.
    if (!parent || !AcceptsDrop(0)) return 0;
    // Only the target's control id is filled in; the source id is 0 because no button of the
    // generator is the source.
    return parent->SendMessage(asMessage, DropIds(static_cast<unsigned>(GetDlgCtrlID()), 0), lParam);
}

void CSgSymbolButton::onButtonDown(LPARAM lParam)
{
    if (m_noDrag) return;
    m_buttonDown = true;
    m_downPoint = pointOf(lParam);
}

void CSgSymbolButton::onMouseMove(LPARAM lParam)
{
    if (!m_buttonDown) return;
    const CPoint point = pointOf(lParam);
    if (!m_dragging) {
        // Both distances must stay below 4 for the move to count as a click: 3 in x and 3 in y
        // start nothing, 4 in x alone does.
        if (std::abs(point.x - m_downPoint.x) < DragStartDistance && std::abs(point.y - m_downPoint.y) < DragStartDistance)
            return;
        startDrag();
    }
    m_lastTarget = acceptingWindowAt(lParam);
    showDragCursor(m_lastTarget);
}

void CSgSymbolButton::onButtonUp(LPARAM lParam)
{
    m_buttonDown = false;
    if (!m_dragging) return;
    // The drag is ended before the drop is sent, so the receiver's handler runs with the capture
    // already given back. m_ctrlHeld survives this, and IsCopyDrag still gives the right answer
    // below.
    stopDrag();
    // The target is asked again at the release point instead of trusting m_lastTarget, which dates
    // from the last move.
    CWnd* target = acceptingWindowAt(lParam);
    m_lastTarget = nullptr;
    if (!target) return;
    const UINT message = m_dragGroup > 0 ? WM_SG_DROP_RISER_CELL : WM_SG_DROP_SYMBOL;
    const WPARAM ids = DropIds(static_cast<unsigned>(target->GetDlgCtrlID()), static_cast<unsigned>(GetDlgCtrlID()));
    target->SendMessage(message, ids, IsCopyDrag());
}

void CSgSymbolButton::startDrag()
{
    m_dragging = true;
    m_savedCursor = SetCursor(AfxLoadCursorResource(GeneratorRes::IDC_DRAG_NODROP));
    SetCapture();
    WaitForModalDialog(kPressedWhileDragging);
}

void CSgSymbolButton::stopDrag()
{
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the flag still
    // set, that message would run CancelDrag inside this call.
    m_dragging = false;
    SetCursor(m_savedCursor);
    m_savedCursor = nullptr;
    if (CWnd::GetCapture() == this) ReleaseCapture();
    WaitForModalDialog(kPressedAfterDrag);
}

void CSgSymbolButton::CancelDrag()
{
    if (!m_dragging) return;
    // Without this, the next move with the button still held would start a new drag from the old
    // point.
    m_buttonDown = false;
    m_lastTarget = nullptr;
    stopDrag();
}

CWnd* CSgSymbolButton::acceptingWindowAt(LPARAM lParam) const
{
    CPoint point = pointOf(lParam);
    // WindowFromPoint wants screen coordinates, while mouse messages carry client ones.
    ClientToScreen(&point);
    CWnd* target = CWnd::WindowFromPoint(point);
    if (!target || target == this) return nullptr;
    // The question goes out as a message, so a window of another class can accept too; one that
    // does not know it normally answers 0 and is no target.
    return target->SendMessage(WM_SG_DROP_QUERY, static_cast<WPARAM>(m_dragGroup), 0) ? target : nullptr;
}

void CSgSymbolButton::showDragCursor(CWnd* target) const
{
    UINT cursor = GeneratorRes::IDC_DRAG_NODROP;
    // The parent itself can accept a drop, which then lands on no cell; it gets its own cursor
    // whatever the copy state.
    if (target && target == GetParent()) cursor = GeneratorRes::IDC_DRAG_OUTSIDE;
    else if (target) cursor = IsCopyDrag() ? GeneratorRes::IDC_DRAG_COPY : GeneratorRes::IDC_DRAG_MOVE;
    SetCursor(AfxLoadCursorResource(cursor));
}

// --- painting --------------------------------------------------------------------------------------

void CSgSymbolButton::DrawContent(CDC& dc, const CRect& inner)
{
    if (m_switchOn) dc.Draw3dRect(&inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (m_pipeFlag && !m_pipeColours.empty()) {
        // The same spacing as the row painting's pipes between the cells.
        const int count = static_cast<int>(m_pipeColours.size());
        // Centres the row of lines: with inner from 0 to 20 and 3 pipes, first is 10 - 6 + 2 = 6,
        // giving lines at 6, 10 and 14.
        const int first = (inner.left + inner.right) / 2 - 2 * count + 2;
        for (int k = 0; k < count; ++k) {
            CPen pen(PS_SOLID, 1, m_pipeColours[static_cast<size_t>(k)]);
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(first + 4 * k, inner.top - 2);
            dc.LineTo(first + 4 * k, inner.bottom + 2);
            // The pen is destroyed at the end of each turn and must not be selected in the device
            // context then.
            dc.SelectObject(old);
        }
    }
    // Drawn last, so the base class's content lies over the pipes.
    CSymbolButton::DrawContent(dc, inner);
}
