/*
 * Reads a slide into the button and paints it, inset by two pixels, before the base class draws
 * its content over it.
 */
#include "platform/designui/win/CSymbolButton.h"

#include "platform/designui/win/SlidePainter.h"
#include "platform/mfc/win/CDC.h"

IMPLEMENT_DYNAMIC(CSymbolButton, CDesktopButton)

BOOL CSymbolButton::SetSlideFile(const CString& path)
{
    // An empty slide under the same path is read again, so a file that turns up later is still
    // found.
    if (path == m_slidePath && !path.IsEmpty() && !m_slide.IsEmpty()) return TRUE;
    m_slidePath = path;
    m_slide.Clear();
    BOOL ok = TRUE;
    if (!path.IsEmpty()) {
        CString error;
        ok = m_slide.Read(path, error);
    }
    if (m_hWnd) Invalidate();
    return ok;
}

void CSymbolButton::DrawContent(CDC& dc, const CRect& inner)
{
    if (!m_slide.IsEmpty()) {
        CRect box = inner;
        box.DeflateRect(2, 2);
        PaintSlide(dc, m_slide, box, textColor());
    }
    CDesktopButton::DrawContent(dc, inner);
}
