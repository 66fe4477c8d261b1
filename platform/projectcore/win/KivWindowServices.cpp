#include "platform/projectcore/win/KivWindowServices.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivMessages.h"

void kivHideButton(UINT commandId, bool hide)
{
    CWnd* main = kivgd()->pMainWnd;
    if (main && IsWindow(main->m_hWnd)) main->SendMessage(WM_KIV_HIDE_BUTTON, commandId, hide ? 1 : 0);
}

HCURSOR kivGetCursorLink() { return AfxLoadStandardCursor(IDC_HAND); }
