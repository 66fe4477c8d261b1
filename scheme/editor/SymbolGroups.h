#pragma once
// Branch groups of one strang side: the chains of symbols hanging on
// T-pieces, in the order in which the generator's row painting draws their
// branch lines. Connection modes are compared as on the right side (left
// side modes mirrored): 0 last consumer inward, 2 last consumer outward,
// 3 branch inward, 5 branch outward, 4 counter-flow branch, 1 in a row.
// Inward is towards lower symbol indexes (the strang).

#include "platform/basekit/CArrayEx.h"
#include "scheme/model/SgStrangSide.h"

#include <vector>

// Rebuilds the side's groups: one per T-piece that reaches a branch; a side
// without T-piece gets one group of all its symbols in index order. Net
// type, medium and flag do not change the result.
void BuildSymbolGroups(SG::tStrangSide& side, int netType, int medium, int flag);

// Fills `group` for the T-piece at index `tee`; TRUE when the group grew.
// A T-piece whose branch stays empty is taken out of the group again.
BOOL BuildTeeGroup(const SG::tStrangSide& side, std::vector<bool>& visited, int tee,
                   CArrayEx<SG::tSymbolRef>& group);

// Walks from `start` in the direction `step` (+1 outward, -1 inward) and
// adds the symbols of the branch to `list` (at its front with `prepend`);
// `stop` receives the index where the walk stopped. TRUE when the walk
// reached its terminal symbol, a nested T-piece grew it, or the list grew.
BOOL WalkBranch(const SG::tStrangSide& side, std::vector<bool>& visited, int start, int step, int& stop,
                CArrayEx<SG::tSymbolRef>& list, bool prepend);
