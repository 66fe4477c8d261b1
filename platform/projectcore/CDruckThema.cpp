/*
 * Keeps the registered theme roots in a static list of bare pointers, in order of registration.
 * Freeing a root without RemoveThema would leave a dangling pointer in it.
 */
#include "platform/projectcore/CDruckThema.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CDruckThema*>& roots()
{
    static std::vector<CDruckThema*> list;
    return list;
}
} // namespace

BOOL CDruckenDlg::AddThema(CDruckThema* root)
{
    auto& list = roots();
    if (!root || std::find(list.begin(), list.end(), root) != list.end()) return FALSE;
    list.push_back(root);
    return TRUE;
}

// Only takes the root off the list and does not delete it. Later roots move down one index.
BOOL CDruckenDlg::RemoveThema(CDruckThema* root)
{
    auto& list = roots();
    const auto it = std::find(list.begin(), list.end(), root);
    if (it == list.end()) return FALSE;
    list.erase(it);
    return TRUE;
}

int CDruckenDlg::GetThemaCount() { return static_cast<int>(roots().size()); }

CDruckThema* CDruckenDlg::GetThema(int index)
{
    const auto& list = roots();
    return (index >= 0 && index < static_cast<int>(list.size())) ? list[static_cast<size_t>(index)] : nullptr;
}
