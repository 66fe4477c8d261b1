// The hover hint and the mini calculator in the real main window: a field
// holding an expression shows its value, a plain number shows nothing, a
// window's own hint comes with its image at 20 x 20, hints change at most
// every 300 ms; F7 in a writable field opens the calculator, whose value
// goes into the field as "%.2f".
#include "HvacdeskWindowFixture.h"

#include "app/CCalcLine.h"
#include "app/CHintWnd.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/WinMessages.h"
#include "platform/mfc/win/WinStyles.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/win/KivTreeImageList.h"

#include "../PrintCString.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// A window that takes part in tool tips and answers the hint request for one control.
class HintHost : public CWnd {
public:
    int answerFor = -1;
    KivHintRecord answer;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KIV_GET_HINT && static_cast<int>(wParam) == answerFor) {
            *reinterpret_cast<KivHintRecord*>(lParam) = answer;
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class HintTest : public HvacdeskWindowTest {
protected:
    void SetUp() override
    {
        HvacdeskWindowTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), app->GetMainFrame(), 4711));
        host.EnableToolTips(TRUE);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(fields[i].Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10 + 30 * i, 200, 30 + 30 * i), &host,
                                         1000 + i));
        hintWnd().SetClock([this] { return clock; });
    }
    void TearDown() override
    {
        host.DestroyWindow();
        HvacdeskWindowTest::TearDown();
    }
    // A mouse move over `wnd` at a point of its own.
    void moveOver(CWnd& wnd, WPARAM buttons = 0)
    {
        MSG msg;
        msg.hwnd = wnd.m_hWnd;
        msg.message = WM_MOUSEMOVE;
        msg.wParam = buttons;
        msg.pt.x = ++x;
        msg.pt.y = 5;
        hintWnd().Relay(msg);
    }

    CHintWnd& hintWnd() { return app->HintWindow(); }
    HintHost host;
    CEdit fields[3];
    DWORD clock = 10000;
    int x = 0;
};

TEST_F(HintTest, AFieldWithAnExpressionShowsItsValueAPlainNumberNone)
{
    CHintWnd& hint = hintWnd();
    ASSERT_TRUE(hint.IsCreated());
    EXPECT_TRUE(hint.IsActive());
    EXPECT_EQ(hint.GetExStyle() & 0x80, 0x80u);
    const struct {
        const char* text;
        const char* shown; // empty: no hint
    } cases[] = {
        {"2*3.5", "7"}, {"7", ""}, {"1/3", "0.333333"}, {"2,5+2,5", "5"}, {"-4", ""},
        {"2*(3", ""}, {"1/0", ""}, {"", ""}, {"Raum 1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clock += 1000;
        fields[0].SetWindowText(CString(c.text).GetString());
        moveOver(fields[0]);
        EXPECT_EQ(hint.GetHintText(), CString(c.shown));
        EXPECT_EQ(hint.IsVisible() != FALSE, *c.shown != 0);
        EXPECT_EQ(hint.GetTool(), *c.shown ? static_cast<CWnd*>(&fields[0]) : nullptr);
    }
}

TEST_F(HintTest, WithinThreeHundredMillisecondsOrWithAButtonHeldNothingChanges)
{
    CHintWnd& hint = hintWnd();
    fields[0].SetWindowText(u"2*3.5");
    fields[1].SetWindowText(u"4+4");
    moveOver(fields[0]);
    ASSERT_EQ(hint.GetHintText(), CString("7"));
    clock += 299;
    moveOver(fields[1]);
    EXPECT_EQ(hint.GetHintText(), CString("7"));
    clock += 1;
    moveOver(fields[1], MK_LBUTTON);
    EXPECT_EQ(hint.GetHintText(), CString("7"));
    moveOver(fields[1]);
    EXPECT_EQ(hint.GetHintText(), CString("8"));
    EXPECT_EQ(hint.GetTool(), &fields[1]);
    // The same point again: nothing, however long it rests.
    clock += 5000;
    MSG again;
    again.hwnd = fields[0].m_hWnd;
    again.message = WM_MOUSEMOVE;
    again.pt.x = x;
    again.pt.y = 5;
    hint.Relay(again);
    EXPECT_EQ(hint.GetHintText(), CString("8"));
}

TEST_F(HintTest, AWindowsOwnHintComesWithItsImageFromTheTreeListAtTwentyPixels)
{
    CHintWnd& hint = hintWnd();
    host.answerFor = 1002;
    host.answer.strHint = "Vorlauftemperatur";
    host.answer.strDescription = "Die Temperatur des Heizwassers am Kessel";
    host.answer.nImage = 3;
    moveOver(fields[2]);
    EXPECT_EQ(hint.GetHintText(), CString("Vorlauftemperatur"));
    EXPECT_EQ(hint.GetDescription(), CString("Die Temperatur des Heizwassers am Kessel"));
    EXPECT_EQ(hint.GetHintImageList(), kivGetTreeImageList());
    const QImage icon = hint.RenderIcon();
    ASSERT_EQ(icon.size(), QSize(20, 20));
    const auto treeImage = [](int index) {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        CDC dc;
        dc.AttachDevice(&image, false);
        kivGetTreeImageList()->Draw(&dc, index, CPoint(0, 0), ILD_TRANSPARENT);
        dc.DeleteDC();
        return image;
    };
    EXPECT_EQ(icon, treeImage(3));
    EXPECT_NE(icon, treeImage(2));

    // A field of the same window that the window gives no hint for: its value, no image.
    clock += 1000;
    fields[0].SetWindowText(u"3*3");
    moveOver(fields[0]);
    EXPECT_EQ(hint.GetHintText(), CString("9"));
    EXPECT_TRUE(hint.RenderIcon().isNull());
}

TEST_F(HintTest, OutsideWindowsWithToolTipsThereIsNoHint)
{
    CHintWnd& hint = hintWnd();
    host.EnableToolTips(FALSE);
    fields[0].SetWindowText(u"2*3.5");
    moveOver(fields[0]);
    EXPECT_EQ(hint.GetHintText(), CString());
    EXPECT_FALSE(hint.IsVisible());
}

// A real mouse move over the field reaches the hint through the input filter
// and the application's PreTranslateMessage.
TEST_F(HintTest, TheMouseOverAFieldReachesTheHintThroughTheInputFilter)
{
    fields[0].SetWindowText(u"2*3.5");
    QWidget* widget = fields[0].GetQWidget();
    ASSERT_NE(widget, nullptr);
    const QPointF local(5, 5);
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    EXPECT_EQ(hintWnd().GetHintText(), CString("7"));
    EXPECT_EQ(hintWnd().GetTool(), &fields[0]);
}

TEST(CalcLine, TheLineGivesTheFieldItsValueWithTwoDecimals)
{
    const struct {
        const char* line;
        bool ok;
        const char* value;
    } cases[] = {
        {"1/3", true, "0.33"}, {"2*3.5", true, "7.00"}, {"7", true, "7.00"}, {"-1,255", true, "-1.25"},
        {"(1+2)*3", true, "9.00"}, {"1/0", false, ""}, {"2*", false, ""}, {"", false, ""}, {"zwei", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CString value("unverändert");
        EXPECT_EQ(CCalcLine::Evaluate(c.line, value), c.ok);
        EXPECT_EQ(value, c.ok ? CString(c.value) : CString("unverändert"));
    }
}

// F7 in a writable field: the calculator opens on the field's text, an error
// keeps it open, a value goes into the field and marks it.
TEST_F(HintTest, FSevenOpensTheCalculatorForAWritableField)
{
    // An earlier test's program ended with Qt's quit, which makes every
    // nested loop (the calculator's) return at once until the application's
    // own loop has run again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    fields[0].SetWindowText(u"12");
    app->GetMainFrame()->SetActiveWindow();
    QCoreApplication::processEvents();
    fields[0].SetFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(CWnd::GetFocus(), &fields[0]);
    QStringList seen;
    int attempts = 0;
    std::function<void()> answer = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        auto* line = dialog->findChild<QLineEdit*>();
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "OK") ok = button;
        if (!line || !ok) return;
        if (attempts == 0) seen << dialog->windowTitle() << line->text();
        line->setText(attempts == 0 ? "1/0" : "1/3");
        ++attempts;
        ok->click();
        if (attempts == 1) QTimer::singleShot(10, answer); // still open after the error
    };
    QTimer::singleShot(0, answer);
    MSG key;
    key.hwnd = fields[0].m_hWnd;
    key.message = WM_KEYDOWN;
    key.wParam = VK_F1 + 6;
    EXPECT_TRUE(app->PreTranslateMessage(&key));
    EXPECT_EQ(seen, (QStringList{"TKH-MiniCalc", "12"}));
    EXPECT_EQ(attempts, 2);
    CString text;
    fields[0].GetWindowText(text);
    EXPECT_EQ(text, CString("0.33"));
    EXPECT_TRUE(fields[0].GetModify());

    // A read-only field keeps F7 for itself: no calculator.
    fields[1].SetReadOnly(TRUE);
    fields[1].SetFocus();
    key.hwnd = fields[1].m_hWnd;
    EXPECT_FALSE(app->PreTranslateMessage(&key));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
