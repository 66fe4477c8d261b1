/*
 * Paints a push button from its own state: two colours, a picture, a corner style and a held
 * pressed look. The setters store their value and invalidate the window if it exists, so they also
 * work before creation. OnPaint draws background, frame and face, then leaves the inside to
 * DrawContent, which derived buttons can replace. A timer ends the held look.
 */
#include "platform/basekit/win/CDesktopButton.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/SysColors.h"

#include <QFileInfo>
#include <QImageReader>

IMPLEMENT_DYNAMIC(CDesktopButton, CButton)

BEGIN_MESSAGE_MAP(CDesktopButton, CButton)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CDesktopButton::SetColor(int index, COLORREF colour)
{
    if (index == 0) m_face = colour;
    else if (index == 1) m_text = colour;
    else return FALSE;
    if (m_hWnd) Invalidate();
    return TRUE;
}

COLORREF CDesktopButton::GetColor(int index) const
{
    return index == 0 ? m_face : index == 1 ? m_text : 0;
}

// The value 0 means unset, so black as RGB(0, 0, 0) cannot be told apart from the system colour.
COLORREF CDesktopButton::faceColor() const { return m_face ? m_face : GetSysColor(COLOR_BTNFACE); }
COLORREF CDesktopButton::textColor() const { return m_text ? m_text : GetSysColor(COLOR_BTNTEXT); }

BOOL CDesktopButton::SetBitmapFile(const CString& path)
{
    // The old picture goes first, so a failed load leaves none rather than a stale one.
    m_picture = QImage();
    BOOL ok = TRUE;
    if (!path.IsEmpty()) {
        // Pictures come from the data folders: a size bound keeps a broken file from taking the memory.
        QImageReader reader(path.ToQString());
        // The reader gets the size without decoding the pixels, so an oversized picture is refused
        // before memory is taken for it.
        const QSize size = reader.size();
        if (QFileInfo(path.ToQString()).isFile() && size.isValid() && size.width() <= 4096 && size.height() <= 4096)
            m_picture = reader.read();
        ok = m_picture.isNull() ? FALSE : TRUE;
    }
    if (m_hWnd) Invalidate();
    return ok;
}

BOOL CDesktopButton::SetBitmapId(UINT id)
{
    const QImage* image = AfxFindBitmapResource(id);
    m_picture = image ? *image : QImage();
    if (m_hWnd) Invalidate();
    return m_picture.isNull() ? FALSE : TRUE;
}

void CDesktopButton::SetSquareCorners(BOOL square)
{
    m_square = square != FALSE;
    if (m_hWnd) Invalidate();
}

void CDesktopButton::WaitForModalDialog(int ms)
{
    if (!m_hWnd) return;
    // Stopping the running timer first makes a second call count its full time anew; with 0 or
    // less no new timer starts.
    KillTimer(kPressedTimer);
    m_holdPressed = ms > 0;
    if (m_holdPressed) SetTimer(kPressedTimer, static_cast<UINT>(ms));
    Invalidate();
}

void CDesktopButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPressedTimer) {
        CButton::OnTimer(nIDEvent);
        return;
    }
    // A window timer repeats until it is killed, and one tick is enough here.
    KillTimer(kPressedTimer);
    m_holdPressed = false;
    Invalidate();
}

void CDesktopButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Either source is enough: the hold set by WaitForModalDialog or the button's own state.
    const bool pressed = m_holdPressed || (GetState() & 0x4) != 0;
    // Covers the whole area first, because the rounded shape leaves the corners outside it
    // unpainted.
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CBrush face(faceColor());
    CPen frame(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = dc.SelectObject(&frame);
    CBrush* oldBrush = dc.SelectObject(&face);
    if (m_square) dc.Rectangle(&client);
    else dc.RoundRect(client.left, client.top, client.right, client.bottom, 6, 6);
    // The old pen and brush go back before the local ones are destroyed, as a GDI object must not
    // be deleted while selected.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    CRect inner = client;
    inner.DeflateRect(2, 2);
    if (pressed) {
        dc.Draw3dRect(&inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        // Shifting the content by one pixel makes the button look pushed in.
        inner.OffsetRect(1, 1);
    }
    DrawContent(dc, inner);
}

void CDesktopButton::DrawContent(CDC& dc, const CRect& inner)
{
    if (!m_picture.isNull()) {
        int cx = m_picture.width();
        int cy = m_picture.height();
        if (cx > inner.Width() || cy > inner.Height()) {
            // The smaller ratio keeps the proportions: 200 x 100 in a 50 x 40 area gives min(0.25,
            // 0.4) = 0.25, so 50 x 25. The lower limit of 1 keeps a very flat picture from
            // vanishing.
            const double scale = std::min(double(inner.Width()) / cx, double(inner.Height()) / cy);
            cx = std::max(1, int(cx * scale));
            cy = std::max(1, int(cy * scale));
        }
        dc.DrawImage(inner.left + (inner.Width() - cx) / 2, inner.top + (inner.Height() - cy) / 2, m_picture, cx, cy);
    }
    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty()) return;
    CRect box = inner;
    CRect measured = inner;
    CFont* font = GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    // DT_CALCRECT only measures the wrapped text and draws nothing.
    dc.DrawText(caption, &measured, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    // A text 14 high in an area of 40 starts 13 below the top; one taller than the area starts at
    // the top.
    box.top += std::max(0, (inner.Height() - measured.Height()) / 2);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? textColor() : GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(caption, &box, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    if (oldFont) dc.SelectObject(oldFont);
}
