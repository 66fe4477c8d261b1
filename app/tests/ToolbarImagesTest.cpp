// The committed toolbar strips: each of its size at both scales, no empty
// image, no two images alike; and the artwork they are drawn from.
#include "app/tools/ToolbarArtwork.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Created on the first call and then shared, as Qt allows one application object at a time. argc
// and argv are static because QGuiApplication keeps referring to them for its whole life.
QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "toolbarimages_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// Alpha runs from 0 to 255; a pixel has to exceed 64, so faint edges alone don't count as a
// drawing.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 64) return true;
    return false;
}

TEST(ToolbarImagesTest, EveryStripHasItsSizeAndDistinctImages)
{
    App();
    std::vector<QImage> all;
    for (const ToolbarArtwork::Strip& strip : ToolbarArtwork::Strips()) {
        for (int size : {20, 40}) {
            const QString file = QStringLiteral(HVAC_DATA_DIR "/") + strip.name + (size == 40 ? "@2x.png" : ".png");
            const QImage image(file);
            ASSERT_FALSE(image.isNull()) << file.toStdString() << " (tools/make-toolbar-images writes it)";
            // The images lie side by side: a strip of five would be 100 x 20 pixels, and 200 x 40
            // in the @2x file.
            EXPECT_EQ(image.size(), QSize(size * strip.count, size)) << file.toStdString();
            for (int i = 0; i < strip.count; ++i) {
                // Brought to one pixel format, so the comparison below doesn't depend on how each
                // file was stored.
                const QImage one = image.copy(i * size, 0, size, size).convertToFormat(QImage::Format_ARGB32);
                EXPECT_TRUE(HasInk(one)) << file.toStdString() << " image " << i;
                // The small scale is enough for the comparison, as images of different sizes would
                // differ anyway.
                if (size == 20) all.push_back(one);
            }
        }
    }
    // Compares each pair once, across strips too, so an image may not be repeated in another strip
    // either.
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) EXPECT_NE(all[a], all[b]) << "images " << a << " and " << b;
}

TEST(ToolbarImagesTest, TheArtworkDrawsEveryStripItNames)
{
    App();
    for (const ToolbarArtwork::Strip& strip : ToolbarArtwork::Strips())
        EXPECT_EQ(ToolbarArtwork::DrawStrip(strip.name, 20).width(), 20 * strip.count) << strip.name.toStdString();
    EXPECT_TRUE(ToolbarArtwork::DrawStrip(QStringLiteral("Unbekannt"), 20).isNull());
    const QImage icon = ToolbarArtwork::DrawProgramIcon(64);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_TRUE(HasInk(icon.convertToFormat(QImage::Format_ARGB32)));
}

} // namespace
