#pragma once
// NodeFilters: which pages and symbols of a symbol file a palette shows.
// Our symbol files carry no filters, so every node passes; the palettes ask
// anyway, so that a filter added to the files later has one place to live.

#include "platform/mfc/Types.h"

class CNode;

namespace NodeFilters {
// TRUE for every page node.
BOOL CheckPageFilters(const CNode* page);
// TRUE for every symbol node.
BOOL CheckSymbolFilters(const CNode* symbol);
} // namespace NodeFilters
