#pragma once
// CDynSplashWnd: the start picture. A frameless window over the screen's
// centre shows the picture file (and an optional line of text under it). It
// stays at least the minimum show time: Show(FALSE) before then hides it
// when that time is over. While a modal window (a message box, a question)
// is open, the picture steps back so that the box is seen, and comes back
// when the box has gone.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/CWnd.h"

#include <QElapsedTimer>
#include <QImage>

#include <memory>

class QObject;

class CDynSplashWnd : public CWnd {
public:
    CDynSplashWnd() = default;
    ~CDynSplashWnd() override;
    // FALSE (and no picture) when the file cannot be read as a picture.
    BOOL SetImageFile(const CString& path);
    void SetMinShowTime(int ms) { m_minShowMs = ms < 0 ? 0 : ms; }
    void SetSplashText(const CString& text);
    // Shows over the parent's centre (or the screen's) or hides the window.
    void Show(BOOL bShow, CWnd* pParent);
    BOOL IsShown() const { return m_hWnd && IsWindowVisible(); }
    const QImage& Image() const { return m_image; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    QImage m_image;
    CString m_text;
    int m_minShowMs = 0;
    QElapsedTimer m_shown;
    bool m_hidePending = false;
    // Watches for modal windows while the picture is shown.
    std::unique_ptr<QObject> m_boxWatch;
    friend class SplashBoxWatch;
};
