#include "platform/arx/ArxWriteLog.h"

#include "platform/arx/AcDbDatabase.h"

#include <algorithm>

namespace {

// Every log alive, listening or not, so that a database that goes away
// reaches those it no longer tells of its writes. A program holds a few.
// The databases are used from one thread, and so are their logs. The list
// is never destroyed: a log held by an object that lives until the
// program's exit (a singleton's index) is destroyed after any list made
// on first use would be.
std::vector<ArxWriteLog*>& liveLogs()
{
    static auto* logs = new std::vector<ArxWriteLog*>;
    return *logs;
}

} // namespace

ArxWriteLog::ArxWriteLog(AcDbDatabase* db) : m_db(db)
{
    liveLogs().push_back(this);
    if (m_db) {
        m_db->attachWriteLog(this);
        m_listening = true;
    }
}

ArxWriteLog::~ArxWriteLog()
{
    std::erase(liveLogs(), this);
    if (m_db && m_listening) m_db->detachWriteLog(this);
}

void ArxWriteLog::forgetDatabase(const AcDbDatabase* db)
{
    for (ArxWriteLog* log : liveLogs())
        if (log->m_db == db) {
            log->m_db = nullptr;
            log->m_listening = false;
        }
}

void ArxWriteLog::clear()
{
    m_written.clear();
    m_complete = true;
    if (m_db && !m_listening) {
        m_db->attachWriteLog(this);
        m_listening = true;
    }
}

bool ArxWriteLog::note(AcDbObjectId id)
{
    if (m_complete && m_written.size() >= m_limit) {
        m_complete = false;
        m_written.clear();
        m_written.shrink_to_fit();
    }
    if (!m_complete) {
        // The database drops this log from those it tells.
        m_listening = false;
        return false;
    }
    // The same object closed again right after: once is enough.
    if (m_written.empty() || m_written.back() != id) m_written.push_back(id);
    return true;
}
