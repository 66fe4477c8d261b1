/*
 * Shows the output messages of the project core as lines in a list box. OnCreate registers the
 * pane as the page's view. SendOutputMessage then takes entries, plain texts and commands, and
 * hands their text to addLine. OnDestroy and the destructor both withdraw the registration, but
 * only while it still names this pane, so a view registered later is left alone.
 */
#include "app/COutputPane.h"

IMPLEMENT_DYNAMIC(COutputPane, CDockablePane)

BEGIN_MESSAGE_MAP(COutputPane, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COutputPane::~COutputPane()
{
    if (CAusgabePage::GetViewPtr() == this) CAusgabePage::SetViewPtr(nullptr);
}

int COutputPane::OnCreate(LPCREATESTRUCT)
{
    CRect rect(0, 0, 800, 150);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect, this, 1)) return -1;
    // Registered only once the list exists; when its creation fails, -1 is returned and the
    // registered view stays as it was.
    CAusgabePage::SetViewPtr(this);
    return 0;
}

void COutputPane::OnDestroy()
{
    if (CAusgabePage::GetViewPtr() == this) CAusgabePage::SetViewPtr(nullptr);
    Default();
}

void COutputPane::OnSize(UINT, int cx, int cy)
{
    if (m_list.m_hWnd) m_list.MoveWindow(0, 0, cx, cy);
}

int COutputPane::GetLineCount() const { return m_list.m_hWnd ? m_list.GetCount() : 0; }

void COutputPane::addLine(const CString& text)
{
    if (m_list.m_hWnd) m_list.AddString(text.GetString());
}

LRESULT COutputPane::SendOutputMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KIV_OUTPUT_ADD_ENTRY: {
        // The entry is ours from here on, whatever happens to it.
        std::unique_ptr<CAusgabePageHelper> entry(reinterpret_cast<CAusgabePageHelper*>(lParam));
        if (!entry) return 0;
        addLine(entry->m_strText);
        // The text has to be listed before this move, which leaves entry null.
        m_entries.push_back(std::move(entry));
        return 1;
    }
    case WM_KIV_OUTPUT_ADD_TEXT:
        if (lParam) addLine(CString(reinterpret_cast<LPCTSTR>(lParam)));
        return 1;
    case WM_KIV_OUTPUT_COMMAND:
        switch (wParam) {
        case KIV_OUTPUT_CLEAR:
            // This destroys the kept entries, so no pointer to one of them may be used after a
            // clear.
            m_entries.clear();
            if (m_list.m_hWnd) m_list.ResetContent();
            return 1;
        case KIV_OUTPUT_SELECT_TAB: m_nActiveTab = static_cast<int>(lParam); return 1;
        case KIV_OUTPUT_BEGIN_CHECK:
            addLine(lParam ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString("Projekt wird geprüft..."));
            return 1;
        case KIV_OUTPUT_END_CHECK:
            addLine(lParam ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString("...Prüfung beendet"));
            return 1;
        default: return 0;
        }
    default: return 0;
    }
}
