#pragma once
// A fresh drawing with one storey and two heating risers, for drawing chains
// by hand: blocks whose attribute definitions are their connection points,
// symbols placed as those blocks, and the model-space lines read back.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/ConnectionTestDrawing.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

struct Conn {
    const char16_t* Tag;
    AcGePoint3d At;
};

// A block of a 20-unit line whose attribute definitions are its connection points.
inline AcDbObjectId ConnBlock(const char16_t* name, const std::vector<Conn>& conns)
{
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    const AcDbObjectId id = InsertBlockDef(block);
    if (id.isNull()) {
        // A block of that name is there already: the new one is not
        // taken, and the symbol stays without a drawn block, as before.
        delete block;
        return id;
    }
    appendAcDbEntity(new AcDbLine(AcGePoint3d(-10, 0, 0), AcGePoint3d(10, 0, 0)), id);
    for (const Conn& c : conns) appendAcDbEntity(new AcDbAttributeDefinition(c.At, u"", c.Tag, c.Tag), id);
    return id;
}

class ChainDrawingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
        SG::tStorey storey;
        storey.Strangs.SetSize(2);
        storey.RunTime.BaseLevel = 1500;
        storey.RunTime.FloorLevel = 1650;
        storey.RunTime.TopLevel = 4050;
        doc.zeq.Storeys.push_back(storey);
        doc.zeq.Strangs.resize(2);
        doc.filer.NetType = SG::eNetHeating;
        doc.filer.IndexSymbols(all);
        auto& st = drawing.State();
        st.PipeConnector = CPipeConnector::GetInstance();
        st.MediumOrder.Add(1);
        st.MediumOrder.Add(2);
        for (int r = 0; r < 2; ++r) {
            SG::tStrangPipe& run = drawing.GetStrangGeometry(r).GetPipe(1);
            run.Medium = 1;
            run.Segments.Add(tLineSeg(AcGePoint3d(riserX[r], 1500, 0), AcGePoint3d(riserX[r], 4050, 0)));
        }
    }

    SG::tStrang& Strang(int r) { return doc.zeq.Storeys[0].Strangs[r]; }

    AcDbObjectId Block(const char16_t* name, const std::vector<Conn>& conns) { return ConnBlock(name, conns); }

    // A symbol on a side of the storey, drawn as the block at the point.
    SG::tSymbol& Place(int riser, int side, const char16_t* name, const std::vector<Conn>& conns,
                       const AcGePoint3d& at, int type = 0)
    {
        // Kept apart from the scheme's sides so that later symbols never move it.
        SG::tSymbol& placed = symbols.emplace_back();
        placed.SetBlockName(name);
        if (type) placed.Type = static_cast<SG::ESymbolType>(type);
        placed.Key = static_cast<int>(symbols.size());
        placed.RunTime.Pos.Set(0, riser, static_cast<SG::ESide>(side), placed.Key);
        SgDraw::SetInsertPoint(placed, at);
        SgDraw::SetDrawnEntity(placed, TorvekInsert(Block(name, conns), AcDbObjectId::kNull, at, 0.0, AcGeScale3d(1.0)));
        return placed;
    }

    // Riser 0's return run beside its flow.
    void LayReturnRun()
    {
        SG::tStrangPipe& ret = drawing.GetStrangGeometry(0).GetPipe(2);
        ret.Medium = 2;
        ret.Segments.Add(tLineSeg(AcGePoint3d(riserX[0], 1500, 0), AcGePoint3d(riserX[0], 4050, 0)));
    }
    // A heat meter right of riser 0 at x 3800: its flow and return points
    // 10 before it, its sensor point 10 beyond; one block for both runs, as
    // the flow's chain leaves it.
    SG::tSymbol& PlaceHeatMeter(double y)
    {
        if (heatMeterBlock.isNull())
            heatMeterBlock = Block(u"H_WMZ", {{u"VL", AcGePoint3d(-10, 0, 0)}, {u"RL", AcGePoint3d(-10, 0, 0)},
                                              {u"P1", AcGePoint3d(10, 0, 0)}});
        SG::tSymbol& meter = Place(0, 1, u"H_WMZ", {}, AcGePoint3d(3800, y, 0), SG::eSymHeatMeter);
        SgDraw::SetDrawnEntity(meter, TorvekInsert(heatMeterBlock, AcDbObjectId::kNull, AcGePoint3d(3800, y, 0), 0.0,
                                                   AcGeScale3d(1.0)));
        SgDraw::tArmature& armature = *meter.GetOrCreateArmature();
        armature.GetMedium(1, TRUE)->Block = SgDraw::DrawnEntity(meter);
        armature.GetMedium(2, TRUE)->Block = SgDraw::DrawnEntity(meter);
        return meter;
    }

    static void AddStrang(SG::tSymbolChain& chain, SG::tStrang& strang)
    {
        SG::tSymbolEntity e;
        e.Kind = SG::tSymbolEntity::eStrang;
        e.Strang = &strang;
        chain.Entities.Add(e);
    }
    static void AddSymbol(SG::tSymbolChain& chain, SG::tSymbol& symbol)
    {
        SG::tSymbolEntity e;
        e.Kind = SG::tSymbolEntity::eSymbol;
        e.Symbol = &symbol;
        chain.Entities.Add(e);
    }

    // The symbol drawn alone on an armature chain of the riser; its record
    // for the chain's medium, null when it has none.
    static const SgDraw::tArmature::tMedium* DrawAloneOnArmatureChain(CSgDrawing& on, SG::tStrang& riser,
                                                                       SG::tSymbol& symbol, int medium)
    {
        SG::tSymbolChain chain(medium);
        chain.ArmatureChain = 1;
        AddStrang(chain, riser);
        AddSymbol(chain, symbol);
        on.DrawArmatureChain(chain);
        return symbol.GetArmature() ? symbol.GetArmature()->GetMedium(medium, FALSE) : nullptr;
    }

    std::vector<tLineSeg> Lines() const { return ModelSpaceLines(db.get()); }

    static bool Joins(const tLineSeg& s, const AcGePoint3d& a, const AcGePoint3d& b)
    {
        return (s.start.isEqualTo(a, AcGeTol(0.01, 0.01)) && s.end.isEqualTo(b, AcGeTol(0.01, 0.01))) ||
               (s.start.isEqualTo(b, AcGeTol(0.01, 0.01)) && s.end.isEqualTo(a, AcGeTol(0.01, 0.01)));
    }

    bool HasLine(const AcGePoint3d& a, const AcGePoint3d& b) const
    {
        for (const tLineSeg& s : Lines())
            if (Joins(s, a, b)) return true;
        return false;
    }

    const double riserX[2] = {3000, 5000};
    AcDbObjectId heatMeterBlock; // made by the first heat meter placed
    MemoryDocument doc;
    CArrayEx<const SG::tSymbol*> all;
    std::deque<SG::tSymbol> symbols;
    ConnectionTestDrawing drawing{&doc.filer};
};

} // namespace
