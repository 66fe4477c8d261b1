/*
 * Shows a drawing in a child window and prints it in slices, both from display lists built out of
 * the working database. On screen, updateViews fills m_list; wheel, drag and double click then
 * change only m_view and invalidate, and OnPaint draws the kept list through that view. A changed
 * drawing therefore shows after the next updateViews. Printing shares none of this state:
 * printPoster builds its own list for each sheet and leaves the screen's view alone.
 */
#include "platform/storeymgr/win/tvkGsCtrl.h"

#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/MessageMap.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

BEGIN_MESSAGE_MAP(tvkGsCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

tvkGsCtrl* tvkGsCtrl::createInstance(UINT id, CWnd* dialog)
{
    CWnd* placeholder = dialog ? dialog->GetDlgItem(static_cast<int>(id)) : nullptr;
    if (!placeholder) return nullptr;
    CRect rect;
    placeholder->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, but a child window is created in its parent's client
    // coordinates.
    dialog->ScreenToClient(&rect);
    // The placeholder goes, so the id and its alignment code are the control's.
    placeholder->DestroyWindow();
    auto* ctrl = new tvkGsCtrl;
    if (!ctrl->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, dialog, id)) {
        delete ctrl;
        return nullptr;
    }
    return ctrl;
}

void tvkGsCtrl::updateViews()
{
    m_list.build(acdbHostApplicationServices()->workingDatabase());
    // The drawing may have changed its size: the whole of it again.
    zoomExtents();
}

void tvkGsCtrl::disableViewOptions(int, int, bool) {}
void tvkGsCtrl::setViewpoint(int, int, bool) {}
void tvkGsCtrl::setViewStyle(int, int, bool) {}

DlRect tvkGsCtrl::clientRect() const
{
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return DlRect{0.0, 0.0, static_cast<double>(client.Width()), static_cast<double>(client.Height())};
}

void tvkGsCtrl::zoomExtents()
{
    m_view = ViewTransform::fit(m_list.extents, clientRect(), kExtentsMargin);
    if (m_hWnd) Invalidate(FALSE);
}

void tvkGsCtrl::zoomAt(CPoint client, double notches)
{
    const DlPoint at{static_cast<double>(client.x), static_cast<double>(client.y)};
    const DlPoint world = m_view.deviceToWorld(at);
    double scale = m_view.scale * std::pow(kWheelStep, notches);
    const DlRect r = clientRect();
    const DlBox& e = m_list.extents;
    if (!e.isEmpty() && r.width() > 0 && r.height() > 0) {
        // The drawing's share of the window at scale 1.
        const double share = std::max((e.max.x - e.min.x) / r.width(), (e.max.y - e.min.y) / r.height());
        // Extents of 420 x 297 in a 400 x 300 window have the share max(1.05, 0.99) = 1.05, so the
        // scale stays between about 0.095 and 9524. Extents without width and height have share 0
        // and get no limits.
        if (share > 0.0) scale = std::clamp(scale, kMinExtentsRatio / share, kMaxExtentsRatio / share);
    }
    // The negated test refuses a NaN too; the old view then stays whole.
    if (!(scale > 0.0) || !std::isfinite(scale)) return;
    // The point under the cursor stays under it.
    m_view.scale = scale;
    m_view.offsetX = at.x - world.x * scale;
    // Device y grows downward and world y upward, hence the plus where x has a minus.
    m_view.offsetY = at.y + world.y * scale;
    if (m_hWnd) Invalidate(FALSE);
}

void tvkGsCtrl::PaintTo(CDC& dc)
{
    m_painter.paintView(dc, m_list, m_view, clientRect());
}

void tvkGsCtrl::OnPaint()
{
    CPaintDC paint(this);
    // Drawing goes to a memory bitmap, copied to the window when mem is destroyed; declared after
    // paint, it goes first, while the paint DC still exists.
    CMemDC mem(paint, this);
    PaintTo(mem.GetDC());
}

void tvkGsCtrl::OnSize(UINT, int, int)
{
    // The drawing keeps its scale and place; a double click fits it to the new size.
    Invalidate(FALSE);
}

BOOL tvkGsCtrl::OnMouseWheel(UINT, short zDelta, CPoint pt)
{
    ScreenToClient(&pt); // the wheel gives screen coordinates
    // The division is in floating point, so a fine wheel's 60 counts as half a notch.
    zoomAt(pt, static_cast<double>(zDelta) / WHEEL_DELTA);
    return TRUE;
}

void tvkGsCtrl::beginDrag(CPoint point)
{
    m_dragging = true;
    m_dragFrom = point;
    // With the capture, moves and the button's release arrive even when the cursor has left the
    // window.
    SetCapture();
}

void tvkGsCtrl::endDrag()
{
    // With both buttons down the first release ends the drag; the second finds nothing to end.
    if (!m_dragging) return;
    m_dragging = false;
    ReleaseCapture();
}

void tvkGsCtrl::OnLButtonDown(UINT, CPoint point) { beginDrag(point); }
void tvkGsCtrl::OnMButtonDown(UINT, CPoint point) { beginDrag(point); }
void tvkGsCtrl::OnLButtonUp(UINT, CPoint) { endDrag(); }
void tvkGsCtrl::OnMButtonUp(UINT, CPoint) { endDrag(); }

void tvkGsCtrl::OnMouseMove(UINT, CPoint point)
{
    if (!m_dragging) return;
    m_view.offsetX += point.x - m_dragFrom.x;
    m_view.offsetY += point.y - m_dragFrom.y;
    // Each move adds only the step since the last one: 100 to 110 to 115 adds 10, then 5.
    m_dragFrom = point;
    Invalidate(FALSE);
}

void tvkGsCtrl::OnLButtonDblClk(UINT, CPoint)
{
    endDrag();
    zoomExtents();
}

BOOL tvkGsCtrl::printPoster(int, CDC* pDC, CPrintInfo* pInfo, int, double, double)
{
    if (!pDC || !pInfo) return FALSE;
    DisplayList list;
    list.build(acdbHostApplicationServices()->workingDatabase());
    const CRect& draw = pInfo->m_rectDraw;
    const DlRect printable{static_cast<double>(draw.left), static_cast<double>(draw.top),
                           static_cast<double>(draw.right), static_cast<double>(draw.bottom)};
    // 0xFFFF stands for a run whose last page is not set; it counts as one sheet instead of 65535
    // slices.
    const int pages = std::max(1, static_cast<int>(pInfo->GetMaxPage() == 0xFFFF ? 1 : pInfo->GetMaxPage()));
    const PosterSheet sheet = posterSheet(list.extents, printable, pages, static_cast<int>(pInfo->m_nCurPage));
    DeviceList dev;
    dev.build(list, sheet.view, sheet.clip);
    QPainter* painter = pDC->GetPainter();
    if (!painter) return FALSE;
    // A DC unit is 1/96 inch on every printer.
    constexpr double unitsPerMm = 96.0 / 25.4;
    painter->save();
    // The geometry is cut at the slice; the painter lets lines on the
    // printable area's border keep their width, as far as the paper allows.
    painter->setClipRect(QRectF(printable.left - unitsPerMm, printable.top - unitsPerMm,
                                printable.width() + 2 * unitsPerMm, printable.height() + 2 * unitsPerMm));
    // Line weights are in millimetres: 0.5 mm becomes about 1.89 DC units.
    DevicePainter().paint(*painter, dev, unitsPerMm);
    painter->restore();
    return TRUE;
}
