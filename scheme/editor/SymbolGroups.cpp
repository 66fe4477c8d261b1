/*
 * Sorts the symbol row of one strang side into branch groups. BuildSymbolGroups starts at each
 * T-piece not yet visited, BuildTeeGroup walks from it inward and outward, and WalkBranch calls
 * BuildTeeGroup again when it meets another T-piece. The shared visited flags keep a symbol out of
 * a second group and bring this recursion to an end. The stop index of one walk tells the next
 * where to carry on behind the branch just found.
 */
#include "scheme/editor/SymbolGroups.h"

#include "scheme/model/SgConnMode.h"

#include <algorithm>

namespace {

constexpr int kTeeType = 1; // block names beginning "TPeace"

// Mirroring the left side lets the walks use one set of mode numbers for both sides.
int NormalisedMode(const SG::tStrangSide& side, int index)
{
    const int mode = side.Symbols[index].ConnMode;
    return side.Side == SG::eSideLeft ? SG::MirrorConnMode(mode) : mode;
}

bool IsTee(const SG::tStrangSide& side, int index) { return side.Symbols[index].Type == kTeeType; }

void AddRef(CArrayEx<SG::tSymbolRef>& list, int index, bool prepend)
{
    if (prepend) list.InsertAt(0, SG::tSymbolRef(index));
    else list.Add(SG::tSymbolRef(index));
}

} // namespace

BOOL WalkBranch(const SG::tStrangSide& side, std::vector<bool>& visited, int start, int step, int& stop,
                CArrayEx<SG::tSymbolRef>& list, bool prepend)
{
    // The smaller size is the limit, so a visited vector shorter than the row is not read past its
    // end.
    const int count = std::min(static_cast<int>(side.Symbols.GetSize()), static_cast<int>(visited.size()));
    const auto inside = [count](int i) { return i >= 0 && i < count; };
    const int terminal = step < 0 ? 0 : 2;
    const int opposite = SG::MirrorConnMode(terminal);
    // The list may already hold the T-piece or earlier symbols, so success is measured by growth
    // and not by the list being non-empty.
    const INT_PTR before = list.GetSize();

    for (int i = start;; i += step) {
        stop = i;
        if (!inside(i) || visited[static_cast<size_t>(i)]) break;
        // The nested T-piece is appended to the same list even if this walk prepends, and `stop`
        // stays at its index.
        if (IsTee(side, i)) return BuildTeeGroup(side, visited, i, list);
        const int mode = NormalisedMode(side, i);
        if (mode == opposite) {
            // The consumer belongs to the other direction: look behind it for
            // a T-piece that carries on.
            for (int j = i + step;; j += step) {
                if (!inside(j) || visited[static_cast<size_t>(j)]) {
                    stop = j - step;
                    break;
                }
                if (IsTee(side, j)) return BuildTeeGroup(side, visited, j, list);
                const int other = NormalisedMode(side, j);
                // Symbols passed here are neither added nor marked. Walking outward with mode 1 at
                // index 5 and mode 2 at index 6, `stop` becomes 5, so a following walk from `stop`
                // + 1 begins with the consumer at 6.
                if (other == 0 || other == 2 || !inside(j + step)) {
                    stop = other == 0 || other == 2 ? j - step : j;
                    break;
                }
            }
            break;
        }
        // An invalid symbol is passed over without being marked as visited.
        if (!side.Symbols[i].IsValid()) {
            if (!inside(i + step)) break;
            continue;
        }
        AddRef(list, i, prepend);
        visited[static_cast<size_t>(i)] = true;
        if (mode == terminal) return TRUE;
        // Leaving here keeps `stop` on the last index inside the row.
        if (!inside(i + step)) break;
    }
    return list.GetSize() > before ? TRUE : FALSE;
}

BOOL BuildTeeGroup(const SG::tStrangSide& side, std::vector<bool>& visited, int tee,
                   CArrayEx<SG::tSymbolRef>& group)
{
    if (tee < 0 || tee >= side.Symbols.GetSize() || static_cast<size_t>(tee) >= visited.size()) return FALSE;
    const INT_PTR before = group.GetSize();
    // Collects what hangs below the T-piece, while `group` takes the symbols that carry on beside
    // it.
    CArrayEx<SG::tSymbolRef> branch;
    group.Add(SG::tSymbolRef(tee));
    visited[static_cast<size_t>(tee)] = true;

    int stop = tee;
    switch (NormalisedMode(side, tee)) {
    case 3: // branch inward
        // On a right side with the T-piece at 3 and modes 0, 0 and 2 at indexes 1, 2 and 4, the
        // first walk puts 2 into the branch, the second puts 1 in front of the group and the third
        // appends 4. The group is then 1, 3, 4, with 2 as child of 3.
        if (WalkBranch(side, visited, tee - 1, -1, stop, branch, false))
            WalkBranch(side, visited, stop - 1, -1, stop, group, true);
        WalkBranch(side, visited, tee + 1, +1, stop, group, false);
        break;
    case 5: // branch outward
        WalkBranch(side, visited, tee - 1, -1, stop, group, true);
        if (WalkBranch(side, visited, tee + 1, +1, stop, branch, false))
            WalkBranch(side, visited, stop + 1, +1, stop, group, false);
        break;
    case 4: // counter-flow: a branch each way
        // Both directions fill the same branch list, inward symbols first.
        if (WalkBranch(side, visited, tee - 1, -1, stop, branch, false))
            WalkBranch(side, visited, stop - 1, -1, stop, group, true);
        if (WalkBranch(side, visited, tee + 1, +1, stop, branch, false))
            WalkBranch(side, visited, stop + 1, +1, stop, group, false);
        break;
    default:
        break;
    }

    // Prepending may have moved the T-piece from the place where it was added, so it is looked up
    // by its index.
    INT_PTR own = -1;
    for (INT_PTR i = 0; i < group.GetSize(); ++i)
        if (group[i].Id == tee) own = i;
    if (branch.IsEmpty()) {
        // Only the T-piece's own entry goes; symbols the walks put into the group stay and still
        // count as growth.
        if (own >= 0) group.RemoveAt(own);
    } else if (own >= 0) {
        group[own].Children = std::make_unique<CArrayEx<SG::tSymbolRef>>(std::move(branch));
    }
    return group.GetSize() > before ? TRUE : FALSE;
}

void BuildSymbolGroups(SG::tStrangSide& side, int /*netType*/, int /*medium*/, int /*flag*/)
{
    side.Groups.RemoveAll();
    const int count = static_cast<int>(side.Symbols.GetSize());
    std::vector<bool> visited(static_cast<size_t>(count), false);
    bool anyTee = false;
    for (int i = 0; i < count; ++i) {
        if (visited[static_cast<size_t>(i)] || !IsTee(side, i)) continue;
        anyTee = true;
        SG::tSymbolGroup group;
        BuildTeeGroup(side, visited, i, group);
        // A T-piece that reaches nothing leaves no group behind.
        if (!group.IsEmpty()) side.Groups.Add(group);
    }
    // T-pieces without a group count as well, so a side where none reaches a branch ends with no
    // groups instead of the group of all symbols.
    if (anyTee) return;
    // A side without symbols also comes here and gets one empty group.
    SG::tSymbolGroup all;
    for (int i = 0; i < count; ++i) all.Add(SG::tSymbolRef(i));
    side.Groups.Add(all);
}
