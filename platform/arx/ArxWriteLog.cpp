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
}

void ArxWriteLog::note(AcDbObjectId id)
{
    if (!m_complete) return;
    if (m_written.size() >= m_limit) {
        m_complete = false;
        m_written.clear();
        m_written.shrink_to_fit();
        return;
    }
    // The same object closed again right after: once is enough.
    if (!m_written.empty() && m_written.back() == id) return;
    m_written.push_back(id);
}
