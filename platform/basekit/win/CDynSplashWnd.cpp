/*
 * Shows a start picture in a topmost popup window and hides it no earlier than the minimum show
 * time. Show creates the window on first use, starts the clock and sets up a SplashBoxWatch, which
 * follows the application's events for as long as the picture is meant to be seen. Hiding ends
 * that watch, either at once or from a timer when time is left. OnPaint draws the current image
 * and text, so a changed text needs only a repaint.
 */
#include "platform/basekit/win/CDynSplashWnd.h"

#include "platform/mfc/win/CDC.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImageReader>
#include <QSet>
#include <QTimer>
#include <QWidget>

BEGIN_MESSAGE_MAP(CDynSplashWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// Hides the picture while a modal window of the program is shown and shows
// it again when the last one has gone, unless the picture was put away
// meanwhile.
class SplashBoxWatch : public QObject {
public:
    // Installed on the application object, the filter sees the events of every widget in the GUI
    // thread; it answers false throughout, so none is held back.
    explicit SplashBoxWatch(CDynSplashWnd& splash) : m_splash(splash) { QCoreApplication::instance()->installEventFilter(this); }
    ~SplashBoxWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* picture = m_splash.GetQWidget();
        if (!widget || !picture || widget == picture || !widget->isWindow()) return false;
        if (event->type() == QEvent::Show && widget->isModal()) {
            // Boxes can be nested: with a question open under a message box the set holds two, and
            // the picture returns only after both have gone.
            m_boxes.insert(widget);
            if (picture->isVisible()) {
                // Records that the watch itself hid the picture; one that was already hidden is
                // not brought back.
                m_steppedBack = true;
                picture->hide();
            }
        } else if ((event->type() == QEvent::Hide || event->type() == QEvent::Destroy) && m_boxes.remove(widget)) {
            if (m_boxes.isEmpty() && m_steppedBack) {
                m_steppedBack = false;
                picture->show();
            }
        }
        return false;
    }
private:
    CDynSplashWnd& m_splash;
    QSet<QObject*> m_boxes;
    bool m_steppedBack = false;
};

CDynSplashWnd::~CDynSplashWnd()
{
    // The watch refers to this object and asks for its widget, so it must go before the window
    // does.
    m_boxWatch.reset();
    if (m_hWnd) DestroyWindow();
}

BOOL CDynSplashWnd::SetImageFile(const CString& path)
{
    QImageReader reader(path.ToQString());
    // Reads the size before decoding, so an oversized file costs no image memory.
    const QSize size = reader.size();
    // The file is outside input: no absurd sizes.
    if (size.isValid() && (size.width() > 8000 || size.height() > 8000)) {
        m_image = QImage();
        return FALSE;
    }
    m_image = reader.read();
    return !m_image.isNull();
}

void CDynSplashWnd::SetSplashText(const CString& text)
{
    m_text = text;
    // Start-up keeps the event loop busy while it sets texts: paint now.
    if (m_hWnd && IsWindowVisible()) {
        Invalidate();
        UpdateWindow();
    }
}

void CDynSplashWnd::Show(BOOL bShow, CWnd* pParent)
{
    if (!bShow) {
        if (!m_hWnd) return;
        // With a minimum of 2000 ms and 500 ms elapsed, 1500 ms are left. Before the first
        // Show(TRUE) the clock is invalid and nothing is left.
        const qint64 left = m_shown.isValid() ? m_minShowMs - m_shown.elapsed() : 0;
        if (left > 0) {
            if (m_hidePending) return;
            m_hidePending = true;
            // The timer looks the window up by its handle because the object may be destroyed
            // before the time is over.
            const HWND self = m_hWnd;
            QTimer::singleShot(static_cast<int>(left), [self] {
                if (auto* w = dynamic_cast<CDynSplashWnd*>(CWnd::FromHandle(self))) {
                    w->m_hidePending = false;
                    w->m_boxWatch.reset();
                    w->ShowWindow(SW_HIDE);
                }
            });
            return;
        }
        // Ends the watch before hiding; otherwise a modal box closing later could show the picture
        // again.
        m_boxWatch.reset();
        ShowWindow(SW_HIDE);
        return;
    }
    const int w = m_image.isNull() ? 400 : m_image.width();
    // The extra 24 pixels hold the text line that OnPaint draws at the bottom edge.
    const int h = (m_image.isNull() ? 200 : m_image.height()) + (m_text.IsEmpty() ? 0 : 24);
    if (!m_hWnd && !CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, u"", WS_POPUP, CRect(0, 0, w, h), pParent, 0)) return;
    MoveWindow(0, 0, w, h);
    CenterWindow(pParent);
    m_hidePending = false;
    ShowWindow(SW_SHOW);
    Invalidate();
    UpdateWindow();
    m_shown.start();
    if (!m_boxWatch) m_boxWatch = std::make_unique<SplashBoxWatch>(*this);
}

void CDynSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    if (!m_image.isNull()) dc.DrawImage(0, 0, m_image);
    if (!m_text.IsEmpty()) {
        CRect line(8, client.bottom - 22, client.right - 8, client.bottom - 2);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(m_text, &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}
