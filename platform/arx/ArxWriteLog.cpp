#include "platform/arx/ArxWriteLog.h"

#include "platform/arx/AcDbDatabase.h"

ArxWriteLog::ArxWriteLog(AcDbDatabase* db) : m_db(db)
{
    if (m_db) m_db->attachWriteLog(this);
}

ArxWriteLog::~ArxWriteLog()
{
    if (m_db) m_db->detachWriteLog(this);
}

void ArxWriteLog::clear()
{
    m_written.clear();
    m_complete = true;
    if (m_db) m_db->listenAgain(this);
}

bool ArxWriteLog::note(AcDbObjectId id)
{
    if (m_complete && m_written.size() >= m_limit) {
        m_complete = false;
        m_written.clear();
        m_written.shrink_to_fit();
    }
    // The database drops a log that gave up from those it tells.
    if (!m_complete) return false;
    // The same object closed again right after: once is enough.
    if (m_written.empty() || m_written.back() != id) m_written.push_back(id);
    return true;
}
