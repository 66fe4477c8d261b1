/*
 * Adds constructors, operators and rectangle arithmetic to the plain Win32 structures. The classes
 * add no data members, so their objects can be passed wherever the base structure is expected.
 * Points and sizes combine by meaning: a point plus a size is a point, and the difference of two
 * points is a size. CRect's operators go through OffsetRect, IntersectRect and UnionRect, and its
 * tests expect left <= right and top <= bottom, which NormalizeRect establishes.
 */
#pragma once
// CPoint, CSize and CRect: the value classes over POINT, SIZE and RECT.
// A rectangle's right and bottom edges lie outside it, as in Win32.

#include "platform/mfc/win/WinDef.h"

#include <algorithm>

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int x, int y) { cx = x; cy = y; }
    CSize(const SIZE& s) { cx = s.cx; cy = s.cy; }
    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    CSize operator+(const CSize& o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(const CSize& o) const { return CSize(cx - o.cx, cy - o.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CSize& operator+=(const CSize& o) { cx += o.cx; cy += o.cy; return *this; }
    CSize& operator-=(const CSize& o) { cx -= o.cx; cy -= o.cy; return *this; }
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int px, int py) { x = px; y = py; }
    CPoint(const POINT& p) { x = p.x; y = p.y; }
    // Explicit, like the packed form below, so that a size or a number does not turn into a point
    // unasked.
    explicit CPoint(const SIZE& s) { x = s.cx; y = s.cy; }
    // A point packed into an LPARAM (low word x, high word y, both signed).
    explicit CPoint(LPARAM packed)
    {
        // The cast to short restores the sign: a low word of 0xFFFF is -1, not 65535. Mouse
        // positions left of or above a window depend on it.
        x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(packed)));
        y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(packed)));
    }
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(const POINT& p) { x += p.x; y += p.y; }
    void SetPoint(int px, int py) { x = px; y = py; }
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    CPoint operator+(const CSize& s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(const CSize& s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
    // The distance between two points: (10, 10) - (4, 3) is the size (6, 7).
    CSize operator-(const POINT& p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(const CSize& s) { x += s.cx; y += s.cy; return *this; }
    CPoint& operator-=(const CSize& s) { x -= s.cx; y -= s.cy; return *this; }
    CPoint& operator+=(const POINT& p) { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(const POINT& p) { x -= p.x; y -= p.y; return *this; }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    // A null pointer is accepted and copies nothing.
    CRect(const RECT* r) { if (r) *this = CRect(*r); }
    CRect(const POINT& topLeft, const SIZE& size) : CRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy) {}
    CRect(const POINT& topLeft, const POINT& bottomRight) : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // A reversed rectangle counts as empty as well. IsRectNull is narrower: (5, 5, 5, 5) is empty
    // but not null.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The right and bottom edges are excluded: with edges 0 and 10, 9 is inside and 10 is not.
    // Adjacent rectangles thus never both contain a point.
    BOOL PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // A null pointer leaves the rectangle unchanged.
    void CopyRect(const RECT* r) { if (r) *this = CRect(*r); }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
    void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
    // The right edge must be set first, because Width() still needs the old left edge. Moving
    // 10..30 to 50 sets right to 70, then left to 50. MoveToY relies on the same order.
    void MoveToX(int x) { right = x + Width(); left = x; }
    void MoveToY(int y) { bottom = y + Height(); top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(const POINT& p) { MoveToXY(p.x, p.y); }
    // Moves both edges outward, so the width grows by twice dx: 10..20 inflated by 2 becomes
    // 8..22.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void InflateRect(const SIZE& s) { InflateRect(s.cx, s.cy); }
    // Deflating by more than half the width reverses the rectangle: 0..10 deflated by 6 becomes
    // 6..4, which IsRectEmpty reports as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(const SIZE& s) { InflateRect(-s.cx, -s.cy); }
    // Puts the edges in order, for example after a drag up or to the left. Without it such a
    // rectangle is empty to the functions here.
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // Both return FALSE and leave an empty rectangle when there is nothing in common.
    BOOL IntersectRect(const RECT& a, const RECT& b)
    {
        // The result is built apart from this object, since operator&= passes *this as a. 0..10
        // and 5..20 give 5..10, while 0..10 and 10..20 merely touch and count as having nothing in
        // common.
        const CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) { SetRectEmpty(); return FALSE; }
        *this = r;
        return TRUE;
    }
    BOOL UnionRect(const RECT& a, const RECT& b)
    {
        // An empty rectangle is left out of the union, so its position cannot stretch the result.
        // The copies keep both inputs intact when one of them is this object, as in operator|=.
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) { *this = rb; return !rb.IsRectEmpty(); }
        if (rb.IsRectEmpty()) { *this = ra; return TRUE; }
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
        return TRUE;
    }

    // Lets a CRect be passed directly to functions that take a RECT pointer. The pointer refers to
    // this object and is valid only as long as it lives.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    CRect operator+(const POINT& p) const { CRect r(*this); r.OffsetRect(p); return r; }
    CRect operator-(const POINT& p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    CRect& operator+=(const POINT& p) { OffsetRect(p); return *this; }
    CRect& operator-=(const POINT& p) { OffsetRect(-p.x, -p.y); return *this; }
    CRect& operator&=(const RECT& o) { IntersectRect(*this, o); return *this; }
    CRect& operator|=(const RECT& o) { UnionRect(*this, o); return *this; }
};
