/*
 * Keeps saved scheme states on an undo and a redo stack and moves the scheme between them. Record
 * opens a pending checkpoint, and the note calls attach the edit's insertions and removals to it.
 * Discarding and rolling back work only while it is pending; the next Record, Undo, Redo or Clear
 * commits it. Undo and Redo share step, which pops an entry, saves the present state on the other
 * stack if one is given, and calls restore to adjust the project and then the scheme.
 */
#include "scheme/editor/CSgUndoHistory.h"

#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"

#include <algorithm>
#include <set>

namespace {

// The pins of the radiators the scheme holds now.
std::set<int> PlacedRadiatorPins(const CSgFiler& scheme)
{
    std::set<int> pins;
    for (int s = 0; s < scheme.GetStoreyCount(); ++s)
        for (const SG::tStrang& strang : scheme.GetStorey(s).Strangs)
            for (const SG::tStrangSide& side : strang.Sides)
                for (const SG::tSymbol& symbol : side.Symbols)
                    if (symbol.Type == SG::eSymRadiator && symbol.Pin > 0) pins.insert(symbol.Pin);
    return pins;
}

CZeqNetHeating* HeatingExports(const CSgFiler& scheme)
{
    // The cast gives null when the module for this net type is not a heating one, and restore then
    // reports no radiators.
    return dynamic_cast<CZeqNetHeating*>(CJozUiModule::GetImplPtr()->GetZeqModule(scheme.NetType));
}

} // namespace

CSgUndoHistory::CSgUndoHistory(CSgFiler* scheme) : m_scheme(scheme) {}

std::unique_ptr<tSchemeSnapshot> CSgUndoHistory::MakeSnapshot() const
{
    return std::make_unique<tSchemeSnapshot>(tSchemeSnapshot::Take(*m_scheme));
}

std::unique_ptr<tSchemeSnapshot> CSgUndoHistory::snapshotNear(const tSchemeSnapshot* a,
                                                              const tSchemeSnapshot* b) const
{
    return std::make_unique<tSchemeSnapshot>(tSchemeSnapshot::Take(*m_scheme, {a, b}));
}

void CSgUndoHistory::Record()
{
    if (!m_scheme) return;
    commitPending();
    // commitPending has just emptied m_setAsideRedo, so the swap both saves the redo states and
    // leaves m_redo empty.
    m_setAsideRedo.swap(m_redo);
    tEntry entry{snapshotNear(m_undo.empty() ? nullptr : m_undo.back().State.get(),
                              m_setAsideRedo.empty() ? nullptr : m_setAsideRedo.back().State.get()),
                 {}};
    m_undo.push_back(std::move(entry));
    // With 30 states stored, a further Record moves the oldest to m_droppedOldest instead of
    // destroying it, so restorePending can put it back.
    while (static_cast<int>(m_undo.size()) > MaxDepth) {
        m_droppedOldest.push_back(std::move(m_undo.front()));
        m_undo.pop_front();
    }
    m_pending = true;
    UpdateButtons();
}

void CSgUndoHistory::note(tStructuralChange::EKind kind, int index)
{
    // Notes outside a pending checkpoint are dropped, since the top entry then belongs to an
    // earlier edit.
    if (m_pending && !m_undo.empty()) m_undo.back().Changes.push_back({kind, index});
}

void CSgUndoHistory::NoteAppended(int storeysBefore, int strangsBefore)
{
    if (!m_scheme) return;
    // The old count is the first new index: with 2 strangs before and 4 now, 2 and 3 are noted. A
    // negative count is taken as 0.
    for (int i = std::max(strangsBefore, 0); i < m_scheme->GetStrangCount(); ++i) NoteStrangInserted(i);
    for (int i = std::max(storeysBefore, 0); i < m_scheme->GetStoreyCount(); ++i) NoteStoreyInserted(i);
}

void CSgUndoHistory::commitPending()
{
    m_setAsideRedo.clear();
    m_droppedOldest.clear();
    m_pending = false;
}

BOOL CSgUndoHistory::DiscardCheckpoint()
{
    if (!m_pending || m_undo.empty()) return FALSE;
    m_undo.pop_back();
    restorePending();
    return TRUE;
}

BOOL CSgUndoHistory::DiscardIfUnchanged()
{
    if (!m_pending || m_undo.empty() || !m_undo.back().State->Matches(*m_scheme)) return FALSE;
    return DiscardCheckpoint();
}

BOOL CSgUndoHistory::Rollback()
{
    if (!m_pending || m_undo.empty()) return FALSE;
    // Moved out of the stack first, because restore still needs the state and its changes after
    // the pop.
    const tEntry top = std::move(m_undo.back());
    m_undo.pop_back();
    restore(*top.State, top.Changes, false, nullptr);
    restorePending();
    return TRUE;
}

void CSgUndoHistory::restorePending()
{
    m_redo.swap(m_setAsideRedo);
    // push_front reverses the order, so walking from the newest dropped entry to the oldest puts
    // the oldest at the front again.
    for (auto it = m_droppedOldest.rbegin(); it != m_droppedOldest.rend(); ++it) m_undo.push_front(std::move(*it));
    commitPending();
    UpdateButtons();
}

int CSgUndoHistory::Undo(BOOL keepRedo) { return step(m_undo, keepRedo ? &m_redo : nullptr, false); }

int CSgUndoHistory::Redo() { return step(m_redo, &m_undo, true); }

int CSgUndoHistory::step(std::deque<tEntry>& from, std::deque<tEntry>* to, bool forward)
{
    commitPending();
    if (from.empty()) return 0;
    const tEntry top = std::move(from.back());
    from.pop_back();
    const tSchemeSnapshot* now = nullptr;
    if (to) {
        // The present state must be saved before restore overwrites the scheme. It takes the same
        // change list along, because undo and redo read one list in opposite directions.
        push(*to, tEntry{snapshotNear(top.State.get(), nullptr), top.Changes});
        // Without a structural change the indexes stay, and the records the
        // new snapshot shares with the one restored are the same already.
        if (top.Changes.empty()) now = to->back().State.get();
    }
    restore(*top.State, top.Changes, forward, now);
    markProjectModified();
    UpdateButtons();
    return 1;
}

void CSgUndoHistory::Clear()
{
    commitPending();
    m_undo.clear();
    m_redo.clear();
    UpdateButtons();
}

void CSgUndoHistory::UpdateButtons()
{
    if (m_observer) m_observer(CanUndo(), CanRedo());
}

void CSgUndoHistory::markProjectModified() const
{
    // The project's records changed again; the scheme's own flag is the
    // restored one.
    if (CSgFilerZeq* zeq = m_scheme->GetZeqImplPtr()) zeq->SetModified(1);
}

void CSgUndoHistory::push(std::deque<tEntry>& stack, tEntry entry)
{
    stack.push_back(std::move(entry));
    while (static_cast<int>(stack.size()) > MaxDepth) stack.pop_front();
}

void CSgUndoHistory::restore(const tSchemeSnapshot& state, const std::vector<tStructuralChange>& changes,
                             bool forward, const tSchemeSnapshot* now) const
{
    // Collected before the scheme is overwritten, to be compared with the pins found afterwards.
    const std::set<int> before = PlacedRadiatorPins(*m_scheme);
    if (CSgFilerZeq* zeq = m_scheme->GetZeqImplPtr()) {
        using K = tStructuralChange;
        auto apply = [zeq](const tStructuralChange& change, bool insert) {
            const bool storey = change.Kind == K::eStoreyInserted || change.Kind == K::eStoreyRemoved;
            if (storey) insert ? zeq->InsertStorey(change.Index) : zeq->RemoveStorey(change.Index);
            else insert ? zeq->InsertStrang(change.Index) : zeq->RemoveStrang(change.Index);
        };
        // Redo repeats the changes in order; undo applies the opposite of each from the last to
        // the first, because an index holds only for the layout at that moment. If strang 3 was
        // inserted and then strang 1 removed, undo inserts strang 1 and then removes strang 3.
        if (forward) {
            for (const tStructuralChange& change : changes)
                apply(change, change.Kind == K::eStoreyInserted || change.Kind == K::eStrangInserted);
        } else {
            for (auto it = changes.rbegin(); it != changes.rend(); ++it)
                apply(*it, it->Kind == K::eStoreyRemoved || it->Kind == K::eStrangRemoved);
        }
    }
    state.RestoreInto(*m_scheme, now);

    CZeqNetHeating* heating = HeatingExports(*m_scheme);
    if (!heating) return;
    const std::set<int> after = PlacedRadiatorPins(*m_scheme);
    // Only the differences are reported; a pin in both sets keeps its placed state untouched.
    for (int pin : before)
        if (!after.count(pin)) heating->SetPlacedInScheme(pin, 0);
    for (int pin : after)
        if (!before.count(pin)) heating->SetPlacedInScheme(pin, 1);
}
