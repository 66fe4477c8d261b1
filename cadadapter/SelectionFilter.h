#pragma once
// The selection filter of the adapter's selections: layer names (group 8)
// and entity type names (group 0), each list or-ed when it has more than
// one entry, both and-ed when both have entries.

#include "platform/arx/ResBuf.h"
#include "platform/mfc/CStringList.h"

// The filter chain, owned by the caller (acutRelRb); null when both lists
// are empty, which filters nothing.
resbuf* BuildSelectionFilter(const CStringList& layerNames, const CStringList& typeNames);
