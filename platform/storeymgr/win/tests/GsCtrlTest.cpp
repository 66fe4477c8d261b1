// The view control on screen: it takes the placeholder's place, paints the
// drawing's pixels, and zooms and pans about the cursor within its limits.

#include "platform/storeymgr/win/tests/GsCtrlTestSupport.h"

#include "platform/arx/AcDbSolid.h"
#include "platform/arx/AcDbText.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/WinMessages.h"

#include <QImage>

#include <cmath>

namespace {

// Points outside the image count as white, so an ink check fails when its point misses the image.
// Rounding with floor sends -0.5 to -1, outside, where a plain cast would give column 0.
bool white(const QImage& img, double x, double y)
{
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    if (ix < 0 || iy < 0 || ix >= img.width() || iy >= img.height()) return true;
    return (img.pixel(ix, iy) & 0xFFFFFF) == 0xFFFFFF;
}

TEST_F(GsCtrlFixture, TakesThePlaceholdersPlaceAndId)
{
    makeControl();
    EXPECT_EQ(ctrl->GetDlgCtrlID(), 13000);
    EXPECT_EQ(parent.GetDlgItem(13000), ctrl.get());
    CRect r;
    ctrl->GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates, so the rectangle is brought into the parent's
    // before comparing. It spans 400 by 300, the size the painting and zoom tests count on.
    parent.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 10, 410, 310));
    EXPECT_EQ(tvkGsCtrl::createInstance(13001, &parent), nullptr);
    // The view options are accepted.
    ctrl->disableViewOptions(-1, 3, false);
    ctrl->setViewpoint(-1, 0, false);
    ctrl->setViewStyle(-1, 5, false);
}

TEST_F(GsCtrlFixture, PaintsLinesSolidsAndTextsAndLeavesTheRestWhite)
{
    add(new AcDbLine({0, 80, 0}, {40, 80, 0}));  // horizontal
    add(new AcDbLine({80, 0, 0}, {80, 40, 0}));  // vertical
    // The corners of a solid run in a Z, not round the edge: the last two are (10, 30) and (30,
    // 30). Together they fill the square from 10 to 30, which has (20, 20) at its centre.
    add(new AcDbSolid({10, 10, 0}, {30, 10, 0}, {10, 30, 0}, {30, 30, 0}));
    add(new AcDbText({55, 60, 0}, u"HH", AcDbObjectId::kNull, 12.0, 0.0));
    add(new AcDbLine({0, 0, 0}, {0, 0.001, 0}));    // extents from (0, 0)
    add(new AcDbLine({100, 100, 0}, {100, 100.001, 0})); // to (100, 100)
    makeControl();
    CRecordingDC dc(400, 300);
    ctrl->PaintTo(dc);
    const QImage& img = dc.Image();
    struct Probe {
        const char* what;
        DlPoint world;
        double dx, dy; // the side a pixel 3 pixels away stays white
    };
    const Probe probes[] = {
        {"horizontal line", {20, 80}, 0, 3},
        {"vertical line", {80, 20}, 3, 0},
        {"solid", {20, 20}, 0, 0},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const DlPoint d = ctrl->WorldToDevice(p.world);
        EXPECT_FALSE(white(img, d.x, d.y));
        // The solid has offsets of 0 and skips this, since its neighbours 3 pixels away are inked
        // as well. For the lines, white on both sides bounds their thickness.
        if (p.dx || p.dy) {
            EXPECT_TRUE(white(img, d.x + p.dx, d.y + p.dy));
            EXPECT_TRUE(white(img, d.x - p.dx, d.y - p.dy));
        }
    }
    // Beside the solid's edge, 3 pixels out.
    const DlPoint edge = ctrl->WorldToDevice({30, 20});
    EXPECT_TRUE(white(img, edge.x + 3, edge.y));
    // The text inks pixels inside its box and none just left of it.
    const DlPoint base = ctrl->WorldToDevice({55, 60}), top = ctrl->WorldToDevice({70, 72});
    // Device y grows downwards, so the rows run from the text's top at world 72 to its baseline at
    // 60, 12 units of text height. The count is a low threshold because the exact shapes depend on
    // the font.
    int ink = 0;
    for (int x = static_cast<int>(base.x); x <= static_cast<int>(top.x); ++x)
        for (int y = static_cast<int>(top.y); y <= static_cast<int>(base.y); ++y) ink += white(img, x, y) ? 0 : 1;
    EXPECT_GT(ink, 20);
    for (int y = static_cast<int>(top.y); y <= static_cast<int>(base.y); ++y) EXPECT_TRUE(white(img, base.x - 3, y));
}

TEST_F(GsCtrlFixture, WheelZoomKeepsThePointUnderTheCursor)
{
    add(new AcDbLine({0, 0, 0}, {200, 100, 0}));
    makeControl();
    struct Row {
        CPoint at;
        double notches;
    };
    // The rows share one control without a reset, so each starts from the view the last one left,
    // and the scale is compared with `before` of the same row. One notch is a factor of 1.25: 3
    // notches give 1.953125 and -2 give 0.64. None of these steps reaches a zoom limit, which
    // would spoil the exact ratio.
    for (const Row& row : {Row{{100, 100}, 1}, Row{{300, 50}, -1}, Row{{0, 0}, 3}, Row{{399, 299}, -2}}) {
        const DlPoint world = ctrl->DeviceToWorld({double(row.at.x), double(row.at.y)});
        const double before = ctrl->viewTransform().scale;
        ctrl->zoomAt(row.at, row.notches);
        EXPECT_NEAR(ctrl->viewTransform().scale / before, std::pow(1.25, row.notches), 1e-9);
        const DlPoint back = ctrl->WorldToDevice(world);
        EXPECT_NEAR(back.x, row.at.x, 1e-6);
        EXPECT_NEAR(back.y, row.at.y, 1e-6);
    }
    // Through the window's own wheel message, which gives screen coordinates.
    CPoint screen(150, 120);
    ctrl->ClientToScreen(&screen);
    const DlPoint world = ctrl->DeviceToWorld({150, 120});
    const double before = ctrl->viewTransform().scale;
    // The high word holds the wheel travel, and one WHEEL_DELTA is one notch; the low word, the
    // key flags, is 0.
    ctrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_NEAR(ctrl->viewTransform().scale / before, 1.25, 1e-9);
    EXPECT_NEAR(ctrl->WorldToDevice(world).x, 150, 1e-6);
    EXPECT_NEAR(ctrl->WorldToDevice(world).y, 120, 1e-6);
}

TEST_F(GsCtrlFixture, ZoomLimitsPanAndDoubleClick)
{
    add(new AcDbLine({0, 0, 0}, {200, 100, 0}));
    makeControl();
    // Kept for the double click at the end. The width decides the fit: 1.8 pixels per unit makes
    // the drawing 360 by 180 in a window of 400 by 300.
    const ViewTransform whole = ctrl->viewTransform();
    // The whole drawing with 5 % margin: 200 units over 90 % of 400 pixels.
    EXPECT_NEAR(whole.scale, 400 * 0.9 / 200, 1e-9);
    // The drawing spans at most 10,000 and at least 1/10 of the window.
    ctrl->zoomAt({200, 150}, 200);
    // The drawing's width in windows. From 0.9 about 42 notches reach 10,000, and from there about
    // 52 reach 0.1, so 200 and -400 both run well into the limit.
    EXPECT_NEAR(200 * ctrl->viewTransform().scale / 400, 10000, 1e-6);
    ctrl->zoomAt({200, 150}, -400);
    EXPECT_NEAR(200 * ctrl->viewTransform().scale / 400, 0.1, 1e-9);
    // A drag with the left or the middle button pans.
    for (UINT down : {WM_LBUTTONDOWN, WM_MBUTTONDOWN}) {
        // Read again for each button, as the second pan starts where the first ended.
        const ViewTransform start = ctrl->viewTransform();
        ctrl->SendMessage(down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_MBUTTON, MAKELPARAM(10, 10));
        ctrl->SendMessage(WM_MOUSEMOVE, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_MBUTTON, MAKELPARAM(30, 25));
        // In Windows the button-up message number follows its button-down directly, for the left
        // and the middle button alike.
        ctrl->SendMessage(down + 1, 0, MAKELPARAM(30, 25));
        ctrl->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(90, 90)); // released: no more panning
        // 30 - 10 and 25 - 10: offsets move pixel for pixel with the cursor. Had the move after
        // the release counted, both differences would be 80.
        EXPECT_DOUBLE_EQ(ctrl->viewTransform().offsetX - start.offsetX, 20);
        EXPECT_DOUBLE_EQ(ctrl->viewTransform().offsetY - start.offsetY, 15);
    }
    // By now the view is at its smallest scale and panned twice, so scale and both offsets must
    // all come back. The button-up that ends a double click must not move the view again.
    ctrl->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    ctrl->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_DOUBLE_EQ(ctrl->viewTransform().scale, whole.scale);
    EXPECT_DOUBLE_EQ(ctrl->viewTransform().offsetX, whole.offsetX);
    EXPECT_DOUBLE_EQ(ctrl->viewTransform().offsetY, whole.offsetY);
}

TEST_F(GsCtrlFixture, EmptyDrawingPaintsWhite)
{
    // Nothing was added, so the control has to find a view without any extents to fit.
    makeControl();
    CRecordingDC dc(400, 300);
    ctrl->PaintTo(dc);
    const QImage& img = dc.Image();
    int ink = 0;
    // Every third pixel both ways is enough of a sample: 134 columns by 100 rows.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) ink += white(img, x, y) ? 0 : 1;
    EXPECT_EQ(ink, 0);
}

} // namespace
