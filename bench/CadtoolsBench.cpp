// The piping tools on a drawn scheme: 1,000 risers, each a boundary symbol,
// a pipe, a valve, a pipe and a second boundary symbol, with four pairs of
// branch pieces beside it meeting end to end: 10,000 lightweight-polyline
// pipe pieces and 3,000 symbol references with two attributes each.
// Indexing model space, tracing every section and finding the open ends.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Owns the database that every id in the other two members belongs to, so those ids are usable
// only while `db` lives.
struct Scheme {
    std::unique_ptr<AcDbDatabase> db;
    AcDbObjectIdArray layers;
    // Holds 9,000 of the 10,000 pipes: the lower pipe of each riser and both pieces of each branch
    // pair, 1 + 4 * 2 per riser. A riser's upper pipe is left out.
    std::vector<AcDbObjectId> sectionStarts;
};

// The line runs from y -5 to y 5 with the attributes P1 and P2 on its ends, so a reference placed
// unrotated at scale 1 has its two points 5 below and 5 above the insertion point. The pipe
// coordinates in Drawing() rely on that 5.
AcDbObjectId TwoPointBlock(const char16_t* name)
{
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    const AcDbObjectId id = InsertBlockDef(block);
    appendAcDbEntity(new AcDbLine(AcGePoint3d(0, -5, 0), AcGePoint3d(0, 5, 0)), id);
    appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(0, -5, 0), u"XW", u"P1", u"P1"), id);
    appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(0, 5, 0), u"XW", u"P2", u"P2"), id);
    return id;
}

AcDbObjectId Pipe(std::initializer_list<AcGePoint2d> vertices, AcDbObjectId layer)
{
    auto* pl = new AcDbPolyline;
    unsigned int i = 0;
    for (const AcGePoint2d& v : vertices) pl->addVertexAt(i++, v);
    pl->setLayer(layer);
    return InsertEntity(pl);
}

// The scheme is built on the first call and shared by all three benchmarks, so none of them may
// change it. Returning `s` moves the pointer but not the database, which keeps its address.
Scheme& Drawing()
{
    static Scheme scheme = [] {
        Scheme s;
        s.db = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(s.db.get());
        const AcDbObjectId supply = tvkLayerUtil::getLayerId("H_ZEICHNEN_VL", 10);
        const AcDbObjectId water = tvkLayerUtil::getLayerId("S_ZEICHNEN_TWK", 3);
        s.layers.append(supply);
        s.layers.append(water);
        const AcDbObjectId boundary = TwoPointBlock(u"S_460");
        const AcDbObjectId valve = TwoPointBlock(u"S_VALVE");
        for (int i = 0; i < 1000; ++i) {
            // Fifty risers to a row: i = 123 gives column 23 and row 2, so x = 46000 and y = 6000.
            // A riser is 1210 high and its branches reach 900 to the right, so neighbours in the
            // grid do not touch.
            const double x = (i % 50) * 2000.0;
            const double y = (i / 50) * 3000.0;
            const AcDbObjectId layer = i % 2 ? supply : water;
            TorvekInsert(boundary, layer, AcGePoint3d(x, y, 0), 0.0, AcGeScale3d(1.0));
            // Starts on the boundary symbol's upper point and ends at y + 600, which is the
            // valve's lower point (605 - 5). Moving a symbol without its pipes opens the joint.
            s.sectionStarts.push_back(Pipe({{x, y + 5}, {x, y + 600}}, layer));
            TorvekInsert(valve, layer, AcGePoint3d(x, y + 605, 0), 0.0, AcGeScale3d(1.0));
            Pipe({{x, y + 610}, {x, y + 1200}}, layer);
            TorvekInsert(boundary, layer, AcGePoint3d(x, y + 1205, 0), 0.0, AcGeScale3d(1.0));
            for (int b = 0; b < 4; ++b) {
                const double by = y + 200 + b * 250;
                s.sectionStarts.push_back(Pipe({{x + 50, by}, {x + 400, by}}, layer));
                // Begins at (x + 400, by), exactly where the piece before it ends. The pair starts
                // 50 beside the riser and so stays separate from it.
                s.sectionStarts.push_back(Pipe({{x + 400, by}, {x + 400, by + 100}, {x + 900, by + 100}}, layer));
            }
        }
        return s;
    }();
    acdbHostApplicationServices()->setWorkingDatabase(scheme.db.get());
    return scheme;
}

void BM_BuildPointIndex(benchmark::State& state)
{
    // Called for its effect alone: the drawing must exist and be the working database before the
    // index is built.
    Drawing();
    CPipeConnector* pc = CPipeConnector::GetInstance();
    for (auto _ : state) pc->BuildPointIndex();
    state.counters["pipe ends"] = static_cast<double>(pc->PipeEnds.Size());
}
BENCHMARK(BM_BuildPointIndex)->Unit(benchmark::kMillisecond);

void BM_TraceEverySection(benchmark::State& state)
{
    Scheme& s = Drawing();
    CPipeConnector* pc = CPipeConnector::GetInstance();
    // Built ahead of the loop, so the tracing time does not include indexing.
    pc->BuildPointIndex();
    long curves = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter shows the curves of one pass and not a sum that grows
        // with the iterations.
        curves = 0;
        for (const AcDbObjectId& first : s.sectionStarts) {
            SG::tSection section;
            section.RunTime.FirstCurve = ToRecordId(first);
            pc->TraceSection(section);
            curves += static_cast<long>(section.RunTime.Curves.GetSize());
        }
    }
    state.counters["sections"] = static_cast<double>(s.sectionStarts.size());
    state.counters["curves"] = static_cast<double>(curves);
}
BENCHMARK(BM_TraceEverySection)->Unit(benchmark::kMillisecond);

void BM_FindOpenLineEnds(benchmark::State& state)
{
    Scheme& s = Drawing();
    CPipeConnector* pc = CPipeConnector::GetInstance();
    pc->BuildPointIndex();
    int open = 0;
    for (auto _ : state) {
        AcGePoint3dArray points;
        pc->FindOpenLineEnds(s.layers, points);
        open = points.length();
    }
    state.counters["open ends"] = open;
}
BENCHMARK(BM_FindOpenLineEnds)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
