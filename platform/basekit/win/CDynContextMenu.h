#pragma once
// CDynContextMenu: a popup menu built at run time from keyed entries. Each
// entry has a text key and a display text; the menu answers the key of the
// chosen entry (empty when dismissed). Entries can also come as text:
// "<key||text>" per entry and "<SEPARATOR>" for a line.
//
// AddMenuItem's flag: 1 a plain entry, 0 the menu's default entry (shown in
// bold). setMenuItemState(key, state, mode): mode 0 sets the check mark
// (state 8 = checked, 0 = not), mode 3 enables (state != 0) or disables
// (state 0) the entry. An entry whose bitmap id names a registered bitmap
// resource shows that picture; the resource handle is accepted and unused
// (look-ups go through the resource chain).

#include "platform/mfc/CString.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/WinDef.h"

#include <memory>
#include <vector>

class CWnd;

class CDynContextMenu {
public:
    // bAnswerKeys: the answer is the entry's key; otherwise its 1-based position as text.
    explicit CDynContextMenu(bool bAnswerKeys = true);
    ~CDynContextMenu();

    void AddMenuItem(const CString& key, const CString& text, UINT nBitmapId = 0, int nFlag = 1, HINSTANCE hResource = nullptr);
    void AddSeparator(int nCount = 1);
    // Entries in the text form above.
    void AddRawString(const CString& raw);
    // Replaces (bAppend false) or extends the entries from the text form.
    BOOL init(const CString& menuText, bool bAppend, CWnd* pOwner);
    // Builds the menu for the owner; non-zero when there is something to show.
    BOOL InitMenu(CWnd* pOwner, BOOL bModal);
    BOOL setMenuItemState(const CString& key, UINT nState, int nMode);
    // nPosition 1: at the cursor; 0: at *pPoint unless it is (-1, -1). *pPoint gets the place used.
    CString getCommandFromContextMenu(int nPosition, POINT* pPoint = nullptr);

    // Every key added, each followed by ';'.
    const CString& GetKeyList() const { return m_keyList; }
    int GetItemCount() const { return static_cast<int>(m_entries.size()); }
    // The command id the menu gives an entry (for test scripts); 0 when there is none.
    UINT CommandIdOf(const CString& key) const;

private:
    struct Entry {
        CString key;
        CString text;
        UINT bitmap = 0;
        bool separator = false;
        bool isDefault = false;
        bool checked = false;
        bool enabled = true;
    };
    void build();
    bool m_answerKeys;
    std::vector<Entry> m_entries;
    CString m_keyList;
    CWnd* m_pOwner = nullptr;
    std::unique_ptr<CMenu> m_menu;
};
