/*
 * Declares the button wrapper, whose check state lives in the control and is read and set by
 * message, while the bitmap handle is kept here.
 */
#pragma once
// CButton: push button, check box, radio button or group box ("BUTTON").

#include "platform/mfc/win/CWnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    // The highlighted (pressed) state.
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }

protected:
    LPCTSTR GetDefaultClassName() const override { return u"BUTTON"; }

private:
    // The class never frees this handle, so the bitmap stays the caller's to delete.
    HBITMAP m_bitmap = nullptr;
};
