// Drawings made by another program (ezdxf, the independent reader of the
// audit): the listed entity types are read into their classes, others are
// kept and written back unchanged; texts of older versions decode from
// their code page.
#include "ArxDxfSupport.h"

#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbMText.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/arx/ArxText.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// Python gets the version as sys.argv[1] and the output path as sys.argv[2]. The raw string passes
// backslashes through unchanged, so '\\P' reaches Python as written and becomes a single backslash
// there, the MTEXT paragraph break. The test below repeats values set here: the layer, colour 3,
// the end point (10, 5, 0), the xdata, the text and its rotation, attribute P1 and dictionary
// Torvek. A change to one of them has to be made in both places.
const char* kScript = R"PY(
import sys, ezdxf
version, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
doc.appids.new('TORVEK')
msp = doc.modelspace()
line = msp.add_line((0, 0, 0), (10, 5, 0), dxfattribs={'layer': 'Rohre Wärme', 'color': 3})
line.set_xdata('TORVEK', [(1000, 'Größe'), (1070, 12), (1040, 2.5)])
msp.add_circle((1, 2), 3)
msp.add_arc((0, 0), 5, 0, 90)
msp.add_lwpolyline([(0, 0), (10, 0, 0, 0, 0.5), (10, 10)], close=True)
msp.add_point((2000, 1500))
msp.add_text('Heizkörper', dxfattribs={'height': 2.5, 'rotation': 90})
msp.add_mtext('Zeile 1\\PZeile 2')
msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5)
msp.add_polyline2d([(0, 0), (1, 1), (2, 0)])
msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 2)])
msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
hatch = msp.add_hatch(color=2)
hatch.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)], is_closed=True)
msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()
block = doc.blocks.new('H_701', base_point=(1, 1))
block.add_circle((0, 0), 1)
block.add_attdef('P1', (0, 0), dxfattribs={'prompt': 'Anschluss'})
ref = msp.add_blockref('H_701', (50, 50))
ref.add_attrib('P1', 'VL', (50, 50))
d = doc.rootdict.add_new_dict('Torvek')
x = d.add_xrecord('MASSSTAB')
x.reset([(40, 50.0), (1, 'Maßstab')])
doc.saveas(path)
)PY";

// Writes a drawing with ezdxf; false when python or ezdxf is missing.
bool makeWithEzdxf(const std::string& version, const std::string& path)
{
    // One script per version: the versions' cases run side by side, and a
    // script rewritten under a running interpreter writes no drawing.
    const std::string script = arxTestDxfPath("make_foreign_" + version) + ".py";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the interpreter opens it.
    std::ofstream(script) << kScript;
    const std::string cmd = "/usr/bin/python3 " + script + " " + version + " " + path + " 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Counts the model space entities by class name. A class that does not occur has no key, so
// callers ask count() before at(), which would throw. Each entity is closed before the next step,
// and the iterator made by newIterator is deleted here.
std::map<std::string, int> entityKinds(AcDbDatabase& db)
{
    std::map<std::string, int> kinds;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        it->getEntity(e);
        ++kinds[arxToUtf8(e->isA()->name())];
        e->close();
    }
    delete it;
    ms->close();
    return kinds;
}

} // namespace

// The parameter is the version name handed to ezdxf; it is also part of the file names, which
// keeps the cases' files apart.
class ForeignDxf : public ::testing::TestWithParam<const char*> {};

TEST_P(ForeignDxf, ListedTypesAreReadOthersKeptAndAllWrittenBack)
{
    const std::string version = GetParam();
    const std::string path = arxTestDxfPath("foreign_ezdxf_" + version);
    if (!makeWithEzdxf(version, path)) GTEST_SKIP() << "ezdxf is not available";
    // The false argument builds no default drawing: dxfIn needs a database that is still empty and
    // takes the tables and objects from the file.
    AcDbDatabase db(false);
    ASSERT_EQ(db.dxfIn(arxFromUtf8(path).c_str()), Acad::eOk) << db.lastDxfError();
    acdbHostApplicationServices()->setWorkingDatabase(&db);

    // Kept until the end of the test, where the counts of the drawing read back must equal these.
    const std::map<std::string, int> kinds = entityKinds(db);
    for (const char* cls : {"AcDbLine", "AcDbCircle", "AcDbArc", "AcDbPolyline", "AcDbPoint", "AcDbText", "AcDbMText",
                            "AcDbSolid", "AcDbEllipse", "AcDb2dPolyline", "AcDb3dPolyline", "AcDbBlockReference"})
        EXPECT_GE(kinds.count(cls) ? kinds.at(cls) : 0, 1) << cls;
    // The script adds one spline and one hatch, so the count is exact: 0 would mean that the
    // entity was lost or read into another class.
    for (const char* cls : {"AcDbSpline", "AcDbHatch"}) EXPECT_EQ(kinds.count(cls) ? kinds.at(cls) : 0, 1) << cls;
    EXPECT_GE(kinds.count("AcDbRawEntity") ? kinds.at("AcDbRawEntity") : 0, 1) << "the dimension is kept as read";

    // The line with its layer, colour and extended data; texts decoded.
    bool lineSeen = false;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        it->getEntity(e);
        // cast gives null for an entity of another class, so each of the three branches in this
        // loop picks out its own kind.
        if (auto* line = AcDbLine::cast(e)) {
            lineSeen = true;
            // layer() returns a string that the caller owns, hence the acutDelString below.
            ACHAR* layer = line->layer();
            EXPECT_EQ(std::u16string(layer), u"Rohre Wärme");
            acutDelString(layer);
            EXPECT_EQ(line->colorIndex(), 3);
            EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 5, 0));
            // The chain starts with the application name (group 1001), so the first value of the
            // script is at rbnext: 'Größe' (1000), then 12 (1070). The caller owns the chain and
            // frees it with acutRelRb.
            resbuf* xd = line->xData(u"TORVEK");
            ASSERT_NE(xd, nullptr);
            EXPECT_EQ(std::u16string(xd->rbnext->resval.rstring), u"Größe");
            EXPECT_EQ(xd->rbnext->rbnext->resval.rint, 12);
            acutRelRb(xd);
        }
        // AcDbAttribute derives from AcDbText, so without the second condition an attribute would
        // pass the cast and be compared with the wrong text.
        if (auto* text = AcDbText::cast(e); text && !AcDbAttribute::cast(e)) {
            EXPECT_EQ(std::u16string(text->textStringConst()), u"Heizkörper");
            // DXF stores the angle in degrees and the class returns radians: 90 becomes pi/2,
            // compared with a tolerance because of the conversion.
            EXPECT_NEAR(text->rotation(), 3.14159265358979 / 2, 1e-12);
        }
        if (auto* ref = AcDbBlockReference::cast(e)) {
            // The attribute belongs to the block reference and is reached through the reference's
            // own iterator, which the caller deletes.
            AcDbObjectIterator* ai = ref->attributeIterator();
            ASSERT_FALSE(ai->done());
            auto* att = AcDbAttribute::cast(ai->entity());
            ASSERT_NE(att, nullptr);
            EXPECT_EQ(std::u16string(att->tagConst()), u"P1");
            EXPECT_EQ(std::u16string(att->textStringConst()), u"VL");
            delete ai;
        }
        e->close();
    }
    delete it;
    ms->close();
    // The checks on the line sit inside the loop and would pass unnoticed if no line came by; this
    // flag rules that out.
    EXPECT_TRUE(lineSeen);

    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod), Acad::eOk);
    AcDbObjectId torvek;
    EXPECT_EQ(nod->getAt(u"Torvek", torvek), Acad::eOk);
    nod->close();

    // Written back and read again: the same drawing (kept objects included).
    std::unique_ptr<AcDbDatabase> back = writeAndRead(db, "foreign_written_back_" + version);
    EXPECT_TRUE(sameDrawing(db, *back));
    // Map equality compares class names and counts together, so an entity that changed its class
    // on the way out and in again shows up here even if the total is the same.
    EXPECT_EQ(entityKinds(*back), kinds);
    // db is a local and is destroyed on return, so the host services must not keep pointing to it.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// DXF text is in the drawing's code page before R2007 and in UTF-8 from then on, so R2000 and
// R2004 cover the first form, R2013 and R2018 the second.
INSTANTIATE_TEST_SUITE_P(Versions, ForeignDxf, ::testing::Values("R2000", "R2004", "R2013", "R2018"));
