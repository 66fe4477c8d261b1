/*
 * Copies an HMENU tree into Qt menus and keeps the copy current. The public functions run popups
 * through fill, which creates the actions, and attachPopup, which refills a popup whenever it is
 * about to open. Those two call each other, so nested popups work the same way at any depth. The
 * HMENU stays the source: a change made to a Qt action directly lasts only until the next refill.
 * Choices and hovering travel back to the frame as messages.
 */
#include "platform/mfc/win/MenuBarSync.h"

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CommandImages.h"
#include "platform/mfc/win/CWnd.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Declared ahead because attachPopup calls it, while it calls attachPopup for submenus.
void fill(QMenu* qmenu, HMENU hMenu, HWND frame);

// The text after a tab is the shortcut column; blanks leading it are dropped.
QString shownText(const CString& text)
{
    const QString full = text.ToQString();
    const qsizetype tab = full.indexOf(u'\t');
    if (tab < 0) return full;
    // "Open", tab, two blanks, "Ctrl+O": the tab is at 4, key moves from 5 to 7, and left(5) +
    // mid(7) keeps the tab but not the blanks.
    qsizetype key = tab + 1;
    while (key < full.size() && full[key] == u' ') ++key;
    return full.left(tab + 1) + full.mid(key);
}

// As Win32 does on WM_MENUSELECT: the item under the mouse gives the frame's
// status prompt, a closed menu the idle prompt.
void sendPrompt(HWND frame, UINT id)
{
    if (CWnd* f = CWnd::FromHandle(frame)) f->SendMessage(WM_SETMESSAGESTRING, id, 0);
}

void attachPopup(QMenu* qmenu, HMENU sub, UINT index, HWND frame)
{
    // The send must come before fill: the frame's handler sets item states in the HMENU, and fill
    // then copies them. With qmenu as context object the connection ends with the popup.
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, sub, index, frame] {
        if (CWnd* f = CWnd::FromHandle(frame))
            f->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(static_cast<WORD>(index), FALSE));
        fill(qmenu, sub, frame);
    });
}

void fill(QMenu* qmenu, HMENU hMenu, HWND frame)
{
    // Cleared before the lookup, so a handle without a menu leaves the popup empty rather than
    // stale.
    qmenu->clear();
    CMenu* menu = CMenu::FromHandle(hMenu);
    if (!menu) return;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        const UINT state = menu->GetMenuState(i, MF_BYPOSITION);
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            qmenu->addSeparator();
            continue;
        }
        if (state & MF_POPUP) {
            CMenu* sub = menu->GetSubMenu(static_cast<int>(i));
            QMenu* child = qmenu->addMenu(shownText(text));
            child->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
            if (sub) {
                // Filled at once, so the submenu has items before its first opening; the
                // connection made next only refreshes them.
                fill(child, sub->m_hMenu, frame);
                attachPopup(child, sub->m_hMenu, i, frame);
            }
            continue;
        }
        const UINT id = menu->GetMenuItemID(static_cast<int>(i));
        QAction* action = qmenu->addAction(shownText(text));
        if (const QIcon icon = AfxGetCommandImage(id); !icon.isNull()) action->setIcon(icon);
        action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
        // Checkable only while checked, so an unchecked item shows no empty box. It must precede
        // setChecked, because Qt checks only checkable actions.
        action->setCheckable((state & MF_CHECKED) != 0);
        action->setChecked((state & MF_CHECKED) != 0);
        action->setData(id);
        // Posted, not sent, so the command handler runs from the queue after this signal has
        // returned.
        QObject::connect(action, &QAction::triggered, action, [frame, id] {
            ::PostMessage(frame, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        });
        QObject::connect(action, &QAction::hovered, action, [frame, id] { sendPrompt(frame, id); });
    }
}

} // namespace

void AfxShowMenuInBar(QMenuBar* bar, HMENU hMenu, HWND frame)
{
    if (!bar) return;
    bar->clear();
    CMenu* menu = CMenu::FromHandle(hMenu);
    if (!menu) return;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        const UINT state = menu->GetMenuState(i, MF_BYPOSITION);
        if (state & MF_POPUP) {
            CMenu* sub = menu->GetSubMenu(static_cast<int>(i));
            QMenu* popup = bar->addMenu(text.ToQString());
            QObject::connect(popup, &QMenu::aboutToHide, popup, [frame] { sendPrompt(frame, AFX_IDS_IDLEMESSAGE); });
            if (sub) {
                fill(popup, sub->m_hMenu, frame);
                attachPopup(popup, sub->m_hMenu, i, frame);
            }
        } else if (!(state & MF_SEPARATOR)) {
            const UINT id = menu->GetMenuItemID(static_cast<int>(i));
            QAction* action = bar->addAction(text.ToQString());
            action->setData(id);
            QObject::connect(action, &QAction::triggered, action, [frame, id] {
                ::PostMessage(frame, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
            });
        }
    }
}

void AfxShowMenuInPopup(QMenu* popup, HMENU hMenu, HWND frame)
{
    if (!popup) return;
    fill(popup, hMenu, frame);
    // A popup of its own has no position in a parent menu, so 0 is reported as its index.
    attachPopup(popup, hMenu, 0, frame);
}
