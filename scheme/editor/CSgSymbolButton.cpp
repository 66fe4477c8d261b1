#include "scheme/editor/CSgSymbolButton.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/mfc/win/SysColors.h"

IMPLEMENT_DYNAMIC(CSgSymbolButton, CSymbolButton)

void CSgSymbolButton::SetActAsSwitch(BOOL actAsSwitch, BOOL on)
{
    m_switch = actAsSwitch != FALSE;
    SetSwitchOn(on);
}

void CSgSymbolButton::SetSwitchOn(BOOL on)
{
    const bool value = m_switch && on != FALSE;
    if (value == m_switchOn) return;
    m_switchOn = value;
    if (m_hWnd) Invalidate();
}

void CSgSymbolButton::SetPipeColours(const std::vector<COLORREF>& colours)
{
    if (colours == m_pipeColours) return;
    m_pipeColours = colours;
    if (m_hWnd) Invalidate();
}

void CSgSymbolButton::SetPipeFlag(BOOL on)
{
    m_pipeFlag = on != FALSE;
    if (m_hWnd) Invalidate();
}

void CSgSymbolButton::DrawContent(CDC& dc, const CRect& inner)
{
    if (m_switchOn) dc.Draw3dRect(&inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (m_pipeFlag && !m_pipeColours.empty()) {
        // The same spacing as the row painting's pipes between the cells.
        const int count = static_cast<int>(m_pipeColours.size());
        const int first = (inner.left + inner.right) / 2 - 2 * count + 2;
        for (int k = 0; k < count; ++k) {
            CPen pen(PS_SOLID, 1, m_pipeColours[static_cast<size_t>(k)]);
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(first + 4 * k, inner.top - 2);
            dc.LineTo(first + 4 * k, inner.bottom + 2);
            dc.SelectObject(old);
        }
    }
    CSymbolButton::DrawContent(dc, inner);
}
