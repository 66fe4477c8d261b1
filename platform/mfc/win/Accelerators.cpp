/*
 * Keeps accelerator tables and turns matching key-down messages into commands. Tables come from
 * two sources, those a caller creates and those registered as resources by module and id, and one
 * mutex guards both collections. A handle is checked against them before its entries are read.
 * TranslateAccelerator looks up the command under the lock and sends WM_COMMAND after it has been
 * released.
 */
#include "platform/mfc/win/Accelerators.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WinMessages.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

struct AccelStore {
    std::mutex mutex;
    std::set<HACCEL> created; // tables of CreateAcceleratorTable, owned by their callers
    std::map<std::pair<HINSTANCE, UINT>, std::unique_ptr<HACCEL__>> resources;
};

// Built on first use, so tables can be registered from static initialisers in other source files
// whatever their order.
AccelStore& store()
{
    static AccelStore s;
    return s;
}

// The caller must hold the store's mutex. The handle is compared but not dereferenced, so a table
// already destroyed can be asked about.
bool isLive(HACCEL hAccel)
{
    if (!hAccel) return false;
    if (store().created.count(hAccel)) return true;
    for (const auto& [key, table] : store().resources)
        if (table.get() == hAccel) return true;
    return false;
}

// GetKeyState reports a pressed key in the top bit of a signed value, which makes it negative.
bool down(int vk) { return GetKeyState(vk) < 0; }

} // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (!entries || count <= 0) return nullptr;
    auto* table = new HACCEL__{std::vector<ACCEL>(entries, entries + count)};
    std::lock_guard lock(store().mutex);
    store().created.insert(table);
    return table;
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    std::lock_guard lock(store().mutex);
    // Loaded resources stay with the layer; only created tables go.
    if (!store().created.erase(hAccel)) return FALSE;
    // Reached after the handle was found among the created tables, so a resource table or an
    // unknown pointer is not deleted.
    delete hAccel;
    return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccel, ACCEL* entries, int count)
{
    std::lock_guard lock(store().mutex);
    if (!isLive(hAccel)) return 0;
    const int size = static_cast<int>(hAccel->entries.size());
    if (!entries) return size;
    const int copied = count < size ? count : size;
    for (int i = 0; i < copied; ++i) entries[i] = hAccel->entries[static_cast<size_t>(i)];
    return copied;
}

void AfxRegisterAccelerators(HINSTANCE module, UINT id, const std::vector<ACCEL>& entries)
{
    std::lock_guard lock(store().mutex);
    auto& slot = store().resources[{module, id}];
    // A loaded handle stays valid: its entries are replaced in place.
    if (slot) slot->entries = entries;
    else slot = std::make_unique<HACCEL__>(HACCEL__{entries});
}

HACCEL LoadAccelerators(HINSTANCE module, UINT id)
{
    std::lock_guard lock(store().mutex);
    if (auto it = store().resources.find({module, id}); it != store().resources.end()) return it->second.get();
    // With no table for this module, the first one with the same id in map order is taken,
    // whichever module registered it.
    for (const auto& [key, table] : store().resources)
        if (key.second == id) return table.get();
    return nullptr;
}

UINT AfxFindAcceleratorCommand(HACCEL hAccel, const MSG* pMsg)
{
    if (!pMsg || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)) return 0;
    const bool shift = down(VK_SHIFT), control = down(VK_CONTROL);
    // A system key is one pressed with Alt.
    const bool alt = pMsg->message == WM_SYSKEYDOWN || down(VK_MENU);
    std::lock_guard lock(store().mutex);
    if (!isLive(hAccel)) return 0;
    for (const ACCEL& entry : hAccel->entries) {
        if (!(entry.fVirt & FVIRTKEY) || entry.key != pMsg->wParam) continue;
        // Modifiers must match both ways: an entry with FVIRTKEY and FCONTROL (0x09) does not fire
        // for Ctrl+Shift plus its key, because Shift is down but FSHIFT is not set.
        if (((entry.fVirt & FSHIFT) != 0) != shift || ((entry.fVirt & FCONTROL) != 0) != control ||
            ((entry.fVirt & FALT) != 0) != alt)
            continue;
        return entry.cmd;
    }
    return 0;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccel, MSG* pMsg)
{
    const UINT command = AfxFindAcceleratorCommand(hAccel, pMsg);
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!command || !wnd) return 0;
    // The mutex is free again here, so a command handler may itself load or destroy tables;
    // holding it would deadlock. The high word 1 marks the command as coming from an accelerator.
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 1), 0);
    return 1;
}
