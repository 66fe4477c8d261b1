#include "platform/projectcore/win/CtvkVisualManager.h"

#include "platform/mfc/win/CDC.h"

#include <algorithm>

CtvkVisualManager& CtvkVisualManager::GetInstance()
{
    static CtvkVisualManager manager;
    return manager;
}

namespace {
COLORREF blend(COLORREF a, COLORREF b, double t)
{
    const auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
} // namespace

void CtvkVisualManager::FillGradient(CDC& dc, const CRect& rect, COLORREF from, COLORREF to, bool horizontal,
                                     int flatStart, int flatEnd) const
{
    if (rect.IsRectEmpty()) return;
    if (from == to) {
        dc.FillSolidRect(&rect, from);
        return;
    }
    const int length = horizontal ? rect.Width() : rect.Height();
    const int start = length * std::clamp(flatStart, 0, 100) / 100;
    const int end = std::max(start, length * std::clamp(flatEnd, 0, 100) / 100);
    // Strips of two pixels: close enough to smooth on a band this size.
    for (int at = 0; at < length; at += 2) {
        const double t = at <= start ? 0.0 : at >= end ? 1.0 : double(at - start) / double(end - start);
        const COLORREF colour = blend(from, to, t);
        const int span = std::min(2, length - at);
        if (horizontal) dc.FillSolidRect(rect.left + at, rect.top, span, rect.Height(), colour);
        else dc.FillSolidRect(rect.left, rect.top + at, rect.Width(), span, colour);
    }
}

void CtvkVisualManager::FillParentBackground(CDC& dc, const CRect& rect) const
{
    dc.FillSolidRect(&rect, m_clrBackground);
}
