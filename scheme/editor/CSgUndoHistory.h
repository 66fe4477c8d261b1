#pragma once
// The undo and redo history of the scheme generator: a stack of saved
// states of the scheme (tSchemeSnapshot), at most MaxDepth of them. The
// generator takes a checkpoint (Record) before every edit; an edit that
// inserts or removes a storey or a strang notes where, so that undo and
// redo reverse exactly that through the document's callback object and the
// project's elements keep their identity. A refused edit rolls back to its
// checkpoint, leaving the scheme and the history as they were.
//
// With the heating export object registered for the scheme's net, every
// radiator (type 31 with a pin) that a restore takes out of the scheme is
// reported not placed, and every one it brings back placed.
//
// The embedded generator layout has no undo and redo buttons; UpdateButtons
// tells an optional observer whether each command has something to do.

#include "scheme/editor/SchemeSnapshot.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CSgFiler;

class CSgUndoHistory {
public:
    static constexpr int MaxDepth = 30;

    // What an edit did to the project's storeys and strangs, in order.
    struct tStructuralChange {
        enum EKind { eStoreyInserted, eStoreyRemoved, eStrangInserted, eStrangRemoved };
        EKind Kind;
        int Index;
    };

    explicit CSgUndoHistory(CSgFiler* scheme);
    CSgUndoHistory(const CSgUndoHistory&) = delete;
    CSgUndoHistory& operator=(const CSgUndoHistory&) = delete;

    // The checkpoint before an edit: the state now goes onto the undo stack
    // (the oldest drops beyond MaxDepth) and the redo stack is emptied. The
    // emptied redo states stay aside until the edit commits (the next
    // Record, Undo or Redo), so that a rollback gives them back.
    void Record();
    // The edit since the last Record inserted or removed at the index.
    void NoteStoreyInserted(int index) { note(tStructuralChange::eStoreyInserted, index); }
    void NoteStoreyRemoved(int index) { note(tStructuralChange::eStoreyRemoved, index); }
    void NoteStrangInserted(int index) { note(tStructuralChange::eStrangInserted, index); }
    void NoteStrangRemoved(int index) { note(tStructuralChange::eStrangRemoved, index); }
    // The edit since the last Record appended strangs and storeys behind
    // those there were (a read or an import): each one noted, the strangs
    // first, as the document creates them.
    void NoteAppended(int storeysBefore, int strangsBefore);
    // The edit since the last Record changed nothing: its checkpoint goes,
    // the redo stack is as before. FALSE when there is no pending checkpoint.
    BOOL DiscardCheckpoint();
    // DiscardCheckpoint when the scheme is as the checkpoint saved it (its
    // records, usage units, stored settings, net type and modified flag);
    // TRUE when the checkpoint went.
    BOOL DiscardIfUnchanged();
    // The edit since the last Record is refused: the scheme goes back to the
    // checkpoint, which goes, and the redo stack is as before. FALSE (and
    // nothing changed) when there is no pending checkpoint.
    BOOL Rollback();

    // Undo and redo mark the project modified (its records changed again);
    // the scheme's modified flag is the restored one.
    // 1 done, 0 nothing to undo. With keepRedo the state now can be redone.
    int Undo(BOOL keepRedo);
    // 1 done, 0 nothing to redo.
    int Redo();
    // The state now, owned by the caller.
    std::unique_ptr<tSchemeSnapshot> MakeSnapshot() const;

    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    BOOL CanUndo() const { return m_undo.empty() ? FALSE : TRUE; }
    BOOL CanRedo() const { return m_redo.empty() ? FALSE : TRUE; }
    // Both stacks emptied.
    void Clear();

    // Called with (can undo, can redo) whenever the stacks change.
    void SetButtonObserver(std::function<void(BOOL, BOOL)> observer) { m_observer = std::move(observer); }
    void UpdateButtons();

private:
    struct tEntry {
        std::unique_ptr<tSchemeSnapshot> State;
        std::vector<tStructuralChange> Changes; // of the edit that followed State
    };

    void note(tStructuralChange::EKind kind, int index);
    void commitPending();
    // After a discard or rollback: the redo states and a dropped oldest
    // checkpoint come back.
    void restorePending();
    // Undo (from the undo stack, backward) or redo (from the redo stack).
    int step(std::deque<tEntry>& from, std::deque<tEntry>* to, bool forward);
    void push(std::deque<tEntry>& stack, tEntry entry);
    void markProjectModified() const;
    // The state now, sharing the records that equal those of the two.
    std::unique_ptr<tSchemeSnapshot> snapshotNear(const tSchemeSnapshot* a, const tSchemeSnapshot* b) const;
    // Takes the project back over the changes (undo, rollback) or forward
    // again (redo), restores the state and reports the radiators it removes
    // and brings back.
    void restore(const tSchemeSnapshot& state, const std::vector<tStructuralChange>& changes, bool forward,
                 const tSchemeSnapshot* now) const;

    CSgFiler* m_scheme;
    std::deque<tEntry> m_undo; // back is the top
    std::deque<tEntry> m_redo;
    std::deque<tEntry> m_setAsideRedo;
    std::deque<tEntry> m_droppedOldest; // by the pending Record
    bool m_pending = false;    // a Record whose edit has not committed yet
    std::function<void(BOOL, BOOL)> m_observer;
};
