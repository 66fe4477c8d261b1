/*
 * Turns the primitives of a device list into QPainter calls. paintView whitens the rectangle,
 * builds the device list from the display list and hands it to paint, which draws the items in
 * list order, so later ones cover earlier ones. The transform the painter has on entry is the base
 * for everything: texts and pictures put their own frame in front of it and set the base back when
 * done. Lines share one pen, and pictures come from a cache that lives as long as the
 * DevicePainter.
 */
#include "platform/storeymgr/win/DevicePainter.h"

#include "platform/mfc/win/CDC.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Red sits in bits 16 to 23 and the top byte is ignored: 0xFF8000 gives 255, 128, 0, fully opaque.
QColor toColor(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The font the texts are set in; its size is only a reference, the text's
// frame scales it so that the capital height is the text height.
struct TextFont {
    QFont font;
    double cap = 1.0, descent = 0.0;
    TextFont() : font(QStringLiteral("DejaVu Sans"))
    {
        font.setPixelSize(100);
        font.setStyleStrategy(QFont::PreferOutline);
        const QFontMetricsF fm(font);
        // paint divides by cap, so a font that reports no capital height gets 70 % of its ascent
        // instead of zero.
        cap = fm.capHeight() > 0.0 ? fm.capHeight() : fm.ascent() * 0.7;
        descent = fm.descent();
    }
};

const TextFont& textFont()
{
    // Built when the first text is drawn, not at program start, because a QFont needs the Qt
    // application object.
    static const TextFont f;
    return f;
}

} // namespace

const QImage* DevicePainter::picture(const std::string& path)
{
    auto it = m_pictures.find(path);
    if (it == m_pictures.end()) {
        QImageReader reader(QString::fromStdString(path));
        // Asks for the size without decoding the pixels; an invalid size leaves the image null.
        const QSize size = reader.size();
        QImage image;
        // The display list bounded the size from the file's header; the reader checks again.
        if (size.isValid() && size.width() <= DisplayLimits::kMaxImageSide && size.height() <= DisplayLimits::kMaxImageSide)
            image = reader.read();
        // Failures are stored too, so an unreadable file is tried once and not at every repaint.
        // Map nodes stay put, so the returned pointer survives later insertions.
        it = m_pictures.emplace(path, image).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

void DevicePainter::paint(QPainter& painter, const DeviceList& list, double unitsPerMm)
{
    const QTransform base = painter.transform();
    // One printer pixel in device units, the thinnest line on paper.
    const double pixel = base.m11() != 0.0 ? 1.0 / std::fabs(base.m11()) : 1.0;
    painter.setRenderHint(QPainter::Antialiasing, unitsPerMm > 0.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Width 0 is Qt's cosmetic pen: one pixel under any transform.
    pen.setWidthF(0.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    std::uint32_t penRgb = 0;
    double penWidth = 0.0;
    // penRgb and penWidth mirror the pen set on the painter, so code that sets another pen must
    // put `pen` back or the early return would leave the wrong one. With 10 units per mm and a
    // pixel of 1 unit, 0.25 mm gives 2.5 units, while 0.05 mm gives 0.5 and is raised to 1.
    auto usePen = [&](const DlPrimitive& prim) {
        const double width = unitsPerMm > 0.0 ? std::max(prim.weightMm * unitsPerMm, pixel) : 0.0;
        if (prim.rgb == penRgb && width == penWidth) return;
        penRgb = prim.rgb;
        penWidth = width;
        pen.setColor(toColor(prim.rgb));
        pen.setWidthF(width);
        painter.setPen(pen);
    };
    std::vector<QPointF> pts;
    for (const DeviceItem& item : list.items) {
        const DlPrimitive& prim = *item.source;
        const DlPoint* p = list.pointsOf(item);
        switch (prim.kind) {
        case DlPrimitive::Polyline:
            usePen(prim);
            pts.resize(item.count);
            for (std::uint32_t i = 0; i < item.count; ++i) pts[i] = QPointF(p[i].x, p[i].y);
            painter.drawPolyline(pts.data(), static_cast<int>(pts.size()));
            break;
        case DlPrimitive::Fill: {
            pts.resize(item.count);
            for (std::uint32_t i = 0; i < item.count; ++i) pts[i] = QPointF(p[i].x, p[i].y);
            // No outline, as a pen would widen the area beyond its edge.
            painter.setPen(Qt::NoPen);
            painter.setBrush(toColor(prim.rgb));
            painter.drawPolygon(pts.data(), static_cast<int>(pts.size()));
            painter.setBrush(Qt::NoBrush);
            painter.setPen(pen);
            break;
        }
        case DlPrimitive::Text: {
            // The y axis vector is as long as the text is high, whatever the rotation.
            const double height = std::hypot(item.yAxis.x, item.yAxis.y);
            // Below a pixel a text shows nothing readable.
            if (height / pixel < 1.0) break;
            const TextFont& tf = textFont();
            const QString text = QString::fromStdU16String(prim.text);
            const QFontMetricsF fm(tf.font);
            // Offsets are in the units of the 100 pixel reference font, before the frame scales
            // them. Zero puts the left end of the baseline on the anchor.
            double dx = 0.0, dy = 0.0;
            if (prim.hAlign != DlHAlign::Left) {
                const double w = fm.horizontalAdvance(text);
                dx = prim.hAlign == DlHAlign::Center ? -w / 2.0 : -w;
            }
            // Positive dy moves the text down from the anchor. With a cap of 80, Middle puts the
            // baseline 40 below it and Top 80 below it; Bottom lifts the text by the descent.
            switch (prim.vAlign) {
            case DlVAlign::Bottom: dy = -tf.descent; break;
            case DlVAlign::Middle: dy = tf.cap / 2.0; break;
            case DlVAlign::Top: dy = tf.cap; break;
            default: break;
            }
            const double c = tf.cap;
            // Maps one cap to the length of the y axis: with a cap of 80 and an axis of 40 units
            // the scale is 0.5. The y axis is negated because font coordinates grow downwards. In
            // `frame * base` the frame applies first.
            const QTransform frame(item.xAxis.x / c, item.xAxis.y / c, -item.yAxis.x / c, -item.yAxis.y / c, p[0].x,
                                   p[0].y);
            painter.setTransform(frame * base);
            painter.setFont(tf.font);
            QPen textPen(toColor(prim.rgb));
            painter.setPen(textPen);
            painter.drawText(QPointF(dx, dy), text);
            painter.setTransform(base);
            painter.setPen(pen);
            break;
        }
        case DlPrimitive::Image: {
            const QImage* image = item.count == 3 ? picture(prim.imagePath) : nullptr;
            const DlPoint u{p[1].x - p[0].x, p[1].y - p[0].y}, v{p[2].x - p[0].x, p[2].y - p[0].y};
            if (!image) {
                // Without a picture its outline is drawn; the fourth corner is p[1] + v, and the
                // first is repeated to close the line.
                usePen(prim);
                const QPointF corners[5] = {{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[1].x + v.x, p[1].y + v.y},
                                            {p[2].x, p[2].y}, {p[0].x, p[0].y}};
                painter.drawPolyline(corners, 5);
                break;
            }
            const double w = image->width(), h = image->height();
            // Image rows run downwards, so pixel (0, 0) lands on p[0] + v and (0, h) on p[0],
            // while (w, h) lands on p[0] + u.
            const QTransform frame(u.x / w, u.y / w, -v.x / h, -v.y / h, p[0].x + v.x, p[0].y + v.y);
            painter.setTransform(frame * base);
            painter.drawImage(QPointF(0, 0), *image);
            painter.setTransform(base);
            break;
        }
        }
    }
}

void DevicePainter::paintView(CDC& dc, const DisplayList& list, const ViewTransform& view, const DlRect& rect)
{
    dc.FillSolidRect(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.width()),
                     static_cast<int>(rect.height()), RGB(255, 255, 255));
    // The items point to their primitives instead of holding them, so `list` must outlive `dev`.
    DeviceList dev;
    dev.build(list, view, rect);
    QPainter* painter = dc.GetPainter();
    if (!painter) return;
    // Keeps the clip, pen and render hints set here from reaching whatever the DC draws next.
    painter->save();
    painter->setClipRect(QRectF(rect.left, rect.top, rect.width(), rect.height()));
    paint(*painter, dev, 0.0);
    painter->restore();
}
