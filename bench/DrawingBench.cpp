// A heating scheme drawn into a fresh drawing: storeys x risers with four
// consumers on each side and the heat generator in the lowest storey. The
// counters give the entities drawn and the time per entity.
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/ObjectFilters.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void HeatingScheme(MemoryDocument& doc, int storeys, int strangs)
{
    doc.zeq.Storeys.assign(static_cast<size_t>(storeys), SG::tStorey());
    doc.zeq.Strangs.assign(static_cast<size_t>(strangs), SG::tStrangData());
    for (int s = 0; s < storeys; ++s) {
        SG::tStorey& storey = doc.zeq.Storeys[static_cast<size_t>(s)];
        storey.Strangs.SetSize(strangs);
        storey.Height = 2750;
        storey.Bodenaufbau = 150;
        storey.Deckendicke = 200;
        storey.LayerKey = CString::Formatted(CString("G%02d"), s);
        for (int r = 0; r < strangs; ++r)
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k < 4; ++k)
                    storey.Strangs[r].Sides[side].GetSymbol(k).SetBlockName(CString(u"H_VERBRAUCHER"));
    }
    // The heat generator stands nearest the first riser.
    SG::tStrangSide& first = doc.zeq.Storeys[0].Strangs[0].Sides[0];
    first.Symbols[first.InsertSymbol(0)].SetBlockName(CString(u"X_KESSELKomponente_V"));
    doc.filer.SetNetType(SG::eNetHeating);
}

void DrawHeating(benchmark::State& state)
{
    RegisterSchemeDrawing();
    MemoryDocument doc;
    HeatingScheme(doc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        state.ResumeTiming();
        if (!doc.filer.GetDrawing()->Draw(SG::tSchemeDrawParams(1))) state.SkipWithError("not drawn");
        state.PauseTiming();
        AcDbObjectIdArray ids;
        entities = CollectObjectsByFilter(ids, nullptr);
        doc.filer.SetNetType(SG::eNetHeating); // a fresh drawing object for the fresh database
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = entities;
    state.counters["per_entity"] = benchmark::Counter(static_cast<double>(entities) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    doc.filer.SetNetType(SG::eNetNone);
    UnregisterSchemeDrawing();
}

} // namespace

BENCHMARK(DrawHeating)->Args({8, 6})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DrawHeating)->Args({30, 40})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
