// Slides on buttons: the unit square maps upwards into the button's centred
// square, a button with a slide shows it, and a missing or broken slide
// shows nothing.

#include "platform/designui/win/CSymbolButton.h"
#include "platform/designui/win/SlidePainter.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(SlidePainterTest, TheUnitSquareLiesUpwardsInTheCentredSquare)
{
    AfxEnsureQtApplication();
    SlideFile slide;
    slide.AddPolygon({{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}); // lower left quarter
    slide.AddLine({0, 1}, {1, 1});                              // along the top
    slide.AddCircle({0.75, 0.75}, 0.1);
    CRecordingDC dc(100, 60);
    const CRect all(0, 0, 100, 60);
    dc.FillSolidRect(&all, kWhite);
    PaintSlide(dc, slide, all, kRed); // the square: x 20..80, y 0..60
    const struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {25, 55, kRed},   // inside the quarter, near the bottom
        {45, 35, kRed},
        {25, 25, kWhite}, // above the quarter
        {55, 55, kWhite}, // right of it
        {50, 0, kRed},    // the top line
        {50, 2, kWhite},
        {10, 55, kWhite}, // left of the square
        {90, 0, kWhite},
        {65, 15, kWhite}, // the circle is not filled
        {71, 15, kRed},   // its right edge, 6 pixels out
    };
    for (const auto& p : pixels) EXPECT_EQ(dc.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

class SymbolButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Palette", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 36, 40), &owner, 5000));
        SlideFile cross;
        cross.AddLine({0, 0}, {1, 1});
        cross.AddLine({0, 1}, {1, 0});
        cross.AddPolygon({{0.4, 0.4}, {0.6, 0.4}, {0.6, 0.6}, {0.4, 0.6}});
        CString error;
        ASSERT_TRUE(cross.Write(CString(dir.filePath("H_701.sld")), error)) << error;
        QFile broken(dir.filePath("H_702.sld"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("SLIDE 1\nLINE 0 0 1 1\n"); // no end
    }
    QTemporaryDir dir;
    CWnd owner;
    CSymbolButton button;
};

TEST_F(SymbolButtonTest, APaintedSlideDiffersFromNoneAndABadSlideShowsNone)
{
    const QImage none = AfxGrabWindow(&button);
    ASSERT_TRUE(button.SetSlideFile(CString(dir.filePath("H_701.sld"))));
    EXPECT_TRUE(button.HasSlide());
    const QImage painted = AfxGrabWindow(&button);
    EXPECT_NE(painted, none);
    const QRgb middle = painted.pixel(painted.width() / 2, painted.height() / 2);
    EXPECT_NE(middle, none.pixel(none.width() / 2, none.height() / 2));

    const struct {
        const char* label;
        QString path;
        BOOL ok;
    } cases[] = {
        {"missing", dir.filePath("H_799.sld"), FALSE},
        {"broken", dir.filePath("H_702.sld"), FALSE},
        {"a folder", dir.path(), FALSE},
        {"cleared", QString(), TRUE},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(button.SetSlideFile(CString(dir.filePath("H_701.sld"))));
        EXPECT_EQ(button.SetSlideFile(CString(c.path)), c.ok) << c.label;
        EXPECT_FALSE(button.HasSlide()) << c.label;
        EXPECT_EQ(AfxGrabWindow(&button), none) << c.label;
        EXPECT_EQ(button.GetSlideFile(), CString(c.path)) << c.label;
    }
}

} // namespace
