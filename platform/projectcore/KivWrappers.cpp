/*
 * Keeps a process-wide table of commands by name, filled and searched by the functions below.
 */
#include "platform/projectcore/KivWrappers.h"

#include <map>

namespace {
std::map<CString, KivWrapper>& Wrappers()
{
    static std::map<CString, KivWrapper> wrappers;
    return wrappers;
}
} // namespace

void kivDefWrapper(const CString& name, KivWrapper wrapper)
{
    if (wrapper)
        Wrappers()[name] = std::move(wrapper);
    else
        Wrappers().erase(name);
}

const KivWrapper* kivFindWrapper(const CString& name)
{
    const auto it = Wrappers().find(name);
    // The pointer leads into the map: adding other names leaves it valid, withdrawing this name
    // does not.
    return it == Wrappers().end() ? nullptr : &it->second;
}
