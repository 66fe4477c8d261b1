// The check of a drawn net on collected records, no drawing: 1,000 symbols
// of 4 ports on a grid, joined by 2,000 pipes of 10 segments each (20,000
// segments, 4,000 ports). For comparison, the same open-end question asked
// of every segment in turn.

#include "platform/netobjects/NetAnalysis.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Lays out a synthetic net once per benchmark and asks two things of it: the full analysis through
// NetAnalysis, and a plain search for pipe ends that touch nothing. Both benchmarks call gridNet
// outside their timed loop, so they work on identical geometry. Runs going right from the last
// column and onward from the last row meet no symbol, which leaves 25 + 40 = 65 open ends for the
// search to find.
CollectedNet gridNet()
{
    constexpr int kColumns = 40, kRows = 25, kSegments = 10;
    constexpr double kPitch = 1000.0, kPort = 50.0;
    CollectedNet net;
    int order = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const double x = c * kPitch, y = r * kPitch;
            // Braced initialisers are evaluated left to right, so the string is made after the
            // increment: the first symbol gets order 0 and "1".
            net.symbols.push_back({order++, CString::Formatted("%X", order), "Heizkoerper", {x, y, 0},
                                   {{x - kPort, y, 0}, {x + kPort, y, 0}, {x, y - kPort, 0}, {x, y + kPort, 0}}});
        }
    }
    // A zigzag run from one port to the next symbol's facing port.
    auto run = [&](tvkBasePoint3d from, tvkBasePoint3d to, bool horizontal) {
        // Numbering goes on from the symbols, so the first pipe has order 1000 and "3E9".
        CollectedPipe pipe{order++, CString::Formatted("%X", order), {}, true};
        for (int s = 0; s <= kSegments; ++s) {
            const double t = static_cast<double>(s) / kSegments;
            // Only odd inner vertices shift by 30; s = 0 and s = 10 stay exactly on the given end
            // points, otherwise the pipes would miss their ports.
            const double wiggle = (s % 2 && s < kSegments) ? 30.0 : 0.0;
            pipe.vertices.push_back({from.x + t * (to.x - from.x) + (horizontal ? 0 : wiggle),
                                     from.y + t * (to.y - from.y) + (horizontal ? wiggle : 0), 0});
        }
        net.pipes.push_back(std::move(pipe));
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const double x = c * kPitch, y = r * kPitch;
            run({x + kPort, y, 0}, {x + kPitch - kPort, y, 0}, true);
            run({x, y + kPort, 0}, {x, y + kPitch - kPort, 0}, false);
        }
    }
    return net;
}

void BM_NetAnalysis(benchmark::State& state)
{
    const CollectedNet net = gridNet();
    std::size_t segments = 0, ports = 0;
    // A run has 11 vertices and so 10 segments; a pipe without vertices would wrap the unsigned
    // subtraction.
    for (const CollectedPipe& p : net.pipes) segments += p.vertices.size() - 1;
    for (const CollectedSymbol& s : net.symbols) ports += s.ports.size();
    for (auto _ : state) {
        auto messages = NetAnalysis::Analyse(net, 1.0);
        benchmark::DoNotOptimize(messages);
    }
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["ports"] = static_cast<double>(ports);
}
BENCHMARK(BM_NetAnalysis)->Unit(benchmark::kMillisecond);

// Every pipe end against every segment and port, as a search without index.
void BM_OpenEndsByFullSearch(benchmark::State& state)
{
    const CollectedNet net = gridNet();
    for (auto _ : state) {
        int open = 0;
        for (std::size_t i = 0; i < net.pipes.size(); ++i) {
            for (const tvkBasePoint3d& end : {net.pipes[i].vertices.front(), net.pipes[i].vertices.back()}) {
                bool near = false;
                for (std::size_t j = 0; j < net.pipes.size() && !near; ++j) {
                    // An end lies on its own pipe at distance 0, so comparing it there would hide
                    // each open end.
                    if (j == i) continue;
                    const auto& v = net.pipes[j].vertices;
                    for (std::size_t k = 1; k < v.size() && !near; ++k) {
                        const double dx = v[k].x - v[k - 1].x, dy = v[k].y - v[k - 1].y;
                        // Position of the nearest point along the segment, clamped to its two
                        // ends. The divisor must not be zero; here it is 90² + 30² = 9000 for each
                        // segment.
                        const double t = std::clamp(((end.x - v[k - 1].x) * dx + (end.y - v[k - 1].y) * dy) /
                                                        (dx * dx + dy * dy), 0.0, 1.0);
                        near = std::hypot(v[k - 1].x + t * dx - end.x, v[k - 1].y + t * dy - end.y) <= 1.0;
                    }
                }
                for (const CollectedSymbol& s : net.symbols)
                    for (const tvkBasePoint3d& p : s.ports) near = near || std::hypot(p.x - end.x, p.y - end.y) <= 1.0;
                open += !near;
            }
        }
        benchmark::DoNotOptimize(open);
    }
}
// One pass is enough: no end touches another pipe, so all 4,000 ends run through 19,990 foreign
// segments, about 80 million tests.
BENCHMARK(BM_OpenEndsByFullSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
