// The scheme generator's undo checkpoint on a heating scheme of 30 storeys
// and 40 strangs with 8 symbols on every strang side (a T-piece and its
// branch, sections with lengths and bends): time and bytes per checkpoint,
// and of a snapshot that copies every record.
// The generator itself at 1280 x 960 pixels, offscreen: the painting of one
// row into a recording device context, and the refresh of the whole visible
// grid (every visible row's cells and painting), and the entries of a
// radiator cell's symbol menu; a strang copied onto a new strang; a
// building of the same size imported and the grid rebuilt.

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSchemeGenerator.h"
#include "scheme/editor/CDlgSgCopyStrang.h"
#include "scheme/editor/CSgUndoHistory.h"
#include "scheme/editor/GeneratorMenuEntries.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"
#include "platform/basekit/Node.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <atomic>
#include <memory>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long long> g_bytes{0};

void FillHeating(CSgFiler& f)
{
    f.New(SG::eNetHeating);
    for (int r = 0; r < 40; ++r) f.GetStrangData(r).HZ.VLTemp = 70;
    for (int st = 0; st < 30; ++st) {
        SG::tStorey& storey = f.GetStorey(st);
        for (SG::tStrang& strang : storey.Strangs) {
            strang.Section.Length = 3.1;
            strang.Section.AddBend90Count = 2;
            for (SG::tStrangSide& side : strang.Sides) {
                for (int k = 0; k < 8; ++k) {
                    SG::tSymbol& s = side.Symbols[side.AddSymbol(SG::tSymbol())];
                    s.Section0.Length = 1.25 + k;
                    s.Section0.AddBend90Count = k % 3;
                    if (k == 0) {
                        s.SetBlockName(CString("TPeace5"));
                        s.ConnMode = side.Side == SG::eSideLeft ? 3 : 5;
                    } else if (k % 2 == 1) {
                        s.SetBlockName(CString("Radiator1"));
                        s.ConnMode = k == 7 ? (side.Side == SG::eSideLeft ? 0 : 2) : 1;
                        s.Pin = 1000 + st * 1000 + k;
                        SG::tRadiatorData& d = s.GetRadiatorData();
                        d.HeatOutput = 1200 + k;
                        d.Length = 1000;
                        d.Height = 600;
                    } else {
                        s.SetBlockName(CString("H_701"));
                        s.ConnMode = 1;
                    }
                }
            }
        }
    }
}

// One edit (a radiator's output in one storey, storey by storey) and the
// checkpoint of the next edit: the checkpoint copies the changed storey and
// shares the rest with the snapshot before it.
void CheckpointUndo(benchmark::State& state)
{
    MemoryDocument doc;
    FillHeating(doc.filer);
    CSgUndoHistory history(&doc.filer);
    // Fill the history first, so that every timed checkpoint also drops the
    // oldest, as in a long session.
    for (int i = 0; i < CSgUndoHistory::MaxDepth; ++i) history.Record();
    int storey = 0;
    const auto edit = [&doc, &storey] {
        SG::tSymbol& radiator = doc.filer.GetSymbol(SG::tSymbolPos(storey, 7, SG::eSideRight, 1));
        radiator.GetRadiatorData().HeatOutput += 1;
        storey = (storey + 1) % 30;
    };
    for (auto _ : state) {
        edit();
        history.Record();
    }

    edit();
    g_bytes = 0;
    g_counting = true;
    history.Record();
    g_counting = false;
    state.counters["bytes_per_checkpoint"] = static_cast<double>(g_bytes.load());
    g_bytes = 0;
    g_counting = true;
    auto full = history.MakeSnapshot();
    g_counting = false;
    benchmark::DoNotOptimize(full);
    state.counters["bytes_per_full_snapshot"] = static_cast<double>(g_bytes.load());
    state.counters["symbols"] = 30 * 40 * 2 * 8;
}

// Undo and redo of one edit of a radiator's output.
void UndoRedo(benchmark::State& state)
{
    MemoryDocument doc;
    FillHeating(doc.filer);
    CSgUndoHistory history(&doc.filer);
    history.Record();
    doc.filer.GetSymbol(SG::tSymbolPos(12, 7, SG::eSideRight, 1)).GetRadiatorData().HeatOutput += 1;
    for (auto _ : state) {
        if (!history.Undo(TRUE) || !history.Redo()) state.SkipWithError("nothing to undo");
    }
}

// The same checkpoint without sharing: every record copied.
void FullSnapshot(benchmark::State& state)
{
    MemoryDocument doc;
    FillHeating(doc.filer);
    CSgUndoHistory history(&doc.filer);
    for (auto _ : state) benchmark::DoNotOptimize(history.MakeSnapshot());
}

// The generator on the scheme, as a heating plug-in's view hosts it.
struct GeneratorOnScheme {
    CJozNetHeating2 net;
    RecordingHeatingExports heating;
    MemoryDocument doc;
    CWnd view;
    CDlgSchemeGenerator* generator = nullptr;

    GeneratorOnScheme()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        AfxEnsureQtApplication();
        RegisterSchemeEditor();
        heating.m_pJozModule = &net;
        FillHeating(doc.filer);
        doc.filer.Modified = 0;
        view.CreateEx(0, nullptr, u"Schemaansicht", WS_POPUP, CRect(0, 0, 1280, 960), nullptr, 0);
        generator = CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&doc.filer, &view);
        if (generator) generator->MoveWindow(0, 0, 1280, 960, TRUE);
    }
    ~GeneratorOnScheme()
    {
        if (generator) generator->DestroyWindow();
        view.DestroyWindow();
        UnregisterSchemeEditor();
    }
};

// One row with both sides' groups, branches, drops and section texts.
void PaintRow(benchmark::State& state)
{
    GeneratorOnScheme on;
    if (!on.generator) {
        state.SkipWithError("no generator");
        return;
    }
    CRecordingDC dc(1280, 960);
    for (auto _ : state) {
        dc.Record().Clear();
        on.generator->PaintRow(1, dc);
    }
    state.counters["draw_ops"] = static_cast<double>(dc.Record().Ops().size());
    state.counters["rows"] = on.generator->GetRowCount();
}

// Every visible row's cells and painting.
void RefreshGrid(benchmark::State& state)
{
    GeneratorOnScheme on;
    if (!on.generator) {
        state.SkipWithError("no generator");
        return;
    }
    for (auto _ : state) on.generator->RefreshGrid();
    state.counters["rows"] = on.generator->GetRowCount();
    state.counters["columns"] = on.generator->GetGrid().GetColumnCount();
}

// The symbol menu of a radiator cell, without a window: entries, checks
// and disabled states.
void RadiatorSymbolMenu(benchmark::State& state)
{
    GeneratorOnScheme on; // the heating export object and the drawing as the generator has them
    const SG::tSymbolPos pos(12, 7, SG::eSideRight, 1);
    const SG::tSymbol& radiator = on.doc.filer.GetSymbol(pos);
    size_t entries = 0;
    for (auto _ : state) {
        const tMenuEntries menu = BuildSymbolMenu(on.doc.filer, pos, radiator, 0, 1);
        entries = menu.Entries().size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
}

// "CopyStrang" onto a new strang with its undo checkpoint; the copy is
// rolled back outside the timing.
void CopyStrangOntoANewStrang(benchmark::State& state)
{
    MemoryDocument doc;
    FillHeating(doc.filer);
    CSgUndoHistory history(&doc.filer);
    for (auto _ : state) {
        history.Record();
        CDlgSgCopyStrang copy(&doc.filer, nullptr, &history);
        copy.m_source = 3;
        copy.m_target = doc.filer.GetStrangCount();
        if (!copy.Copy()) state.SkipWithError("not copied");
        state.PauseTiming();
        history.Rollback();
        state.ResumeTiming();
    }
    state.counters["strangs"] = doc.filer.GetStrangCount();
}

// Reads the bench building's radiators ("Rad" count:pin:set:output); no manifolds.
class BenchBuildingReader : public CSgBuildingReader {
public:
    BOOL ReadRadiator(const CNode& node, tSgBuildingRadiator& out) override
    {
        const CLeaf* leaf = node.FindLeaf(CString("Rad"));
        if (!leaf) return FALSE;
        leaf->InitGetValues(u':');
        leaf->GetFirstValue(out.Count);
        leaf->GetNextValue(out.Pin);
        leaf->GetNextValue(out.ConnSetName);
        int output = 0;
        leaf->GetNextValue(output);
        out.Data.HeatOutput = output;
        return TRUE;
    }
    BOOL ReadManifold(const CNode&, tSgBuildingManifold&) override { return FALSE; }
    void ApplyGlobalArmatures(const CNode&) override {}
};

// A building of 30 storeys and 40 risers with 16 radiators per riser and
// storey (8 a side as the import places them).
std::unique_ptr<CNode> BenchBuilding()
{
    auto root = std::make_unique<CNode>(CString("Projekt"));
    root->AddLeaf(CString("VERSION"), 9);
    CNode* building = root->AddChild(CString("GEBAEUDE"));
    CNode* warm = building->AddChild(CString("RootWarm"));
    warm->AddLeaf(CString("GD"), CString("70:50"));
    for (int r = 0; r < 40; ++r) {
        CNode* strang = warm->AddChild(CString("STRANG"));
        strang->AddLeaf(CString("ProEl"), CString::Formatted("%i:%i:x:Strang %i", r, 5000 + r, r + 1));
        strang->AddLeaf(CString("GD"), CString("70:50"));
    }
    CNode* section = building->AddChild(CString("BAUABSCHNITT"));
    int pin = 100000;
    for (int st = 0; st < 30; ++st) {
        CNode* storey = section->AddChild(CString("GESCHOSS"));
        storey->AddLeaf(CString("ProEl"), CString::Formatted("%i:%i:x:Geschoss %i", st, 9000 + st, st));
        storey->AddLeaf(CString("GD"), CString("2.8"));
        CNode* flat = storey->AddChild(CString("WOHNUNG"));
        flat->AddLeaf(CString("ProEl"), CString::Formatted("0:%i", 20000 + st));
        CNode* room = flat->AddChild(CString("RAUM"));
        for (int r = 0; r < 40; ++r)
            for (int k = 0; k < 16; ++k) {
                CNode* surface = room->AddChild(CString("HEIZFLAECHE"));
                surface->AddLeaf(CString("GD"), CString::Formatted("0:0:%i", 5000 + r));
                surface->AddLeaf(CString("Rad"), CString::Formatted("1:%i:VK:900", ++pin));
            }
    }
    return root;
}

// The building imported, then the generator's grid rebuilt.
void ImportBuildingAndRebuildGrid(benchmark::State& state)
{
    GeneratorOnScheme on;
    if (!on.generator) {
        state.SkipWithError("no generator");
        return;
    }
    BenchBuildingReader reader;
    SgModelServices().BuildingReader = &reader;
    const std::unique_ptr<CNode> building = BenchBuilding();
    for (auto _ : state) {
        if (!on.doc.filer.ImportBuilding(*building)) state.SkipWithError("not imported");
        on.generator->RebuildGrid();
    }
    SgModelServices().BuildingReader = nullptr;
    state.counters["storeys"] = on.doc.filer.GetStoreyCount();
    state.counters["strangs"] = on.doc.filer.GetStrangCount();
    int radiators = 0;
    for (const SG::tStrangSide& side : on.doc.filer.GetStrang(0, 0).Sides)
        radiators += side.CountSymbolsOfType(SG::eSymRadiator);
    state.counters["radiators_per_strang_and_storey"] = radiators;
}

BENCHMARK(PaintRow)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportBuildingAndRebuildGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyStrangOntoANewStrang)->Unit(benchmark::kMillisecond);
BENCHMARK(RadiatorSymbolMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckpointUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(FullSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoRedo)->Unit(benchmark::kMillisecond);

} // namespace

// Counts what a snapshot allocates.
void* operator new(std::size_t size)
{
    if (g_counting) g_bytes += static_cast<long long>(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
