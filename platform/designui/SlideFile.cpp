/*
 * Turns slides into their text form and back, with one set of rules for both directions. Reading
 * splits the text into lines, has readElement take each apart with Fields, and lets valid() judge
 * the result; writing asks the same valid() before it puts an element into text. The Add methods
 * check nothing, so a bad element shows up only in ToText or Write. A failed read leaves the slide
 * empty, and a failed ToText leaves the caller's text as it was.
 */
#include "platform/designui/SlideFile.h"

#include "platform/basekit/SafeFileWriter.h"

#include <QFile>
#include <QStringDecoder>

#include <charconv>
#include <cmath>

namespace {

bool inSquare(double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; }
// Unlike a coordinate, a size of 0 is refused; 1 is still allowed.
bool isSize(double v) { return std::isfinite(v) && v > 0.0 && v <= 1.0; }
bool isAngle(double v) { return std::isfinite(v) && v >= -360.0 && v <= 720.0; }

bool validText(const CString& text)
{
    if (text.IsEmpty()) return false;
    const QString q = text.ToQString();
    for (qsizetype i = 0; i < q.size(); ++i) {
        const QChar c = q.at(i);
        // This takes in line breaks and tabs; a line break inside a text would split the element
        // over two lines of the file.
        if (c.category() == QChar::Other_Control) return false;
        // Halves of pairs have no UTF-8 form.
        if (c.isHighSurrogate() && (i + 1 >= q.size() || !q.at(i + 1).isLowSurrogate())) return false;
        if (c.isLowSurrogate() && (i == 0 || !q.at(i - 1).isHighSurrogate())) return false;
    }
    return true;
}

// Whether the element keeps every rule of the format.
bool valid(const SlideFile::Element& e)
{
    // Coordinates are checked for all kinds alike, before the number of points and the kind's own
    // values.
    for (const SlideFile::Point& p : e.points)
        if (!inSquare(p.x) || !inSquare(p.y)) return false;
    const size_t n = e.points.size();
    switch (e.kind) {
    case SlideFile::Kind::Line: return n == 2;
    case SlideFile::Kind::Polyline: return n >= 2 && n <= SlideFile::MaxPoints;
    case SlideFile::Kind::Polygon: return n >= 3 && n <= SlideFile::MaxPoints;
    case SlideFile::Kind::Circle: return n == 1 && isSize(e.radius);
    case SlideFile::Kind::Arc: return n == 1 && isSize(e.radius) && isAngle(e.startAngle) && isAngle(e.endAngle);
    case SlideFile::Kind::Text: return n == 1 && isSize(e.height) && validText(e.text);
    }
    return false;
}

void appendNumber(QByteArray& out, double v)
{
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
    // to_chars ignores the locale and writes a decimal point.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v); // shortest text that reads back the same
    out += ' ';
    out.append(buffer, result.ptr - buffer);
}

void appendPoints(QByteArray& out, const std::vector<SlideFile::Point>& points)
{
    for (const SlideFile::Point& p : points) {
        appendNumber(out, p.x);
        appendNumber(out, p.y);
    }
}

// Reads one line's fields, separated by single spaces.
class Fields {
public:
    // Keeps only a view, so the line's bytes must outlive this object.
    explicit Fields(QByteArrayView line) : m_rest(line) {}

    // Takes the text up to the next space and drops that one space. In "0  0" the second call
    // meets the other space at once, gets an empty word and fails, which is how double spaces are
    // refused.
    bool Word(QByteArrayView& word)
    {
        if (m_rest.isEmpty()) return false;
        const qsizetype space = m_rest.indexOf(' ');
        word = space < 0 ? m_rest : m_rest.first(space);
        m_rest = space < 0 ? QByteArrayView() : m_rest.sliced(space + 1);
        // After the last word of "1 1 " the rest is empty just as after "1 1"; this flag is what
        // lets AtEnd tell them apart.
        m_endedWithSpace = space >= 0;
        return !word.isEmpty();
    }
    bool Number(double& v)
    {
        QByteArrayView word;
        if (!Word(word)) return false;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), v);
        // The number must fill the whole word: "0,5" stops at the comma and fails. from_chars also
        // reads "nan" and "inf", hence the test for finite values.
        return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(v);
    }
    bool Count(int& n)
    {
        QByteArrayView word;
        // Six characters are enough for MaxPoints; "99999999" already fails here. A sign passes,
        // so the caller checks for negative counts.
        if (!Word(word) || word.size() > 6) return false;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), n);
        return result.ec == std::errc() && result.ptr == word.data() + word.size();
    }
    bool Points(int n, std::vector<SlideFile::Point>& points)
    {
        // Stops at the first missing number, so a count larger than the line holds costs no more
        // than the line itself.
        for (int i = 0; i < n; ++i) {
            SlideFile::Point p;
            if (!Number(p.x) || !Number(p.y)) return false;
            points.push_back(p);
        }
        return true;
    }
    // The rest of the line as it stands.
    QByteArrayView Rest() const { return m_rest; }
    // Nothing left, and no separator dangling at the end.
    bool AtEnd() const { return m_rest.isEmpty() && !m_endedWithSpace; }

private:
    QByteArrayView m_rest;
    bool m_endedWithSpace = false;
};

bool readElement(QByteArrayView line, SlideFile::Element& e)
{
    Fields f(line);
    QByteArrayView word;
    if (!f.Word(word)) return false;
    int n = 0;
    if (word == "LINE") {
        e.kind = SlideFile::Kind::Line;
        if (!f.Points(2, e.points)) return false;
    } else if (word == "PLINE" || word == "FILL") {
        e.kind = word == "PLINE" ? SlideFile::Kind::Polyline : SlideFile::Kind::Polygon;
        // Only the upper limit is checked before the points are read; the least number, 2 or 3, is
        // left to valid().
        if (!f.Count(n) || n < 0 || n > SlideFile::MaxPoints || !f.Points(n, e.points)) return false;
    } else if (word == "CIRCLE" || word == "ARC") {
        e.kind = word == "CIRCLE" ? SlideFile::Kind::Circle : SlideFile::Kind::Arc;
        if (!f.Points(1, e.points) || !f.Number(e.radius)) return false;
        if (e.kind == SlideFile::Kind::Arc && (!f.Number(e.startAngle) || !f.Number(e.endAngle))) return false;
    } else if (word == "TEXT") {
        e.kind = SlideFile::Kind::Text;
        if (!f.Points(1, e.points) || !f.Number(e.height)) return false;
        // Stateless makes a sequence cut off at the end of the line count as an error, instead of
        // being kept for a next call.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // Reading the height used up exactly one space, so the others belong to the text: "TEXT 0
        // 1 1  a b " gives " a b ".
        QString text = decoder.decode(f.Rest());
        if (decoder.hasError()) return false;
        e.text = CString(std::move(text));
        // AtEnd would fail here, as Rest() does not use up the text. An empty text is refused by
        // valid().
        return valid(e);
    } else {
        return false;
    }
    return f.AtEnd() && valid(e);
}

} // namespace

// The reference holds only until the next element is added, since the vector may then move its
// contents.
SlideFile::Element& SlideFile::add(Kind kind, std::vector<Point> points)
{
    Element& e = m_elements.emplace_back();
    e.kind = kind;
    e.points = std::move(points);
    return e;
}

void SlideFile::AddLine(Point a, Point b) { add(Kind::Line, {a, b}); }
void SlideFile::AddPolyline(const std::vector<Point>& points) { add(Kind::Polyline, points); }
void SlideFile::AddPolygon(const std::vector<Point>& points) { add(Kind::Polygon, points); }
void SlideFile::AddCircle(Point centre, double radius) { add(Kind::Circle, {centre}).radius = radius; }

void SlideFile::AddArc(Point centre, double radius, double startAngle, double endAngle)
{
    Element& e = add(Kind::Arc, {centre});
    e.radius = radius;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
}

void SlideFile::AddText(Point start, double height, const CString& text)
{
    Element& e = add(Kind::Text, {start});
    e.height = height;
    e.text = text;
}

BOOL SlideFile::Read(const CString& path, CString& error)
{
    m_elements.clear();
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly)) {
        error = CString::Formatted(CString("Bilddatei \"%s\" kann nicht gelesen werden."), path);
        return FALSE;
    }
    // One byte more than allowed is enough to recognise a file that is too large without reading
    // all of it; a file of exactly MaxFileBytes passes.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        error = CString::Formatted(CString("Bilddatei \"%s\" ist größer als 1 MB."), path);
        return FALSE;
    }
    CString lineError;
    if (!ReadFromText(bytes, lineError)) {
        error = CString::Formatted(CString("Bilddatei \"%s\": %s"), path, lineError);
        return FALSE;
    }
    return TRUE;
}

BOOL SlideFile::ReadFromText(const QByteArray& text, CString& error)
{
    m_elements.clear();
    // Read has already tested this, but text handed over in memory comes straight here.
    if (text.size() > MaxFileBytes) {
        error = CString("Die Bilddatei ist größer als 1 MB.");
        return FALSE;
    }
    const QByteArrayView all(text);
    qsizetype start = 0;
    int lineNumber = 0;
    int badLine = 0; // 0: the text ran out before "END"
    bool ended = false;
    while (start < all.size()) {
        const qsizetype end = all.indexOf('\n', start);
        if (end < 0) break; // the last line lacks its line break: cut off
        const QByteArrayView line = all.sliced(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != "SLIDE 1") {
                badLine = lineNumber;
                break;
            }
            continue;
        }
        if (line == "END") {
            ended = start == all.size();
            if (!ended) badLine = lineNumber + 1;
            break;
        }
        Element e;
        if (!readElement(line, e)) {
            badLine = lineNumber;
            break;
        }
        m_elements.push_back(std::move(e));
    }
    if (ended) return TRUE;
    // Elements read before the faulty line are dropped too, so no half slide is left.
    m_elements.clear();
    error = badLine ? CString::Formatted(CString("Die Bilddatei ist in Zeile %d fehlerhaft."), badLine)
                    : CString("Die Bilddatei ist leer oder unvollständig.");
    return FALSE;
}

BOOL SlideFile::ToText(QByteArray& text, CString& error) const
{
    QByteArray out("SLIDE 1\n");
    for (size_t i = 0; i < m_elements.size(); ++i) {
        const Element& e = m_elements[i];
        if (!valid(e)) {
            error = CString::Formatted(CString("Element %d der Bilddatei ist ungültig."), static_cast<int>(i + 1));
            return FALSE;
        }
        switch (e.kind) {
        case Kind::Line: out += "LINE"; break;
        case Kind::Polyline: out += "PLINE " + QByteArray::number(static_cast<int>(e.points.size())); break;
        case Kind::Polygon: out += "FILL " + QByteArray::number(static_cast<int>(e.points.size())); break;
        case Kind::Circle: out += "CIRCLE"; break;
        case Kind::Arc: out += "ARC"; break;
        case Kind::Text: out += "TEXT"; break;
        }
        // The order of the fields from here on is the one readElement expects: points, then
        // radius, angles or height, and the text last because it runs to the end of the line.
        appendPoints(out, e.points);
        if (e.kind == Kind::Circle || e.kind == Kind::Arc) appendNumber(out, e.radius);
        if (e.kind == Kind::Arc) {
            appendNumber(out, e.startAngle);
            appendNumber(out, e.endAngle);
        }
        if (e.kind == Kind::Text) {
            appendNumber(out, e.height);
            out += ' ' + e.text.ToQString().toUtf8();
        }
        out += '\n';
    }
    out += "END\n";
    // Each element may keep the rules and the whole still be too large for the reader.
    if (out.size() > MaxFileBytes) {
        error = CString("Die Bilddatei würde größer als 1 MB.");
        return FALSE;
    }
    text = out;
    return TRUE;
}

BOOL SlideFile::Write(const CString& path, CString& error) const
{
    QByteArray text;
    // The text is complete and checked before the file is touched, so a bad element cannot harm an
    // existing file.
    if (!ToText(text, error)) return FALSE;
    SafeFileWriter writer;
    return writer.WriteFile(path, text, error) ? TRUE : FALSE;
}
