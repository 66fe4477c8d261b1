/*
 * Ties a Qt widget to a window handle and keeps the window's image, update region and scroll bars.
 * The constructor registers the handle, stores it on the widget as a property and installs the
 * record as event filter. From then on fromWidget finds the record from any inner widget, and
 * eventFilter hands the widget's events to translate. That code in turn relies on
 * ensureBackingSize, layoutBars and reportSizeIfChanged when the widget changes size.
 */
#include "platform/mfc/win/WndRecord.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/ScrollBarSignals.h"

#include <QScrollBar>
#include <QTimer>
#include <QEvent>
#include <QWidget>

#include <cstring>

WndRecord::WndRecord(CWnd* owner, QWidget* w, const WndClassInfo* c) : wnd(owner), widget(w), cls(c)
{
    hwnd = AfxAllocWindowHandle(this);
    w->setProperty("hvac_hwnd", QVariant::fromValue(reinterpret_cast<qulonglong>(hwnd)));
    w->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held.
    w->setMouseTracking(true);
}

WndRecord::~WndRecord()
{
    if (hwnd) AfxFreeWindowHandle(hwnd);
}

// The filter on the main widget comes from the constructor and must stay, so it is neither removed
// nor installed again when client and widget are the same.
void WndRecord::setClientWidget(QWidget* w)
{
    if (client && client != widget) client->removeEventFilter(this);
    client = w;
    if (w && w != widget) w->installEventFilter(this);
}

WndRecord* WndRecord::of(const CWnd* w)
{
    return w ? w->m_pRecord : nullptr;
}

WndRecord* WndRecord::fromHandle(HWND h)
{
    return AfxLookupWindowHandle(h);
}

// A property whose handle no longer leads to a record does not end the search; it goes on with the
// parent widget.
WndRecord* WndRecord::fromWidget(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property("hvac_hwnd");
        if (v.isValid())
            if (WndRecord* rec = fromHandle(reinterpret_cast<HWND>(v.toULongLong()))) return rec;
    }
    return nullptr;
}

bool WndRecord::ownPaint() const
{
    if (!wnd || (cls && cls->paintsBacking)) return false;
    return CCmdTarget::FindMessageEntry(CWndAccess::messageMap(wnd), WM_PAINT) != nullptr;
}

bool WndRecord::usesBacking() const
{
    return (cls && cls->paintsBacking) || ownPaint();
}

void WndRecord::ensureBackingSize()
{
    if (!widget || !usesBacking()) return;
    const QSize size = widget->size().expandedTo(QSize(1, 1));
    // An image that a painter is working on must not be replaced; the next call catches up.
    if (backing.size() == size || backing.paintingActive()) return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(Qt::white);
    // Keeps the overlapping part, at 4 bytes a pixel. Going from 100 x 50 to 120 x 40 copies 40
    // rows of 400 bytes and leaves the 20 new columns white.
    if (!backing.isNull()) {
        for (int y = 0; y < std::min(size.height(), backing.height()); ++y)
            std::memcpy(grown.scanLine(y), backing.constScanLine(y),
                        static_cast<size_t>(std::min(size.width(), backing.width())) * 4);
    }
    backing = grown;
}

void WndRecord::invalidate(const QRegion& region, bool erase)
{
    if (!widget) return;
    invalid += region;
    eraseNeeded = eraseNeeded || erase;
    widget->update(region.boundingRect());
}

void WndRecord::reportSizeIfChanged()
{
    if (!widget || !wnd) return;
    RECT client;
    wnd->GetClientRect(&client);
    const QSize size(client.right, client.bottom);
    if (size == lastSize) return;
    // Stored before the call, so a WM_SIZE handler that causes another resize event does not get
    // the same size again.
    lastSize = size;
    UINT type = SIZE_RESTORED;
    if (widget->isWindow() && widget->isMaximized()) type = SIZE_MAXIMIZED;
    if (widget->isWindow() && widget->isMinimized()) type = SIZE_MINIMIZED;
    AfxCallWndProc(wnd, WM_SIZE, type, MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
}

QScrollBar* WndRecord::windowBar(int nBar, bool create)
{
    if (nBar != SB_HORZ && nBar != SB_VERT) return nullptr;
    if (bars[nBar] || !create || !widget) return bars[nBar];
    auto* bar = new QScrollBar(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, widget);
    bar->setRange(0, 0);
    bars[nBar] = bar;
    const UINT msg = nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    AfxConnectScrollBar(bar, *this, nBar, msg, nullptr);
    layoutBars();
    return bar;
}

void WndRecord::layoutBars()
{
    if (!widget) return;
    const int w = widget->width();
    const int h = widget->height();
    // isHidden() tells only of an explicit hide. isVisible() would also be false while the window
    // itself is not shown yet.
    const bool hv = bars[SB_HORZ] && !bars[SB_HORZ]->isHidden();
    const bool vv = bars[SB_VERT] && !bars[SB_VERT]->isHidden();
    const int extent = 17;
    // Leaves the corner free when both bars show: in a 200 x 100 widget the horizontal bar is 183
    // wide at y = 83 and the vertical one 83 high at x = 183.
    if (bars[SB_HORZ]) bars[SB_HORZ]->setGeometry(0, h - extent, w - (vv ? extent : 0), extent);
    if (bars[SB_VERT]) bars[SB_VERT]->setGeometry(w - extent, 0, extent, h - (hv ? extent : 0));
}

void WndRecord::applyScroll(QScrollBar* bar, const ScrollState& s, bool isWindowBar)
{
    if (!bar) return;
    QSignalBlocker block(bar);
    // With nMin 0, nMax 100 and nPage 11 the last position is 90. The lower bound keeps the range
    // valid for clamp when the page is larger than the range.
    const int maximum = std::max(s.nMin, s.limit());
    bar->setRange(s.nMin, maximum);
    bar->setPageStep(std::max(1, static_cast<int>(s.nPage)));
    bar->setSingleStep(1);
    bar->setValue(std::clamp(s.nPos, s.nMin, maximum));
    const bool usable = s.scrollable() && !s.disabled;
    if (isWindowBar) {
        // A window bar goes away when there is nothing to scroll, unless asked to stay disabled.
        const bool show = !s.hidden && (s.scrollable() || s.disableNoScroll);
        bar->setVisible(show);
        bar->setEnabled(usable);
    } else {
        bar->setEnabled(usable || (!s.disableNoScroll && !s.disabled));
    }
}

bool WndRecord::eventFilter(QObject* watched, QEvent* event)
{
    if (!wnd || destroying) return false;
    // The inner client widget of a frame or pane tells only its size.
    if (client && watched == client && client != widget) {
        if (event->type() == QEvent::Resize) reportSizeIfChanged();
        return false;
    }
    if (watched != widget) return false;
    return translate(event);
}
