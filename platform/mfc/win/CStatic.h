/*
 * Keeps the bitmap and icon handles of a static control and returns the former one whenever a new
 * one is set.
 */
#pragma once
// CStatic: a text, frame or picture ("STATIC").

#include "platform/mfc/win/CWnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }
    HICON SetIcon(HICON hIcon) { const HICON old = m_icon; m_icon = hIcon; return old; }
    HICON GetIcon() const { return m_icon; }

protected:
    LPCTSTR GetDefaultClassName() const override { return u"STATIC"; }

private:
    // Not owned: nothing here frees either handle.
    HBITMAP m_bitmap = nullptr;
    HICON m_icon = nullptr;
};
