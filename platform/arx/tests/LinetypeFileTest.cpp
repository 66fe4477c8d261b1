// Linetypes loaded from a linetype file, and dynamic-block queries on the
// plain blocks of these drawings.
#include "ArxDxfSupport.h"
#include "ArxTestSupport.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDynBlockReference.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/arx/ArxText.h"

#include <fstream>

TEST_F(ArxDbTest, LinetypesComeFromTheFile)
{
    const std::string path = arxTestDxfPath("acadiso") + ".lin";
    // Each linetype takes two lines: an asterisk with name and description, then the pattern,
    // where a positive number is a dash and a negative one a gap. The stream closes at the end of
    // the statement, before the file is loaded.
    std::ofstream(path) << ";; ISO linetypes\n"
                           "*ACAD_ISO02W100,ISO dash __ __ __ __\n"
                           "A,12,-3\n"
                           "*GAS_LINE,Gas line ----GAS----\n"
                           "A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n";
    const std::u16string file = arxFromUtf8(path);
    // The name is found regardless of case. This call adds the record that makes the next one
    // report a duplicate.
    EXPECT_EQ(db->loadLineTypeFile(u"acad_iso02w100", file.c_str()), Acad::eOk);
    EXPECT_EQ(db->loadLineTypeFile(u"ACAD_ISO02W100", file.c_str()), Acad::eDuplicateRecordName);
    EXPECT_EQ(db->loadLineTypeFile(u"NONE", file.c_str()), Acad::eKeyNotFound);
    EXPECT_EQ(db->loadLineTypeFile(u"X", u"/nonexistent/acadiso.lin"), Acad::eFileNotFound);
    // The name may be a wildcard pattern: GAS* matches GAS_LINE, which is looked up below.
    EXPECT_EQ(db->loadLineTypeFile(u"GAS*", file.c_str()), Acad::eOk);

    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db->getLinetypeTable(table), Acad::eOk);
    AcDbLinetypeTableRecord* iso = nullptr;
    ASSERT_EQ(table->getAt(u"ACAD_ISO02W100", iso, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(iso->numDashes(), 2);
    EXPECT_EQ(iso->dashLengthAt(0), 12.0);
    EXPECT_EQ(iso->dashLengthAt(1), -3.0);
    // The pattern length adds the absolute values: 12 + 3 = 15, not 12 - 3 = 9.
    EXPECT_EQ(iso->patternLength(), 15.0);
    const ACHAR* comments = nullptr;
    iso->comments(comments);
    EXPECT_EQ(std::u16string(comments), u"ISO dash __ __ __ __");
    iso->close();
    AcDbLinetypeTableRecord* gas = nullptr;
    ASSERT_EQ(table->getAt(u"GAS_LINE", gas, AcDb::kForRead), Acad::eOk);
    // The numbers outside the brackets remain: .5, -.2 and -.25.
    EXPECT_EQ(gas->numDashes(), 3) << "the text element is left out, its dash kept";
    gas->close();
    table->close();
}

TEST_F(ArxDbTest, BlocksAreNeverDynamic)
{
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    // Once added, the record belongs to the database, so it is closed and not deleted. add also
    // fills in blockId, which the reference below needs.
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(u"B");
    AcDbObjectId blockId;
    bt->add(blockId, btr);
    btr->close();
    bt->close();
    const AcDbObjectId ref = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId));
    AcDbDynBlockReference dyn(ref);
    EXPECT_FALSE(dyn.isDynamicBlock());
    EXPECT_FALSE(AcDbDynBlockReference::isDynamicBlock(blockId));
    // For a plain block the query answers with the very block that the reference inserts, not with
    // a null id.
    EXPECT_EQ(dyn.dynamicBlockTableRecord(), blockId);
    AcDbDynBlockReferencePropertyArray props;
    dyn.getBlockProperties(props);
    EXPECT_TRUE(props.isEmpty());
}
