/*
 * Moves and stretches a dialog's controls when its client area changes size. Attach records the
 * reference size, SetAligning stores a code and the control's reference rectangle, and Apply works
 * out each new place from these. Codes may be set before or after Attach, but both calls belong
 * before the first change of size.
 */
#include "platform/basekit/win/CWindowResizing.h"

#include "platform/mfc/win/CWnd.h"

#include <array>

namespace {
// {horizontal, vertical}: 0 stays, 1 moves, 2 grows.
constexpr std::array<std::array<int, 2>, 17> kCodes = {{
    {0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}, {2, 1}, {2, 1}, {1, 2},
    {2, 2}, {1, 1}, {2, 1}, {1, 0}, {0, 2}, {1, 2}, {0, 1}, {2, 2},
}};

CRect childRect(CWnd* dialog, CWnd* child)
{
    CRect r;
    child->GetWindowRect(&r);
    dialog->ScreenToClient(&r);
    return r;
}
} // namespace

void CWindowResizing::Attach(CWnd* pDialog)
{
    m_pDialog = pDialog;
    if (!pDialog) return;
    CRect client;
    pDialog->GetClientRect(&client);
    m_original = client.Size();
    // Catches up on codes set before there was a dialog, whose rectangles could not be measured
    // then.
    for (auto& [id, e] : m_entries) {
        if (CWnd* c = pDialog->GetDlgItem(id)) {
            e.original = childRect(pDialog, c);
            e.known = true;
        }
    }
}

void CWindowResizing::SetAligning(int nControlId, int nCode)
{
    Entry& e = m_entries[nControlId];
    e.code = nCode;
    if (m_pDialog)
        if (CWnd* c = m_pDialog->GetDlgItem(nControlId)) {
            // Taken at the reference size: set the codes before the dialog changes size.
            e.original = childRect(m_pDialog, c);
            e.known = true;
        }
}

int CWindowResizing::GetAligning(int nControlId) const
{
    const auto it = m_entries.find(nControlId);
    return it == m_entries.end() ? 0 : it->second.code;
}

void CWindowResizing::Apply()
{
    if (!m_pDialog || !m_pDialog->m_hWnd) return;
    CRect client;
    m_pDialog->GetClientRect(&client);
    const int dx = client.Width() - m_original.cx;
    const int dy = client.Height() - m_original.cy;
    for (const auto& [id, e] : m_entries) {
        // Skips controls that were never found and codes outside 0 to 16.
        if (!e.known || e.code < 0 || e.code >= static_cast<int>(kCodes.size())) continue;
        CWnd* c = m_pDialog->GetDlgItem(id);
        if (!c) continue;
        // Starting from the reference rectangle keeps repeated calls from adding up. Code 11 with
        // (dx, dy) = (100, 40) turns (45, 92, 180, 100) into (45, 132, 280, 140).
        CRect r = e.original;
        const auto [h, v] = kCodes[static_cast<size_t>(e.code)];
        if (h == 1) r.OffsetRect(dx, 0);
        if (h == 2) r.right += dx;
        if (v == 1) r.OffsetRect(0, dy);
        if (v == 2) r.bottom += dy;
        // A dialog shrunk by more than the control's width leaves it zero wide, not inverted.
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        c->MoveWindow(&r);
    }
}
