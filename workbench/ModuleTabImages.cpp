/*
 * Paints small toolbar and state pictures into transparent images with Qt. The browser strip is
 * one wide image whose cell i starts at x = 20 * i, so the drawing order of the cells is free but
 * their positions are fixed. The activation picture and the splitter cursor are separate images.
 * Each call paints a new image and returns it by value, so nothing is shared between calls.
 */
#include "workbench/ModuleTabImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int S = ModuleTabImageSize;

void arrow(QPainter& p, int x, bool left)
{
    QPainterPath path;
    // Both directions use the same outline, mirrored within the cell. The left arrow at x 0 has
    // its tip at 3, its head's base at 10 and its shaft's end at 16; the right arrow at x 20 has
    // them at 37, 30 and 24.
    const qreal tip = left ? x + 3 : x + S - 3, back = left ? x + S - 4 : x + 4, mid = left ? x + 10 : x + S - 10;
    path.moveTo(tip, S / 2.0);
    path.lineTo(mid, 4);
    path.lineTo(mid, 8);
    path.lineTo(back, 8);
    path.lineTo(back, 12);
    path.lineTo(mid, 12);
    path.lineTo(mid, 16);
    path.closeSubpath();
    p.fillPath(path, QColor(40, 110, 190));
}
} // namespace

QImage ModuleTabBrowserStrip()
{
    QImage strip(11 * S, S, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    arrow(p, 0, true);
    arrow(p, S, false);
    // 2 stop
    p.setBrush(QColor(200, 50, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(2 * S + 3, 3, 14, 14));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(2 * S + 7, 7, 2 * S + 13, 13);
    p.drawLine(2 * S + 13, 7, 2 * S + 7, 13);
    // 3 refresh
    p.setPen(QPen(QColor(40, 140, 60), 2.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The arc
    // starts at 30 degrees and runs 280, which leaves a gap of 80 degrees on the right.
    p.drawArc(QRect(3 * S + 4, 4, 12, 12), 30 * 16, 280 * 16);
    // 4 home
    QPainterPath house;
    // The roof's tip is at x 90; the eaves reach from 82 to 98 and the walls stand at 85 and 95.
    house.moveTo(4 * S + 10, 3);
    house.lineTo(4 * S + 18, 10);
    house.lineTo(4 * S + 15, 10);
    house.lineTo(4 * S + 15, 17);
    house.lineTo(4 * S + 5, 17);
    house.lineTo(4 * S + 5, 10);
    house.lineTo(4 * S + 2, 10);
    house.closeSubpath();
    p.fillPath(house, QColor(150, 100, 50));
    // 5 to 8 and 10: plain pages, unused by the window
    for (int i : {5, 6, 7, 8, 10}) {
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRect(i * S + 5, 3, 10, 14));
    }
    // 9 close
    p.setPen(QPen(QColor(90, 90, 90), 2.5));
    p.drawLine(9 * S + 5, 5, 9 * S + 15, 15);
    p.drawLine(9 * S + 15, 5, 9 * S + 5, 15);
    return strip;
}

QImage ModuleTabActivationImage(int state)
{
    QImage image(S, S, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor on(40, 150, 60), off(200, 50, 40);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    if (state == 1 || state == 0) {
        p.setBrush(state == 1 ? on : off);
        p.drawEllipse(QRect(3, 3, 14, 14));
    } else {
        p.setBrush(on);
        // Starting at the top and turning 180 degrees counter-clockwise fills the left half with
        // the on colour; the second pie fills the right half with the off colour.
        p.drawPie(QRect(3, 3, 14, 14), 90 * 16, 180 * 16);
        p.setBrush(off);
        p.drawPie(QRect(3, 3, 14, 14), 270 * 16, 180 * 16);
    }
    // A switch's stroke: up for on, across for off.
    p.setPen(QPen(Qt::white, 2));
    // The partly state gets no stroke.
    if (state == 1) p.drawLine(10, 6, 10, 11);
    else if (state == 0) p.drawLine(7, 10, 13, 10);
    return image;
}

QImage ModuleTabSplitterCursor()
{
    constexpr int C = ModuleTabCursorSize;
    QImage image(C, C, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path; // the outline of both arrows and the bars, drawn white with a black edge
    // With a size of 32 the bars cover x 13 to 15 and 17 to 19, evenly about the centre at 16.
    path.addRect(C / 2 - 3, 6, 2, C - 12);
    path.addRect(C / 2 + 1, 6, 2, C - 12);
    for (const int side : {-1, 1}) {
        QPainterPath head;
        // The heads point outwards: bases at 11 and 21, tips at 3 and 29.
        const qreal base = C / 2 + side * 5, tip = C / 2 + side * 13;
        head.moveTo(tip, C / 2);
        head.lineTo(base, C / 2 - 5);
        head.lineTo(base, C / 2 + 5);
        head.closeSubpath();
        path.addPath(head);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
    return image;
}
