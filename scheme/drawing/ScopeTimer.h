#pragma once
// Times a scope and writes "Time for '<name>': <n> msec" to the debug
// channel when it ends, whichever way the scope is left.

#include "platform/mfc/CString.h"

#include <QElapsedTimer>

#include <map>

class ScopeTimer {
public:
    // `totals`, when given, sums the milliseconds per name.
    explicit ScopeTimer(const char* name, std::map<CString, unsigned>* totals = nullptr);
    ~ScopeTimer();
    ScopeTimer(const ScopeTimer&) = delete;
    ScopeTimer& operator=(const ScopeTimer&) = delete;

    // The trace line of a scope that took `msec`.
    static CString TraceLine(const char* name, unsigned msec);

private:
    const char* m_name;
    std::map<CString, unsigned>* m_totals;
    QElapsedTimer m_timer;
};
