/*
 * Lets each page and symbol pass without looking at the node.
 */
#include "platform/designui/NodeFilters.h"

#include "platform/mfc/Types.h"

namespace NodeFilters {
BOOL CheckPageFilters(const CNode*) { return TRUE; }
BOOL CheckSymbolFilters(const CNode*) { return TRUE; }
} // namespace NodeFilters
