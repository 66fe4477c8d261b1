/*
 * Offers texts as a popup menu at the mouse pointer and turns the chosen menu id back into an
 * index, or -1.
 */
#include "platform/basekit/win/CDlgStringSelect.h"

#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CWnd.h"

namespace {
// Menu ids of the texts: the first text's id; the title's is 1 below.
constexpr UINT kFirstTextId = 2;
} // namespace

int CDlgStringSelect::ShowSelection(const CString& title, const CStringArray& texts, CWnd* parent)
{
    if (texts.IsEmpty()) return -1;
    CMenu menu;
    if (!menu.CreatePopupMenu()) return -1;
    menu.AppendMenu(MF_STRING | MF_GRAYED, kFirstTextId - 1, title);
    menu.AppendMenu(MF_SEPARATOR);
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        menu.AppendMenu(MF_STRING, kFirstTextId + static_cast<UINT>(i), texts[i]);
    POINT at{0, 0};
    GetCursorPos(&at);
    // TPM_RETURNCMD makes the call wait and return the chosen id, or 0 when the menu is dismissed.
    const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, at.x, at.y, parent));
    if (chosen < kFirstTextId || chosen >= kFirstTextId + static_cast<UINT>(texts.GetSize())) return -1;
    // Three texts have the ids 2 to 4, so id 4 answers index 2.
    return static_cast<int>(chosen - kFirstTextId);
}
