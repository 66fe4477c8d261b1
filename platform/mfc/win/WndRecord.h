#pragma once
// Internal: the state of one live window, kept apart from the CWnd object so
// that another object can take the window over (subclassing). It owns the
// widget, watches its Qt events and turns them into window messages.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinDef.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

class QEvent;
class QScrollBar;
class QTimer;
class QWidget;
class CWnd;
class CFont;
class CDrawRecord;
struct WndClassInfo;

class WndRecord : public QObject {
public:
    WndRecord(CWnd* wnd, QWidget* widget, const WndClassInfo* cls);
    ~WndRecord() override;

    static WndRecord* of(const CWnd* wnd);
    static WndRecord* fromHandle(HWND hwnd);
    // The window whose widget is `w` or contains it (null when none).
    static WndRecord* fromWidget(const QWidget* w);

    CWnd* wnd = nullptr;          // the object that gets the window's messages
    QPointer<QWidget> widget;
    // Where child windows live and what the client area is: the widget itself,
    // or for frames and panes the widget inside them.
    QPointer<QWidget> client;
    QWidget* clientWidget() const { return client ? client.data() : widget.data(); }
    void setClientWidget(QWidget* w);
    HWND hwnd = nullptr;
    const WndClassInfo* cls = nullptr;
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;        // parent of a child window, owner of a popup
    std::vector<HWND> children;   // in creation order
    bool ownsWnd = false;         // the layer made the CWnd object; it dies with the window
    bool destroying = false;

    // Painting: the client area's image; `invalid` is the update region that
    // the next paint asks the window to paint.
    QImage backing;
    QRegion invalid;
    bool eraseNeeded = false;
    CDrawRecord* drawRecord = nullptr;
    // A control whose class object paints it (its map handles WM_PAINT):
    // it paints into the backing image too, instead of Qt's own look.
    bool ownPaint() const;
    bool usesBacking() const;
    void invalidate(const QRegion& region, bool erase);
    void ensureBackingSize();

    QSize lastSize;               // the size last reported with WM_SIZE
    void reportSizeIfChanged();

    CString text;                 // text of windows whose widget has none
    CFont* font = nullptr;
    LONG_PTR userData = 0;
    DWORD helpId = 0;
    HMENU menu = nullptr;
    HICON icons[2] = {nullptr, nullptr};

    struct Timer {
        QTimer* timer = nullptr;
        TIMERPROC proc = nullptr;
    };
    std::map<UINT_PTR, Timer> timers;

    // Scroll information of the window bars (SB_HORZ, SB_VERT) and of a
    // scroll-bar control itself (SB_CTL), as Win32 keeps it.
    struct ScrollState {
        int nMin = 0;
        int nMax = 0;
        UINT nPage = 0;
        int nPos = 0;
        int nTrackPos = 0;
        bool disableNoScroll = false;
        bool hidden = false;     // ShowScrollBar(FALSE)
        bool disabled = false;   // EnableScrollBar(ESB_DISABLE_BOTH)
        int limit() const { return nMax - std::max(0, static_cast<int>(nPage) - 1); }
        bool scrollable() const { return nMax > nMin && static_cast<long long>(nPage) <= static_cast<long long>(nMax) - nMin; }
    };
    ScrollState scroll[3];
    // Puts the state on a Qt bar without any signal.
    static void applyScroll(QScrollBar* bar, const ScrollState& s, bool windowBar);
    // Window scroll bars (WS_HSCROLL / WS_VSCROLL): plain Qt bars on the edges.
    QScrollBar* bars[2] = {nullptr, nullptr};
    QScrollBar* windowBar(int nBar, bool create);
    void layoutBars();

    bool trackLeave = false;       // TrackMouseEvent(TME_LEAVE) asked for WM_MOUSELEAVE

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool translate(QEvent* event);
};
