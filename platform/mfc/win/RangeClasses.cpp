// "SCROLLBAR", the trackbar (slider), the up-down control (spin) and the progress bar.

#include "platform/mfc/win/ControlClasses.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/CommCtrl.h"
#include "platform/mfc/win/ScrollBarSignals.h"
#include "platform/mfc/win/SpinWidget.h"
#include "platform/mfc/win/WinStyles.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/WndRecord.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>

namespace {

QWidget* createScrollBar(const CREATESTRUCT& cs, QWidget* parent)
{
    return new QScrollBar((static_cast<DWORD>(cs.style) & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
}

// The bar gets the state stored in the record before its actions are connected. Its own handle
// goes along as the control, so the parent can tell from lParam which bar sent the message.
void connectScrollBar(WndRecord& rec)
{
    auto* bar = qobject_cast<QScrollBar*>(rec.widget);
    WndRecord::applyScroll(bar, rec.scroll[SB_CTL], false);
    AfxConnectScrollBar(bar, rec, SB_CTL, bar->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL, rec.hwnd);
}

QWidget* createSlider(const CREATESTRUCT& cs, QWidget* parent)
{
    const DWORD style = static_cast<DWORD>(cs.style);
    auto* s = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    s->setRange(0, 100);
    s->setTickPosition((style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
    return s;
}

// The handle is looked up at each call, so nothing is sent once the control's record is gone. The
// code fills the low word of wParam and the position the high word, which leaves 16 bits: -5
// travels as 0xFFFB and reads back as -5 through a signed short, while 40000 would read back as
// -25536.
void sendToParent(HWND self, UINT msg, UINT code, int pos)
{
    WndRecord* r = WndRecord::fromHandle(self);
    if (!r) return;
    if (CWnd* parent = CWnd::FromHandle(r->parent))
        AfxCallWndProc(parent, msg, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(static_cast<short>(pos))),
                       reinterpret_cast<LPARAM>(self));
}

// The handlers keep the handle instead of the record, and `rec` as the context object ends the
// connections when the record is destroyed.
void connectSlider(WndRecord& rec)
{
    auto* s = qobject_cast<QSlider*>(rec.widget);
    const HWND self = rec.hwnd;
    const UINT msg = s->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    // A trackbar moves by itself and then tells its parent.
    QObject::connect(s, &QAbstractSlider::actionTriggered, &rec, [self, s, msg](int action) {
        // This starting value is not sent from here: each case replaces it and the default
        // returns. TB_ENDTRACK goes out on release only.
        UINT code = TB_ENDTRACK;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = TB_THUMBTRACK; break;
        default: return;
        }
        // Qt emits actionTriggered when the slider position has changed but the value has not.
        // Taking the value over first lets the parent read the new one in its handler: at 10 with
        // a page step of 10, the value becomes 20 and TB_PAGEDOWN carries 20.
        s->setValue(s->sliderPosition());
        sendToParent(self, msg, code, s->sliderPosition());
    });
    QObject::connect(s, &QAbstractSlider::sliderReleased, &rec, [self, s, msg] {
        sendToParent(self, msg, TB_THUMBPOSITION, s->value());
        sendToParent(self, msg, TB_ENDTRACK, s->value());
    });
}

QWidget* createSpin(const CREATESTRUCT& cs, QWidget* parent)
{
    return new SpinWidget((static_cast<DWORD>(cs.style) & UDS_HORZ) ? Qt::Horizontal : Qt::Vertical, parent);
}

// The cast is unchecked, so the record's widget must be the SpinWidget that createSpin made. One
// click runs in a fixed order: ask the parent, move, update the buddy, then report the new
// position.
void connectSpin(WndRecord& rec)
{
    auto* spin = static_cast<SpinWidget*>(rec.widget.data());
    const HWND self = rec.hwnd;
    spin->onStep = [self, spin](int direction) {
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r) return;
        // The up arrow heads for the upper bound, whichever number is larger. With lower 100 and
        // upper 0 it gives -1, with lower 0 and upper 100 it gives +1.
        const int delta = direction * (spin->upper() >= spin->lower() ? 1 : -1);
        NMUPDOWN nm;
        nm.iPos = spin->position();
        nm.iDelta = delta;
        if (AfxNotifyParent(*r, UDN_DELTAPOS, &nm.hdr) != 0) return; // the parent refused the change
        // The parent's handler may have destroyed the control, so the record is looked up again
        // before `spin` is touched. The handler can also change iDelta through the header it was
        // given, and the next step uses the changed value.
        if (!(r = WndRecord::fromHandle(self))) return;
        // In a range of 0 to 100, a step of +1 from 100 lands on 0 with UDS_WRAP and stays at 100
        // without it. The messages below go out in both cases.
        spin->setPosition(spin->position() + nm.iDelta, (r->style & UDS_WRAP) != 0);
        if ((r->style & UDS_SETBUDDYINT) && spin->buddy())
            if (CWnd* buddy = CWnd::FromHandle(spin->buddy())) buddy->SetWindowText(CString(QString::number(spin->position())));
        const UINT msg = (r->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        sendToParent(self, msg, SB_THUMBPOSITION, spin->position());
        sendToParent(self, msg, SB_ENDSCROLL, spin->position());
    };
}

QWidget* createProgress(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* p = new QProgressBar(parent);
    p->setRange(0, 100);
    p->setValue(0);
    p->setTextVisible(false);
    p->setOrientation((static_cast<DWORD>(cs.style) & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    return p;
}

} // namespace

void AfxAddRangeClasses(std::vector<WndClassInfo>& out)
{
    WndClassInfo bar;
    bar.name = CString(WC_SCROLLBAR);
    bar.create = createScrollBar;
    bar.connect = connectScrollBar;
    out.push_back(bar);

    WndClassInfo slider;
    slider.name = CString(TRACKBAR_CLASS);
    slider.create = createSlider;
    slider.connect = connectSlider;
    out.push_back(slider);

    WndClassInfo spin;
    spin.name = CString(UPDOWN_CLASS);
    spin.create = createSpin;
    spin.connect = connectSpin;
    out.push_back(spin);

    // No connect function is set here, since a progress bar takes no user input that would have to
    // reach the parent.
    WndClassInfo progress;
    progress.name = CString(PROGRESS_CLASS);
    progress.create = createProgress;
    out.push_back(progress);
}
