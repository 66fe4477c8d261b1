// Moving a drawn symbol with its block, its draw data's entities and a
// heater connection's slot points; the extents take in the side it moved to.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/TestDrawing.h"

#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

namespace {

class SymbolMove : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        doc.filer.New(SG::eNetHeating);
        drawing = std::make_unique<TestDrawing>(&doc.filer);
        drawing->State().DrawingUnit = 1.0;
        drawing->State().SheetScale = AcGeScale3d(50.0);
    }
    static AcGePoint3d startOf(const AcDbObjectId& id)
    {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(-1, -1, -1);
        const AcGePoint3d p = line->startPoint();
        line->close();
        return p;
    }

    MemoryDocument doc;
    std::unique_ptr<TestDrawing> drawing;
};

TEST_F(SymbolMove, ASymbolWithAHeaterConnectionMovesBothWays)
{
    // The symbol at (1000, 500), 100 to each side and 50 down, 80 up.
    SG::tSymbol symbol;
    symbol.RunTime.InsertPoint = {1000.0, 500.0, 0.0};
    symbol.RunTime.Extents.Min = {-100.0, -50.0, 0.0};
    symbol.RunTime.Extents.Max = {100.0, 80.0, 0.0};
    const AcDbObjectId block = InsertEntity(new AcDbLine(AcGePoint3d(1000, 500, 0), AcGePoint3d(1010, 500, 0)));
    const AcDbObjectId pipe = InsertEntity(new AcDbLine(AcGePoint3d(1100, 500, 0), AcGePoint3d(1100, 900, 0)));
    symbol.RunTime.DrawnId = ToRecordId(block);
    SgDraw::tHeaterConn* heater = symbol.GetOrCreateHeaterConn();
    ASSERT_NE(heater, nullptr);
    heater->Entities.Add(ToRecordId(pipe));
    heater->Entities.Add(ToRecordId(block)); // listed too: moved once only
    heater->Points[0] = AcGePoint3d(1100, 500, 0);
    heater->Points[3] = AcGePoint3d(900, 520, 0); // the other slots stay at the origin: unused

    // 500 units and 6.25 at sheet scale 50 beyond the corner on the side of the move.
    const double margin = 500.0 + 50.0 * 6.25;
    drawing->MoveSymbol(symbol, AcGeVector3d(300, 0, 0));
    EXPECT_DOUBLE_EQ(symbol.RunTime.InsertPoint.X, 1300.0);
    EXPECT_DOUBLE_EQ(symbol.RunTime.InsertPoint.Y, 500.0);
    EXPECT_EQ(startOf(block), AcGePoint3d(1300, 500, 0));
    EXPECT_EQ(startOf(pipe), AcGePoint3d(1400, 500, 0));
    EXPECT_EQ(heater->Points[0], AcGePoint3d(1400, 500, 0));
    EXPECT_EQ(heater->Points[3], AcGePoint3d(1200, 520, 0));
    EXPECT_EQ(heater->Points[1], AcGePoint3d::kOrigin);
    const SG::tExtents3& scheme = drawing->State().SchemeExtents.Extents;
    EXPECT_DOUBLE_EQ(scheme.Max.X, 1300.0 + 100.0 + margin);
    EXPECT_DOUBLE_EQ(scheme.Max.Y, 580.0);
    const AcDbExtents& layout = drawing->State().LayoutExtents;
    EXPECT_DOUBLE_EQ(layout.maxPoint().x, 1300.0 + 100.0 + margin);

    // Back and further left: the minimum corner widens the other side.
    drawing->MoveSymbol(symbol, AcGeVector3d(-500, 40, 0));
    EXPECT_DOUBLE_EQ(symbol.RunTime.InsertPoint.X, 800.0);
    EXPECT_DOUBLE_EQ(symbol.RunTime.InsertPoint.Y, 540.0);
    EXPECT_EQ(startOf(block), AcGePoint3d(800, 540, 0));
    EXPECT_EQ(startOf(pipe), AcGePoint3d(900, 540, 0));
    EXPECT_EQ(heater->Points[0], AcGePoint3d(900, 540, 0));
    EXPECT_EQ(heater->Points[1], AcGePoint3d::kOrigin);
    EXPECT_DOUBLE_EQ(scheme.Min.X, 800.0 - 100.0 - margin);
    EXPECT_DOUBLE_EQ(scheme.Min.Y, 490.0);
    EXPECT_DOUBLE_EQ(scheme.Max.X, 1300.0 + 100.0 + margin); // what it held stays
    EXPECT_DOUBLE_EQ(layout.minPoint().x, 800.0 - 100.0 - margin);
}

// A symbol not measured yet moves, and leaves the extents alone.
TEST_F(SymbolMove, AnUnmeasuredSymbolLeavesTheExtents)
{
    SG::tSymbol symbol;
    symbol.RunTime.InsertPoint = {10.0, 20.0, 0.0};
    drawing->MoveSymbol(symbol, AcGeVector3d(5, 0, 0));
    EXPECT_DOUBLE_EQ(symbol.RunTime.InsertPoint.X, 15.0);
    EXPECT_TRUE(drawing->State().SchemeExtents.Extents.IsEmpty());
    EXPECT_TRUE(drawing->State().LayoutExtents.isEmpty());
}

} // namespace
