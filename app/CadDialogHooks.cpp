/*
 * Hands a loaded library four functions for messages, the wait cursor and the save question.
 * Install passes all four addresses in one call, or four nulls.
 */
#include "app/CadDialogHooks.h"

#include "platform/mfc/ModuleHandles.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/WaitCursor.h"

namespace CadDialogHooks {

void ShowMessage(const CString& text) { AfxMessageBox(text.GetString(), MB_OK); }

// Raises the wait count by one; it needs a matching EndWaitCursor, which lowers it again.
void BeginWaitCursor() { AfxWaitCursor(1); }

void EndWaitCursor() { AfxWaitCursor(-1); }

bool AskSaveFile(const CString& title, const CString& filter, const CString& proposed, CString& chosen)
{
    CFileDialog dialog(FALSE, nullptr, proposed.GetString(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       filter.GetString(), AfxGetMainWnd());
    dialog.m_ofn.lpstrTitle = title.GetString();
    if (dialog.DoModal() != IDOK) return false;
    chosen = dialog.GetPathName();
    return !chosen.IsEmpty();
}

void Install(bool set)
{
    using Setter = void (*)(void (*)(const CString&), void (*)(), void (*)(),
                            bool (*)(const CString&, const CString&, const CString&, CString&));
    // GetModuleHandleW finds a library but does not load it, so the library must be in the process
    // already. The cast is unchecked: Setter must match the export's signature.
    if (auto install = reinterpret_cast<Setter>(
            GetProcAddress(GetModuleHandleW(u"libnetkit.so"), "netkitSetCadInterfaceDialogHooks"))) {
        if (set) install(&ShowMessage, &BeginWaitCursor, &EndWaitCursor, &AskSaveFile);
        else install(nullptr, nullptr, nullptr, nullptr);
    }
}

} // namespace CadDialogHooks
