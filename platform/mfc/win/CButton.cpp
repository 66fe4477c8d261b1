/*
 * Maps button calls onto window styles, messages and the Qt button behind the window; where that
 * widget is no button, the direct Qt part is skipped.
 */
#include "platform/mfc/win/CButton.h"

#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/WindowClass.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    // The low byte holds the button kind, so the remaining style bits stay untouched.
    ModifyStyle(0xFF, nStyle & 0xFF);
    if (auto* b = qobject_cast<QPushButton*>(GetQWidget())) b->setDefault((nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    if (bRedraw) Invalidate();
}

UINT CButton::GetState() const
{
    auto* b = qobject_cast<QAbstractButton*>(GetQWidget());
    // The check value fills the low bits and the flags are or-ed on top: checked (1) and held down
    // gives 0x5.
    UINT state = b ? static_cast<UINT>(GetCheck()) : 0;
    if (b && b->isDown()) state |= 0x4; // BST_PUSHED
    if (b && b->hasFocus()) state |= 0x8; // BST_FOCUS
    return state;
}

void CButton::SetState(BOOL bHighlight)
{
    if (auto* b = qobject_cast<QAbstractButton*>(GetQWidget())) b->setDown(bHighlight != 0);
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    const HBITMAP old = m_bitmap;
    m_bitmap = hBitmap;
    auto* b = qobject_cast<QAbstractButton*>(GetQWidget());
    // A handle that yields no CBitmap clears the icon, yet it is still stored and returned by the
    // next call.
    CBitmap* bitmap = CBitmap::FromHandle(hBitmap);
    if (b) {
        b->setIcon(bitmap ? QIcon(QPixmap::fromImage(bitmap->m_image)) : QIcon());
        if (bitmap) b->setIconSize(bitmap->m_image.size());
    }
    return old;
}
