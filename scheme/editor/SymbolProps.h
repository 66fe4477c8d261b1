#pragma once
// The symbol-property cache filled from the symbol files of a trade, and its
// registration with the drawing (done by the editor layer's start).

#include "scheme/drawing/SymbolPropsCache.h"

// Every "Symbol" of the trade's files (later files and pages win); the
// warm-water bit is taken from the blocks that give no warm water.
void LoadSymbolPropsFromFiles(SymbolPropsCache& cache, const CString& symbolPrefix, const CString& generatorKey);
// The blocks that connect no warm water lose bit 16 of their media; in the
// regional versions 6, 2 and 8 also the four that connect none there.
void RemoveWarmWaterBit(SymbolPropsCache& cache, int regionalVersion);

void RegisterSymbolPropsLoader();
void UnregisterSymbolPropsLoader();
