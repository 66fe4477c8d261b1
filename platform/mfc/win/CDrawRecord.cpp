/*
 * Answers questions about recorded drawing operations by scanning the list in drawing order. Both
 * HasLine overloads share segmentIn, HasText rests on FindText, and points, rectangles, colours
 * and texts must match exactly.
 */
#include "platform/mfc/win/CDrawRecord.h"

#include <algorithm>

int CDrawRecord::Count(DrawOp::Kind kind) const
{
    return static_cast<int>(std::count_if(m_ops.begin(), m_ops.end(), [kind](const DrawOp& op) { return op.kind == kind; }));
}

namespace {
bool segmentIn(const DrawOp& op, CPoint a, CPoint b)
{
    if (op.kind != DrawOp::Line && op.kind != DrawOp::Polyline && op.kind != DrawOp::Polygon) return false;
    const auto& p = op.points;
    const size_t n = p.size();
    // A polygon gets one more step for its closing edge: with three points, i = 2 pairs p[2] with
    // p[0] through the modulo. With no points the loop is not entered, so there is no modulo by
    // zero.
    for (size_t i = 0; i + 1 < n + (op.kind == DrawOp::Polygon ? 1 : 0); ++i) {
        const CPoint& s = p[i];
        const CPoint& e = p[(i + 1) % n];
        if ((s == a && e == b) || (s == b && e == a)) return true;
    }
    return false;
}
} // namespace

bool CDrawRecord::HasLine(CPoint a, CPoint b) const
{
    return std::any_of(m_ops.begin(), m_ops.end(), [&](const DrawOp& op) { return segmentIn(op, a, b); });
}

bool CDrawRecord::HasLine(CPoint a, CPoint b, COLORREF penColor) const
{
    return std::any_of(m_ops.begin(), m_ops.end(), [&](const DrawOp& op) { return op.penColor == penColor && segmentIn(op, a, b); });
}

const DrawOp* CDrawRecord::FindText(const CString& text) const
{
    // The first match wins; the pointer leads into m_ops and may dangle after the next Add or
    // Clear.
    for (const DrawOp& op : m_ops)
        if (op.kind == DrawOp::Text && op.text == text) return &op;
    return nullptr;
}

bool CDrawRecord::HasText(const CString& text) const
{
    return FindText(text) != nullptr;
}

bool CDrawRecord::HasFill(const CRect& rect, COLORREF color) const
{
    return std::any_of(m_ops.begin(), m_ops.end(), [&](const DrawOp& op) {
        return (op.kind == DrawOp::FillRect || (op.kind == DrawOp::Rectangle && op.hasBrush)) && op.rect == rect &&
               op.brushColor == color;
    });
}
