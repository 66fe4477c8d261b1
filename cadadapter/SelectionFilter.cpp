/*
 * Builds the filter chain for a selection by layer names (code 8) and entity type names (code 0).
 */
#include "cadadapter/SelectionFilter.h"

#include "platform/cadkit/RESBUFCLASS.h"

namespace {

void AddNames(RESBUFCLASS& filter, int code, const CStringList& names)
{
    const bool several = names.GetCount() > 1;
    if (several) filter.Add(-4, "<OR");
    for (POSITION pos = names.GetHeadPosition(); pos;) filter.Add(code, names.GetNext(pos));
    if (several) filter.Add(-4, "OR>");
}

} // namespace

// Layers A and B with type LINE give <AND <OR A B OR> LINE AND>. Detach hands the chain over, so
// the caller must release it.
resbuf* BuildSelectionFilter(const CStringList& layerNames, const CStringList& typeNames)
{
    RESBUFCLASS filter;
    const bool both = !layerNames.IsEmpty() && !typeNames.IsEmpty();
    if (both) filter.Add(-4, "<AND");
    AddNames(filter, 8, layerNames);
    AddNames(filter, 0, typeNames);
    if (both) filter.Add(-4, "AND>");
    return filter.Detach();
}
