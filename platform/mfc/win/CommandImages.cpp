/*
 * Keeps one map from command id to icon; setting a null icon removes the entry, and looking up an
 * unknown id adds none.
 */
#include "platform/mfc/win/CommandImages.h"

#include <map>

namespace {
std::map<UINT, QIcon>& images()
{
    static std::map<UINT, QIcon> store;
    return store;
}
} // namespace

void AfxSetCommandImage(UINT nID, const QIcon& icon)
{
    if (icon.isNull()) images().erase(nID);
    else images()[nID] = icon;
}

QIcon AfxGetCommandImage(UINT nID)
{
    const auto it = images().find(nID);
    return it == images().end() ? QIcon() : it->second;
}

void AfxClearCommandImages() { images().clear(); }
