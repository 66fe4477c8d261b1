/*
 * Creates the control and, when its widget is a QLabel, shows the bitmap there.
 */
#include "platform/mfc/win/CStatic.h"

#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/WindowClass.h"

#include <QLabel>
#include <QPixmap>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    const HBITMAP old = m_bitmap;
    m_bitmap = hBitmap;
    if (auto* label = qobject_cast<QLabel*>(GetQWidget())) {
        CBitmap* bitmap = CBitmap::FromHandle(hBitmap);
        // The pixmap is made from the image as it is now; later drawing into the bitmap shows
        // after another SetBitmap.
        if (bitmap) label->setPixmap(QPixmap::fromImage(bitmap->m_image));
        else label->clear();
    }
    return old;
}
