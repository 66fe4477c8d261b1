/*
 * Shows the shell's messages and questions as message boxes over the active window, turning icons
 * into box flags and button codes back into answers. Splash texts are stored first and passed on
 * if a splash window is set.
 */
#include "app/WindowShellUi.h"

#include "platform/basekit/win/CDynSplashWnd.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageBox.h"

namespace {
UINT iconStyle(ShellUi::Icon icon)
{
    switch (icon) {
    case ShellUi::Icon::Error: return MB_ICONERROR;
    case ShellUi::Icon::Stop: return MB_ICONSTOP;
    case ShellUi::Icon::Information: return MB_ICONINFORMATION;
    case ShellUi::Icon::Question: return MB_ICONQUESTION;
    case ShellUi::Icon::Warning: return MB_ICONWARNING;
    // None yields 0, which leaves the button flags unchanged when the two are combined.
    case ShellUi::Icon::None: break;
    }
    return 0;
}
} // namespace

void WindowShellUi::ShowMessage(const CString& text, const CString& caption, Icon icon)
{
    AfxShowMessageBox(CWnd::GetActiveWindow(), text, caption, MB_OK | iconStyle(icon));
}

ShellUi::Answer WindowShellUi::Ask(const CString& text, bool withCancel, Icon icon)
{
    const int answer =
        AfxShowMessageBox(CWnd::GetActiveWindow(), text, CString(), (withCancel ? MB_YESNOCANCEL : MB_YESNO) | iconStyle(icon));
    if (answer == IDYES) return Answer::Yes;
    if (answer == IDNO) return Answer::No;
    // Every result but yes and no becomes Cancel, so a caller must be ready for Cancel even with
    // withCancel false.
    return Answer::Cancel;
}

void WindowShellUi::SetSplashText(const CString& text)
{
    m_strSplashText = text;
    // A splash window set later does not get a text stored before: SetSplashWindow only takes the
    // pointer.
    if (m_pSplash) m_pSplash->SetSplashText(text);
}
