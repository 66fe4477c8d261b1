// What an append leaves in the drawing around the object it adds: the change
// flag, the open counts, what a write log listed, the handseed and the
// object count. Tests that hold a one-step append against the steps it
// stands for take a trace of each way and compare them.
#pragma once

#include "ArxTestSupport.h"

#include "platform/arx/ArxWriteLog.h"

#include <vector>

struct AppendTrace {
    int dbmod = 0;
    int openInDb = 0;
    int openInAll = 0;
    bool logComplete = true;
    std::vector<Adesk::UInt64> logged;
    Adesk::UInt64 handseed = 0;
    int objects = 0;
};

// Started before the append: a log with the given limit listens, the change
// flag is cleared and the open counts are taken.
class AppendWatch {
public:
    AppendWatch(AcDbDatabase& db, std::size_t logLimit)
        : m_db(db), m_log(&db), m_openBefore(db.openObjectCount()), m_allBefore(acdbOpenObjectCount())
    {
        m_log.setLimit(logLimit);
        acdbSetDbmod(&db, 0);
    }
    AppendTrace trace() const
    {
        AppendTrace out;
        out.dbmod = m_db.dbmod();
        out.openInDb = m_db.openObjectCount() - m_openBefore;
        out.openInAll = acdbOpenObjectCount() - m_allBefore;
        out.logComplete = m_log.complete();
        for (const AcDbObjectId& w : m_log.written()) out.logged.push_back(w.handle().value());
        out.handseed = m_db.handseed().value();
        out.objects = m_db.numberOfObjects();
        return out;
    }

private:
    AcDbDatabase& m_db;
    ArxWriteLog m_log;
    int m_openBefore;
    int m_allBefore;
};

inline void expectSameTrace(const AppendTrace& oneStep, const AppendTrace& steps)
{
    EXPECT_EQ(oneStep.dbmod, steps.dbmod);
    EXPECT_EQ(oneStep.openInDb, steps.openInDb);
    EXPECT_EQ(oneStep.openInAll, steps.openInAll);
    EXPECT_EQ(oneStep.logComplete, steps.logComplete);
    EXPECT_EQ(oneStep.logged, steps.logged);
    EXPECT_EQ(oneStep.handseed, steps.handseed);
    EXPECT_EQ(oneStep.objects, steps.objects);
}
