#pragma once
// tvkGsCtrl: the storey manager's drawing view, our own 2D view of the
// working drawing database's model space. It always shows one view, seen
// from the top as a wireframe: the view options, viewpoint and style the
// callers set are accepted and change nothing else.
//
// The user zooms with the wheel (1.25 per notch about the point under the
// cursor), pans by dragging with the left or middle button, and a double
// click shows the whole drawing again. printPoster prints the drawing over
// as many sheets as the print run has pages, side by side.

#include "platform/mfc/win/CPrintInfo.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/storeymgr/DeviceList.h"
#include "platform/storeymgr/win/DevicePainter.h"

class CDC;

class tvkGsCtrl : public CWnd {
public:
    static constexpr double kWheelStep = 1.25;
    static constexpr double kExtentsMargin = 0.05;
    // How small and how large the whole drawing may become, relative to the window.
    static constexpr double kMinExtentsRatio = 0.1;
    static constexpr double kMaxExtentsRatio = 10000.0;

    // The control in place of the dialog's placeholder `id`, with its
    // rectangle and id; null when the dialog has no such child. Owned by
    // the caller.
    static tvkGsCtrl* createInstance(UINT id, CWnd* dialog);

    // Reads the working database again and shows the whole drawing.
    void updateViews();
    // Prints sheet m_nCurPage of the run's pages (its last page, at least 1)
    // from the working database as it is now; only positioning 1 (slices
    // side by side, each at the sheet's top left) exists. The two reals
    // (resolution and its reference) are accepted and unused: the vectors
    // print at the printer's own resolution. FALSE without a DC or info.
    BOOL printPoster(int view, CDC* pDC, CPrintInfo* pInfo, int positioning, double resolution, double reference);
    // One view (-1 = all), from the top, as a wireframe: accepted, and nothing else to choose.
    void disableViewOptions(int view, int options, bool redraw);
    void setViewpoint(int view, int viewpoint, bool redraw);
    void setViewStyle(int view, int style, bool redraw);

    DlPoint WorldToDevice(const DlPoint& world) const { return m_view.worldToDevice(world); }
    DlPoint DeviceToWorld(const DlPoint& device) const { return m_view.deviceToWorld(device); }
    const DisplayList& displayList() const { return m_list; }
    const ViewTransform& viewTransform() const { return m_view; }
    void zoomExtents();
    // The wheel's zoom about a point of the client area; notches > 0 zoom in.
    void zoomAt(CPoint client, double notches);
    // Paints the view into any DC, the client rectangle's size at its origin.
    void PaintTo(CDC& dc);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    DlRect clientRect() const;
    void beginDrag(CPoint point);
    void endDrag();

    DisplayList m_list;
    ViewTransform m_view;
    DevicePainter m_painter;
    bool m_dragging = false;
    CPoint m_dragFrom;
};
