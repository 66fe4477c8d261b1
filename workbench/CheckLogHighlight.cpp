/*
 * Draws a highlight bar from small gradient images that are painted once, at the first call. Each
 * state has two fixed end pieces and a middle piece one pixel wide, which is stretched to the
 * length needed. Drawing picks the set by the mouse state and places the three side by side.
 */
#include "workbench/CheckLogHighlight.h"

#include "platform/mfc/win/CDC.h"
#include "platform/projectcore/KivGlobalData.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr int kEnd = 4;
constexpr int kHeight = 20;

struct HighlightPieces {
    QImage pieces[2][3]; // [mouse inside][left, middle, right]
};

QImage piece(int width, QColor top, QColor bottom, bool left, bool right)
{
    QImage image(width, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // Rows 0 and 19 and the outer column of an end piece stay white and so become transparent. A
    // left piece 4 wide is filled from x 1 to 3.
    p.fillRect(QRect(left ? 1 : 0, 1, width - (left ? 1 : 0) - (right ? 1 : 0), kHeight - 2), g);
    p.end();
    // White is transparent, as the pieces are drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) image.setPixel(x, y, 0);
    return image;
}

const HighlightPieces& pieces()
{
    static HighlightPieces made = [] {
        HighlightPieces h;
        const QColor colours[2][2] = {{QColor(225, 232, 242), QColor(200, 212, 230)},
                                      {QColor(255, 236, 190), QColor(250, 210, 130)}};
        for (int inside = 0; inside < 2; ++inside) {
            h.pieces[inside][0] = piece(kEnd, colours[inside][0], colours[inside][1], true, false);
            h.pieces[inside][1] = piece(1, colours[inside][0], colours[inside][1], false, false);
            h.pieces[inside][2] = piece(kEnd, colours[inside][0], colours[inside][1], false, true);
        }
        return h;
    }();
    // A set already entered there is kept. The pointer stays valid because the static object lives
    // until the program ends.
    if (!kivgd()->pHighlight) kivgd()->pHighlight = &made;
    return made;
}
} // namespace

void DrawCheckLogHighlight(CDC& dc, int left, int right, int top, int height, bool mouseInside)
{
    const auto& set = pieces().pieces[mouseInside ? 1 : 0];
    // From 10 to 110 the middle is 92 wide and starts at 14. At 8 pixels or less in total it is
    // left out.
    const int middle = right - left - 2 * kEnd;
    dc.DrawImage(left, top, set[0], kEnd, height);
    if (middle > 0) dc.DrawImage(left + kEnd, top, set[1], middle, height);
    dc.DrawImage(right - kEnd, top, set[2], kEnd, height);
}
