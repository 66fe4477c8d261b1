/*
 * Holds shared project snapshots, oldest first. Keep adds without enforcing the bounds; the caller
 * checks OverBounds and calls DropOldest until they hold.
 */
#include "platform/projectcore/CKivBuffer.h"

#include <algorithm>

namespace {
bool g_historyEnabled = true;
}

bool CKivBuffer::isHistoryEnabled() { return g_historyEnabled; }
void CKivBuffer::enableHistory(bool enable) { g_historyEnabled = enable; }

CKivBuffer::State CKivBuffer::Keep(const QByteArray& data)
{
    if (data.size() > MaxBytes) return nullptr;
    // Only the newest state is compared: for data A, B, A the second A is stored again.
    if (!m_states.empty() && *m_states.back() == data) return m_states.back();
    m_states.push_back(std::make_shared<const QByteArray>(data));
    return m_states.back();
}

// Callers must hold their State before this runs, or it is dropped.
void CKivBuffer::Prune()
{
    // Only this buffer holds a state no step names.
    std::erase_if(m_states, [](const State& s) { return s.use_count() == 1; });
}

bool CKivBuffer::OverBounds() const { return StateCount() > MaxStates || Bytes() > MaxBytes; }

void CKivBuffer::DropOldest()
{
    if (!m_states.empty()) m_states.pop_front();
}

qint64 CKivBuffer::Bytes() const
{
    qint64 total = 0;
    for (const State& s : m_states) total += s->size();
    return total;
}
