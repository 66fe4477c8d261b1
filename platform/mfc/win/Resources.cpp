/*
 * Keeps dialog templates, menus, bitmaps and strings in maps keyed by module handle and id, all in
 * one process-wide store behind one mutex. Registering the same pair again replaces the earlier
 * entry. The template and bitmap look-ups return pointers into the maps: other registrations leave
 * them valid, but replacing that entry changes the object behind the pointer.
 */
#include "platform/mfc/win/Resources.h"

#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/DialogTemplate.h"

#include <map>
#include <mutex>
#include <utility>

namespace {
struct Store {
    std::recursive_mutex mutex;
    HINSTANCE current = nullptr;
    HINSTANCE instance = nullptr;
    std::map<std::pair<HINSTANCE, UINT>, CDialogTemplate> dialogs;
    std::map<std::pair<HINSTANCE, UINT>, CMenuTemplate> menus;
    std::map<std::pair<HINSTANCE, UINT>, QImage> bitmaps;
    std::map<std::pair<HINSTANCE, UINT>, CString> strings;
};

Store& store()
{
    // Built on first use, so modules can register from static initialisers in whatever order those
    // run.
    static Store s;
    return s;
}

// Current module first, then every module in registration-key order.
template <typename T>
const T* find(std::map<std::pair<HINSTANCE, UINT>, T>& map, UINT id)
{
    // Takes no lock itself: the caller must hold the store's mutex while this reads the current
    // module and walks the map.
    Store& s = store();
    const auto own = map.find({s.current, id});
    if (own != map.end()) return &own->second;
    // Keys sort by handle before id, so if several other modules define the id, the one with the
    // lowest handle wins.
    for (const auto& [key, value] : map)
        if (key.second == id) return &value;
    return nullptr;
}
} // namespace

HINSTANCE AfxGetResourceHandle()
{
    std::lock_guard lock(store().mutex);
    return store().current;
}

void AfxSetResourceHandle(HINSTANCE h)
{
    std::lock_guard lock(store().mutex);
    store().current = h;
}

HINSTANCE AfxGetInstanceHandle()
{
    std::lock_guard lock(store().mutex);
    return store().instance;
}

void AfxSetInstanceHandle(HINSTANCE h)
{
    std::lock_guard lock(store().mutex);
    store().instance = h;
    // The first instance handle also becomes the resource module, unless one was already chosen.
    // Later calls leave that choice alone.
    if (!store().current) store().current = h;
}

void AfxRegisterDialogTemplate(HINSTANCE module, UINT id, const CDialogTemplate& t)
{
    std::lock_guard lock(store().mutex);
    store().dialogs[{module, id}] = t;
}

const CDialogTemplate* AfxFindDialogTemplate(UINT id)
{
    std::lock_guard lock(store().mutex);
    return find(store().dialogs, id);
}

void AfxRegisterMenuTemplate(HINSTANCE module, UINT id, const CMenuTemplate& t)
{
    std::lock_guard lock(store().mutex);
    store().menus[{module, id}] = t;
}

const CMenuTemplate* AfxFindMenuTemplate(UINT id)
{
    std::lock_guard lock(store().mutex);
    return find(store().menus, id);
}

void AfxRegisterBitmap(HINSTANCE module, UINT id, const QImage& image)
{
    std::lock_guard lock(store().mutex);
    store().bitmaps[{module, id}] = image;
}

const QImage* AfxFindBitmapResource(UINT id)
{
    std::lock_guard lock(store().mutex);
    return find(store().bitmaps, id);
}

void AfxRegisterString(HINSTANCE module, UINT id, const CString& text)
{
    std::lock_guard lock(store().mutex);
    store().strings[{module, id}] = text;
}

BOOL AfxLoadString(UINT id, CString& text)
{
    std::lock_guard lock(store().mutex);
    const CString* found = find(store().strings, id);
    if (!found) return FALSE;
    // Copied while the lock is held. When nothing is found, the caller's text stays as it was.
    text = *found;
    return TRUE;
}

// The current module is shared by all threads, so the switch affects look-ups everywhere. Nested
// scopes must end in reverse order to restore the right handle.
CModuleResourceScope::CModuleResourceScope(HINSTANCE module)
{
    if (!module) return;
    m_previous = AfxGetResourceHandle();
    AfxSetResourceHandle(module);
    // A separate flag is needed because the previous handle may itself be null and must still be
    // restored.
    m_switched = true;
}

CModuleResourceScope::~CModuleResourceScope()
{
    if (m_switched) AfxSetResourceHandle(m_previous);
}
