/*
 * Checks that reports are kept in the drawing and can be replaced group by group. Reports for two
 * titles are written, saved, reloaded and read back, then one group is erased and a new report
 * added. The second argument of getInstance decides between reading, which gives null when there
 * is no dictionary yet, and writing, which creates it; the dictionary is closed after each use.
 */
#include "platform/model3d/TvkReportDict.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <cfloat>

namespace {

using TvkReportDictTest = DrawingTest;

TEST_F(TvkReportDictTest, ReportsOfANetAreReplacedByGroupAndKeptInTheDrawing)
{
    EXPECT_EQ(TvkReportDict::getInstance(nullptr, false), nullptr); // nothing to read yet
    const AcDbObjectId a = InsertEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId b = InsertEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(0, 1, 0)));
    const AcDbHandle ha = a.handle();
    const AcDbHandle hb = b.handle();
    // Stands for a report without a place in the drawing; the value has to come back from the file
    // exactly.
    const AcGePoint3d nowhere(DBL_MAX, DBL_MAX, DBL_MAX);
    TvkReportDict* dict = TvkReportDict::getInstance(nullptr, true);
    ASSERT_NE(dict, nullptr);
    AcDbObjectIdArray ids;
    // Added against the order of creation, so that the check after the reload shows the list keeps
    // its own order.
    ids.append(b);
    ids.append(a);
    ASSERT_TRUE(dict->addReport("Rererudu Heizung", "Rohr zu klein", "DN 15\nzu klein", TvkReports::eReportError, ids,
                                nowhere, 1));
    ASSERT_TRUE(dict->addReport("Rererudu Heizung", "Hinweis", "", TvkReports::eReportInfo, AcGePoint3d(5, 6, 0),
                                AcDbObjectId::kNull, 2));
    ASSERT_TRUE(dict->addReport("Rererudu Gas", "Gas", "", TvkReports::eReportWarning, AcGePoint3d(1, 1, 0), a, 1));
    dict->close();

    saveAndReload();
    dict = TvkReportDict::getInstance(nullptr, false);
    ASSERT_NE(dict, nullptr);
    std::vector<TvkReportDict::Report> reports = dict->getReports();
    EXPECT_FALSE(dict->addReport("x", "", "", 0, AcGePoint3d(), AcDbObjectId::kNull, 0)); // opened for read
    // A matching report exists, but the dictionary is open for reading, so nothing is erased and
    // the count is 0.
    EXPECT_EQ(dict->eraseReports("Rererudu Gas", 0, 0), 0);
    dict->close();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].second, CString("DN 15\nzu klein"));
    EXPECT_EQ(reports[0].type, TvkReports::eReportError);
    EXPECT_EQ(reports[0].position.x, DBL_MAX);
    ASSERT_EQ(reports[0].ids.length(), 2);
    EXPECT_EQ(reports[0].ids[0].handle(), hb);
    EXPECT_EQ(reports[0].ids[1].handle(), ha);
    EXPECT_EQ(reports[1].position, AcGePoint3d(5, 6, 0));
    EXPECT_EQ(reports[1].ids.length(), 0);
    EXPECT_EQ(reports[2].title, CString("Rererudu Gas"));

    dict = TvkReportDict::getInstance(nullptr, true);
    // The range 1 to 1 takes the report of group 1 and leaves the one of group 2, so the second
    // call finds nothing.
    EXPECT_EQ(dict->eraseReports("Rererudu Heizung", 1, 1), 1);
    EXPECT_EQ(dict->eraseReports("Rererudu Heizung", 1, 1), 0);
    ASSERT_TRUE(dict->addReport("Rererudu Heizung", "neu", "", 0, AcGePoint3d(2, 2, 0), AcDbObjectId::kNull, 1));
    reports = dict->getReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].first, CString("Hinweis"));
    EXPECT_EQ(reports[2].first, CString("neu")); // new reports come last
    // The range 0 to 0 covers every group of the title: Hinweis from group 2 and neu from group 1
    // make two.
    EXPECT_EQ(dict->eraseReports("Rererudu Heizung", 0, 0), 2);
    dict->close();
}

} // namespace
