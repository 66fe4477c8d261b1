#pragma once
// A fresh working drawing with symbol blocks made in code: each block holds
// a short line and one attribute definition per connection point, so a
// reference inserted from it carries the points as attributes.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/PipeAttachment.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tLineSeg.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <cstdlib>
#include <vector>

struct PointDef {
    const char16_t* Tag;
    const char16_t* Text;
    AcGePoint3d Position;
};

class CadtoolsFixture : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
    }

    // The vertices of a lightweight polyline; none when it does not open.
    static std::vector<AcGePoint3d> vertices(AcDbObjectId id)
    {
        std::vector<AcGePoint3d> out;
        AcDbPolyline* pl = nullptr;
        if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk) return out;
        for (unsigned int i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            pl->getPointAt(i, p);
            out.push_back(p);
        }
        pl->close();
        return out;
    }

    // A block of that name with the points as attribute definitions.
    AcDbObjectId symbolBlock(const char16_t* name, const std::vector<PointDef>& points)
    {
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        const AcDbObjectId id = InsertBlockDef(block);
        EXPECT_FALSE(id.isNull()) << CString(name).ToUtf8();
        appendAcDbEntity(new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0)), id);
        for (const PointDef& p : points)
            appendAcDbEntity(new AcDbAttributeDefinition(p.Position, p.Text, p.Tag, p.Tag), id);
        return id;
    }

    // A reference of the block in model space; its attributes come from
    // the definitions.
    static AcDbObjectId insert(AcDbObjectId block, const AcGePoint3d& at, double scale = 1.0, double rotation = 0.0)
    {
        const AcDbObjectId ref = TorvekInsert(block, AcDbObjectId::kNull, at, rotation, AcGeScale3d(scale));
        EXPECT_FALSE(ref.isNull());
        return ref;
    }

    AcDbObjectId symbol(const char16_t* name, const std::vector<PointDef>& points, const AcGePoint3d& at)
    {
        return insert(symbolBlock(name, points), at);
    }

    // Where the audit wants the test's drawings; the test's own folder
    // when it runs alone.
    CString auditPath(const char* fileName) const
    {
        const char* dir = std::getenv("ARX_TEST_DXF_DIR");
        return dir && *dir ? CString(QString::fromUtf8(dir) + u'/' + QString::fromUtf8(fileName)) : path(fileName);
    }

    // The blocks of the symbol library the tests use, with their tags,
    // texts and positions. A block whose library drawing exists (in the
    // fittings or a symbol folder) is loaded from there.
    AcDbObjectId libraryBlock(const char16_t* name)
    {
        const CString symbols = GetStandardDataFolder() + CString(u"Symbol Toolbars\\");
        for (const CString& folder : {GetFittingsFolder(), symbols + CString(u"Sanitaer\\Symbols\\"),
                                      symbols + CString(u"Gas\\Symbols\\")}) {
            const AcDbObjectId loaded =
                BlockDefLoad(CompleteFilePath(CString(name), folder, CString(u"dwg")), CString(name));
            if (!loaded.isNull()) return loaded;
        }
        const CString n(name);
        if (n == u"Dose") return symbolBlock(name, {{u"P1", u"XW", {-13.125, 0, 0}}, {u"P2", u"XW", {13.125, 0, 0}}});
        if (n == u"FIT_TF" || n == u"FIT_TF_ISO45")
            return symbolBlock(name, {{u"P1", u"", {-1, 0, 0}}, {u"P2", u"", {0, 1, 0}}, {u"P3", u"", {1, 0, 0}}});
        if (n == u"S_VALVE") return symbolBlock(name, {{u"P1", u"XW", {-3.125, 0, 0}}, {u"P2", u"XW", {3.125, 0, 0}}});
        if (n == u"S_461") return symbolBlock(name, {{u"KW", u"", {0, 0, 0}}});
        if (n == u"G_HAE") return symbolBlock(name, {{u"P1", u"G_", {-3.125, 0, 0}}, {u"P2", u"G_", {3.125, 0, 0}}});
        if (n == u"S_98") return symbolBlock(name, {{u"SW", u"", {0, 0, 0}}});
        ADD_FAILURE() << "no such library block " << n.ToUtf8();
        return AcDbObjectId::kNull;
    }

    // The fittings the attachment inserts, present in the drawing.
    void fittings()
    {
        for (const char16_t* name : {u"Dose", u"FIT_TF", u"FIT_TF_ISO45"}) libraryBlock(name);
    }

    static void setDrawingType(int type)
    {
        TORVEKVARS vars;
        ASSERT_GT(vars.make_set(CString(u"MODB_ZEICHNUNGSTYP"), type, kVarSaveDrawing), 0);
    }

    CPipeConnector& pc = *CPipeConnector::GetInstance();
};
