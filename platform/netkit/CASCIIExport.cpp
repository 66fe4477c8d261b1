/*
 * Builds the export tree by finding or appending one node per level by name.
 */
#include "platform/netkit/CASCIIExport.h"

#include <algorithm>

namespace {

// The item of that name in the level, appended when missing.
template <typename Item>
Item& named(std::vector<Item>& items, const CString& name)
{
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.name == name; });
    if (it != items.end()) return *it;
    items.push_back(Item{name, {}});
    return items.back();
}

} // namespace

void CASCIIExport::AddPosition(const CString& package, const CString& trade, const CString& title,
                               const Position& position)
{
    // Each inner reference points into a vector that the next step leaves alone, so growing a
    // lower level does not invalidate it.
    named(named(named(m_packages, package).trades, trade).titles, title).positions.push_back(position);
}
