/*
 * Looks the text up in a set built on the first call, so the translations of that moment stay in
 * use afterwards.
 */
#include "netmodules/DefaultStrangName.h"

#include "netmodules/NetModuleState.h"

#include <set>

namespace NetModules {

bool IsDefaultStrangName(const CString& text)
{
    static const std::set<CString> names = [] {
        std::set<CString> set;
        for (const char* name : {"Unbenannt", "unnamed", "Sans nom", "inconnu", "Senza nome", "Naamloos"})
            set.insert(NetTr(CString(name)));
        return set;
    }();
    return names.count(text) != 0;
}

} // namespace NetModules
