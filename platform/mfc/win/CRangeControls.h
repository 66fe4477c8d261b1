/*
 * Declares CWnd wrappers whose range and position live in the widget behind the window, so both
 * read as zero while there is none. The objects themselves store only the spin control's number
 * base and the progress bar's step. The short SetRange forms pass on to SetRange32.
 */
#pragma once
// The controls with a position in a range: CSliderCtrl (trackbar),
// CSpinButtonCtrl (up-down) and CProgressCtrl.

#include "platform/mfc/win/CWnd.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The redraw flag has no effect here or in the two setters below.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(); nMax = GetRangeMax(); }
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetPos() const;
    void SetPos(int nPos);
    void SetTicFreq(int nFreq);
    int SetLineSize(int nSize);
    int SetPageSize(int nSize);

protected:
    LPCTSTR GetDefaultClassName() const override { return u"msctls_trackbar32"; }
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    DWORD GetRange() const;
    void GetRange32(int& nLower, int& nUpper) const;
    // Returns the position from before the change, as SetPos32 does.
    int SetPos(int nPos) { return SetPos32(nPos); }
    int SetPos32(int nPos);
    // Low word the position, high word non-zero on error (as in Win32).
    int GetPos() const;
    // May move the widget to the number in the buddy's text; a null lpbError is allowed.
    int GetPos32(BOOL* lpbError = nullptr) const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // The buddy's text is not rewritten: after a change from 10 to 16, an untouched "10" reads as
    // 16.
    int SetBase(int nBase) { const int old = m_base; m_base = nBase; return old; }
    int GetBase() const { return m_base; }

protected:
    LPCTSTR GetDefaultClassName() const override { return u"msctls_updown32"; }

private:
    int m_base = 10;
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);
    int GetPos() const;
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();

protected:
    LPCTSTR GetDefaultClassName() const override { return u"msctls_progress32"; }

private:
    // Used by StepIt alone, and can be set before the window exists.
    int m_step = 10;
};
