// The desktop button: its colours, its picture, and the pressed look held
// for a while.

#include "platform/basekit/win/CDesktopButton.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Paints the window into an image and takes its middle pixel, so the tests judge what is drawn and
// not what the button reports.
COLORREF centre(CWnd& w)
{
    const QImage shot = AfxGrabWindow(&w);
    const QRgb p = shot.pixel(shot.width() / 2, shot.height() / 2);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

class DesktopButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Besitzer", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 50, 50), &owner, 5000));
    }
    CWnd owner;
    // Declared after its owner, so it is destroyed before it.
    CDesktopButton button;
};

TEST_F(DesktopButtonTest, ColoursPaintTheFaceAndZeroGivesTheSystemColourBack)
{
    // Only the indexes 0 and 1 are taken. The refused rows bring a colour of their own, which
    // would show up below if it were stored after all.
    const struct {
        int index;
        COLORREF colour;
        BOOL taken;
    } cases[] = {{0, RGB(255, 255, 0), TRUE}, {1, RGB(0, 0, 204), TRUE}, {2, RGB(1, 2, 3), FALSE}, {-1, RGB(1, 2, 3), FALSE}};
    for (const auto& c : cases) {
        EXPECT_EQ(button.SetColor(c.index, c.colour), c.taken) << c.index;
        if (c.taken) {
            EXPECT_EQ(button.GetColor(c.index), c.colour) << c.index;
        }
    }
    // Index 0 is the face; the colour of index 1 does not reach the middle.
    EXPECT_EQ(centre(button), RGB(255, 255, 0));
    // 0 is also RGB(0, 0, 0), so a black face cannot be asked for this way.
    button.SetColor(0, 0);
    EXPECT_EQ(centre(button), GetSysColor(COLOR_BTNFACE));
}

TEST_F(DesktopButtonTest, APictureShowsCentredAndWhatIsNoPictureShowsNone)
{
    QTemporaryDir dir;
    // On the button of 40 by 40 pixels a centred picture of 16 covers 12 to 27, which takes in the
    // middle pixel 20; one drawn from the corner would miss it.
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const QString png = dir.filePath("Pumpe.png");
    ASSERT_TRUE(red.save(png));
    // A file that exists and has a picture's extension but holds text, so the refusal has to come
    // from reading it.
    QFile text(dir.filePath("Pumpe.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();

    ASSERT_TRUE(button.SetBitmapFile(CString(png)));
    EXPECT_TRUE(button.HasBitmap());
    EXPECT_EQ(centre(button), RGB(255, 0, 0));
    // The empty path clears the picture on purpose and succeeds; the other paths fail, yet they
    // drop the old picture too.
    const struct {
        const char* label;
        QString path;
        BOOL ok;
    } cases[] = {
        {"missing", dir.filePath("fehlt.png"), FALSE},
        {"not a picture", dir.filePath("Pumpe.bmp"), FALSE},
        {"a folder", dir.path(), FALSE},
        {"cleared", QString(), TRUE},
    };
    for (const auto& c : cases) {
        // Loaded anew for each case, so that a missing picture afterwards shows that the call
        // removed it.
        ASSERT_TRUE(button.SetBitmapFile(CString(png)));
        EXPECT_EQ(button.SetBitmapFile(CString(c.path)), c.ok) << c.label;
        EXPECT_FALSE(button.HasBitmap()) << c.label;
        EXPECT_EQ(centre(button), GetSysColor(COLOR_BTNFACE)) << c.label;
    }
}

TEST_F(DesktopButtonTest, ThePressedLookIsHeldForTheTimeGiven)
{
    // A pixel close to the corner lies on the button's edge, where the pressed and the released
    // look differ.
    const QRgb released = AfxGrabWindow(&button).pixel(2, 2);
    button.WaitForModalDialog(150);
    EXPECT_TRUE(button.IsPressedShown());
    EXPECT_NE(AfxGrabWindow(&button).pixel(2, 2), released); // the sunken edge
    PumpFor(50);
    // Comes after about 50 ms and holds the look until about 200 ms. Without the restart it would
    // end at about 150 ms, just when the next check looks.
    button.WaitForModalDialog(150); // starts again
    PumpFor(100);
    EXPECT_TRUE(button.IsPressedShown());
    EXPECT_TRUE(PumpUntil([&] { return !button.IsPressedShown(); }, 1000));
    EXPECT_EQ(AfxGrabWindow(&button).pixel(2, 2), released);
    // A minute cannot run out within the test, so the release must come from the call with 0.
    button.WaitForModalDialog(60000);
    button.WaitForModalDialog(0);
    EXPECT_FALSE(button.IsPressedShown());
}

} // namespace

TEST_F(DesktopButtonTest, PictureFromARegisteredBitmapOrNoneForAnUnknownId)
{
    QImage plus(12, 12, QImage::Format_ARGB32);
    plus.fill(qRgb(0, 128, 0));
    AfxRegisterBitmap(AfxGetInstanceHandle(), 47011, plus);
    EXPECT_TRUE(button.SetBitmapId(47011));
    EXPECT_TRUE(button.HasBitmap());
    // An unknown id fails and also takes away the picture set just before.
    EXPECT_FALSE(button.SetBitmapId(47012));
    EXPECT_FALSE(button.HasBitmap());
}
