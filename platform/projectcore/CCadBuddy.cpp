/*
 * Keeps a static map from element pin and key to a drawing handle, and searches it in both
 * directions. Pins are stored instead of pointers, so a link can outlive its element; getProEl
 * asks the current project whether the pin still resolves. importOldDwgHndlMap fills the map
 * through setId.
 */
#include "platform/projectcore/CCadBuddy.h"

#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"

#include <map>
#include <utility>

namespace {
// (pin, key) -> handle
std::map<std::pair<int, CString>, CString>& links()
{
    static std::map<std::pair<int, CString>, CString> l;
    return l;
}
} // namespace

CString CCadBuddy::getId(const CProElement* element, const CString& key)
{
    if (!element) return CString();
    const auto it = links().find({element->GetPin(), key});
    return it == links().end() ? CString() : it->second;
}

void CCadBuddy::setId(const CProElement* element, const CString& key, const CString& handle)
{
    if (!element) return;
    // An empty handle removes the link, so the map holds no empty handles.
    if (handle.IsEmpty()) links().erase({element->GetPin(), key});
    else links()[{element->GetPin(), key}] = handle;
}

CProElement* CCadBuddy::getProEl(const CString& handle, int, int strict)
{
    CProjekt* prj = kivPrj();
    if (!prj || handle.IsEmpty()) return nullptr;
    // Walks in ascending pin order. A match whose pin no longer resolves is passed over, and the
    // search goes on to the next one.
    for (const auto& [place, stored] : links()) {
        if (stored != handle || (strict && !place.second.IsEmpty())) continue;
        if (CProElement* element = prj->GetPinel(place.first)) return element;
    }
    return nullptr;
}

BOOL CCadBuddy::checkWorkInCurDocIsOk() { return TRUE; }

int CCadBuddy::importOldDwgHndlMap(const CProNodeBase* map)
{
    CProjekt* prj = kivPrj();
    if (!map || !prj) return 0;
    int taken = 0;
    for (int i = 0; i < map->GetChildCount(); ++i) {
        const CNode* entry = map->GetChild(i);
        bool ok = false;
        // An entry whose name is not a number is skipped together with its leaves.
        const int pin = entry->GetName().ToQString().toInt(&ok);
        const CProElement* element = ok ? prj->GetPinel(pin) : nullptr;
        if (!element) continue;
        for (int j = 0; j < entry->GetLeafCount(); ++j) {
            const CLeaf* leaf = entry->GetLeaf(j);
            const CString key = leaf->GetName();
            const CString handle = leaf->GetValue();
            if (handle.IsEmpty()) continue;
            // The drawing's "Handle" leaf becomes the empty key, which is the one a strict
            // getProEl accepts.
            setId(element, key == "Handle" ? CString() : key, handle);
            ++taken;
        }
    }
    return taken;
}

void CCadBuddy::Clear() { links().clear(); }
