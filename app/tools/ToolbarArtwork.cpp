/*
 * Paints rows of small square toolbar images, and a house icon, from vector drawings in code, at
 * whatever pixel size the caller asks for. Every drawing works on a grid of 20 by 20 units;
 * DrawStrip looks a strip up by name, moves and scales the painter for each image in turn and
 * calls its drawing. The helpers at the top draw shapes that several images share and leave their
 * pen and brush set on the painter, so the order of calls inside a drawing matters. Strips()
 * publishes the names with their image counts, which are kept by hand beside the table in
 * Artwork().
 */
#include "app/tools/ToolbarArtwork.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace ToolbarArtwork {

namespace {

// The palette shared by the drawings. Many outlines are derived with darker(f), which divides the
// colour's brightness by f/100, so changing a colour here moves those outlines along with the
// fills.
const QColor kBlue(0x2f, 0x5f, 0x8f);
const QColor kLightBlue(0xc8, 0xdc, 0xf0);
const QColor kGreen(0x3a, 0x8f, 0x3a);
const QColor kOrange(0xd0, 0x70, 0x20);
const QColor kRed(0xc0, 0x30, 0x30);
const QColor kGrey(0x50, 0x50, 0x50);
const QColor kPaper(0xfb, 0xfb, 0xf7);
const QColor kYellow(0xe8, 0xb8, 0x20);

using Draw = std::function<void(QPainter&)>;

// Widths are in grid units and scale with the painter: the default 1.4 becomes 2.8 pixels in a
// 40-pixel image. Round caps extend a line by half its width past each end, which counts when a
// shape comes close to the edge of its cell.
QPen Pen(const QColor& c, double w = 1.4) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A sheet with its top right corner folded over by 4 units, so w and h must be larger than 4. The
// fill is opaque and hides what lies beneath, and the thin grey pen and paper brush stay set:
// callers choose their own colours after this call.
void Page(QPainter& p, double x = 4, double y = 2, double w = 12, double h = 16)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 4, y);
    path.lineTo(x + w, y + 4);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(Pen(kGrey, 1.1));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(x + w - 4, y), QPointF(x + w - 4, y + 4));
    p.drawLine(QPointF(x + w - 4, y + 4), QPointF(x + w, y + 4));
}

// The head is two strokes of 4 units, turned 0.6 radians (about 34 degrees) to either side of the
// shaft. From (5, 10) to (15, 10) the angle a is 0 and the strokes run from the tip back to about
// (11.7, 7.7) and (11.7, 12.3).
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, double w = 1.8)
{
    p.setPen(Pen(c, w));
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (double d : {0.6, -0.6})
        p.drawLine(to, to - QPointF(std::cos(a + d) * 4, std::sin(a + d) * 4));
}

// Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. For left the
// arc runs from 0 over the top to 160 degrees, ending near (4.4, 8.6); otherwise it runs clockwise
// from 180 to 20 degrees, ending near (15.6, 8.6). The fixed tips are placed by hand at those
// ends, so a change to the rectangle or the spans has to move them too.
void CurvedArrow(QPainter& p, bool left, const QColor& c)
{
    p.setPen(Pen(c, 2.0));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(4, 5, 12, 11);
    p.drawArc(arc, left ? 0 * 16 : 180 * 16, left ? 160 * 16 : -160 * 16);
    const QPointF tip = left ? QPointF(4.5, 8.5) : QPointF(15.5, 8.5);
    const double dx = left ? 1 : -1;
    p.drawLine(tip, tip + QPointF(dx * 0.5, -4));
    p.drawLine(tip, tip + QPointF(dx * 4, 0.5));
}

// The lens is partly transparent white, so whatever was drawn before shows through it; draw the
// inspected object first. The handle starts on the rim at 45 degrees (0.7 is about the cosine) and
// ends at 1.7 r: with cx 12 and r 4 it reaches 18.8, still inside the cell.
void Magnifier(QPainter& p, double cx, double cy, double r, const QColor& c)
{
    p.setPen(Pen(c, 1.8));
    p.setBrush(QColor(255, 255, 255, 180));
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(cx + r * 1.7, cy + r * 1.7));
}

// The tail starts half a unit inside the body, so that uniting the paths gives one outline with no
// line across the joint. It hangs 3.5 units below y + h, which callers must leave free: a bubble
// at y 7 with height 9 ends at 19.5.
void Bubble(QPainter& p, double x, double y, double w, double h, const QColor& fill)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), 2.5, 2.5);
    QPainterPath tail;
    tail.moveTo(x + 3, y + h - 0.5);
    tail.lineTo(x + 2, y + h + 3.5);
    tail.lineTo(x + 7, y + h - 0.5);
    p.setPen(Pen(kGrey, 1.0));
    p.setBrush(fill);
    p.drawPath(path.united(tail));
}

// Sixteen points 22.5 degrees apart alternate between r and 0.72 r, giving eight pointed teeth.
// The hole is subtracted from the path rather than painted over, so the background stays visible
// through it.
void Gear(QPainter& p, double cx, double cy, double r, const QColor& c)
{
    QPainterPath path;
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double rr = (i % 2 == 0) ? r : r * 0.72;
        const QPointF pt(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        // The first point must open the subpath; with lineTo the outline would start at the path's
        // default origin (0, 0).
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(cx, cy), r * 0.3, r * 0.3);
    p.setPen(Pen(c.darker(140), 0.8));
    p.setBrush(c);
    p.drawPath(path.subtracted(hole));
}

// A disc at a fixed place, filling the square from 2 to 18. Its fill is opaque, so symbols go on
// top of it afterwards.
void Circle(QPainter& p, const QColor& fill, const QColor& line)
{
    p.setPen(Pen(line, 1.2));
    p.setBrush(fill);
    p.drawEllipse(QPointF(10, 10), 8, 8);
}

// Centres the text in r. The font size is a whole number of grid units that the painter then
// scales: size 10 gives 13 units, or 26 pixels in a 40-pixel image. Rounding makes small changes
// of size vanish or jump. Qt substitutes another family where this one is not installed, so the
// lettering can differ between machines.
void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& c, double size, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qRound(size * 1.3));
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Four ribs of 2.8 units at a pitch of 3.6 leave gaps of 0.8 and end at 16.6; the two pipes across
// them are drawn last to stay visible over the fill.
void Radiator(QPainter& p, const QColor& c)
{
    p.setPen(Pen(c.darker(130), 1.0));
    p.setBrush(c);
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(3 + i * 3.6, 5, 2.8, 11), 1, 1);
    p.drawLine(QPointF(3, 7), QPointF(16.5, 7));
    p.drawLine(QPointF(3, 14), QPointF(16.5, 14));
}

// Two triangles in one path meet at (10, 11), where the stem to the hand wheel begins. Each needs
// its own closeSubpath, or its outer edge would be filled but not outlined.
void Valve(QPainter& p, const QColor& c)
{
    QPainterPath bow;
    bow.moveTo(3, 6);
    bow.lineTo(10, 11);
    bow.lineTo(3, 16);
    bow.closeSubpath();
    bow.moveTo(17, 6);
    bow.lineTo(10, 11);
    bow.lineTo(17, 16);
    bow.closeSubpath();
    p.setPen(Pen(kGrey, 1.0));
    p.setBrush(c);
    p.drawPath(bow);
    p.setPen(Pen(kGrey, 1.4));
    p.drawLine(QPointF(10, 11), QPointF(10, 4));
    p.drawLine(QPointF(7, 4), QPointF(13, 4));
}

// A small riser scheme: supply and return risers with two branches.
void SchemeLines(QPainter& p, double x, double y, double h)
{
    // The branches leave at 0.3 and 0.75 of the height: with y 5 and h 10 they lie at 8 and 12.5.
    // The red branch crosses the blue riser at x + 2, and blue is drawn second, so it runs over
    // the crossing. The blue pen remains set afterwards.
    p.setPen(Pen(kRed, 1.3));
    p.drawLine(QPointF(x, y), QPointF(x, y + h));
    p.drawLine(QPointF(x, y + h * 0.3), QPointF(x + 4.5, y + h * 0.3));
    p.setPen(Pen(kBlue, 1.3));
    p.drawLine(QPointF(x + 2, y), QPointF(x + 2, y + h));
    p.drawLine(QPointF(x + 2, y + h * 0.75), QPointF(x + 4.5, y + h * 0.75));
}

// The position in each list is the image's index in its strip, so inserting or reordering entries
// shifts the cells of those behind; append new images at the end and raise the count in Strips()
// with them. The map is built on the first call and stays for the rest of the program, which keeps
// the returned reference valid.
const std::map<QString, std::vector<Draw>>& Artwork()
{
    static const std::map<QString, std::vector<Draw>> art{
        {QStringLiteral("BaseToolbar"),
         {
             // 0 new
             [](QPainter& p) {
                 Page(p);
                 p.setPen(Pen(kYellow, 1.6));
                 // Each line passes through the centre (15, 15) to both sides, so four angles over
                 // half a turn make a star of eight rays.
                 for (int i = 0; i < 4; ++i) {
                     const double a = i * M_PI / 4;
                     p.drawLine(QPointF(15 + std::cos(a) * 3.5, 15 + std::sin(a) * 3.5),
                                QPointF(15 - std::cos(a) * 3.5, 15 - std::sin(a) * 3.5));
                 }
             },
             // 1 open
             [](QPainter& p) {
                 p.setPen(Pen(kOrange.darker(130), 1.0));
                 p.setBrush(kYellow.darker(110));
                 p.drawRect(QRectF(2, 5, 14, 11));
                 p.drawRect(QRectF(2, 4, 6, 2));
                 QPainterPath flap;
                 flap.moveTo(5, 9);
                 flap.lineTo(18.5, 9);
                 flap.lineTo(16, 16);
                 flap.lineTo(2, 16);
                 flap.closeSubpath();
                 // Only the brush changes here; the flap keeps the outline pen of the folder
                 // behind it, whose darker fill sets it off.
                 p.setBrush(kYellow);
                 p.drawPath(flap);
             },
             // 2 save
             [](QPainter& p) {
                 p.setPen(Pen(kBlue.darker(140), 1.0));
                 p.setBrush(kBlue);
                 p.drawRoundedRect(QRectF(3, 3, 14, 14), 1.5, 1.5);
                 p.setBrush(kPaper);
                 p.drawRect(QRectF(6, 3, 8, 5));
                 p.setBrush(kLightBlue);
                 p.drawRect(QRectF(5.5, 11, 9, 6));
             },
             // 3 undo, 4 redo
             [](QPainter& p) { CurvedArrow(p, true, kBlue); },
             [](QPainter& p) { CurvedArrow(p, false, kBlue); },
             // 5 cut
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.5));
                 // The blades end at (13, 13) and (7, 13), about 2.2 units from the centres of the
                 // grips. That is just inside their radius of 2.5, so blades and grips join.
                 p.drawLine(QPointF(6, 3), QPointF(13, 13));
                 p.drawLine(QPointF(14, 3), QPointF(7, 13));
                 p.setBrush(Qt::NoBrush);
                 p.setPen(Pen(kRed, 1.6));
                 p.drawEllipse(QPointF(6, 15), 2.5, 2.5);
                 p.drawEllipse(QPointF(14, 15), 2.5, 2.5);
             },
             // 6 copy
             [](QPainter& p) {
                 Page(p, 2, 2, 10, 12);
                 // The second sheet goes on top because its opaque paper has to cover the corner
                 // of the first.
                 Page(p, 8, 6, 10, 12);
             },
             // 7 paste
             [](QPainter& p) {
                 p.setPen(Pen(kOrange.darker(140), 1.0));
                 p.setBrush(kOrange);
                 p.drawRoundedRect(QRectF(3, 3, 11, 15), 1.5, 1.5);
                 p.setBrush(kGrey);
                 p.drawRect(QRectF(6, 2, 5, 3));
                 Page(p, 9, 7, 9, 11);
             },
             // 8 print
             [](QPainter& p) {
                 // Drawn from back to front: the printer's body covers the lower end of this
                 // sheet, and the printed sheet then covers the front of the body.
                 Page(p, 5, 2, 10, 8);
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(QColor(0xb0, 0xb0, 0xb0));
                 p.drawRoundedRect(QRectF(2, 8, 16, 7), 1.5, 1.5);
                 p.setBrush(kPaper);
                 p.drawRect(QRectF(5, 13, 10, 5));
                 p.setBrush(kGreen);
                 p.drawEllipse(QPointF(15.5, 10.5), 1, 1);
             },
             // 9 print preview
             [](QPainter& p) {
                 Page(p, 2, 2, 11, 15);
                 Magnifier(p, 12, 11, 4, kBlue);
             },
             // 10 previous view, 11 next view
             [](QPainter& p) {
                 Circle(p, kLightBlue, kBlue);
                 Arrow(p, QPointF(15, 10), QPointF(5, 10), kBlue, 2.2);
             },
             [](QPainter& p) {
                 Circle(p, kLightBlue, kBlue);
                 Arrow(p, QPointF(5, 10), QPointF(15, 10), kBlue, 2.2);
             },
             // 12 messages
             [](QPainter& p) {
                 Bubble(p, 2, 3, 16, 11, kYellow);
                 // The rectangle is that of the bubble's body without the tail, so the mark is
                 // centred in the body.
                 Text(p, QRectF(2, 3, 16, 11), QStringLiteral("!"), kGrey, 8);
             },
             // 13 all messages
             [](QPainter& p) {
                 Bubble(p, 6, 2, 12, 8, kLightBlue);
                 Bubble(p, 2, 7, 13, 9, kYellow);
                 Text(p, QRectF(2, 7, 13, 9), QStringLiteral("!!"), kGrey, 6.5);
             },
             // 14 configuration
             [](QPainter& p) { Gear(p, 10, 10, 8, QColor(0x80, 0x80, 0x90)); },
             // 15 about
             [](QPainter& p) {
                 Circle(p, kBlue, kBlue.darker(140));
                 Text(p, QRectF(2, 2, 16, 16), QStringLiteral("i"), Qt::white, 10);
             },
             // 16 project manager
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(QColor(0x8a, 0x5a, 0x2a));
                 p.drawRoundedRect(QRectF(2, 6, 16, 11), 1.5, 1.5);
                 // The handle must stay unfilled, or it would be a solid brown block on top of the
                 // case.
                 p.setBrush(Qt::NoBrush);
                 p.drawRoundedRect(QRectF(7, 3, 6, 3.5), 1, 1);
                 p.setPen(Pen(kYellow, 1.4));
                 p.drawLine(QPointF(2, 11), QPointF(18, 11));
             },
             // 17 suspend calculation
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(QColor(0xd8, 0xd8, 0xd8));
                 p.drawRoundedRect(QRectF(3, 2, 11, 16), 1.5, 1.5);
                 p.setBrush(kLightBlue);
                 p.drawRect(QRectF(5, 4, 7, 3));
                 p.setBrush(kRed);
                 // Without an outline the two bars keep their width of 2.5 units and the gap of 1
                 // between them.
                 p.setPen(Qt::NoPen);
                 p.drawRect(QRectF(12, 10, 2.5, 8));
                 p.drawRect(QRectF(15.5, 10, 2.5, 8));
             },
             // 18 search and replace
             [](QPainter& p) {
                 Magnifier(p, 8, 8, 5, kBlue);
                 Arrow(p, QPointF(11, 17), QPointF(18, 17), kGreen, 1.6);
             },
         }},
        {QStringLiteral("AcadToolbar"),
         {
             // 0 CAD connection: a plug
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kGreen);
                 p.drawRoundedRect(QRectF(5, 7, 10, 7), 1.5, 1.5);
                 p.setPen(Pen(kGrey, 1.6));
                 p.drawLine(QPointF(8, 7), QPointF(8, 3));
                 p.drawLine(QPointF(12, 7), QPointF(12, 3));
                 p.drawLine(QPointF(10, 14), QPointF(10, 18));
             },
             // 1 draw: a pencil
             [](QPainter& p) {
                 QPainterPath pencil;
                 pencil.moveTo(4, 16);
                 pencil.lineTo(5, 12);
                 pencil.lineTo(14, 3);
                 pencil.lineTo(17, 6);
                 pencil.lineTo(8, 15);
                 pencil.closeSubpath();
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kYellow);
                 p.drawPath(pencil);
                 p.setPen(Pen(kBlue, 1.2));
                 p.drawLine(QPointF(3, 18), QPointF(17, 18));
             },
             // 2 label: a tag
             [](QPainter& p) {
                 QPainterPath tag;
                 tag.moveTo(2, 10);
                 tag.lineTo(7, 4);
                 tag.lineTo(18, 4);
                 tag.lineTo(18, 16);
                 tag.lineTo(7, 16);
                 tag.closeSubpath();
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kLightBlue);
                 p.drawPath(tag);
                 // The rectangle starts at 7, where the slanted tip of the tag ends, which centres
                 // the letter in the straight part.
                 Text(p, QRectF(7, 4, 11, 12), QStringLiteral("A"), kBlue, 7);
             },
             // 3 update
             [](QPainter& p) {
                 p.setPen(Pen(kGreen, 2.0));
                 p.setBrush(Qt::NoBrush);
                 // Two arcs of 150 degrees leave gaps of 30. They end at (3, 10) and (17, 10), and
                 // the arrows there point down and up, so both halves turn counter-clockwise.
                 p.drawArc(QRectF(3, 3, 14, 14), 30 * 16, 150 * 16);
                 p.drawArc(QRectF(3, 3, 14, 14), 210 * 16, 150 * 16);
                 Arrow(p, QPointF(4.5, 8), QPointF(3.7, 11), kGreen, 2.0);
                 Arrow(p, QPointF(15.5, 12), QPointF(16.3, 9), kGreen, 2.0);
             },
             // 4 riser scheme: a riser with branches
             [](QPainter& p) {
                 p.setPen(Pen(kRed, 2.0));
                 p.drawLine(QPointF(8, 2), QPointF(8, 18));
                 p.drawLine(QPointF(8, 6), QPointF(16, 6));
                 p.drawLine(QPointF(8, 13), QPointF(16, 13));
                 p.setPen(Pen(kBlue, 2.0));
                 p.drawLine(QPointF(11, 2), QPointF(11, 18));
             },
             // 5 pick length: a ruler
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kYellow);
                 p.drawRect(QRectF(1.5, 7, 17, 6));
                 // Eight ticks from 3.5 to 17.5: the even ones are 3.5 units long, the odd ones 2.
                 for (int i = 0; i < 8; ++i) p.drawLine(QPointF(3.5 + i * 2, 7), QPointF(3.5 + i * 2, i % 2 ? 9 : 10.5));
             },
             // 6 pick area: a hatched field
             [](QPainter& p) {
                 p.setPen(Pen(kBlue, 1.2));
                 // A pattern brush paints just the hatch lines; the space between them stays
                 // transparent.
                 p.setBrush(QBrush(kLightBlue, Qt::BDiagPattern));
                 p.drawRect(QRectF(3, 4, 14, 12));
             },
             // 7 zoom element
             [](QPainter& p) {
                 Magnifier(p, 8, 8, 6, kBlue);
                 p.setPen(Pen(kBlue, 1.6));
                 p.drawLine(QPointF(5, 8), QPointF(11, 8));
                 p.drawLine(QPointF(8, 5), QPointF(8, 11));
             },
             // 8 show element: an eye
             [](QPainter& p) {
                 QPainterPath eye;
                 eye.moveTo(2, 10);
                 // A quadratic curve gets only halfway to its control point here: with ends at y
                 // 10 and control points at 2 and 18 the lids peak at 6 and 14. The iris of radius
                 // 3 fits between them.
                 eye.quadTo(10, 2, 18, 10);
                 eye.quadTo(10, 18, 2, 10);
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kPaper);
                 p.drawPath(eye);
                 p.setBrush(kBlue);
                 p.drawEllipse(QPointF(10, 10), 3, 3);
             },
             // 9 find CAD element: crosshair under a magnifier
             [](QPainter& p) {
                 // The crosshair comes first to be seen through the lens. Its centre (7, 7) is
                 // about 4.2 units from the lens centre, just within the radius of 4.5.
                 p.setPen(Pen(kRed, 1.2));
                 p.drawLine(QPointF(1, 7), QPointF(13, 7));
                 p.drawLine(QPointF(7, 1), QPointF(7, 13));
                 Magnifier(p, 10, 10, 4.5, kBlue);
             },
             // 10 delete CAD element
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kLightBlue);
                 p.drawRect(QRectF(2, 2, 12, 12));
                 p.setPen(Pen(kRed, 2.4));
                 p.drawLine(QPointF(9, 9), QPointF(18, 18));
                 p.drawLine(QPointF(18, 9), QPointF(9, 18));
             },
         }},
        {QStringLiteral("CommonUserToolbarImages"),
         {
             [](QPainter& p) { Radiator(p, QColor(0xe0, 0x60, 0x40)); },
             [](QPainter& p) { Radiator(p, kLightBlue.darker(115)); },
             // 2 remote support: a headset
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.8));
                 p.setBrush(Qt::NoBrush);
                 // The upper half circle ends at (3, 9) and (17, 9), on the top edges of the two
                 // ear pieces.
                 p.drawArc(QRectF(3, 2, 14, 14), 0, 180 * 16);
                 p.setBrush(kBlue);
                 p.drawRoundedRect(QRectF(2, 9, 4, 6), 1.5, 1.5);
                 p.drawRoundedRect(QRectF(14, 9, 4, 6), 1.5, 1.5);
                 p.drawLine(QPointF(16, 15), QPointF(11, 18));
             },
             [](QPainter& p) { Valve(p, kRed); },
             [](QPainter& p) { Valve(p, kBlue); },
             // 5 a pump
             [](QPainter& p) {
                 Circle(p, kPaper, kGrey);
                 QPainterPath tri;
                 tri.moveTo(6, 5);
                 tri.lineTo(16, 10);
                 tri.lineTo(6, 15);
                 tri.closeSubpath();
                 // The triangle is outlined with the grey pen that Circle left set.
                 p.setBrush(kGreen);
                 p.drawPath(tri);
             },
             // 6 a thermometer
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kPaper);
                 p.drawRoundedRect(QRectF(8, 2, 4, 13), 2, 2);
                 p.setBrush(kRed);
                 p.drawEllipse(QPointF(10, 15.5), 3, 3);
                 // The column reaches down to 14 while the bulb begins at 12.5, so the two overlap
                 // and read as one.
                 p.drawRect(QRectF(9.2, 7, 1.6, 7));
             },
             // 7 a water drop
             [](QPainter& p) {
                 QPainterPath drop;
                 drop.moveTo(10, 2);
                 // The right and left halves mirror each other about x = 10 (13 and 7, 16 and 4);
                 // change their control points in pairs.
                 drop.cubicTo(13, 7, 16, 10, 16, 13);
                 drop.cubicTo(16, 17, 13, 18.5, 10, 18.5);
                 drop.cubicTo(7, 18.5, 4, 17, 4, 13);
                 drop.cubicTo(4, 10, 7, 7, 10, 2);
                 p.setPen(Pen(kBlue, 1.0));
                 p.setBrush(kLightBlue);
                 p.drawPath(drop);
             },
             // 8 U-value exchange: a wall and "U"
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 0.8));
                 p.setBrush(QColor(0xc0, 0x70, 0x50));
                 // Odd rows are shifted by half a brick: row 0 starts its bricks at 1, 5 and 9,
                 // row 1 at 3, 7 and 11.
                 for (int row = 0; row < 4; ++row)
                     for (int col = 0; col < 3; ++col)
                         p.drawRect(QRectF(1 + col * 4 + (row % 2) * 2, 2 + row * 4, 4, 4));
                 Text(p, QRectF(10, 6, 10, 14), QStringLiteral("U"), kBlue, 9);
             },
             // 9 a flame
             [](QPainter& p) {
                 QPainterPath flame;
                 flame.moveTo(10, 2);
                 flame.cubicTo(16, 8, 16, 12, 15, 15);
                 flame.cubicTo(14, 18, 6, 18, 5, 15);
                 flame.cubicTo(4, 12, 6, 9, 8, 7);
                 flame.cubicTo(8, 10, 9, 11, 10, 11);
                 // The last curve returns to the starting point, which closes the outline without
                 // closeSubpath.
                 flame.cubicTo(11, 8, 11, 5, 10, 2);
                 p.setPen(Pen(kRed, 1.0));
                 p.setBrush(kOrange);
                 p.drawPath(flame);
             },
             // 10 a table
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kPaper);
                 p.drawRect(QRectF(2, 3, 16, 14));
                 p.setBrush(kLightBlue);
                 p.drawRect(QRectF(2, 3, 16, 4));
                 for (double y : {10.5, 14.0}) p.drawLine(QPointF(2, y), QPointF(18, y));
                 // The column line follows the header, whose fill would otherwise hide its upper
                 // part.
                 p.drawLine(QPointF(8, 3), QPointF(8, 17));
             },
             // 11 a house
             [](QPainter& p) {
                 QPainterPath house;
                 house.moveTo(2, 10);
                 house.lineTo(10, 3);
                 house.lineTo(18, 10);
                 // Stepping back from 18 to 16 before going down leaves the roof overhanging the
                 // walls by 2 units.
                 house.lineTo(16, 10);
                 house.lineTo(16, 18);
                 house.lineTo(4, 18);
                 house.lineTo(4, 10);
                 house.closeSubpath();
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(kYellow);
                 p.drawPath(house);
                 p.setBrush(kBlue);
                 p.drawRect(QRectF(8.5, 12, 3, 6));
             },
         }},
        {QStringLiteral("SchemeToolbar"),
         {
             // 0 draw the scheme and view it: a sheet with a riser scheme
             [](QPainter& p) {
                 Page(p, 2, 2, 14, 16);
                 SchemeLines(p, 5, 5, 10);
                 // SchemeLines leaves its blue pen set, so the boxes need their own.
                 p.setPen(Pen(kGrey, 0.9));
                 p.setBrush(kYellow);
                 p.drawRect(QRectF(11, 6, 3, 2.5));
                 p.drawRect(QRectF(11, 12, 3, 2.5));
             },
             // 1 calculate: a calculator
             [](QPainter& p) {
                 p.setPen(Pen(kGrey, 1.0));
                 p.setBrush(QColor(0x70, 0x78, 0x88));
                 p.drawRoundedRect(QRectF(4, 2, 12, 16), 1.5, 1.5);
                 p.setBrush(kLightBlue);
                 p.drawRect(QRectF(6, 4, 8, 3.5));
                 // The keys are 2 units wide with gaps of 0.8; an outline 1 unit wide would close
                 // the gaps.
                 p.setPen(Qt::NoPen);
                 for (int row = 0; row < 3; ++row)
                     for (int col = 0; col < 3; ++col) {
                         p.setBrush(row == 2 && col == 2 ? kOrange : kPaper);
                         p.drawRect(QRectF(6 + col * 2.8, 9 + row * 2.8, 2, 2));
                     }
             },
             // 2 save the scheme file: a disk with a riser scheme on its label
             [](QPainter& p) {
                 p.setPen(Pen(kGreen.darker(150), 1.0));
                 p.setBrush(kGreen);
                 p.drawRoundedRect(QRectF(3, 3, 14, 14), 1.5, 1.5);
                 p.setBrush(kGrey);
                 p.drawRect(QRectF(6, 3, 8, 4));
                 p.setBrush(kPaper);
                 p.drawRect(QRectF(5, 9, 10, 8));
                 SchemeLines(p, 7, 10, 6);
             },
             // 3 delete the scheme: the scheme sheet struck out
             [](QPainter& p) {
                 Page(p, 2, 2, 12, 15);
                 SchemeLines(p, 5, 5, 9);
                 p.setPen(Pen(kRed, 2.4));
                 p.drawLine(QPointF(10, 10), QPointF(18, 18));
                 p.drawLine(QPointF(18, 10), QPointF(10, 18));
             },
             // 4 export an ASD file: a sheet marked "ASD" with an arrow out
             [](QPainter& p) {
                 Page(p, 1, 2, 12, 16);
                 // Size 3.8 rounds to a font of 5 units, small enough for three letters on a sheet
                 // 12 units wide.
                 Text(p, QRectF(1, 6, 12, 8), QStringLiteral("ASD"), kBlue, 3.8);
                 Arrow(p, QPointF(10, 15), QPointF(19, 15), kGreen, 1.8);
             },
             // 5 import the other sanitary net's scheme: an arrow into the scheme sheet
             [](QPainter& p) {
                 Page(p, 6, 2, 13, 16);
                 SchemeLines(p, 11, 5, 10);
                 // The tip stops one unit before the red riser at x = 11, so the arrow enters the
                 // sheet without crossing the scheme.
                 Arrow(p, QPointF(1, 10), QPointF(10, 10), kOrange, 2.0);
             },
         }},
        {QStringLiteral("BaseControlImages"),
         {
             // 0 switched on, 1 switched off, 2 partly on
             [](QPainter& p) {
                 Circle(p, kGreen, kGreen.darker(140));
                 p.setPen(Pen(Qt::white, 2.2));
                 p.drawLine(QPointF(6, 10), QPointF(9, 13));
                 p.drawLine(QPointF(9, 13), QPointF(14.5, 6.5));
             },
             [](QPainter& p) {
                 Circle(p, QColor(0xe8, 0xe8, 0xe8), kGrey);
                 p.setPen(Pen(kGrey, 2.0));
                 p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
             },
             [](QPainter& p) {
                 Circle(p, QColor(0xe8, 0xe8, 0xe8), kGreen.darker(140));
                 p.setPen(Qt::NoPen);
                 p.setBrush(kGreen);
                 // From the top counter-clockwise through 180 degrees, which is the left half. The
                 // rectangle matches the disc of Circle, and with no pen there is no line down the
                 // middle.
                 p.drawPie(QRectF(2, 2, 16, 16), 90 * 16, 180 * 16);
             },
         }},
    };
    return art;
}

} // namespace

// The counts must equal the lengths of the lists in Artwork(): DrawStrip takes its width from
// those lists and never looks here, so a caller that cuts a strip by a differing count would miss
// images or run past the end.
const std::vector<Strip>& Strips()
{
    static const std::vector<Strip> strips{{QStringLiteral("BaseToolbar"), 19},
                                           {QStringLiteral("AcadToolbar"), 11},
                                           {QStringLiteral("CommonUserToolbarImages"), 12},
                                           {QStringLiteral("BaseControlImages"), 3},
                                           {QStringLiteral("SchemeToolbar"), 6}};
    return strips;
}

// Returns the strip called name with square images of size pixels, or a null image if Artwork()
// has no such name. The size must be positive. Strips with lettering also need a running
// QGuiApplication, as Qt's fonts do.
QImage DrawStrip(const QString& name, int size)
{
    const auto it = Artwork().find(name);
    if (it == Artwork().end()) return QImage();
    const std::vector<Draw>& images = it->second;
    // The 19 images of BaseToolbar give 380 x 20 pixels at size 20 and 760 x 40 at size 40.
    QImage strip(size * static_cast<int>(images.size()), size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the drawings leave much of their cell untouched.
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (size_t i = 0; i < images.size(); ++i) {
        // Saving and restoring gives each drawing a fresh pen, brush, font and transform. Without
        // it the offsets and scales of earlier images would add up. No clip is set, so strokes
        // beyond the 20 units land in the neighbouring image.
        p.save();
        // The offset is in pixels and therefore has to come before the scale. Image 3 at size 40
        // starts at 120, and its point (10, 10) falls on (140, 20); in the other order it would
        // start at 240.
        p.translate(static_cast<double>(i) * size, 0);
        p.scale(size / 20.0, size / 20.0);
        images[i](p);
        p.restore();
    }
    // Locals are destroyed after the return value is made, so the painter has to let go of the
    // image here.
    p.end();
    return strip;
}

// Draws on the same grid of 20 units as the strips, but as a single square image that is not
// listed in Strips().
QImage DrawProgramIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 20.0, size / 20.0);
    QPainterPath house;
    house.moveTo(1, 9.5);
    house.lineTo(10, 1.5);
    house.lineTo(19, 9.5);
    house.lineTo(17, 9.5);
    house.lineTo(17, 19);
    house.lineTo(3, 19);
    house.lineTo(3, 9.5);
    house.closeSubpath();
    p.setPen(Pen(kBlue.darker(150), 0.8));
    p.setBrush(kBlue);
    p.drawPath(house);
    // A riser with its supply and return, and a radiator.
    p.setPen(Pen(kRed, 1.4));
    // The pipes lie on the opaque house and so have to follow it. Both branches end at x 9, half a
    // unit short of the radiator; the round caps of 0.7 units bridge that gap.
    p.drawLine(QPointF(6, 18), QPointF(6, 9));
    p.drawLine(QPointF(6, 11), QPointF(9, 11));
    p.setPen(Pen(kLightBlue, 1.4));
    p.drawLine(QPointF(8, 18), QPointF(8, 13));
    p.drawLine(QPointF(8, 15.5), QPointF(9, 15.5));
    p.setPen(Pen(kPaper.darker(110), 0.6));
    p.setBrush(kPaper);
    // Three ribs at 9.5, 11.8 and 14.1 end at 15.9, clear of the wall at 17.
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(9.5 + i * 2.3, 10, 1.8, 7), 0.6, 0.6);
    p.end();
    return icon;
}

} // namespace ToolbarArtwork
