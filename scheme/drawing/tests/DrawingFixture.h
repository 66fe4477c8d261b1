#pragma once
// A fresh working drawing and an in-memory scheme document of one net, with
// the drawing layer registered: what every drawing test starts from.

#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgDrawingVars.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <cstdlib>

class DrawingFixture : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        RegisterSchemeDrawing();
    }
    void TearDown() override
    {
        doc.filer.SetNetType(SG::eNetNone); // drops the drawing while the database lives
        UnregisterSchemeDrawing();
        DrawingTest::TearDown();
    }

    // A scheme of the net with storeys of 2750 mm (floor build-up 150,
    // slab 200) and risers.
    void Scheme(int netType, int storeys, int strangs)
    {
        doc.zeq.Storeys.assign(static_cast<size_t>(storeys), SG::tStorey());
        doc.zeq.Strangs.assign(static_cast<size_t>(strangs), SG::tStrangData());
        for (int s = 0; s < storeys; ++s) {
            SG::tStorey& storey = doc.zeq.Storeys[static_cast<size_t>(s)];
            storey.Strangs.SetSize(strangs);
            storey.Height = 2750;
            storey.Bodenaufbau = 150;
            storey.Deckendicke = 200;
            storey.Name = CString::Formatted(CString("Geschoss %d"), s);
            storey.LayerKey = CString::Formatted(CString("G%d"), s);
        }
        doc.filer.SetNetType(netType);
    }

    SG::tSymbol& Put(int storey, int strang, int side, int key, const char16_t* block)
    {
        SG::tSymbol& s = doc.zeq.Storeys.at(static_cast<size_t>(storey)).Strangs[strang].Sides[side].GetSymbol(key);
        s.SetBlockName(CString(block));
        return s;
    }

    // The symbol at the key; take references only once all symbols of the
    // side are put, as a new one may move the others.
    SG::tSymbol& At(int storey, int strang, int side, int key)
    {
        return doc.zeq.Storeys.at(static_cast<size_t>(storey)).Strangs[strang].Sides[side].GetSymbol(key);
    }

    CSgDrawing& Drawing() { return *doc.filer.GetDrawing(); }
    CSgDrawing::tState& State() { return Drawing().State(); }

    static int ModelSpaceCount()
    {
        AcDbObjectIdArray ids;
        return CollectObjectsByFilter(ids, nullptr);
    }
    static AcDbObjectId Line()
    {
        return InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    }

    // Where the DXF audit wants the drawings; the test's own folder when it
    // runs alone.
    CString auditPath(const char* fileName) const
    {
        const char* dir = std::getenv("ARX_TEST_DXF_DIR");
        return dir && *dir ? CString(QString::fromUtf8(dir) + u'/' + QString::fromUtf8(fileName)) : path(fileName);
    }

    MemoryDocument doc;
};
