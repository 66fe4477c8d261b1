/*
 * Draws the tree icons with QPainter and collects them in one image list that is built on the
 * first request and shared by later callers. The kind's position in KivTreeIcon selects both its
 * colour and its place in the list, so the enumeration, the colour table and the tree's image
 * indices have to stay in step.
 */
#include "platform/projectcore/win/KivTreeImageList.h"

#include "platform/mfc/win/CImageList.h"
#include "platform/projectcore/KivTreeIcons.h"

#include <QPainter>

namespace {
constexpr int kSize = 16;

// One colour per kind, in KivTreeIcon order.
const QRgb kColours[] = {
    0xd9a441, // folder
    0x7a5c3e, // building
    0x8f7d5a, // section
    0x4f7fbf, // storey
    0x5c9e5c, // unit
    0xc8643c, // room
    0xb03a2e, // supply
    0x2e7bb0, // riser
    0x7b4fa0, // distributor
    0x3c8c8c, // project data
    0x808080, // restore
    0xd05050, // radiator
    0x6a6a6a, // element
};
// Catches a kind added without a colour; it cannot notice two colours in the wrong order.
static_assert(sizeof(kColours) / sizeof(kColours[0]) == static_cast<int>(KivTreeIcon::Count));

QImage drawIcon(KivTreeIcon kind, bool alternate)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the ground must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The table's values carry no alpha; fromRgb() ignores that and yields an opaque colour.
    QColor fill = QColor::fromRgb(kColours[static_cast<int>(kind)]);
    if (alternate) fill = fill.lighter(160);
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    switch (kind) {
    case KivTreeIcon::Folder:
        // With a pen one pixel wide, edges at half coordinates cover exactly one pixel column or
        // row instead of smearing over two.
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 6, 2));
        break;
    case KivTreeIcon::Building:
    case KivTreeIcon::Section: {
        const QPointF roof[] = {{1.5, 7.5}, {8, 1.5}, {14.5, 7.5}};
        p.drawPolygon(roof, 3);
        p.drawRect(QRectF(3.5, 7.5, 9, 7));
        break;
    }
    case KivTreeIcon::Storey:
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(1.5, 2.5 + 4 * i, 13, 3));
        break;
    case KivTreeIcon::Unit: p.drawRect(QRectF(2.5, 2.5, 11, 11)); break;
    case KivTreeIcon::Room:
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 5.5, 5, 5));
        break;
    case KivTreeIcon::Riser:
        p.drawRect(QRectF(6.5, 1.5, 3, 13));
        break;
    case KivTreeIcon::Radiator:
        for (int i = 0; i < 4; ++i) p.drawRect(QRectF(1.5 + 3.5 * i, 3.5, 2.5, 9));
        break;
    // Kinds without a shape of their own share this disc and differ by colour alone.
    default: p.drawEllipse(QRectF(2.5, 2.5, 11, 11)); break;
    }
    return image;
}
} // namespace

CImageList* kivGetTreeImageList()
{
    static CImageList* list = [] {
        auto* images = new CImageList;
        images->Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, KivTreeImageCount, 0);
        // Kind k gets index 2k for its own image and 2k + 1 for the paler one, so k = 3 takes 6
        // and 7.
        for (int k = 0; k < static_cast<int>(KivTreeIcon::Count); ++k) {
            images->Add(drawIcon(static_cast<KivTreeIcon>(k), false));
            images->Add(drawIcon(static_cast<KivTreeIcon>(k), true));
        }
        return images;
    }();
    return list;
}
