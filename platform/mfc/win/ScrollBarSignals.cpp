/*
 * Turns the actions and the release of a QScrollBar into scroll messages, with the ScrollState in
 * the window's record as the authority on the position. Both handlers find the record anew from
 * the handle and do nothing once the window is gone.
 */
#include "platform/mfc/win/ScrollBarSignals.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/WndRecord.h"

#include <QScrollBar>

namespace {
// Only 16 bits of the position fit into wParam: 70000 arrives as 4464. The full value of a drag is
// kept in nTrackPos.
void send(HWND owner, HWND target, UINT msg, UINT code, int pos, HWND control)
{
    (void)owner;
    if (CWnd* w = CWnd::FromHandle(target))
        AfxCallWndProc(w, msg, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(static_cast<short>(pos))),
                       reinterpret_cast<LPARAM>(control));
}
} // namespace

void AfxConnectScrollBar(QScrollBar* bar, WndRecord& rec, int nBar, UINT msg, HWND control)
{
    const HWND self = rec.hwnd;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, &rec, [self, bar, nBar, msg, control](int action) {
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r || !r->wnd) return;
        const HWND target = nBar == SB_CTL ? r->parent : self;
        UINT code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: return;
        }
        WndRecord::ScrollState& state = r->scroll[nBar];
        const int pos = bar->sliderPosition();
        if (code == SB_THUMBTRACK) {
            // Stored before the message goes out, so that the full position is already in the
            // record when the handler runs.
            state.nTrackPos = pos;
        } else {
            // Qt already moved the slider; put it back until the window says otherwise.
            bar->setSliderPosition(state.nPos);
        }
        // Steps report the position before the move: a page down at 20 that took Qt to 30 is put
        // back and sent as SB_PAGEDOWN with 20. Only a drag sends the new place.
        send(self, target, msg, code, code == SB_THUMBTRACK ? pos : state.nPos, control);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, &rec, [self, bar, nBar, msg, control] {
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r || !r->wnd) return;
        const HWND target = nBar == SB_CTL ? r->parent : self;
        WndRecord::ScrollState& state = r->scroll[nBar];
        state.nTrackPos = bar->sliderPosition();
        send(self, target, msg, SB_THUMBPOSITION, state.nTrackPos, control);
        send(self, target, msg, SB_ENDSCROLL, 0, control);
        // The handlers may have destroyed the window, hence the new look-up. The bar then gets the
        // stored state, so a drag the window did not accept does not stick.
        if ((r = WndRecord::fromHandle(self))) WndRecord::applyScroll(bar, r->scroll[nBar], nBar != SB_CTL);
    });
}
