/*
 * Finds the handler for a command, update request, notification or window message by walking
 * message maps from the most derived class to its bases. OnCmdMsg starts at the virtual
 * GetMessageMap(), so derived entries win, and it calls the first match or merely reports it.
 * FindMessageEntry makes the same walk for window messages and leaves the call to its caller.
 */
#include "platform/mfc/win/CCmdTarget.h"

#include "platform/mfc/win/WaitCursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // Both search loops stop at a null pfn, so the table must end with this entry; the null base
    // function ends the chain.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message)
{
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            // These two also need an ID and a code to match, so they are left to OnCmdMsg.
            if (e->nMessage == WM_COMMAND || e->nMessage == WM_NOTIFY) continue;
            if (e->pRegistered) {
                // A registered message gets its number at run time, so the entry points to the
                // number instead of holding it.
                if (message >= WM_REGISTERED_FIRST && *e->pRegistered == message) return e;
            } else if (e->nMessage == message) {
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // A notification arrives packed: MAKELONG(5, WM_NOTIFY) becomes message WM_NOTIFY with code 5.
    if (code != CN_UPDATE_COMMAND_UI && HIWORD(code) == WM_NOTIFY) {
        message = WM_NOTIFY;
        code = LOWORD(code);
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != message || e->nCode != code) continue;
            if (nID < e->nID || nID > e->nLastID) continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pmf = e->pfn;
                return TRUE;
            }
            AFX_MSGCALL call;
            call.message = message;
            call.nID = nID;
            if (message == WM_NOTIFY) {
                auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
                call.pExtra = notify ? notify->pNMHDR : nullptr;
                call.pResult = notify ? notify->pResult : nullptr;
            } else {
                call.pExtra = pExtra;
            }
            const LRESULT r = e->pfn(this, call);
            // Unless bResultDecides is set, the command counts as handled whatever the handler
            // returned. When it is set, a zero result gives FALSE and no further entry is tried.
            return e->bResultDecides ? (r != 0) : TRUE;
        }
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor() { AfxWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AfxWaitCursor(0); }
