// The check log under load: 10,000 entries added in one check (the duplicate
// test is hashed, so this stays linear), and one paint of a log of 10,000
// lines scrolled to its end (lines above the window are skipped by
// arithmetic). Offscreen.
#include "workbench/CProtokollView.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/WndDispatch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

constexpr int kLines = 10000;

struct LogHost {
    LogHost()
    {
        AfxEnsureQtApplication();
        host.CreateEx(0, nullptr, u"Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 250), nullptr, 0);
        log = new CProtokollView;
        log->Create(nullptr, u"Protokoll", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 250), &host, 116);
    }
    ~LogHost() { host.DestroyWindow(); }
    void fill()
    {
        log->BeginCheck(nullptr);
        for (int i = 0; i < kLines; ++i) {
            auto* entry = new CAusgabePageHelper(48, i + 1);
            entry->m_strText = CString::Formatted(CString("Raum %d: Die Heizlast ist nicht berechnet."), i);
            entry->m_nKind = i % 3 == 0 ? 1 : 0;
            log->AddEntry(entry);
        }
    }
    CWnd host;
    CProtokollView* log = nullptr;
};

void BM_CheckLogAddEntries(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<LogHost>();
        state.ResumeTiming();
        h->fill();
        benchmark::DoNotOptimize(h->log->Lines().Count());
        state.PauseTiming();
        const bool complete = h->log->Lines().Count() == kLines + 1; // and the start line
        h.reset();
        QCoreApplication::processEvents();
        if (!complete) {
            state.SkipWithError("entries lost");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckLogAddEntries)->Unit(benchmark::kMillisecond);

void BM_CheckLogPaintAtTheEnd(benchmark::State& state)
{
    LogHost h;
    h.fill();
    h.log->EndCheck(nullptr);
    CRect client;
    h.log->GetClientRect(&client);
    CRecordingDC warm(client.Width(), client.Height());
    h.log->DrawLines(warm, client); // measures the rows
    h.log->UpdateScrollRange();      // scrolled to the end
    if (h.log->GetVerticalPosition() <= 0) state.SkipWithError("not scrolled");
    CRecordingDC dc(client.Width(), client.Height());
    dc.SetDrawRecord(nullptr);
    for (auto _ : state) h.log->DrawLines(dc, client);
}
BENCHMARK(BM_CheckLogPaintAtTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Windows without a screen, as the tests run them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
