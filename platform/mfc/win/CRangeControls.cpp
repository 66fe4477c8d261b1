/*
 * Maps the slider, spin and progress classes onto the Qt widgets behind their windows, and creates
 * scroll bars. The helpers slider, spin and progress cast the window's widget anew on each call
 * and give null when it is absent or of another kind. Setters then do nothing and getters answer
 * zero, with GetPos32 also reporting an error. A spin control with UDS_SETBUDDYINT shares its
 * position with the buddy's text, so reading and writing the position go through both.
 */
#include "platform/mfc/win/CRangeControls.h"

#include "platform/mfc/win/CScrollBar.h"
#include "platform/mfc/win/SpinWidget.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndRecord.h"

#include <QProgressBar>
#include <QSlider>

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}

// --- slider ------------------------------------------------------------------------------------

namespace {
QSlider* slider(const CWnd* w)
{
    return qobject_cast<QSlider*>(w->GetQWidget());
}
SpinWidget* spin(const CWnd* w)
{
    return dynamic_cast<SpinWidget*>(w->GetQWidget());
}
QProgressBar* progress(const CWnd* w)
{
    return qobject_cast<QProgressBar*>(w->GetQWidget());
}
} // namespace

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL)
{
    if (QSlider* s = slider(this)) {
        // A new range can push the value inside it, and without the blocker that would emit
        // valueChanged as if the user had moved the slider.
        QSignalBlocker block(s);
        s->setRange(nMin, nMax);
    }
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL)
{
    // Keeps the other end and goes through SetRange, so signals stay blocked. If the minimum
    // passes the maximum, Qt raises the maximum with it: 50 on a range of 0 to 20 gives 50 to 50.
    if (QSlider* s = slider(this)) SetRange(nMin, s->maximum());
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL)
{
    if (QSlider* s = slider(this)) SetRange(s->minimum(), nMax);
}

int CSliderCtrl::GetRangeMin() const
{
    QSlider* s = slider(this);
    return s ? s->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    QSlider* s = slider(this);
    return s ? s->maximum() : 0;
}

int CSliderCtrl::GetPos() const
{
    QSlider* s = slider(this);
    return s ? s->value() : 0;
}

void CSliderCtrl::SetPos(int nPos)
{
    if (QSlider* s = slider(this)) {
        QSignalBlocker block(s);
        // Qt limits the value to the current range, so a wider range has to be set before the
        // position.
        s->setValue(nPos);
    }
}

void CSliderCtrl::SetTicFreq(int nFreq)
{
    if (QSlider* s = slider(this)) s->setTickInterval(nFreq);
}

int CSliderCtrl::SetLineSize(int nSize)
{
    QSlider* s = slider(this);
    if (!s) return 0;
    const int old = s->singleStep();
    s->setSingleStep(nSize);
    return old;
}

int CSliderCtrl::SetPageSize(int nSize)
{
    QSlider* s = slider(this);
    if (!s) return 0;
    const int old = s->pageStep();
    s->setPageStep(nSize);
    return old;
}

// --- spin ------------------------------------------------------------------------------------

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window must exist first, since SetBuddy stores the buddy in its widget.
    if (!CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
    // UDS_AUTOBUDDY takes the sibling created just before as the buddy.
    if ((dwStyle & UDS_AUTOBUDDY) && pParentWnd)
        if (CWnd* before = GetWindow(GW_HWNDPREV)) SetBuddy(before);
    return TRUE;
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    if (SpinWidget* s = spin(this)) s->setRange(nLower, nUpper);
}

DWORD CSpinButtonCtrl::GetRange() const
{
    SpinWidget* s = spin(this);
    // The upper end is in the low word and the lower end in the high word, each cut to 16 bits: an
    // upper end of 70000 reads as 4464. GetRange32 gives the full values.
    return s ? MAKELONG(static_cast<WORD>(s->upper()), static_cast<WORD>(s->lower())) : 0;
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    SpinWidget* s = spin(this);
    nLower = s ? s->lower() : 0;
    nUpper = s ? s->upper() : 0;
}

int CSpinButtonCtrl::SetPos32(int nPos)
{
    SpinWidget* s = spin(this);
    if (!s) return 0;
    const int old = s->position();
    s->setPosition(nPos);
    // The buddy gets the position read back from the widget, not nPos, so it shows what the widget
    // kept. The text is in the current base: 255 in base 16 becomes "ff".
    if ((GetStyle() & UDS_SETBUDDYINT) && s->buddy())
        if (CWnd* buddy = CWnd::FromHandle(s->buddy())) buddy->SetWindowText(CString(QString::number(s->position(), m_base)));
    return old;
}

int CSpinButtonCtrl::GetPos() const
{
    BOOL error = FALSE;
    const int pos = GetPos32(&error);
    // The position is cut to 16 bits, so -1 arrives as 65535 in the low word; GetPos32 keeps sign
    // and size.
    return static_cast<int>(MAKELONG(static_cast<WORD>(pos), error ? 1 : 0));
}

int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    SpinWidget* s = spin(this);
    if (!s) {
        if (lpbError) *lpbError = TRUE;
        return 0;
    }
    // With a buddy that shows the number, the buddy's text is the position.
    if ((GetStyle() & UDS_SETBUDDYINT) && s->buddy())
        if (CWnd* buddy = CWnd::FromHandle(s->buddy())) {
            CString text;
            buddy->GetWindowText(text);
            bool ok = false;
            // The whole trimmed text must be a number in the current base: "12a" fails in base 10
            // but is 298 in base 16.
            const int v = text.ToQString().trimmed().toInt(&ok, m_base);
            // The ends may be reversed, as with lower 100 and upper 0, so they are sorted before
            // the test.
            const int lo = std::min(s->lower(), s->upper()), hi = std::max(s->lower(), s->upper());
            if (ok && v >= lo && v <= hi) {
                // Takes the typed number into the widget, which therefore changes although the
                // method is const. On unreadable or out-of-range text the widget keeps its
                // position, and that is returned with the error set.
                s->setPosition(v);
            } else {
                if (lpbError) *lpbError = TRUE;
                return s->position();
            }
        }
    if (lpbError) *lpbError = FALSE;
    return s->position();
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    SpinWidget* s = spin(this);
    if (!s) return nullptr;
    CWnd* old = CWnd::FromHandle(s->buddy());
    s->setBuddy(pWndBuddy ? pWndBuddy->m_hWnd : nullptr);
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    SpinWidget* s = spin(this);
    return s ? CWnd::FromHandle(s->buddy()) : nullptr;
}

// --- progress ------------------------------------------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    // A reversed range collapses onto its lower end: 100 to 0 becomes 100 to 100.
    if (QProgressBar* p = progress(this)) p->setRange(nLower, std::max(nLower, nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    QProgressBar* p = progress(this);
    nLower = p ? p->minimum() : 0;
    nUpper = p ? p->maximum() : 0;
}

int CProgressCtrl::SetPos(int nPos)
{
    QProgressBar* p = progress(this);
    if (!p) return 0;
    // A QProgressBar that has no value yet reports one below its minimum; callers get the minimum
    // instead.
    const int old = p->value() < p->minimum() ? p->minimum() : p->value();
    // QProgressBar ignores a value outside its range, so without the clamp a position past the end
    // would leave the bar where it was.
    p->setValue(std::clamp(nPos, p->minimum(), p->maximum()));
    return old;
}

int CProgressCtrl::GetPos() const
{
    QProgressBar* p = progress(this);
    return p ? std::max(p->minimum(), p->value()) : 0;
}

int CProgressCtrl::OffsetPos(int nPos)
{
    // SetPos limits the sum to the range and returns the position from before the move.
    return SetPos(GetPos() + nPos);
}

int CProgressCtrl::SetStep(int nStep)
{
    const int old = m_step;
    m_step = nStep;
    return old;
}

int CProgressCtrl::StepIt()
{
    QProgressBar* p = progress(this);
    if (!p) return 0;
    const int old = GetPos();
    // In a range of 0 to 100 with step 10, 95 leads to 105 and wraps to 5, while 90 leads to
    // exactly 100 and stays there.
    int next = old + m_step;
    // Win32 starts again from the bottom when a step passes the end.
    if (next > p->maximum()) next = p->minimum() + (next - p->maximum());
    // Catches what the wrap leaves outside: from 5 in 0 to 10, a step of 30 gives 35, then 25, and
    // ends at 10. A negative step stops at the minimum.
    p->setValue(std::clamp(next, p->minimum(), p->maximum()));
    return old;
}
