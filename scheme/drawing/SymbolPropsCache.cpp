/*
 * Keeps one loader pointer for the whole module, through which callers fill their own caches;
 * lookups neither load nor insert, and a missed name yields a reference to one shared static
 * record.
 */
#include "scheme/drawing/SymbolPropsCache.h"

namespace {
SymbolPropsLoader g_loader = nullptr;
} // namespace

void SetSymbolPropsLoader(SymbolPropsLoader loader) { g_loader = loader; }

void LoadSymbolProps(SymbolPropsCache& cache, const CString& symbolPrefix, const CString& generatorKey)
{
    if (g_loader) g_loader(cache, symbolPrefix, generatorKey);
}

const SG::tSymbolProps& FindSymbolProps(const SymbolPropsCache& cache, const CString& blockName)
{
    static const SG::tSymbolProps empty; // initialised once, thread-safe
    const auto it = cache.find(blockName);
    return it == cache.end() ? empty : it->second;
}
