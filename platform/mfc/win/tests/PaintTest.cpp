// Painting: a window paints in WM_PAINT and through a client DC into its
// image, a record shows what was drawn, screenshots show the pixels.

#include "platform/mfc/win/CButton.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Draws through device contexts and checks the outcome in two ways: a draw record lists the
// operations, and a grabbed image shows the pixels. The window tests share one window whose paint
// handler draws a fixed scene, so expected coordinates come from that handler. The other tests
// draw on a CRecordingDC, which keeps its own image and record, or on a printer, a memory bitmap
// or a button that paints itself. Expected edges follow Win32 geometry, where end points and right
// and bottom edges are left out.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// QRgb and COLORREF store red and blue in opposite places, so the channels are taken apart and
// rebuilt before comparing. The point must lie inside the image.
COLORREF at(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

class CPaintWnd : public CWnd {
public:
    // Lets a test tell whether pixels changed through WM_PAINT or through a client DC.
    int paints = 0;
    void DrawMarker()
    {
        CClientDC dc(this);
        CPen pen(PS_SOLID, 1, kGreen);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(10, 50);
        dc.LineTo(90, 50);
        // The pen is destroyed before the DC, as the later local, so it must no longer be selected
        // by then.
        dc.SelectObject(old);
    }

protected:
    void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        // Covers the whole client area first. This is what wipes out a marker left by DrawMarker
        // on the next paint.
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        CPen red(PS_SOLID, 1, kRed);
        CBrush blue(kBlue);
        CPen* oldPen = dc.SelectObject(&red);
        CBrush* oldBrush = dc.SelectObject(&blue);
        dc.MoveTo(10, 10);
        dc.LineTo(90, 10);
        // Right and bottom are exclusive: the figure covers pixels 20 to 39 in both directions,
        // with the red pen as outline and the blue brush inside.
        dc.Rectangle(20, 20, 40, 40);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.TextOut(50, 20, CString("Hallo"));
        // Both old objects go back before the local pen and brush are destroyed, since a DC must
        // not hold on to deleted ones.
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"Malen", WS_POPUP, CRect(0, 0, 120, 80), nullptr, 0));
        // From here on, what the window draws is noted in the record as well as painted.
        wnd.SetDrawRecord(&record);
    }
    CPaintWnd wnd;
    CDrawRecord record;
};

TEST_F(PaintTest, PaintHandlerDrawsIntoTheWindowAndTheRecord)
{
    const QImage shot = AfxGrabWindow(&wnd);
    ASSERT_EQ(shot.size(), QSize(120, 80));
    // A lower bound, because the window may be painted more than once before the grab returns.
    EXPECT_GE(wnd.paints, 1);
    EXPECT_TRUE(record.HasLine(CPoint(10, 10), CPoint(90, 10), kRed));
    EXPECT_FALSE(record.HasLine(CPoint(10, 10), CPoint(90, 10), kBlue));
    EXPECT_TRUE(record.HasText(CString("Hallo")));
    EXPECT_EQ(record.Count(DrawOp::Rectangle), 1);
    // Pixels: the line leaves out its end point; the rectangle's outline is red, its inside blue.
    EXPECT_EQ(at(shot, 10, 10), kRed);
    EXPECT_EQ(at(shot, 89, 10), kRed);
    EXPECT_EQ(at(shot, 90, 10), RGB(255, 255, 255));
    EXPECT_EQ(at(shot, 20, 20), kRed);
    EXPECT_EQ(at(shot, 39, 39), kRed);
    EXPECT_EQ(at(shot, 40, 40), RGB(255, 255, 255));
    EXPECT_EQ(at(shot, 30, 30), kBlue);
    // The text put dark pixels somewhere in its box.
    bool dark = false;
    // Glyph shapes and smoothing differ between fonts, so no single pixel can be named. One pixel
    // with a grey value under 100 in the box is enough.
    for (int y = 20; y < 35 && !dark; ++y)
        for (int x = 50; x < 100 && !dark; ++x) dark = qGray(shot.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
}

TEST_F(PaintTest, ClientDcPaintsOutsideThePaintMessageUntilTheNextPaint)
{
    // Gets the first paint done, so that the count taken next is stable and the cleared record
    // afterwards holds just the marker.
    AfxGrabWindow(&wnd);
    const int paints = wnd.paints;
    record.Clear();
    wnd.DrawMarker();
    EXPECT_TRUE(record.HasLine(CPoint(10, 50), CPoint(90, 50), kGreen));
    QImage shot = AfxGrabWindow(&wnd);
    EXPECT_EQ(wnd.paints, paints); // the client DC needed no WM_PAINT
    EXPECT_EQ(at(shot, 50, 50), kGreen);
    // The marker was added on top of the earlier picture; the red line from OnPaint is still
    // there.
    EXPECT_EQ(at(shot, 50, 10), kRed);
    // Invalidating repaints through WM_PAINT, which erases the marker.
    wnd.Invalidate();
    wnd.UpdateWindow();
    shot = AfxGrabWindow(&wnd);
    EXPECT_GT(wnd.paints, paints);
    EXPECT_EQ(at(shot, 50, 50), RGB(255, 255, 255));
}

TEST_F(PaintTest, ScreenshotFileHasThePixels)
{
    QTemporaryDir dir;
    const CString path(dir.filePath(QStringLiteral("shot.png")));
    ASSERT_TRUE(AfxSaveWindowPng(&wnd, path));
    QImage loaded(path.ToQString());
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(at(loaded, 30, 30), kBlue);
    EXPECT_EQ(at(loaded, 50, 10), kRed);
    // Saving does not create missing directories; it reports failure.
    EXPECT_FALSE(AfxSaveWindowPng(&wnd, CString(dir.filePath(QStringLiteral("missing/dir/shot.png")))));
    // Never created, so there is no window to save.
    CWnd none;
    EXPECT_FALSE(AfxSaveWindowPng(&none, path));
}

TEST(RecordingDcTest, RecordsAndPaintsWithWin32Geometry)
{
    AfxEnsureQtApplication();
    CRecordingDC dc(60, 60);
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kGreen);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.MoveTo(0, 5);
    dc.LineTo(10, 5);
    const POINT poly[] = {{0, 20}, {10, 20}, {10, 30}};
    // Three points give two segments. The polyline is not closed, so the diagonal from (10, 30)
    // back to (0, 20) must not be recorded.
    dc.Polyline(poly, 3);
    dc.Rectangle(30, 30, 40, 40);
    const CRect fill(45, 45, 50, 50);
    dc.FillSolidRect(&fill, kBlue);
    // Still the end of LineTo: neither Polyline nor Rectangle moves the current position.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 5));
    // Given from end to start: a line matches in either direction, and without a colour argument
    // any colour will do.
    EXPECT_TRUE(dc.Record().HasLine(CPoint(10, 5), CPoint(0, 5)));
    EXPECT_TRUE(dc.Record().HasLine(CPoint(10, 20), CPoint(10, 30), kRed));
    EXPECT_FALSE(dc.Record().HasLine(CPoint(0, 20), CPoint(10, 30)));
    EXPECT_TRUE(dc.Record().HasFill(fill, kBlue));
    // The recorded fill has the rectangle's full bounds, including the part the outline covers.
    EXPECT_TRUE(dc.Record().HasFill(CRect(30, 30, 40, 40), kGreen));
    EXPECT_EQ(dc.GetPixel(9, 5), kRed);
    EXPECT_EQ(dc.GetPixel(10, 5), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(35, 35), kGreen);
    EXPECT_EQ(dc.GetPixel(49, 49), kBlue);
    EXPECT_EQ(dc.GetPixel(50, 50), RGB(255, 255, 255));
    // Outside the 60 by 60 image there is no colour to return, so the answer is -1, Win32's
    // CLR_INVALID.
    EXPECT_EQ(dc.GetPixel(100, 100), static_cast<COLORREF>(-1));
}

TEST(RecordingDcTest, XorFocusRectDrawnTwiceLeavesNoTrace)
{
    AfxEnsureQtApplication();
    CRecordingDC dc(40, 40);
    const CRect r(5, 5, 30, 30);
    dc.DrawFocusRect(&r);
    // A deep copy, so the second focus rectangle cannot change the picture kept for comparison.
    const QImage once = dc.Image().copy();
    dc.DrawFocusRect(&r);
    dc.GetPixel(0, 0); // ends painting
    EXPECT_NE(once, dc.Image());
    // Inverting the same pixels twice restores them, so the image must match the plain white one
    // it started as.
    QImage white(40, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(dc.Image(), white);
}

TEST(RecordingDcTest, MapModesClippingAndText)
{
    AfxEnsureQtApplication();
    CRecordingDC dc(200, 200);
    dc.SetMapMode(MM_LOMETRIC);
    // A unit is 0.1 mm, so 254 units are 25.4 mm, or 96 pixels at 96 dpi. The y axis points up in
    // this mode, which is why -254 comes out as +96.
    POINT p{254, -254}; // 1 inch right and down
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 96);
    EXPECT_EQ(p.y, 96);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    // Scales by viewport over window: x is 10 * 200 / 100 = 20 and y is 10 * 50 / 100 = 5.
    dc.SetViewportExt(200, 50);
    POINT q{10, 10};
    dc.LPtoDP(&q);
    EXPECT_EQ(q.x, 20);
    EXPECT_EQ(q.y, 5);
    dc.SetMapMode(MM_TEXT);
    // Shifts all drawing by 10, so the fill covers device pixels 10 to 14. It is set back before
    // GetPixel, which would be shifted too.
    dc.SetViewportOrg(10, 10);
    dc.FillSolidRect(0, 0, 5, 5, kBlue);
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(12, 12), kBlue);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 255, 255));

    dc.IntersectClipRect(100, 100, 150, 150);
    // Would cover 90 to 159, but the clip cuts it to 100 to 149, so (95, 95) stays white.
    dc.FillSolidRect(90, 90, 70, 70, kRed);
    EXPECT_EQ(dc.GetPixel(120, 120), kRed);
    EXPECT_EQ(dc.GetPixel(95, 95), RGB(255, 255, 255));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(100, 100, 150, 150));
    dc.SelectClipRgn(nullptr);

    const CSize extent = dc.GetTextExtent(CString("Heizung"));
    EXPECT_GT(extent.cx, 20);
    EXPECT_GT(extent.cy, 5);
    EXPECT_GT(dc.GetTextExtent(CString("Heizungsanlage")).cx, extent.cx);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT enlarges the rectangle to fit the text and returns its height without drawing.
    const int h = dc.DrawText(CString("Vorlauf"), &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, calc.Height());
    EXPECT_GT(calc.Width(), 10);
    EXPECT_FALSE(dc.Record().HasText(CString("Vorlauf"))); // only measured
}

// A printer DC measures in screen pixels (1/96 inch) at any printer
// resolution, so that what a view draws prints at its size on the screen.
TEST(PrinterDcTest, MeasuresInScreenPixelsAtEveryResolution)
{
    AfxEnsureQtApplication();
    QTemporaryDir dir;
    for (int dpi : {96, 300, 1200}) {
        SCOPED_TRACE(dpi);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QString::number(dpi) + ".pdf"));
        printer.setResolution(dpi);
        // Zero margins make the printable area the whole A4 sheet, which the size checks below
        // rely on.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        CDC dc;
        ASSERT_TRUE(dc.AttachDevice(&printer, true));
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
        // 210 mm / 25.4 * 96 is about 793.7 pixels and 297 mm about 1122.5. The tolerance allows
        // for rounding at the different resolutions.
        EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 210 / 25.4 * 96, 1.5);
        EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 297 / 25.4 * 96, 1.5);
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 210);
        // A metric map mode still gives real millimetres on paper.
        dc.SetMapMode(MM_LOMETRIC);
        // 1000 units of 0.1 mm are 100 mm, about 378 screen pixels.
        CSize tenCm(1000, 1000);
        dc.LPtoDP(&tenCm);
        EXPECT_NEAR(tenCm.cx, 100 / 25.4 * 96, 1.5);
        dc.SetMapMode(MM_TEXT);
        EXPECT_GT(dc.StartDoc(u"Probe"), 0);
        EXPECT_GT(dc.StartPage(), 0);
        // 96 units wide and high, one inch on paper at each of the three resolutions.
        dc.Rectangle(10, 10, 106, 106);
        dc.EndPage();
        EXPECT_GT(dc.EndDoc(), 0);
    }
}

TEST(RecordingDcTest, MemoryBitmapCopiedWithBitBlt)
{
    AfxEnsureQtApplication();
    CRecordingDC target(50, 50);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&target));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&target, 10, 10));
    // A memory DC needs a bitmap of the right size selected before drawing. The old one is kept so
    // that it can be put back before the bitmap goes away.
    CBitmap* old = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, 10, 10, kGreen);
    mem.FillSolidRect(5, 5, 5, 5, kRed);
    ASSERT_TRUE(target.BitBlt(20, 20, 10, 10, &mem, 0, 0, SRCCOPY));
    mem.SelectObject(old);
    // Target (21, 21) is source (1, 1), which is green, and (27, 27) is source (7, 7), in the red
    // quarter. (31, 31) lies past the copied 10 by 10 block.
    EXPECT_EQ(target.GetPixel(21, 21), kGreen);
    EXPECT_EQ(target.GetPixel(27, 27), kRed);
    EXPECT_EQ(target.GetPixel(31, 31), RGB(255, 255, 255));
    EXPECT_EQ(target.Record().Count(DrawOp::Blit), 1);
    EXPECT_FALSE(target.BitBlt(0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
}

} // namespace

namespace {

// A button that draws itself, as the program's symbol buttons do.
class CSwatchButton : public CButton {
protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(200, 0, 0));
        // Covers 2 to 5 in the button's own coordinates. The button sits at (10, 10) in its
        // parent, so the blue shows at 12 to 15 in the parent's picture.
        dc.FillSolidRect(2, 2, 4, 4, RGB(0, 0, 200));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwatchButton, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(OwnPaintTest, AControlWithAPaintHandlerShowsWhatItPaints)
{
    AfxEnsureQtApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Eltern", WS_POPUP, CRect(0, 0, 100, 60), nullptr, 0));
    CSwatchButton button;
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 46, 46), &parent, 6000));
    CDrawRecord record;
    button.SetDrawRecord(&record);
    // Grabbing the parent takes in its child controls, and the button's paint handler also fills
    // the button's own record.
    const QImage shot = AfxGrabWindow(&parent);
    EXPECT_EQ(at(shot, 30, 30), RGB(200, 0, 0));
    EXPECT_EQ(at(shot, 13, 13), RGB(0, 0, 200));
    EXPECT_TRUE(record.HasFill(CRect(0, 0, 36, 36), RGB(200, 0, 0)));
    // A plain button beside it keeps Qt's own look.
    CButton plain;
    ASSERT_TRUE(plain.Create(u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(50, 10, 90, 46), &parent, 6001));
    const QImage again = AfxGrabWindow(&parent);
    EXPECT_NE(at(again, 70, 30), RGB(200, 0, 0));
}

} // namespace
