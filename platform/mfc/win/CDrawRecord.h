#pragma once
// A record of what a device context drew, in the logical coordinates the
// caller passed: tests ask whether a given line, rectangle or text was drawn.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/Geometry.h"

#include <vector>

struct DrawOp {
    enum Kind { Line, Polyline, Polygon, Rectangle, FillRect, Ellipse, Text, Pixel, Blit, FocusRect };
    Kind kind = Line;
    std::vector<CPoint> points; // Line: two; Polyline/Polygon: all
    CRect rect;                 // rectangles, fills, text boxes, blits
    CString text;
    COLORREF penColor = 0;
    int penStyle = 0;
    int penWidth = 1;
    COLORREF brushColor = 0;
    bool hasBrush = false;
    COLORREF textColor = 0;
};

class CDrawRecord {
public:
    void Add(DrawOp op) { m_ops.push_back(std::move(op)); }
    void Clear() { m_ops.clear(); }
    const std::vector<DrawOp>& Ops() const { return m_ops; }
    int Count(DrawOp::Kind kind) const;

    // A straight segment from a to b (either direction, also inside a polyline),
    // optionally in the given pen colour.
    bool HasLine(CPoint a, CPoint b) const;
    bool HasLine(CPoint a, CPoint b, COLORREF penColor) const;
    // A text drawn by TextOut, ExtTextOut or DrawText.
    bool HasText(const CString& text) const;
    const DrawOp* FindText(const CString& text) const;
    // A filled rectangle of that colour (FillRect, FillSolidRect, or a filled Rectangle).
    bool HasFill(const CRect& rect, COLORREF color) const;

private:
    std::vector<DrawOp> m_ops;
};
