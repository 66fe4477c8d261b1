#pragma once
// CKivBuffer: the project states of the undo history, each the project's
// file text in memory. A state is kept only when the project changed since
// the one before, so many steps share one state. At most MaxStates states
// and MaxBytes bytes are kept; beyond that the oldest goes.

#include <QByteArray>

#include <deque>
#include <memory>

class CKivBuffer {
public:
    static constexpr int MaxStates = 50;
    static constexpr qint64 MaxBytes = 256LL * 1024 * 1024;
    using State = std::shared_ptr<const QByteArray>;

    // Undo and redo of project data; on unless switched off (a module that
    // keeps its own data outside the project switches it off).
    static bool isHistoryEnabled();
    static void enableHistory(bool enable);

    // The state for `data`: the newest kept one when equal, else a new one.
    // Null when the data alone exceeds the bound.
    State Keep(const QByteArray& data);
    // States no step refers to any more go (the caller holds the others).
    void Prune();
    // Whether the bounds ask for the oldest state to go.
    bool OverBounds() const;
    State Oldest() const { return m_states.empty() ? nullptr : m_states.front(); }
    void DropOldest();
    void Clear() { m_states.clear(); }
    int StateCount() const { return static_cast<int>(m_states.size()); }
    qint64 Bytes() const;

private:
    std::deque<State> m_states; // oldest first
};
