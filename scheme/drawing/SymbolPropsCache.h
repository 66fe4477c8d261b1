#pragma once
// The catalogue properties of symbol blocks, cached by block name. The
// editor reads them from the symbol files and registers its loader at
// module start; until then the cache stays empty and every block reads the
// empty record.

#include "platform/mfc/CString.h"
#include "scheme/model/SgSymbolProps.h"

#include <map>

using SymbolPropsCache = std::map<CString, SG::tSymbolProps>;
using SymbolPropsLoader = void (*)(SymbolPropsCache& cache, const CString& symbolPrefix, const CString& generatorKey);

// The loader that fills a cache; null withdraws it.
void SetSymbolPropsLoader(SymbolPropsLoader loader);
// Fills the cache through the registered loader; nothing without one.
void LoadSymbolProps(SymbolPropsCache& cache, const CString& symbolPrefix, const CString& generatorKey);
// The cached record, or the one module-wide empty record.
const SG::tSymbolProps& FindSymbolProps(const SymbolPropsCache& cache, const CString& blockName);
