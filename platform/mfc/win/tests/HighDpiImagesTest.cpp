// Images of a high-DPI strip (twice the pixels, device pixel ratio 2) keep
// their size in device-independent pixels: an image list cuts them per
// image and a DC draws them at their size, not at their pixel count.

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// `count` images of `cell` pixels, image i in the colour (i * 40, 100, 200).
QImage strip(int cell, int count, qreal ratio)
{
    QImage image(cell * count, cell, QImage::Format_ARGB32);
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) image.setPixelColor(i * cell + x, y, QColor(i * 40, 100, 200));
    image.setDevicePixelRatio(ratio);
    return image;
}

TEST(HighDpiImages, AnImageListCutsAStripPerImageAtItsRatio)
{
    const struct {
        qreal ratio;
        int cell; // pixels per image
    } cases[] = {{1.0, 20}, {2.0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        CImageList list;
        ASSERT_TRUE(list.Create(20, 20, ILC_COLOR32, 0, 8));
        EXPECT_EQ(list.Add(strip(c.cell, 3, c.ratio)), 0);
        ASSERT_EQ(list.GetImageCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QImage* image = list.Image(i);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->size(), QSize(c.cell, c.cell));
            EXPECT_EQ(image->devicePixelRatio(), c.ratio);
            EXPECT_EQ(image->pixelColor(c.cell - 1, c.cell - 1), QColor(i * 40, 100, 200));
        }
    }
}

TEST(HighDpiImages, ADcDrawsAnImageAtItsDeviceIndependentSize)
{
    AfxEnsureQtApplication();
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage canvas(100, 100, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            CDC dc;
            ASSERT_TRUE(dc.AttachDevice(&canvas, false));
            EXPECT_TRUE(dc.DrawImage(10, 10, strip(qRound(20 * ratio), 1, ratio)));
        }
        EXPECT_EQ(canvas.pixelColor(10, 10), QColor(0, 100, 200));
        EXPECT_EQ(canvas.pixelColor(29, 29), QColor(0, 100, 200));
        EXPECT_EQ(canvas.pixelColor(30, 30), QColor(Qt::white)) << "20 x 20 points, whatever the pixels";
    }
}

} // namespace
