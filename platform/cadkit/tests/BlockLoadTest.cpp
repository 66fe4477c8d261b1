/*
 * Tests loading symbol drawings as block definitions and inserting references to them into a fresh
 * working drawing. Each test starts with its own folder of symbol files, written by a separate
 * Python process, so that the loader reads files it did not produce itself. The tests call the
 * loading and insertion functions with paths or block names, then look at the working database
 * through block ids, attributes, extended data and opened references. Blocks loaded earlier in a
 * test stay in that database, and later steps rely on this when they insert by bare name.
 */
#include "platform/cadkit/BlockLoad.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/ArxText.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/XData.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <QDir>

#include <cmath>
#include <memory>

namespace {

// Symbol drawings made by the independent writer: a line on layer
// "SYMBOL", a circle, an attribute definition "NR" (default "1"), a text and
// a reference of a block "PFEIL".
class BlockLoadTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it checks the temporary directory that path() builds
        // on and makes the working database.
        DrawingTest::SetUp();
        folder = path("Symbols");
        // mkpath creates missing parents, so this one call makes both Symbols and its sub folder.
        ASSERT_TRUE(QDir().mkpath(folder.ToQString() + "/sub"));
        writeSymbol(folder + "/H_701.dxf");
        writeSymbol(folder + "/H_703.dxf");
        writeSymbol(folder + "/sub/H_702.dxf");
    }
    void writeSymbol(const CString& file)
    {
        // With -c the script's first own argument is sys.argv[1], which is how the target file
        // name reaches doc.saveas.
        QProcess p;
        p.start("/usr/bin/python3", {"-c", R"(
import ezdxf, sys
doc = ezdxf.new('R2010')
doc.units = 4
doc.layers.add('SYMBOL', color=3)
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'SYMBOL'})
msp.add_circle((5, 5), 2)
msp.add_attdef('NR', insert=(0, -5), text='1', dxfattribs={'height': 2.5})
msp.add_text('H', dxfattribs={'insert': (0, 8), 'height': 2.5})
arrow = doc.blocks.new('PFEIL')
arrow.add_line((0, 0), (1, 1))
msp.add_blockref('PFEIL', (10, 0))
doc.saveas(sys.argv[1])
)",
                                        file.ToQString()});
        // Waits up to 60000 ms; a false result also covers a process that never started. The exit
        // code means something only after this.
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    CString folder;
};

TEST_F(BlockLoadTest, ADrawingFileBecomesABlockNamedAfterIt)
{
    // The program's own name of the file: backslashes and ".dwg".
    const CString programPath = folder + "\\H_701.dwg";
    // The files on disk end in .dxf, so this succeeds only if the loader gets from the ".dwg" name
    // to them.
    const AcDbObjectId block = BlockDefLoad(programPath);
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(getBlockDefId("H_701"), block);
    // Line, circle, attribute definition, text and the PFEIL reference make 5; the line inside
    // PFEIL counts in its own block.
    EXPECT_EQ(entityCount(block), 5);
    EXPECT_FALSE(tvkLayerUtil::getLayerId("SYMBOL", 257).isNull()); // the layer came along
    EXPECT_EQ(entityCount(getBlockDefId("PFEIL")), 1);               // and the nested block
    EXPECT_EQ(BlockDefLoad(programPath), block);                      // loaded once
    EXPECT_EQ(DwgLoad(programPath), block);
    // An explicit name gives a second definition from the same file, with an id of its own.
    const AcDbObjectId other = BlockDefLoad(programPath, "Anders");
    ASSERT_FALSE(other.isNull());
    EXPECT_NE(other, block);
    EXPECT_TRUE(BlockDefLoad(folder + "\\Fehlt.dwg").isNull());
    EXPECT_TRUE(BlockDefLoad(CString()).isNull());
}

TEST_F(BlockLoadTest, NamesFromDrawingsMustBePlainFileNames)
{
    // The folder is accepted with or without a closing backslash, and the name with or without its
    // extension.
    EXPECT_FALSE(BlockDefLoadFrom(folder, "H_701").isNull());
    EXPECT_FALSE(BlockDefLoadFrom(folder + "\\", "H_703.dwg").isNull());
    // Each of these names a file that exists, but outside the plain-name rule.
    const CString refused[] = {
        CString("sub\\H_702"), CString("sub/H_702.dwg"), CString("..\\Symbols\\H_701"), CString(".."),
        folder + "/H_701.dwg", CString("C:H_701"), CString(),
    };
    for (const CString& name : refused) EXPECT_TRUE(BlockDefLoadFrom(folder, name).isNull()) << name;
    // A refused name must not load anything on the way: H_702 is in two of the names above and
    // still has no definition.
    EXPECT_TRUE(getBlockDefId("H_702").isNull());
}

TEST_F(BlockLoadTest, InsertionFillsAttributesAndExtendedData)
{
    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_SYMBOLE", 7);
    // Group 2 gives an attribute's tag and group 1 after it the text; from 1001 on the records are
    // extended data. The tag "nr" must still fill the attribute "NR", so letter case does not
    // count here.
    RESBUFCLASS chain;
    chain.Add(2, "nr");
    chain.Add(1, "42");
    chain.Add(1001, "TORVEK");
    chain.Add(1000, "Symbol");
    const AcDbObjectId ref = TorvekInsert(folder + "\\H_701.dwg", layer, AcGePoint3d(100, 50, 0), M_PI / 2,
                                          AcGeScale3d(2.0), AcGeVector3d::kZAxis, "*Model_Space", chain);
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(getBlockname(ref), CString("H_701"));
    EXPECT_EQ(attributes(ref), (std::map<CString, CString>{{"NR", "42"}}));
    // The caller owns the tree, hence the unique_ptr.
    std::unique_ptr<CNode> xdata(XData::SaveToNode(ref));
    ASSERT_NE(xdata, nullptr);
    EXPECT_EQ(xdata->FindChild("TORVEK")->GetStrValue("1000"), CString("Symbol"));
    AcDbBlockReference* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, ref, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(open->layerId(), layer);
    EXPECT_NEAR(open->rotation(), M_PI / 2, 1e-12);
    open->close();

    // Without texts the attribute keeps its default; a block by name.
    const AcDbObjectId plain = TorvekInsert("H_701", AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(plain), (std::map<CString, CString>{{"NR", "1"}}));

    // Exploding gives the block's five entities in model space.
    AcDbObjectIdArray parts;
    ASSERT_TRUE(explodeBlockRef(ref, parts));
    EXPECT_EQ(parts.length(), 5);

    // Four refusals, each giving a null id: an unknown block, a path that climbs with "..", a
    // scale with a zero factor, and an unknown target space.
    EXPECT_TRUE(TorvekInsert("Fehlt", layer, AcGePoint3d(), 0.0, AcGeScale3d(1.0)).isNull());
    EXPECT_TRUE(TorvekInsert("..\\Symbols\\H_703.dwg", layer, AcGePoint3d(), 0.0, AcGeScale3d(1.0)).isNull());
    EXPECT_TRUE(TorvekInsert("H_701", layer, AcGePoint3d(), 0.0, AcGeScale3d(0.0, 1.0, 1.0)).isNull());
    EXPECT_TRUE(TorvekInsert("H_701", layer, AcGePoint3d(), 0.0, AcGeScale3d(1.0), AcGeVector3d::kZAxis, "Fehlt")
                    .isNull());
}

TEST_F(BlockLoadTest, InsertedSymbolsSurviveTheDrawingFile)
{
    RESBUFCLASS chain;
    chain.Add(2, "NR");
    chain.Add(1, "7");
    const AcDbObjectId ref = TorvekInsert(folder + "\\H_703.dwg", AcDbObjectId::kNull, AcGePoint3d(1, 2, 0), 0.0,
                                          AcGeScale3d(1.0), AcGeVector3d::kZAxis, "*Model_Space", chain);
    // The expected text reads as 0 audit errors, block H_703 and one attribute NR with text 7. The
    // helper replaces the working drawing when it reloads, so ref must not be used after this
    // call.
    expectReferenceSurvivesTheFile(ref, QStringLiteral("0 H_703 [('NR', '7')]"), {{"NR", "7"}});
}

TEST_F(BlockLoadTest, BlockRefEinfuegenPlacesTheBlockInAPlane)
{
    // The plane's first axis is world Y and its second is minus X, a quarter turn about Z. The
    // cross product (0,1,0) x (-1,0,0) is (0,0,1), so the normal stays +Z and the turn shows up
    // purely as a rotation of pi/2.
    const AcGePlane plane(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
    const AcDbObjectId ref = BlockRefEinfuegen(folder + "\\H_701.dwg", "Beschriftung", plane, 2.0);
    ASSERT_FALSE(ref.isNull());
    AcDbBlockReference* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, ref, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(open->position(), AcGePoint3d(100, 0, 0));
    EXPECT_NEAR(open->rotation(), M_PI / 2, 1e-12);
    EXPECT_EQ(open->scaleFactors().sx, 2.0);
    EXPECT_EQ(open->layerId(), tvkLayerUtil::getLayerId("Beschriftung", 257));
    open->close();
}

} // namespace
