/*
 * Keeps a list of entries and turns it into a popup menu whose command ids are list positions plus
 * one. Adding entries drops the built menu, and getCommandFromContextMenu builds it again when it
 * is missing, so entries may be added between two uses. Check marks and enabled states live in the
 * entries, not in the menu, and so survive each rebuild.
 */
#include "platform/basekit/win/CDynContextMenu.h"

#include "platform/mfc/win/CWnd.h"

#include <QRegularExpression>

namespace {
constexpr int kMaxEntries = 4096;
}

CDynContextMenu::CDynContextMenu(bool bAnswerKeys) : m_answerKeys(bAnswerKeys) {}

CDynContextMenu::~CDynContextMenu() = default;

void CDynContextMenu::AddMenuItem(const CString& key, const CString& text, UINT nBitmapId, int nFlag, HINSTANCE)
{
    // At the limit further entries are dropped silently; separators count towards it as well.
    if (GetItemCount() >= kMaxEntries) return;
    Entry e;
    e.key = key;
    e.text = text;
    e.bitmap = nBitmapId;
    e.isDefault = nFlag == 0;
    m_entries.push_back(e);
    m_keyList += key + CString(";");
    m_menu.reset();
}

void CDynContextMenu::AddSeparator(int nCount)
{
    for (int i = 0; i < nCount && GetItemCount() < kMaxEntries; ++i) {
        Entry e;
        e.separator = true;
        m_entries.push_back(e);
    }
    m_menu.reset();
}

void CDynContextMenu::AddRawString(const CString& raw)
{
    // "<SEPARATOR>" and "<key||text>" entries, in order; anything else is skipped.
    static const QRegularExpression entry(QStringLiteral("<([^<>]*)>"));
    auto it = entry.globalMatch(raw.ToQString());
    while (it.hasNext()) {
        const QString body = it.next().captured(1);
        if (body == QStringLiteral("SEPARATOR")) {
            AddSeparator(1);
            continue;
        }
        // The first "||" splits the entry: "a||b||c" gets the key "a" and the text "b||c".
        const qsizetype bar = body.indexOf(QStringLiteral("||"));
        if (bar < 0) continue;
        AddMenuItem(CString(body.left(bar)), CString(body.mid(bar + 2)));
    }
}

BOOL CDynContextMenu::init(const CString& menuText, bool bAppend, CWnd* pOwner)
{
    if (!bAppend) {
        m_entries.clear();
        m_keyList.Empty();
    }
    AddRawString(menuText);
    return InitMenu(pOwner, FALSE);
}

BOOL CDynContextMenu::InitMenu(CWnd* pOwner, BOOL)
{
    m_pOwner = pOwner;
    build();
    return m_menu && m_menu->GetMenuItemCount() > 0;
}

void CDynContextMenu::build()
{
    m_menu = std::make_unique<CMenu>();
    m_menu->CreatePopupMenu();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.separator) {
            m_menu->AppendMenu(MF_SEPARATOR);
            continue;
        }
        UINT flags = MF_STRING;
        if (e.checked) flags |= MF_CHECKED;
        if (!e.enabled) flags |= MF_GRAYED;
        // Separators use up a position too: for Open, separator, Close the ids are 1 and 3. Id 0
        // stays free, since it means that nothing was chosen.
        const UINT id = static_cast<UINT>(i + 1);
        m_menu->AppendMenu(flags, id, e.text.GetString());
        if (e.isDefault) m_menu->SetDefaultItem(id);
        if (e.bitmap) m_menu->SetMenuItemBitmap(id, e.bitmap); // unregistered: no picture
    }
}

// Entries sharing a key all change together. A mode other than 0 or 3 answers FALSE before
// anything is changed.
BOOL CDynContextMenu::setMenuItemState(const CString& key, UINT nState, int nMode)
{
    BOOL found = FALSE;
    for (Entry& e : m_entries) {
        if (e.separator || e.key != key) continue;
        found = TRUE;
        if (nMode == 0) e.checked = (nState & MF_CHECKED) != 0;
        else if (nMode == 3) e.enabled = nState != 0;
        else return FALSE;
    }
    if (found && m_menu) build();
    return found;
}

UINT CDynContextMenu::CommandIdOf(const CString& key) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].separator && m_entries[i].key == key) return static_cast<UINT>(i + 1);
    return 0;
}

CString CDynContextMenu::getCommandFromContextMenu(int nPosition, POINT* pPoint)
{
    if (!m_menu) build();
    POINT at{0, 0};
    GetCursorPos(&at);
    // Windows reports (-1, -1) for a context menu opened from the keyboard, so the cursor position
    // stands in for it.
    if (nPosition == 0 && pPoint && !(pPoint->x == -1 && pPoint->y == -1)) at = *pPoint;
    if (pPoint) *pPoint = at;
    // TPM_RETURNCMD makes the call answer the chosen id instead of posting a command to the owner.
    const UINT chosen = static_cast<UINT>(m_menu->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, m_pOwner));
    if (chosen == 0 || chosen > m_entries.size()) return CString();
    return m_answerKeys ? m_entries[chosen - 1].key : CString(QString::number(chosen));
}
