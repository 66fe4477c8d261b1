/*
 * Reaches the main window by message and finds the tree that shows an element, so callers need to
 * know neither class. Button requests are dropped while no main window exists.
 */
#include "platform/projectcore/win/KivWindowServices.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"

void kivAddButton(CImageList* images, int imageIndex, UINT commandId, INT_PTR flag)
{
    CWnd* main = kivgd()->pMainWnd;
    if (!main || !IsWindow(main->m_hWnd)) return;
    // The record lives on this stack frame. SendMessage returns only after the handler has
    // finished, so the pointer holds that long; the handler must copy what it keeps.
    KivToolButtonRecord record{images, imageIndex, commandId, flag};
    main->SendMessage(WM_KIV_ADD_BUTTON, reinterpret_cast<WPARAM>(&record), 0);
}

void kivHideButton(UINT commandId, bool hide)
{
    CWnd* main = kivgd()->pMainWnd;
    if (main && IsWindow(main->m_hWnd)) main->SendMessage(WM_KIV_HIDE_BUTTON, commandId, hide ? 1 : 0);
}

HCURSOR kivGetCursorLink() { return AfxLoadStandardCursor(IDC_HAND); }

namespace {
KivTreeOfElementLookup& TreeLookup()
{
    static KivTreeOfElementLookup lookup;
    return lookup;
}
} // namespace

void kivSetTreeOfElementLookup(KivTreeOfElementLookup lookup) { TreeLookup() = std::move(lookup); }

CWBTreeCtrl* kivGetTreeCtrl(CProElement* element)
{
    if (!element) return nullptr;
    // A registered lookup has the last word, even when it answers null.
    if (TreeLookup()) return TreeLookup()(element);
    return CWBTreeCtrl::FindTreeOfRoot(element->GetTopParent());
}
