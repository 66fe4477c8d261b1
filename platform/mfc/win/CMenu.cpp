/*
 * Keeps menus as item lists in one process-wide store keyed by HMENU, while a CMenu object holds
 * the handle. The item methods lock the store, look the menu or item up through the handle and
 * work on it in place, so a pointer from find or locate must not outlive the lock. A submenu is an
 * item that carries another handle, and destroying a menu destroys its submenus too. Templates
 * become menus through ordinary appends. TrackPopupMenu first lets the owner update the items,
 * then offers them in a Qt menu or to a script, and returns or posts the chosen id.
 */
#include "platform/mfc/win/CMenu.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <map>
#include <memory>
#include <mutex>

// An entry is either a command with an id or a submenu with a popup handle; makeItem fills one of
// the two and leaves the other at its default.
struct MenuItemData {
    UINT flags = 0;
    UINT id = 0;
    CString text;
    HMENU popup = nullptr;
    UINT bitmap = 0; // a registered bitmap resource shown beside the text
};

struct MenuData {
    std::vector<MenuItemData> items;
    bool popup = false;
    // Starts at -1, so no entry is drawn bold until SetDefaultItem stores a command id.
    UINT defaultId = static_cast<UINT>(-1);
};

// The mutex is recursive because locked methods call others that lock again, such as GetSubMenu
// calling FromHandle, or destroy calling itself for submenus. Menus sit in a std::map, so adding
// one does not move the others.
struct MenuStore {
    std::recursive_mutex mutex;
    std::map<HMENU, MenuData> menus;
    // One wrapper for each handle asked for through FromHandle, kept until that handle is
    // destroyed.
    std::map<HMENU, std::unique_ptr<CMenu>> temporaries;
    std::uintptr_t next = 0x20000;

    static MenuStore& get()
    {
        static MenuStore s;
        return s;
    }
    HMENU create(bool popup)
    {
        std::lock_guard lock(mutex);
        const HMENU h = reinterpret_cast<HMENU>(next);
        // The counter only moves forward, so a destroyed menu's handle is not given out again:
        // 0x20000, 0x20004, 0x20008 and so on.
        next += 4;
        menus[h].popup = popup;
        return h;
    }
    // Takes no lock; the caller holds the mutex for as long as it uses the result.
    MenuData* find(HMENU h)
    {
        const auto it = menus.find(h);
        return it == menus.end() ? nullptr : &it->second;
    }
    void destroy(HMENU h)
    {
        std::lock_guard lock(mutex);
        MenuData* d = find(h);
        if (!d) return;
        // The items are copied because the erase below frees the original list. Erasing before the
        // recursion also means that a handle met a second time is no longer found and ends the
        // descent.
        const std::vector<MenuItemData> items = d->items;
        menus.erase(h);
        for (const auto& item : items)
            if (item.popup) destroy(item.popup);
        const auto t = temporaries.find(h);
        if (t != temporaries.end()) {
            t->second->m_hMenu = nullptr;
            // Deletes the wrapper, so a CMenu pointer obtained from FromHandle or GetSubMenu is
            // invalid once its menu is destroyed.
            temporaries.erase(t);
        }
    }
};

namespace {

// The index of an item by position or by command id (searching submenus).
MenuItemData* locate(HMENU h, UINT pos, UINT flags, HMENU* owner = nullptr, size_t* index = nullptr)
{
    MenuStore& s = MenuStore::get();
    MenuData* d = s.find(h);
    if (!d) return nullptr;
    // A position counts in this menu only and never reaches into submenus; separators count as
    // well.
    if (flags & MF_BYPOSITION) {
        if (pos >= d->items.size()) return nullptr;
        if (owner) *owner = h;
        if (index) *index = pos;
        return &d->items[pos];
    }
    for (size_t i = 0; i < d->items.size(); ++i) {
        MenuItemData& item = d->items[i];
        if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == pos) {
            if (owner) *owner = h;
            if (index) *index = i;
            return &item;
        }
        // Submenus are searched where they stand, before later entries. With the items 10, a popup
        // holding 20, and then 20, a search for 20 finds the one inside the popup, and owner
        // receives the popup's handle.
        if (item.popup)
            if (MenuItemData* found = locate(item.popup, pos, flags, owner, index)) return found;
    }
    return nullptr;
}

MenuItemData makeItem(UINT nFlags, UINT_PTR id, LPCTSTR text)
{
    MenuItemData item;
    // MF_BYPOSITION says how the caller addressed an item and is no state of the item, so it is
    // not stored.
    item.flags = nFlags & ~(MF_BYPOSITION);
    if (nFlags & MF_POPUP) item.popup = reinterpret_cast<HMENU>(id);
    else item.id = static_cast<UINT>(id);
    if (text && !(nFlags & MF_SEPARATOR)) item.text = CString(text);
    return item;
}

// Fills the Qt menu recursively and notes the command id of each selectable action in ids, which
// is how TrackPopupMenu gets from the picked action back to a command. Separators and submenu
// titles get no entry. The caller holds the store's lock.
void buildQMenu(QMenu& menu, HMENU h, std::map<QAction*, UINT>& ids)
{
    MenuData* d = MenuStore::get().find(h);
    if (!d) return;
    for (const MenuItemData& item : d->items) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        if (item.popup) {
            QMenu* sub = menu.addMenu(item.text.ToQString());
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            buildQMenu(*sub, item.popup, ids);
            continue;
        }
        QAction* a = menu.addAction(item.text.ToQString());
        // Only the resource id is stored with the item; the picture itself is looked up each time
        // the menu is built.
        if (const QImage* picture = item.bitmap ? AfxFindBitmapResource(item.bitmap) : nullptr)
            a->setIcon(QIcon(QPixmap::fromImage(*picture)));
        a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        if (item.id == d->defaultId) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
        ids[a] = item.id;
    }
}

void fillFromTemplate(CMenu& menu, const std::vector<CMenuTemplate::Item>& items)
{
    for (const auto& item : items) {
        if (item.flags & MF_SEPARATOR) {
            menu.AppendMenu(MF_SEPARATOR);
        } else if (!item.children.empty()) {
            CMenu sub;
            sub.CreatePopupMenu();
            fillFromTemplate(sub, item.children);
            // Detach hands the submenu over to the parent's item. Otherwise the destructor of sub
            // would destroy it at the end of this block and leave the parent with a dead handle.
            menu.AppendMenu(MF_POPUP | (item.flags & ~MF_POPUP), reinterpret_cast<UINT_PTR>(sub.Detach()), item.text.GetString());
        } else {
            menu.AppendMenu(MF_STRING | item.flags, item.id, item.text.GetString());
        }
    }
}

} // namespace

CMenuTemplate& CMenuTemplate::Command(const CString& text, UINT id, UINT flags)
{
    items.push_back({text, id, flags, {}});
    return *this;
}

CMenuTemplate& CMenuTemplate::Separator()
{
    items.push_back({CString(), 0, MF_SEPARATOR, {}});
    return *this;
}

CMenuTemplate& CMenuTemplate::Popup(const CString& text, const CMenuTemplate& sub)
{
    items.push_back({text, 0, MF_POPUP, sub.items});
    return *this;
}

CMenu::CMenu() = default;

CMenu::~CMenu()
{
    // An ordinary object owns its menu and destroys it with all submenus. Wrappers made by
    // FromHandle leave the menu alone.
    if (!m_temporary) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    if (!s.find(hMenu)) return nullptr;
    // Creates an empty slot on the first request; later requests for the same handle return the
    // same object.
    auto& slot = s.temporaries[hMenu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = hMenu;
        slot->m_temporary = true;
    }
    return slot.get();
}

CMenu* AfxMenuFromHandle(HMENU hmenu)
{
    return CMenu::FromHandle(hmenu);
}

BOOL IsMenu(HMENU hMenu)
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    return s.find(hMenu) != nullptr;
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu) return FALSE;
    m_hMenu = MenuStore::get().create(false);
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    if (m_hMenu) return FALSE;
    m_hMenu = MenuStore::get().create(true);
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const CMenuTemplate* t = AfxFindMenuTemplate(nIDResource);
    return t ? LoadMenuIndirect(*t) : FALSE;
}

BOOL CMenu::LoadMenuIndirect(const CMenuTemplate& menuTemplate)
{
    // Fails when this object already holds a menu, so an existing one is not overwritten.
    if (!CreateMenu()) return FALSE;
    fillFromTemplate(*this, menuTemplate.items);
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu) return FALSE;
    // The handle is copied because this object may itself be a wrapper from FromHandle, which
    // destroy() deletes. Nothing may touch the members after that call.
    const HMENU h = m_hMenu;
    m_hMenu = nullptr;
    MenuStore::get().destroy(h);
    return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Refuses a dead handle, or a second menu on top of one already held. Afterwards the
    // destructor destroys the attached menu, so it must have no other owner.
    if (m_hMenu || !IsMenu(hMenu)) return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    MenuData* d = s.find(m_hMenu);
    if (!d) return FALSE;
    d->items.push_back(makeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    MenuData* d = s.find(m_hMenu);
    if (!d) return FALSE;
    size_t index = d->items.size();
    HMENU owner = m_hMenu;
    if (nFlags & MF_BYPOSITION) {
        // A position of -1 or one past the end appends. With three items, position 1 inserts
        // before the second, while 3 or 7 adds at the end.
        if (nPosition != static_cast<UINT>(-1) && nPosition < d->items.size()) index = nPosition;
    } else if (!locate(m_hMenu, nPosition, 0, &owner, &index)) {
        index = d->items.size();
        owner = m_hMenu;
    }
    // By command, the found item may lie in a submenu, and the new one then goes into that
    // submenu, right before it. An unknown id falls back to the end of this menu.
    MenuData* target = s.find(owner);
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index), makeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

// Replaces the whole item instead of merging: check mark, grayed state, text and bitmap all come
// from this call or return to their defaults.
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    std::lock_guard lock(MenuStore::get().mutex);
    MenuItemData* item = locate(m_hMenu, nPosition, nFlags);
    if (!item) return FALSE;
    *item = makeItem(nFlags, nIDNewItem, lpszNewItem);
    return TRUE;
}

// Takes the entry out but leaves a submenu's handle alive, so that it can be used again;
// DeleteMenu destroys it as well.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    HMENU owner = nullptr;
    size_t index = 0;
    if (!locate(m_hMenu, nPosition, nFlags, &owner, &index)) return FALSE;
    auto& items = s.find(owner)->items;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    HMENU owner = nullptr;
    size_t index = 0;
    MenuItemData* item = locate(m_hMenu, nPosition, nFlags, &owner, &index);
    if (!item) return FALSE;
    // Read before the erase, which makes the item pointer invalid.
    const HMENU popup = item->popup;
    auto& items = s.find(owner)->items;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    if (popup) s.destroy(popup);
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    std::lock_guard lock(MenuStore::get().mutex);
    // nCheck carries both the addressing mode and the new state; locate looks at the first, the
    // line that sets the flags at the second.
    MenuItemData* item = locate(m_hMenu, nIDCheckItem, nCheck);
    if (!item) return static_cast<UINT>(-1);
    const UINT old = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    std::lock_guard lock(MenuStore::get().mutex);
    MenuItemData* item = locate(m_hMenu, nIDEnableItem, nEnable);
    if (!item) return static_cast<UINT>(-1);
    const UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so a call with neither of them set enables the item again.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    // Checks one entry and clears the rest of the range: for 100 to 102 with 101 chosen, 100 and
    // 102 lose their mark. Ids without an item are passed over.
    for (UINT i = nIDFirst; i <= nIDLast; ++i) CheckMenuItem(i, (nFlags & MF_BYPOSITION) | (i == nIDItem ? MF_CHECKED : MF_UNCHECKED));
    return TRUE;
}

BOOL CMenu::SetMenuItemBitmap(UINT nID, UINT nBitmapId)
{
    std::lock_guard lock(MenuStore::get().mutex);
    MenuItemData* item = locate(m_hMenu, nID, MF_BYCOMMAND);
    if (!item || !AfxFindBitmapResource(nBitmapId)) return FALSE;
    item->bitmap = nBitmapId;
    return TRUE;
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    MenuData* d = s.find(m_hMenu);
    if (!d) return FALSE;
    if (fByPos) {
        if (uItem >= d->items.size()) return FALSE;
        // A position is turned into the id at once, so the default stays with its command when
        // other items are inserted later. An id given directly is stored without a check that it
        // exists.
        d->defaultId = d->items[uItem].id;
    } else {
        d->defaultId = uItem;
    }
    return TRUE;
}

UINT CMenu::GetMenuItemCount() const
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    MenuData* d = s.find(m_hMenu);
    return d ? static_cast<UINT>(d->items.size()) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    std::lock_guard lock(MenuStore::get().mutex);
    // A negative position becomes a very large UINT, fails the range check in locate and so gives
    // -1.
    MenuItemData* item = locate(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!item) return static_cast<UINT>(-1);
    if (item->popup) return static_cast<UINT>(-1);
    return (item->flags & MF_SEPARATOR) ? 0 : item->id;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuStore& s = MenuStore::get();
    std::lock_guard lock(s.mutex);
    MenuItemData* item = locate(m_hMenu, nID, nFlags);
    if (!item) return static_cast<UINT>(-1);
    UINT state = item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR);
    if (item->popup) {
        MenuData* sub = s.find(item->popup);
        // A submenu's item count goes in above the low eight bits: three items add 0x300 to the
        // flags.
        state |= MF_POPUP | (sub ? static_cast<UINT>(sub->items.size()) << 8 : 0);
    }
    return state;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    std::lock_guard lock(MenuStore::get().mutex);
    MenuItemData* item = locate(m_hMenu, nIDItem, nFlags);
    rString = item ? item->text : CString();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    std::lock_guard lock(MenuStore::get().mutex);
    MenuItemData* item = locate(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // The result belongs to the store, so the caller must not delete it.
    return item && item->popup ? FromHandle(item->popup) : nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    if (!IsMenu(m_hMenu)) return FALSE;
    // The handle and the window handle are copied first, because the message handler or the menu's
    // event loop may destroy the window or change what this object holds.
    const HMENU self = m_hMenu;
    const HWND owner = pWnd ? pWnd->m_hWnd : nullptr;
    // Sent, not posted, so the owner has finished changing the items before they are read below.
    if (pWnd && !(nFlags & TPM_NONOTIFY)) pWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(self), MAKELPARAM(0, FALSE));
    if (!IsMenu(self)) return FALSE;

    UINT chosen = 0;
    CUiScript& script = CUiScript::Instance();
    if (script.IsActive()) {
        CUiScript::ShownMenu shown;
        {
            MenuStore& s = MenuStore::get();
            std::lock_guard lock(s.mutex);
            for (const MenuItemData& item : s.find(self)->items) {
                shown.texts.push_back(item.text);
                shown.bitmaps.push_back(item.bitmap);
                // The three lists run in parallel, one entry for each item; separators and
                // submenus are recorded with id 0, which stands for no command.
                shown.ids.push_back(item.popup || (item.flags & MF_SEPARATOR) ? 0 : item.id);
            }
        }
        UINT answer = 0;
        bool onText = false;
        shown.scripted = script.TakeMenuAnswer(shown, answer, onText);
        // A choice on the entry's text lies well right of the check-mark column.
        if (shown.scripted && onText) SetCursorPos(x + 100, y);
        chosen = shown.scripted ? answer : 0;
        // A disabled or missing item cannot be chosen.
        if (chosen && (!locate(self, chosen, 0) || (GetMenuState(chosen, 0) & (MF_GRAYED | MF_DISABLED)))) chosen = 0;
        shown.answer = chosen;
        script.Record(shown);
    } else {
        AfxEnsureQtApplication();
        // QPointer notices when the parent window is destroyed while the menu is open and deletes
        // the menu with it. The choice then counts as none, and the delete below acts on null.
        QPointer<QMenu> menu = new QMenu(IsWindow(owner) ? pWnd->GetQWidget() : nullptr);
        std::map<QAction*, UINT> ids;
        {
            // The lock covers only the copying, so the store is not held while exec waits for the
            // user.
            std::lock_guard lock(MenuStore::get().mutex);
            buildQMenu(*menu, self, ids);
        }
        QAction* picked = menu->exec(QPoint(x, y));
        // A dismissed menu gives a null action, which is not in the map, so chosen stays 0.
        const auto it = ids.find(picked);
        chosen = menu && it != ids.end() ? it->second : 0;
        delete menu.data();
    }
    if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Posted, so the command runs from the message loop after this call has returned. The window
    // is checked again because it may have gone while the menu was open.
    if (chosen && IsWindow(owner)) ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return chosen != 0;
}
