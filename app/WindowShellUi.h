#pragma once
// The shell's messages and questions as message boxes of the window layer
// (scripted in tests through its UI script). The splash text is kept for the
// splash window, which shows it while start-up runs.

#include "app/ShellUi.h"

class CDynSplashWnd;

class WindowShellUi : public ShellUi {
public:
    void ShowMessage(const CString& text, const CString& caption, Icon icon) override;
    Answer Ask(const CString& text, bool withCancel, Icon icon) override;
    void SetSplashText(const CString& text) override;
    const CString& SplashText() const { return m_strSplashText; }
    // The window that shows the texts (not owned); null: they are only kept.
    void SetSplashWindow(CDynSplashWnd* splash) { m_pSplash = splash; }

private:
    CString m_strSplashText;
    CDynSplashWnd* m_pSplash = nullptr;
};
