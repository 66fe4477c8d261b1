/*
 * Checks the helpers for layers, handles and linetypes against a fresh drawing, and the linetype
 * file parser on plain text. Layers are found or made by name, then changed and assigned to
 * entities through their ids. The linetype test writes a small pattern file into a temporary
 * folder and loads from it into the drawing. Layer records are opened just long enough to read a
 * value, because the helpers need to open the same records for writing.
 */
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/LinetypeFile.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tests/LinetypeFixture.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/cadkit/tvkLineTypeUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class LayerTest : public DrawingTest {
protected:
    AcDbObjectId addLine()
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
        return id;
    }
    // A layer that cannot be opened gives -1, which is no colour index. The table below uses it as
    // the expected colour where no layer was made.
    static int colourOf(AcDbObjectId layerId)
    {
        AcDbLayerTableRecord* layer = nullptr;
        if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return -1;
        const int c = layer->color().colorIndex();
        layer->close();
        return c;
    }
};

TEST_F(LayerTest, GetLayerIdMakesMissingLayersExceptForColour257)
{
    struct Case {
        const char* name;
        int colour;
        bool made;
        int colourAfter;
    };
    // Colour 257 means look up only, so "Report" is not made. Colour 256 stands for "by layer",
    // which a layer cannot use for itself, and the new layer gets 7 instead. A name with a bar in
    // it is refused.
    const Case cases[] = {
        {"H_ZEICHNEN_VL", 10, true, 10}, {"H_TEXTE", 256, true, 7}, {"Report", 257, false, -1},
        {"FITTINGS", 1, true, 1},        {"bad|name", 7, false, -1}, {"", 7, false, -1},
    };
    for (const Case& c : cases) {
        const AcDbObjectId id = tvkLayerUtil::getLayerId(c.name, c.colour);
        EXPECT_EQ(!id.isNull(), c.made) << c.name;
        EXPECT_EQ(colourOf(id), c.colourAfter) << c.name;
    }
    // An existing layer is found whatever the colour, and keeps its own.
    const AcDbObjectId vl = tvkLayerUtil::getLayerId("h_zeichnen_vl", 257);
    EXPECT_EQ(tvkLayerUtil::getLayername(vl), CString("H_ZEICHNEN_VL"));
    // Asking with colour 3 returns the same layer and leaves its colour at 10: the colour counts
    // only when the layer is made.
    EXPECT_EQ(tvkLayerUtil::getLayerId("H_ZEICHNEN_VL", 3), vl);
    EXPECT_EQ(colourOf(vl), 10);
    // An id that is no layer gives an empty name.
    EXPECT_EQ(tvkLayerUtil::getLayername(db->modelSpaceId()), CString());
}

TEST_F(LayerTest, AddModifyAssignAndShowLayers)
{
    const AcDbObjectId report = tvkLayerUtil::addLayer("Report", "Berichte", -3, 1, tvkLayerUtil::kFrozen | tvkLayerUtil::kOff);
    ASSERT_FALSE(report.isNull());
    // Unlike getLayerId, addLayer writes the given values to a layer that exists already: the id
    // stays the same and the colour goes from 1 to 3.
    EXPECT_EQ(tvkLayerUtil::addLayer("REPORT", "", 25, 3), report); // the same layer, changed
    EXPECT_EQ(colourOf(report), 3);
    // modifyLayer makes no layer; an unknown name answers false.
    EXPECT_FALSE(tvkLayerUtil::modifyLayer("Fehlt", "", 25, 3));
    ASSERT_TRUE(tvkLayerUtil::modifyLayer("Report", "", 25, 5, tvkLayerUtil::kFrozen));
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, report, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(layer->isFrozen());
    // Lineweights are given in hundredths of a millimetre, so 25 is 0.25 mm.
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt025);
    // The record has to be closed here, because ensureLayerVisibility must open it for writing to
    // thaw it.
    layer->close();
    ASSERT_TRUE(tvkLayerUtil::ensureLayerVisibility(CString("Report")));
    ASSERT_EQ(acdbOpenObject(layer, report, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_FALSE(layer->isOff());
    layer->close();

    const AcDbObjectId line = addLine();
    EXPECT_TRUE(tvkLayerUtil::setLayername(line, "report"));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->layerId(), report);
    ent->close();
    EXPECT_FALSE(tvkLayerUtil::setLayername(line, "Fehlt"));
    EXPECT_FALSE(tvkLayerUtil::setLayerId(report, db->layerZero())); // a layer is no entity
}

TEST_F(LayerTest, HandlesTravelAsTextAndBack)
{
    const AcDbObjectId line = addLine();
    const CString text = handleStringFromObjId(line);
    EXPECT_EQ(text, CString(line.handle().toString()));
    EXPECT_EQ(handleStringFromObjId(AcDbObjectId::kNull), CString("0"));
    EXPECT_EQ(objIdFromHandleString(text), line);
    // A class given as third argument narrows the search: the handle is found as a line, while the
    // next call, asking for a layer record, gets null.
    EXPECT_EQ(objIdFromHandleString(text.Left(text.GetLength()), db.get(), AcDbLine::desc()), line);
    EXPECT_TRUE(objIdFromHandleString(text, db.get(), AcDbLayerTableRecord::desc()).isNull());
    // "0" is the text of the null handle, "XYZ" is not hexadecimal, seventeen digits are more than
    // the sixteen that fit a 64-bit handle, and "FFFFFF" is well formed but belongs to no object
    // in the drawing.
    for (const char* bad : {"", "0", "XYZ", "12345678901234567", "FFFFFF"})
        EXPECT_TRUE(objIdFromHandleString(bad).isNull()) << bad;
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(obj->erase(), Acad::eOk);
    obj->close();
    // The handle of an erased object still exists, but it is answered only when the last argument
    // asks for erased objects as well.
    EXPECT_TRUE(objIdFromHandleString(text).isNull());
    EXPECT_EQ(objIdFromHandleString(text, nullptr, nullptr, true), line);
}

TEST(LinetypeFile, ReadsDefinitionsAndSkipsBrokenOnes)
{
    LinetypeFile file;
    // The broken entries are a value that is no number, a header without a pattern line, and a
    // pattern with too many values. None of them may spoil the entry after it: ZWEI follows
    // directly on the header without a pattern, and also has blanks and CRLF line ends.
    file.parse(QStringLiteral(";; Kommentar\n*GUT,Gut __ . __\nA,8,-2,0,-2\n"
                              "*KAPUTT,Zahl falsch\nA,8,x\n*OHNE_MUSTER\n*ZWEI,zwei\r\nA, 1.5 , -0.5\r\n"
                              "*ZULANG,\nA,1,1,1,1,1,1,1,1,1,1,1,1,1\n*GUT,doppelt\nA,1\n"));
    ASSERT_EQ(file.definitions().size(), 2u);
    const LinetypeDefinition* good = file.find("gut");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->description, CString("Gut __ . __"));
    // In a pattern a positive value is a dash, a negative one a gap and zero a dot. These four
    // values come from the first GUT entry, so the later one of the same name does not replace it.
    EXPECT_EQ(good->dashes, (std::vector<double>{8, -2, 0, -2}));
    ASSERT_NE(file.find("ZWEI"), nullptr);
    EXPECT_EQ(file.find("ZWEI")->dashes, (std::vector<double>{1.5, -0.5}));
    EXPECT_EQ(file.find("KAPUTT"), nullptr);
}

TEST_F(LayerTest, LinetypesLoadFromTheProgramsOwnFile)
{
    // The program names a file we do not ship; our file beside it serves.
    QTemporaryDir installFolder;
    ASSERT_TRUE(installFolder.isValid() && WriteLinetypeFixture(installFolder.path()));
    // There is no vendor.lin in the folder; the fixture wrote linetypes.lin. Every pattern loaded
    // below therefore comes through the fallback to the neighbouring file.
    const CString programFile = CString(installFolder.path()) + "/vendor.lin";
    for (const char* name : {"TWW", "TWZ", "SWL", "VL", "RL", "VERDECKT"}) {
        // The third argument allows loading from the file. Further down it is false, so the second
        // call can find the linetype only in the drawing itself.
        const AcDbObjectId id = tvkLineTypeUtil::getTypeId(name, nullptr, true, programFile);
        ASSERT_FALSE(id.isNull()) << name;
        AcDbLinetypeTableRecord* lt = nullptr;
        ASSERT_EQ(acdbOpenObject(lt, id, AcDb::kForRead), Acad::eOk);
        EXPECT_GT(lt->numDashes(), 0) << name;
        EXPECT_GT(lt->patternLength(), 0.0) << name;
        lt->close();
        EXPECT_EQ(tvkLineTypeUtil::getTypeId(name, nullptr, false), id) << name; // loaded once
    }
    // CONTINUOUS is not in the fixture file; it is answered from the drawing, which has it from
    // the start.
    EXPECT_EQ(tvkLineTypeUtil::getTypeId("CONTINUOUS", nullptr, true, programFile), db->continuousLinetype());
    EXPECT_TRUE(tvkLineTypeUtil::getTypeId("GIBTSNICHT", nullptr, true, programFile).isNull());
    // A folder with neither file loads nothing.
    AcDbDatabase other(true, true);
    // A second drawing is needed because the first already holds TWW from the loop above and could
    // answer without reading a file.
    EXPECT_TRUE(tvkLineTypeUtil::loadLinetype("TWW", CString("/nirgends/x.lin"), &other).isNull());
    EXPECT_FALSE(tvkLineTypeUtil::loadLinetype("TWW", programFile, &other).isNull());
    // Without a file and without a standard file nothing loads.
    tvkLineTypeUtil::setStandardFile(CString());
    EXPECT_TRUE(tvkLineTypeUtil::loadLinetype("VERDECKT2", CString()).isNull());
}

} // namespace
