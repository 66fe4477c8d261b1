// The CAD view's display list and painting on a drawing built in code:
// 50,000 lines, 5,000 texts and 2,000 references of a block of 20 entities.
// Goals: the list under 150 ms, a full paint at 1280 x 960 into a memory DC
// under 40 ms, a paint zoomed to 1/100 of the extents under 5 ms.

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbText.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/storeymgr/win/DevicePainter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// Builds one drawing in memory, turns it into a display list and paints that list at two zooms.
// The drawing is made on the first call of drawing() and then shared by the benchmarks, which
// fetch it before their timed loops. Entities enter it through append, which opens and closes the
// target record for each one, so the caller must not hold that record open.
void append(AcDbDatabase& db, AcDbObjectId space, AcDbEntity* ent)
{
    ent->setLayer(db.layerZero());
    AcDbBlockTableRecord* btr = nullptr;
    acdbOpenObject(btr, space, AcDb::kForWrite);
    btr->appendAcDbEntity(ent);
    ent->close();
    btr->close();
}

std::unique_ptr<AcDbDatabase> buildDrawing()
{
    auto db = std::make_unique<AcDbDatabase>();
    // The fixed seed gives the same drawing on each run with the same standard library, which
    // keeps timings comparable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0.0, 10000.0), y(0.0, 7000.0), d(-50.0, 50.0);
    const AcDbObjectId ms = db->modelSpaceId();
    for (int i = 0; i < 50000; ++i) {
        const double x0 = x(rng), y0 = y(rng);
        append(*db, ms, new AcDbLine({x0, y0, 0}, {x0 + d(rng), y0 + d(rng), 0}));
    }
    for (int i = 0; i < 5000; ++i)
        append(*db, ms, new AcDbText({x(rng), y(rng), 0}, u"DN 20 - 1,5 m", AcDbObjectId::kNull, 2.5, 0.0));
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForWrite);
    auto* rec = new AcDbBlockTableRecord;
    rec->setName(u"SYMBOL");
    AcDbObjectId block;
    table->add(block, rec);
    // The record and table are closed before append opens the record again for writing by its id.
    rec->close();
    table->close();
    // 18 lines, a circle and a text make the 20 entities, so 2,000 references stand for 40,000
    // more.
    for (int i = 0; i < 18; ++i) append(*db, block, new AcDbLine({i * 0.5, 0, 0}, {i * 0.5, 5, 0}));
    append(*db, block, new AcDbCircle({4, 2.5, 0}, AcGeVector3d::kZAxis, 3.0));
    append(*db, block, new AcDbText({0, 6, 0}, u"HK", AcDbObjectId::kNull, 1.5, 0.0));
    for (int i = 0; i < 2000; ++i) append(*db, ms, new AcDbBlockReference({x(rng), y(rng), 0}, block));
    return db;
}

AcDbDatabase& drawing()
{
    static std::unique_ptr<AcDbDatabase> db = buildDrawing();
    return *db;
}

void BM_BuildDisplayList(benchmark::State& state)
{
    AcDbDatabase& db = drawing();
    DisplayList list;
    for (auto _ : state) {
        list.build(&db);
        benchmark::DoNotOptimize(list.primitives.data());
    }
    state.counters["primitives"] = static_cast<double>(list.primitives.size());
}
BENCHMARK(BM_BuildDisplayList)->Unit(benchmark::kMillisecond);

void paintBench(benchmark::State& state, double zoom)
{
    AfxEnsureQtApplication();
    DisplayList list;
    list.build(&drawing());
    const DlRect rect{0, 0, 1280, 960};
    ViewTransform view = ViewTransform::fit(list.extents, rect, 0.05);
    // Zoomed about the middle of the window.
    view.scale *= zoom;
    // Scaling the distance from the middle keeps the point there in place: with offsetX 100 and
    // zoom 100 the new offset is 640 - 540 * 100 = -53360. A zoom of 1 changes nothing.
    view.offsetX = 640 - (640 - view.offsetX) * zoom;
    view.offsetY = 480 - (480 - view.offsetY) * zoom;
    CRecordingDC dc(1280, 960);
    DevicePainter painter;
    for (auto _ : state) painter.paintView(dc, list, view, rect);
}

void BM_FullPaint(benchmark::State& state) { paintBench(state, 1.0); }
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMillisecond);

// At 100 times the fitted scale the window covers what was 12.8 x 9.6 pixels, so nearly the whole
// list lies outside it.
void BM_PaintZoomedToAHundredth(benchmark::State& state) { paintBench(state, 100.0); }
BENCHMARK(BM_PaintZoomedToAHundredth)->Unit(benchmark::kMillisecond);

} // namespace

// The platform variable has to be set before the benchmarks run, because paintBench creates the Qt
// application; a value already set by the caller is kept.
int main(int argc, char** argv)
{
    // Fonts and images need the Qt application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
