#pragma once
// A list of the objects of one database that may have changed: every object
// added, and every object closed (or downgraded) after an open for write,
// from the moment the log is made or last cleared. A cache built from the
// database (the pipe drawing's point index) asks it which of the objects it
// read need a second look, instead of reading the whole drawing again.
// Sub-objects changed through their owner (attributes moved with their block
// reference, vertices of a polyline) are not listed: their owner is.

#include "platform/arx/AcDbObjectId.h"

#include <cstddef>
#include <vector>

class AcDbDatabase;

class ArxWriteLog {
public:
    explicit ArxWriteLog(AcDbDatabase* db);
    ~ArxWriteLog();
    ArxWriteLog(const ArxWriteLog&) = delete;
    ArxWriteLog& operator=(const ArxWriteLog&) = delete;

    // The database watched; null once it is gone.
    AcDbDatabase* database() const { return m_db; }
    // False when a change was made that no object of the list stands for
    // (the database's whole content exchanged after a read, the database
    // gone): a cache of it must be built anew.
    bool complete() const { return m_complete && m_db; }
    // The objects in the order they were noted; an object may be listed
    // more than once.
    const std::vector<AcDbObjectId>& written() const { return m_written; }
    // Forgets what was noted and starts again from now.
    void clear();
    // Past that many notes the log gives up (complete() false, the list
    // emptied): a cache that has to look at more objects than that is as
    // quickly built anew, and a log nobody reads stays small.
    void setLimit(std::size_t limit) { m_limit = limit; }

    // Called by the database. A log that has given up listens no more: note
    // answers false, and the database stops telling it (most writes of a
    // large drawing come after its logs gave up) until clear() starts it
    // again.
    bool note(AcDbObjectId id);
    void noteUnlisted() { m_complete = false; }
    // The database is gone.
    void detach() { m_db = nullptr; }

private:
    AcDbDatabase* m_db = nullptr;
    bool m_complete = true;
    std::size_t m_limit = static_cast<std::size_t>(-1);
    std::vector<AcDbObjectId> m_written;
};
