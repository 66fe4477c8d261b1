// CModuleTabWnd: the layout of the bands, the view rectangle, the module
// tabs and sub-tabs, and the module toolbar.
#include "workbench/CModuleTabWnd.h"

#include "workbench/ModuleTabViewClasses.h"
#include "workbench/CModuleTabCmdUI.h"
#include "workbench/ModuleSortRank.h"
#include "workbench/ModuleTabImages.h"
#include "workbench/WorkbenchText.h"

#include "platform/mfc/win/CommandImages.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CView.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"

#include <algorithm>
#include <optional>

namespace {

// A module's image at the toolbar's size, its device pixel ratio kept (a high-DPI image stays sharp).
QImage toolImageOf(const QImage& image)
{
    // Sizes are compared in device-independent units. For a target of 16 and a ratio of 2, a 32 x
    // 32 pixel image already fits; a larger one is scaled to 32 x 32 pixels and marked with ratio
    // 2, so it measures 16 again. Images that are not square are stretched.
    const QSize size(ModuleTabImageSize, ModuleTabImageSize);
    if (image.deviceIndependentSize().toSize() == size) return image;
    const qreal ratio = image.devicePixelRatio();
    QImage scaled = image.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

} // namespace

// --- layout ------------------------------------------------------------------------------------------

bool CModuleTabWnd::showsToolbar() const
{
    // There is no toolbar without a view or over a CMainView, nor when the project asks for the
    // classic toolbar. Without a project the toolbar is shown.
    if (!m_pCurrentView || IsObjectOfClass(m_pCurrentView, "CMainView")) return false;
    CProjekt* prj = kivPrj();
    return !(prj && prj->Konfig().bKlassischeToolbar);
}

// Takes the bands off the top of the client area and the toolbar with its splitter off the left.
// Say the client is 800 x 600, a band 20, the toolbar 100 and the splitter 4: with two module tabs
// and a titled sub-tab the view gets (104, 40, 800, 600). Without a window the calculation starts
// from an empty rectangle.
void CModuleTabWnd::GetViewRect(CRect& rect) const
{
    if (m_hWnd) GetClientRect(&rect);
    else rect.SetRectEmpty();
    if (GetModuleTabCount() >= 2) rect.top += m_nBandHeight;
    // One titled sub-tab is enough to claim the row, whether it is hidden or not.
    if (std::any_of(m_subTabs.begin(), m_subTabs.end(),
                    [](const auto& tab) { return !tab->GetTitle().IsEmpty(); }))
        rect.top += m_nBandHeight;
    CProjekt* prj = kivPrj();
    const bool classic = prj && prj->Konfig().bKlassischeToolbar;
    if (!classic && !IsObjectOfClass(m_pCurrentView, "CMainView")) rect.left += SplitterWidth + m_nToolbarWidth;
}

// The splitter begins where the toolbar ends and fills the gap up to the view's left edge. It
// takes its top from the view, so it does not reach into the tab bands.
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
    // In a window lower than this strip, the strip ends at the client's bottom edge.
    client.bottom = std::min<int>(client.bottom, 52);
    InvalidateRect(&client, FALSE);
}

// Needed after each change of the toolbar width or the window size: the view is moved into its new
// rectangle, then the buttons are placed by that same rectangle.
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
    // A minimized or empty window keeps its last layout, so the view is not squeezed to nothing.
    if (nType == SIZE_MINIMIZED || cx < 1 || cy < 1) return;
    relayout();
}

// TRUE tells Windows that the background is done. OnPaint fills it in its memory image, and
// erasing first would only flicker.
BOOL CModuleTabWnd::OnEraseBkgnd(CDC*) { return TRUE; }

// Places the toolbar and browser buttons and measures how wide the toolbar may be dragged. It must
// run after a button is added, shown or hidden, because each position depends on the visible
// buttons before it.
void CModuleTabWnd::RecalcToolbarLayout()
{
    CRect view;
    GetViewRect(view);
    if (m_hWnd) {
        // The lower bound of 2 keeps the rectangle from turning inside out when the view starts at
        // the left edge.
        CRect column(2, view.top, std::max<int>(2, view.left - 4), view.bottom);
        InvalidateRect(&column, FALSE);
    }
    const CSize image = m_toolImages.GetImageSize();
    // Starts again from the minimum and only grows in the loop, so the limit also shrinks when a
    // long label goes away.
    m_nMaxToolbarWidth = m_nMinToolbarWidth;
    // A device context needs a window. Without one the buttons still get their places, but the
    // labels are not measured.
    std::optional<CClientDC> dc;
    if (m_hWnd) dc.emplace(this);
    int y = view.top;
    for (const auto& button : m_toolButtons) {
        if (!button->IsVisible() || button->IsHidden()) continue;
        y += 4;
        // With the view top at 40 and 16-pixel images, the first button covers y 44 to 60 and the
        // second 64 to 80.
        button->SetRect(CRect(2, y, 2 + image.cx, y + image.cy));
        if (!button->m_strText.IsEmpty() && dc) {
            CRect label(2 + image.cx + 2, y, std::max<int>(2 + image.cx + 2, view.right - 2), y + image.cy);
            // DT_CALCRECT draws nothing; it sets label.right to where the text ends. With a
            // 16-pixel image the label starts at 20, so a text 90 wide ends at 110 and raises the
            // limit to at least 112.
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
        // For a 16-pixel image the width is 22 without text, and 66 with a text 40 wide.
        if (button->m_bText && dc) width = image.cx + dc->GetTextExtent(button->m_strText).cx + 10;
        if (button->m_nID == 412) width += 6;
        if (button->m_nID == CmdBrowserClose) {
            // This button hangs on the view's right edge and leaves x alone, so it opens no gap in
            // the row on the left.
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

// Brings the tabs in line with the given modules. Tabs of modules that stay are taken over with
// their style and address, so a selection survives; the others are destroyed with reusable at the
// end. Null items are skipped.
void CModuleTabWnd::RebuildModuleTabs(const std::vector<CKivModuleItem*>& items)
{
    std::vector<std::unique_ptr<CModuleTabButton>> reusable = std::move(m_moduleTabs);
    m_moduleTabs.clear();
    // The hot tab is a plain pointer and may name a tab that is about to be destroyed.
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
        // Slots whose tab was already taken over are null, hence the test of t.
        const auto old = std::find_if(reusable.begin(), reusable.end(),
                                      [id](const auto& t) { return t && t->GetModulId() == id; });
        if (old != reusable.end()) tab = std::move(*old);
        else tab = std::make_unique<CModuleTabButton>(item->GetTitle(), id);
        tab->m_pWndParent = this;
        const int rank = GetModuleSortRank(id);
        // Inserting before the first higher rank keeps the list sorted, and equal ranks stay in
        // the order given. Ranks 30, 10, 30, 20 end up as 10, 20, 30, 30.
        const auto at = std::find_if(m_moduleTabs.begin(), m_moduleTabs.end(),
                                     [rank](const auto& t) { return GetModuleSortRank(t->GetModulId()) > rank; });
        m_moduleTabs.insert(at, std::move(tab));
    }
    // Only addresses are compared, and reusable still holds the dropped tabs. The selection must
    // be cleared here, before they are destroyed.
    if (m_pSelectedTab && std::none_of(m_moduleTabs.begin(), m_moduleTabs.end(),
                                       [this](const auto& t) { return t.get() == m_pSelectedTab; }))
        m_pSelectedTab = nullptr;
    int x = 0;
    for (const auto& tab : m_moduleTabs) {
        const CSize size = tab->OnCalculateSize(dc ? &*dc : nullptr, CSize(100, m_nBandHeight), TRUE);
        // The tabs stand edge to edge: widths 80 and 60 give 0 to 80 and 80 to 140.
        tab->SetRect(CRect(x, 0, x + size.cx, std::min<int>(size.cy, m_nBandHeight)));
        x += size.cx;
    }
}

// Marks the module's tab and builds the sub-tab row from m_pCurrentReg, which must therefore
// already point to the registration wanted. Without one, the row keeps only the activation button.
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
    // All sub-tabs are hidden first, and those of the current registration are shown again below.
    // The rest stay in the list for a later return to their module.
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
    // The step of 10 leaves a gap between two sub-tabs; DrawTabs puts its separator in the middle
    // of it.
    const auto place = [&](CModuleSubTabButton& sub) {
        const CSize size = sub.OnCalculateSize(dc ? &*dc : nullptr, CSize(100, m_nBandHeight), TRUE);
        sub.SetRect(CRect(x, top, x + size.cx, top + m_nBandHeight));
        x += size.cx + 10;
    };
    // The key is the address of the sub-view entry, or null for a module without sub-views. The
    // title is compared too, so a changed title gets a new button. The returned reference survives
    // a later push_back because the vector holds pointers to the buttons.
    const auto findOrMake = [this](const CString& title, const void* key) -> CModuleSubTabButton& {
        for (const auto& sub : m_subTabs)
            if (sub->GetKey() == key && sub->GetTitle() == title) return *sub;
        m_subTabs.push_back(std::make_unique<CModuleSubTabButton>(title, key));
        m_subTabs.back()->m_pWndParent = this;
        return *m_subTabs.back();
    };
    if (!reg->m_subViews.empty()) {
        // Without an element the index is -1, which matches no entry, and the mark goes to the
        // first one below.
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
    // A module without sub-views gets a single checked sub-tab with its own title.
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

// The button's command id changes with its state, so a search for it must use the present m_nID.
// Any other state leaves id and image as they are.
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

// --- module toolbar ------------------------------------------------------------------------------------

CMFCToolBarButton* CModuleTabWnd::buttonAt(int index) const
{
    // A negative index gives null, so the results of hitTest and FindToolButtonIndex can be passed
    // in unchecked. With three toolbar buttons, index 4 becomes 1 and names the second fixed
    // button.
    if (index < 0) return nullptr;
    if (index < static_cast<int>(m_toolButtons.size())) return m_toolButtons[static_cast<size_t>(index)].get();
    index -= static_cast<int>(m_toolButtons.size());
    return index < static_cast<int>(m_fixedButtons.size()) ? m_fixedButtons[static_cast<size_t>(index)] : nullptr;
}

int CModuleTabWnd::FindToolButtonIndex(UINT commandId, int first) const
{
    // A start behind the toolbar buttons limits the search to the fixed ones; DrawTabs uses this
    // for the activation button.
    for (int i = std::max(0, first); i < buttonCount(); ++i)
        if (buttonAt(i)->m_nID == commandId) return i;
    return -1;
}

CMFCToolBarButton* CModuleTabWnd::FindToolButton(UINT commandId) { return buttonAt(FindToolButtonIndex(commandId, 0)); }

void CModuleTabWnd::AddToolButton(CImageList* pImages, int imageIndex, UINT commandId, bool visible)
{
    // A module without images of its own takes the program's image of the command.
    const QIcon programImage = AfxGetCommandImage(commandId);
    // A command can have one button only, and the search covers the fixed buttons as well.
    if ((!pImages && programImage.isNull()) || commandId == 0 || FindToolButton(commandId)) return;
    // The module's own image comes first. The program's image also steps in when the module's list
    // has none at this index.
    const QImage* own = pImages ? pImages->Image(imageIndex) : nullptr;
    const QImage image = own ? *own
                             : (programImage.isNull() ? QImage()
                                                      : programImage.pixmap(ModuleTabImageSize, ModuleTabImageSize).toImage());
    const int shared = image.isNull() ? -1 : m_toolImages.Add(toolImageOf(image));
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
    // Both flags are set together, because layout, hit test and painting each ask for both.
    button->SetVisible(hide ? FALSE : TRUE);
    button->SetHidden(hide ? TRUE : FALSE);
    // The idle update passes over invisible buttons, so a button shown again may carry an old
    // state and is refreshed at once.
    if (!hide && m_pCurrentView) updateButtonCmdUI(index, GetActiveView(), FALSE);
    RecalcToolbarLayout();
    if (m_hWnd) RedrawWindow();
}

void CModuleTabWnd::setButtonStyle(int index, UINT style)
{
    CMFCToolBarButton* button = buttonAt(index);
    if (!button || button->m_nStyle == style) return;
    const bool wasPressed = (button->m_nStyle & TBBS_PRESSED) != 0;
    // A disabled button cannot stay pressed, whatever the caller asked for.
    if (style & TBBS_DISABLED) style &= ~TBBS_PRESSED;
    button->m_nStyle = style;
    const bool pressed = (style & TBBS_PRESSED) != 0;
    // A button that was pressed and stays pressed is not repainted.
    if (m_hWnd && !(wasPressed && pressed)) InvalidateRect(&button->Rect(), FALSE);
}

// Leaves the button's state alone when the index names no button, the id is 0 or there is no
// target, so callers may pass an active view that is null.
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

// Refreshes the visible toolbar buttons only. TRUE disables a button whose command nobody handles;
// the mouse handlers pass FALSE and do not disable it for that reason.
LRESULT CModuleTabWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    CFrameWnd* target = GetParentFrame();
    for (int i = 0; i < static_cast<int>(m_toolButtons.size()); ++i)
        if (m_toolButtons[static_cast<size_t>(i)]->IsVisible()) updateButtonCmdUI(i, target, TRUE);
    return 0;
}

