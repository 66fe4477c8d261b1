#pragma once
// The report dictionary of a drawing: the messages a calculation leaves
// about the drawn network, each with a net title, two texts, a type, a
// group, a position and the objects it concerns. Kept in the named object
// dictionary's dictionary "TVK_REPORTS", one xrecord per report ("R1",
// "R2", ...): 300 title, 301 and 302 the texts, 90 type, 91 group, 10 the
// position, then one 330 reference per object (the objects' handles in the
// file). Texts are stored escaped as the drawing variables' texts are.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

#include <vector>

class AcDbDatabase;

namespace TvkReports {
enum enReportType { eReportInfo = 0, eReportWarning = 1, eReportError = 2, eReportHidden = 3 };
}

class TvkReportDict {
public:
    struct Report {
        CString title;
        CString first;
        CString second;
        int type = 0;
        int group = 0;
        AcGePoint3d position;
        AcDbObjectIdArray ids;
    };

    // The drawing's report dictionary (the working database when null),
    // made when asked for write. Null when there is no drawing, or none to
    // read. The caller releases it with close().
    static TvkReportDict* getInstance(AcDbDatabase* pDb, bool forWrite);
    void close();

    // Erases the reports of the title: with mode 1 only those of the group,
    // with any other mode all of the title. How many went.
    int eraseReports(const CString& title, int mode, int group);
    // A report on the objects (at the point) or at a position (on one object,
    // which may be null). False when the dictionary was opened for read or
    // the drawing refuses the record.
    bool addReport(const CString& title, const CString& first, const CString& second, int type,
                   const AcDbObjectIdArray& ids, const AcGePoint3d& point, int group);
    bool addReport(const CString& title, const CString& first, const CString& second, int type,
                   const AcGePoint3d& position, AcDbObjectId id, int group);
    // The reports in the order they were added.
    std::vector<Report> getReports() const;

private:
    TvkReportDict(AcDbObjectId dictionary, bool forWrite) : m_dict(dictionary), m_forWrite(forWrite) {}
    ~TvkReportDict() = default;
    bool add(const Report& report);

    AcDbObjectId m_dict;
    bool m_forWrite;
};
