#pragma once
// SlideFile: the pictures of the palette buttons, our own small vector text
// in a unit square (x to the right, y upwards, both 0..1). UTF-8, one item a
// line, numbers in the C locale:
//   SLIDE 1                      header: format version
//   LINE x1 y1 x2 y2
//   PLINE n x1 y1 ... xn yn      open polyline, n >= 2
//   CIRCLE cx cy r
//   ARC cx cy r a1 a2            counter-clockwise from a1 to a2 (degrees)
//   FILL n x1 y1 ... xn yn       filled polygon, n >= 3
//   TEXT x y h text              left end of the base line, height, text to the line end
//   END
// Points lie inside the square, radii and heights in (0, 1], angles in
// [-360, 720], texts are one line without control characters. The reader
// is strict and bounded: a file that breaks any rule, lacks "END" or is
// larger than MaxFileBytes is refused as a whole; the writer refuses what
// the reader would refuse, so every file written reads back the same.

#include "platform/mfc/CString.h"

#include <QByteArray>

#include <vector>

class SlideFile {
public:
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    static constexpr int MaxPoints = 10000; // of one polyline or polygon

    enum class Kind { Line, Polyline, Circle, Arc, Polygon, Text };
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Element {
        Kind kind = Kind::Line;
        std::vector<Point> points; // both ends of a line; the centre of circles and arcs; a text's start
        double radius = 0;         // circles and arcs
        double startAngle = 0;     // arcs, degrees
        double endAngle = 0;
        double height = 0;         // texts
        CString text;
        bool operator==(const Element&) const = default;
    };

    void AddLine(Point a, Point b);
    void AddPolyline(const std::vector<Point>& points);
    void AddCircle(Point centre, double radius);
    void AddArc(Point centre, double radius, double startAngle, double endAngle);
    void AddPolygon(const std::vector<Point>& points);
    void AddText(Point start, double height, const CString& text);

    const std::vector<Element>& Elements() const { return m_elements; }
    bool IsEmpty() const { return m_elements.empty(); }
    void Clear() { m_elements.clear(); }

    // FALSE with a German `error` naming the file (and the slide left empty)
    // when it is missing, too large or not a slide.
    BOOL Read(const CString& path, CString& error);
    // The same for text in memory; `error` names the faulty line.
    BOOL ReadFromText(const QByteArray& text, CString& error);
    // Through a temporary beside the file; FALSE with a German `error`, the
    // old file untouched, when an element breaks a rule or the write fails.
    BOOL Write(const CString& path, CString& error) const;
    BOOL ToText(QByteArray& text, CString& error) const;

private:
    Element& add(Kind kind, std::vector<Point> points);
    std::vector<Element> m_elements;
};
