// Table look-ups, application registration and attributes by tag on a drawing.
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/tests/DrawingFixture.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"

namespace {

using DbHelpers = DrawingFixture;

TEST_F(DbHelpers, RegisteredApplicationsAndBlocksAreFound)
{
    // Must run before the registration below: it shows that the name is absent from a fresh
    // drawing.
    EXPECT_EQ(DbTblSearch(CString("APPID"), CString("TORVEK")), nullptr);
    EXPECT_EQ(DbRegApp(CString("TORVEK")), RTNORM);
    // Names differing only in letter case count as the same application.
    EXPECT_EQ(DbRegApp(CString("torvek")), RTERROR) << "registered already";
    EXPECT_EQ(DbRegApp(CString("A<B")), RTERROR) << "no valid name";

    resbuf* app = DbTblSearch(CString("APPID"), CString("Torvek"));
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->restype, 0);
    EXPECT_EQ(CString(app->resval.rstring), "APPID");
    ASSERT_NE(app->rbnext, nullptr);
    EXPECT_EQ(app->rbnext->restype, 2);
    // The record carries the spelling that was asked for, "Torvek", and not the registered
    // "TORVEK".
    EXPECT_EQ(CString(app->rbnext->resval.rstring), "Torvek");
    ASSERT_NE(app->rbnext->rbnext, nullptr);
    EXPECT_EQ(app->rbnext->rbnext->restype, 70);
    // The answer has exactly three records: 0 for the table, 2 for the name and 70.
    EXPECT_EQ(app->rbnext->rbnext->rbnext, nullptr);
    acutRelRb(app);

    resbuf* block = DbTblSearch(CString("BLOCK"), CString("*Model_Space"));
    ASSERT_NE(block, nullptr);
    // A block's answer starts with an RTSHORT record, unlike the 0 that starts an application's.
    EXPECT_EQ(block->restype, RTSHORT);
    acutRelRb(block);
    EXPECT_EQ(DbTblSearch(CString("BLOCK"), CString("Nirgends")), nullptr);
    // Layer 0 exists in every drawing, so the null comes from the table's name and not from a
    // missing entry.
    EXPECT_EQ(DbTblSearch(CString("LAYER"), CString("0")), nullptr) << "only APPID and BLOCK are answered";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(DbHelpers, AttributesByTag)
{
    const AcDbObjectId ref = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), db->modelSpaceId()));
    AcDbBlockReference* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, ref, AcDb::kForWrite), Acad::eOk);
    AcDbObjectIdArray ids;
    // The last two tags differ only in letter case, so that a search ignoring case would stop at
    // ids[1] instead of ids[2].
    for (const char16_t* tag : {u"P1", u"p2", u"P2"}) {
        auto* attribute = new AcDbAttribute(AcGePoint3d(0, 0, 0), u"", tag);
        AcDbObjectId id;
        ASSERT_EQ(open->appendAttribute(id, attribute), Acad::eOk);
        // Appending leaves the attribute open; it has to be closed before the open count can
        // return to 0.
        attribute->close();
        ids.append(id);
    }
    open->close();
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));

    EXPECT_EQ(GetAttributeTag(ids[1]), "p2");
    EXPECT_TRUE(GetAttributeTag(line).IsEmpty()) << "no attribute";
    EXPECT_EQ(FindAttributeByTag(ids, CString("P2")), ids[2]) << "letter case counts";
    EXPECT_TRUE(FindAttributeByTag(ids, CString("P3")).isNull());
    // Puts an entity that is no attribute in front, which moves P1 from index 0 to 1. The search
    // must step over the line and go on.
    ids.insertAt(0, line);
    EXPECT_EQ(FindAttributeByTag(ids, CString("P1")), ids[1]);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST(DbHelpersWithoutDrawing, AnswerFailure)
{
    // The precondition of this test: a drawing left set by an earlier test would make the answers
    // below depend on its content.
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_EQ(DbRegApp(CString("TORVEK")), RTERROR);
    EXPECT_EQ(DbTblSearch(CString("APPID"), CString("ACAD")), nullptr);
}

} // namespace
