#pragma once
// Menus: menu bars and popup menus as item lists behind HMENU handles.
// TrackPopupMenu shows a Qt menu (or, under a test script, takes the
// scripted choice) and answers the chosen command id.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/CCmdTarget.h"
#include "platform/mfc/win/WinStyles.h"

#include <vector>

class CWnd;

// A menu defined in code, as a resource script would: items and popups.
class CMenuTemplate {
public:
    struct Item {
        CString text;
        UINT id = 0;
        UINT flags = 0;              // MF_SEPARATOR, MF_GRAYED, MF_CHECKED ...
        std::vector<Item> children;  // a popup when not empty
    };
    CMenuTemplate& Command(const CString& text, UINT id, UINT flags = 0);
    CMenuTemplate& Separator();
    CMenuTemplate& Popup(const CString& text, const CMenuTemplate& sub);
    std::vector<Item> items;
};

class CMenu : public CObject {
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // The object for a live handle (a lasting one the layer keeps), or null.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenuIndirect(const CMenuTemplate& menuTemplate);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CString& text) { return AppendMenu(nFlags, nIDNewItem, text.GetString()); }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // Both answer the previous state (MF_CHECKED / MF_GRAYED...), or -1 without such an item.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    // The item shows the registered bitmap resource beside its text; FALSE
    // (nothing changed) without such an item or bitmap.
    BOOL SetMenuItemBitmap(UINT nID, UINT nBitmapId);
    UINT GetMenuItemCount() const;
    // 0 for separators, -1 for submenus.
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;

    // With TPM_RETURNCMD answers the chosen id (0 when dismissed); otherwise
    // posts WM_COMMAND with it to pWnd and answers whether one was chosen.
    // The owner gets WM_INITMENUPOPUP first so that command updates run.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    bool m_temporary = false; // made by FromHandle; the layer owns it
    friend struct MenuStore;
};

CMenu* AfxMenuFromHandle(HMENU hmenu);
BOOL IsMenu(HMENU hMenu);
