// The fittings engine as the scheme drawing runs it (bends and cross tees
// on, point tolerance a tenth of the unit) over the supply and return
// layers of 10,000 generated lines: in each cell a crossing, a branch on
// one side, a corner, a branch off the corner's leg, a 60 degree branch and
// a short stub. The drawing is built untimed; selection, collection,
// splits, detection and insertion are timed. A second figure with the
// clean-up on.

#include "scheme/cadtools/CAutoFittings.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr int kCells = 1429; // 7 lines each

void Line(const AcDbObjectId& layer, const AcGePoint3d& a, const AcGePoint3d& b)
{
    auto* l = new AcDbLine(a, b);
    l->setLayer(layer);
    InsertEntity(l);
}

std::unique_ptr<AcDbDatabase> Build(AcDbObjectIdArray& layers, int& lines)
{
    auto db = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    FrameworkHelpers::appendGewerk("Heizung", "H", "H", "Planung Heizung 2D");
    FrameworkHelpers::appendKomponente("Zeichnen", "ZEICHNEN", "ZEICHNEN", 256, -1);
    FrameworkHelpers::appendMedium("Vorlauf", "VL", "VL", 1, 35, "Continuous");
    FrameworkHelpers::appendMedium("Rücklauf", "RL", "RL", 5, 35, "Continuous");
    layers.setLogicalLength(0);
    layers.append(FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"VL", TRUE));
    layers.append(FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"RL", TRUE));
    const int columns = 38;
    lines = 0;
    const double c60 = std::cos(M_PI / 3.0), s60 = std::sin(M_PI / 3.0);
    for (int i = 0; i < kCells; ++i) {
        const AcGePoint3d o((i % columns) * 500.0, (i / columns) * 500.0, 0);
        const AcDbObjectId& on = layers[i % 2];
        auto at = [&](double x, double y) { return o + AcGeVector3d(x, y, 0); };
        Line(on, at(0, 0), at(300, 0));               // the run
        Line(on, at(150, -100), at(150, 100));        // crossing it
        Line(on, at(300, 0), at(300, 200));           // a corner
        Line(on, at(300, 200), at(100, 200));
        Line(on, at(200, 200), at(200, 300));         // a branch off the corner's leg
        Line(on, at(70, 0), at(70 + 100 * c60, 100 * s60)); // a 60 degree branch
        Line(on, at(0, 0), at(-3, 0));                // a short stub
        lines += 7;
    }
    return db;
}

void Run(benchmark::State& state, int cleanUp)
{
    std::map<CString, long> kinds;
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AcDbObjectIdArray layers;
        std::unique_ptr<AcDbDatabase> db = Build(layers, lines);
        state.ResumeTiming();
        {
            CAutoFittings engine(nullptr, nullptr, nullptr);
            engine.Bends = 1;
            engine.CrossTees = 1;
            engine.CleanUp = cleanUp;
            engine.Warnings = 0;
            engine.PrintMessages = 0;
            engine.PointTolerance = 0.1;
            engine.AddLayers(layers);
            engine.ProcessLayers();
        }
        state.PauseTiming();
        kinds.clear();
        AcDbObjectIdArray refs;
        CollectObjectsOfClass(refs, AcDbBlockReference::desc());
        for (int i = 0; i < refs.length(); ++i) ++kinds[getBlockname(refs[i])];
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    for (const auto& [name, count] : kinds) state.counters[name.ToUtf8()] = static_cast<double>(count);
}

void BM_FittingsDrawingPass(benchmark::State& state) { Run(state, 0); }
void BM_FittingsWithCleanUp(benchmark::State& state) { Run(state, 1); }

BENCHMARK(BM_FittingsDrawingPass)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FittingsWithCleanUp)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
