// Writing and reading a heating scheme of 30 storeys, 40 risers and 20
// symbols on every riser side (48,000 symbols), as text and as a file.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Document = MemoryDocument;

// Fills a document's filer with a repeatable heating scheme, then times writing and reading it as
// text and as a file. Each benchmark fills its own source document before the loop. The reading
// ones put the scheme into a new document on every pass, so no pass reads over the result of the
// one before.
void FillHeating(CSgFiler& f)
{
    f.New(SG::eNetHeating);
    for (int r = 0; r < 40; ++r) f.GetStrangData(r).HZ.ValveType = r % 4;
    for (int st = 0; st < 30; ++st) {
        SG::tStorey& storey = f.GetStorey(st);
        for (SG::tStrang& strang : storey.Strangs) {
            strang.Section.Length = 3.1;
            for (SG::tStrangSide& side : strang.Sides) {
                for (int k = 0; k < 20; ++k) {
                    // AddSymbol returns the index of the new symbol. The reference is taken afresh
                    // on each pass and not used after the next AddSymbol, which may move the
                    // elements.
                    SG::tSymbol& s = side.Symbols[side.AddSymbol(SG::tSymbol())];
                    // Even k gives radiators and odd k the other block, ten of each per side. Pins
                    // run 1000, 1002 to 1018 and repeat on every side, so they do not identify a
                    // symbol across the scheme.
                    if (k % 2 == 0) {
                        s.SetBlockName(CString("Radiator"));
                        s.SetConnMode(1);
                        s.Pin = 1000 + k;
                        SG::tRadiatorData& d = s.GetRadiatorData();
                        d.HeatOutput = 1200 + k;
                        d.Length = 1000;
                        d.Height = 600;
                        d.MassFlow = 51.5;
                        d.RoomName[0] = u'B';
                    } else {
                        s.SetBlockName(CString("H_701"));
                        s.ConnMode = 2;
                        s.Section0.Length = 1.25;
                        s.Section0.Dim[0] = 20;
                    }
                }
            }
        }
    }
}

void WriteSchemeText(benchmark::State& state)
{
    Document doc;
    FillHeating(doc.filer);
    for (auto _ : state) {
        // Declared inside the loop, so each pass starts with an empty string and its allocation is
        // part of the time.
        CString text;
        doc.filer.WriteToString(text, false);
        benchmark::DoNotOptimize(text);
    }
}

void ReadSchemeText(benchmark::State& state)
{
    Document source;
    FillHeating(source.filer);
    CString text;
    source.filer.WriteToString(text, false);
    std::unique_ptr<Document> doc;
    for (auto _ : state) {
        state.PauseTiming(); // an empty document to read into; the last one goes untimed
        doc = std::make_unique<Document>();
        state.ResumeTiming();
        if (!doc->filer.ReadFromString(text, SG::eNetHeating)) state.SkipWithError("read refused");
    }
    state.counters["chars"] = text.GetLength();
}

void WriteSchemeFile(benchmark::State& state)
{
    Document doc;
    FillHeating(doc.filer);
    QTemporaryDir dir;
    const CString path(dir.filePath("Heizung.scheme"));
    // Every pass writes to the same path, so from the second one on the file already exists.
    for (auto _ : state)
        if (!doc.filer.WriteToFile(path)) state.SkipWithError("write failed");
}

void ReadSchemeFile(benchmark::State& state)
{
    Document source;
    FillHeating(source.filer);
    QTemporaryDir dir;
    const CString path(dir.filePath("Heizung.scheme"));
    source.filer.WriteToFile(path);
    // Kept outside the loop so that the assignment below destroys the previous document while the
    // clock is stopped; a local in the loop body would be destroyed in timed code.
    std::unique_ptr<Document> doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc = std::make_unique<Document>();
        state.ResumeTiming();
        if (!doc->filer.ReadFromFile(path, SG::eNetHeating)) state.SkipWithError("read refused");
    }
}

} // namespace

BENCHMARK(WriteSchemeText)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSchemeText)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSchemeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSchemeFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
