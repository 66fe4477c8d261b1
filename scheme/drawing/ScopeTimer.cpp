/*
 * Starts a clock on construction and reports the elapsed time on destruction, keeping the name as
 * a bare pointer that must outlive the timer.
 */
#include "scheme/drawing/ScopeTimer.h"

#include <QDebug>

ScopeTimer::ScopeTimer(const char* name, std::map<CString, unsigned>* totals) : m_name(name), m_totals(totals)
{
    m_timer.start();
}

ScopeTimer::~ScopeTimer()
{
    const auto msec = static_cast<unsigned>(m_timer.elapsed());
    // A new name starts at zero.
    if (m_totals) (*m_totals)[CString(m_name)] += msec;
    qDebug().noquote() << TraceLine(m_name, msec).ToQString().trimmed();
}

CString ScopeTimer::TraceLine(const char* name, unsigned msec)
{
    CString line;
    line.Format(u"Time for '%s': %u msec\n", CString(name).GetString(), msec);
    return line;
}
