#pragma once
// Whether two storey or strang records hold exactly the same, as far as a
// copy of one carries it (stored fields, property blocks, sub-elements,
// groups, the run-time values a copy takes along). Undo snapshots share the
// records that did not change since the last snapshot.

#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangData.h"

bool SameStorey(const SG::tStorey& a, const SG::tStorey& b);
bool SameStrangData(const SG::tStrangData& a, const SG::tStrangData& b);
