/*
 * Draws the elements of a slide into a box in a single colour. Mapping turns slide coordinates
 * into pixels, and PaintSlide goes through the elements in order, so later ones lie over earlier
 * ones. The device context gets its pen, brush, text settings and font back before the function
 * returns.
 */
#include "platform/designui/win/SlidePainter.h"

#include "platform/designui/SlideFile.h"
#include "platform/mfc/win/CDC.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class Mapping {
public:
    // Fits the unit square, centred, into the box, with y pointing up. A box of 100 x 60 at the
    // origin gives size 60, left 20 and bottom 60, so the point (0.5, 0.5) lands on pixel (50,
    // 30).
    explicit Mapping(const CRect& box)
        : m_size(std::min(box.Width(), box.Height())),
          m_left(box.left + (box.Width() - m_size) / 2),
          m_bottom(box.top + (box.Height() + m_size) / 2)
    {
    }
    CPoint operator()(const SlideFile::Point& p) const
    {
        return CPoint(m_left + int(std::lround(p.x * m_size)), m_bottom - int(std::lround(p.y * m_size)));
    }
    // At least one pixel, so tiny circles and texts do not vanish.
    int Length(double v) const { return std::max(1, int(std::lround(v * m_size))); }

private:
    // Must stay declared before the other two, whose initial values are computed from it.
    int m_size;
    int m_left;
    int m_bottom;
};

std::vector<POINT> mapped(const Mapping& map, const std::vector<SlideFile::Point>& points)
{
    std::vector<POINT> out;
    out.reserve(points.size());
    for (const SlideFile::Point& p : points) {
        const CPoint q = map(p);
        out.push_back({q.x, q.y});
    }
    return out;
}

// Angles run counterclockwise from the right: 0 degrees is the rightmost point, 90 the topmost.
SlideFile::Point onCircle(const SlideFile::Element& e, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return {e.points[0].x + e.radius * std::cos(a), e.points[0].y + e.radius * std::sin(a)};
}

} // namespace

void PaintSlide(CDC& dc, const SlideFile& slide, const CRect& box, COLORREF colour)
{
    if (box.Width() <= 0 || box.Height() <= 0) return;
    const Mapping map(box);
    CPen pen(PS_SOLID, 1, colour);
    CBrush fill(colour);
    CPen* oldPen = dc.SelectObject(&pen);
    // Circles stay outlines through the null brush; only a polygon selects the filled one, for its
    // own drawing.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldBk = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.SetTextColor(colour);
    const UINT oldAlign = dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    for (const SlideFile::Element& e : slide.Elements()) {
        switch (e.kind) {
        case SlideFile::Kind::Line:
        case SlideFile::Kind::Polyline: {
            const std::vector<POINT> pts = mapped(map, e.points);
            dc.Polyline(pts.data(), int(pts.size()));
            break;
        }
        case SlideFile::Kind::Polygon: {
            const std::vector<POINT> pts = mapped(map, e.points);
            CBrush* previous = dc.SelectObject(&fill);
            dc.Polygon(pts.data(), int(pts.size()));
            dc.SelectObject(previous);
            break;
        }
        case SlideFile::Kind::Circle:
        case SlideFile::Kind::Arc: {
            const CPoint c = map(e.points[0]);
            const int r = map.Length(e.radius);
            if (e.kind == SlideFile::Kind::Circle) {
                // GDI leaves out the right and bottom edge of the rectangle, hence the + 1: radius
                // 5 covers 11 pixels, evenly around the centre.
                dc.Ellipse(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
            } else {
                const CPoint s = map(onCircle(e, e.startAngle));
                const CPoint t = map(onCircle(e, e.endAngle));
                // GDI draws from the first point to the second counterclockwise by default, which
                // matches the direction of the slide's angles.
                dc.Arc(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1, s.x, s.y, t.x, t.y);
            }
            break;
        }
        case SlideFile::Kind::Text: {
            CFont font;
            // A negative height asks for the height of the characters, without the font's internal
            // leading.
            font.CreateFont(-map.Length(e.height), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg");
            CFont* previous = dc.SelectObject(&font);
            const CPoint p = map(e.points[0]);
            dc.TextOut(p.x, p.y, e.text);
            // The font must be out of the device context before it is destroyed at the end of this
            // block.
            dc.SelectObject(previous);
            break;
        }
        }
    }
    dc.SetTextAlign(oldAlign);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldBk);
    // Pen and fill brush are local, so the old objects go back in before these are destroyed.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}
