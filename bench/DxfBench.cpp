// The drawing database with DXF files: a drawing of 200,000 lines and
// 20,000 block references, each reference with an extended-data record of
// 10 items, is built, written to DXF and read back. The limit is a bare
// tokenizer that splits the same file (in memory) into its groups and
// converts every number: read and write are measured against it. After
// the benchmarks the same file is read and written by ezdxf
// (bench/ezdxf_bench.py) and the ratios are printed.
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfTokenizer.h"
#include "platform/arx/ResBuf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int kLines = 200000;
constexpr int kRefs = 20000;

// One fixed path joins the steps: the write benchmark fills it, and the read benchmark, the
// tokenizer and ezdxf take their input from it. An existing file is used as it is.
std::string benchFile() { return (std::filesystem::temp_directory_path() / "hvac_dxf_bench.dxf").string(); }

// Fastest run of each step, in seconds, for the comparison at the end.
double g_build = 1e9, g_write = 1e9, g_read = 1e9, g_limit = 1e9;
// The same steps in processor time of this thread: on a shared, loaded
// machine the wall clock also counts the time others had the processor.
double g_writeCpu = 1e9, g_readCpu = 1e9, g_limitCpu = 1e9;
// Set by BM_TokenizeLimit from the text it loaded; main() takes 0 to mean that there is no size to
// work out MB/s from.
std::uintmax_t g_bytes = 0;

// The caller owns the result. The steps build on each other: the application name is registered
// before the extended data uses it, and the block is added first because the references need its
// id.
std::unique_ptr<AcDbDatabase> buildDrawing()
{
    auto db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    AcDbRegAppTable* apps = nullptr;
    db->getRegAppTable(apps, AcDb::kForWrite);
    auto* app = new AcDbRegAppTableRecord;
    app->setName(u"TVK_TW_BT");
    apps->add(app);
    app->close();
    apps->close();

    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt, AcDb::kForWrite);
    auto* sym = new AcDbBlockTableRecord;
    sym->setName(u"H_701");
    AcDbObjectId symId;
    bt->add(symId, sym);
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0);
    sym->appendAcDbEntity(circle);
    circle->close();
    sym->close();
    bt->close();

    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    // Room for all 220,000 entities is asked for once, before the two loops append them.
    ms->reserveEntities(kLines + kRefs);
    for (int i = 0; i < kLines; ++i) {
        // Spreads the lines without random numbers, so every build gives the same drawing: i =
        // 1234 gives x = 456.58 and y = 234 * 1.25 = 292.5.
        const double x = i * 0.37, y = (i % 1000) * 1.25;
        auto* line = new AcDbLine(AcGePoint3d(x, y, 0.0), AcGePoint3d(x + 12.5, y + 3.75, 0.0));
        ms->appendAcDbEntity(line);
        line->close();
    }
    const ads_point at = {1.5, 2.5, 0.0};
    for (int i = 0; i < kRefs; ++i) {
        auto* ref = new AcDbBlockReference(AcGePoint3d(i * 2.0, -100.0, 0.0), symId);
        ms->appendAcDbEntity(ref);
        // Code and value alternate up to the closing 0, and each value's C++ type must fit its
        // code because the argument list is unchecked. Code 1070 holds a 16-bit integer, so the
        // remainder keeps i below 32,768 should kRefs grow; at 20,000 references it changes
        // nothing. Ten values follow the application name.
        resbuf* xd = acutBuildList(1001, u"TVK_TW_BT", 1000, u"Heizkörper", 1070, i % 30000, 1071,
                                   static_cast<Adesk::Int32>(i), 1040, i * 0.5, 1010, at, 1000, u"VL",
                                   1005, u"1F", 1070, 7, 1040, 1.25, 1000, u"Ende", 0);
        ref->setXData(xd);
        // acutBuildList allocates a new chain for each reference, so it is released inside the
        // loop.
        acutRelRb(xd);
        ref->close();
    }
    ms->close();
    // The caller decides when the database dies, so it must not stay behind as the working one.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return db;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Counts the calling thread alone; work done on other threads would not show. The start of the
// clock has no meaning, so only the difference of two readings is used.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Build(benchmark::State& state)
{
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<AcDbDatabase> db = buildDrawing();
        // The step's own clock is read before the pause, so destroying the database counts neither
        // here nor in the framework's figure.
        g_build = std::min(g_build, seconds(std::chrono::steady_clock::now() - t0));
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}

void BM_WriteDxf(benchmark::State& state)
{
    // Built once ahead of the loop, so the iterations time dxfOut alone, each writing over the
    // same file.
    std::unique_ptr<AcDbDatabase> db = buildDrawing();
    const std::u16string path = arxFromUtf8(benchFile());
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The processor clock is read last at the start and first at the end, so its interval lies
        // inside the wall clock's.
        const double c0 = threadCpuSeconds();
        if (db->dxfOut(path.c_str()) != Acad::eOk) state.SkipWithError("dxfOut failed");
        g_writeCpu = std::min(g_writeCpu, threadCpuSeconds() - c0);
        g_write = std::min(g_write, seconds(std::chrono::steady_clock::now() - t0));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(benchFile()));
}

void BM_ReadDxf(benchmark::State& state)
{
    const std::u16string path = arxFromUtf8(benchFile());
    // Lets this benchmark run alone under a filter; the temporary database is gone again before
    // the timing starts.
    if (!std::filesystem::exists(benchFile())) buildDrawing()->dxfOut(path.c_str());
    for (auto _ : state) {
        // False leaves out the default drawing contents, since dxfIn is to fill an empty database.
        auto db = std::make_unique<AcDbDatabase>(false);
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuSeconds();
        if (db->dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("dxfIn failed");
        g_readCpu = std::min(g_readCpu, threadCpuSeconds() - c0);
        g_read = std::min(g_read, seconds(std::chrono::steady_clock::now() - t0));
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}

enum class NumberKind { kNone, kReal, kInteger };

// What a group code's value is, as DXF defines the code ranges.
NumberKind numberKind(int code)
{
    // Examples: 10 (a coordinate) and 1040 are reals, 70 and 1071 integers, while 5 and 1000 fall
    // through to kNone and stay text. The ranges do not overlap, so the order of the tests does
    // not matter.
    if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
        (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
        return NumberKind::kReal;
    if ((code >= 60 && code <= 99) || (code >= 160 && code <= 179) || (code >= 270 && code <= 299) ||
        (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 420 && code <= 459) ||
        (code >= 1060 && code <= 1071))
        return NumberKind::kInteger;
    return NumberKind::kNone;
}

// std::from_chars skips no leading blanks, so padded DXF numbers must be cut first: "  70\r"
// becomes "70". The result is a view into the caller's text, and a value of blanks alone comes
// back empty.
std::string_view trimmed(std::string_view v)
{
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\r')) v.remove_suffix(1);
    return v;
}

// The limit: the file split into its groups and every number converted,
// nothing built.
void BM_TokenizeLimit(benchmark::State& state)
{
    if (!std::filesystem::exists(benchFile())) buildDrawing()->dxfOut(arxFromUtf8(benchFile()).c_str());
    std::ifstream in(benchFile(), std::ios::binary);
    // Loaded before the loop, so disk time is no part of the limit. Binary mode keeps the line
    // ends, so the length is the file's size in bytes.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_bytes = text.size();
    std::size_t groups = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuSeconds();
        std::vector<DxfPair> pairs; // a fresh one, as a reader has
        if (!dxfTokenize(text, pairs).ok) state.SkipWithError("not tokenized");
        // The sums give the conversions a use, and DoNotOptimize below keeps the compiler from
        // dropping them. from_chars leaves its target alone on failure, so a value that does not
        // convert adds 0.
        double reals = 0;
        long long integers = 0;
        for (const DxfPair& p : pairs) {
            const std::string_view v = trimmed(p.value);
            switch (numberKind(p.code)) {
            case NumberKind::kReal: {
                double d = 0;
                std::from_chars(v.data(), v.data() + v.size(), d);
                reals += d;
                break;
            }
            case NumberKind::kInteger: {
                long long i = 0;
                std::from_chars(v.data(), v.data() + v.size(), i);
                integers += i;
                break;
            }
            case NumberKind::kNone: break;
            }
        }
        benchmark::DoNotOptimize(reals);
        benchmark::DoNotOptimize(integers);
        g_limitCpu = std::min(g_limitCpu, threadCpuSeconds() - c0);
        // Read while `pairs` is still alive: freeing it falls outside this figure but inside the
        // framework's.
        g_limit = std::min(g_limit, seconds(std::chrono::steady_clock::now() - t0));
        groups = pairs.size();
    }
    state.counters["groups"] = static_cast<double>(groups);
}

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Iterations(3);
// Registered ahead of the read and the limit, so in a full run both find a freshly written file.
BENCHMARK(BM_WriteDxf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TokenizeLimit)->Unit(benchmark::kMillisecond)->Iterations(5);

// ezdxf on the same file: its read and write times in seconds, or false.
bool runEzdxf(double& read, double& write)
{
    const std::string cmd = "/usr/bin/python3 " + std::string(HVAC_EZDXF_BENCH_SCRIPT) + " " + benchFile();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char line[256];
    bool ok = false;
    // Reads to the end of the output, ignoring other lines; if several match, the last one counts.
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "ezdxf read %lf write %lf", &read, &write) == 2) ok = true;
    // pclose stands first so that the process is waited for even when no line matched. Success
    // needs both exit status 0 and a matching line.
    return pclose(p) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the framework's own flags out of argv, so whatever is left is reported as
    // unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nfastest: build %.3f s, write %.3f s, read %.3f s (%d lines, %d references with 10 items each)\n",
                g_build, g_write, g_read, kLines, kRefs);
    // A time still at its starting value of 1e9 means that the benchmark did not run, for example
    // because of a filter.
    if (g_limit < 1e9 && g_bytes > 0) {
        const double mb = static_cast<double>(g_bytes) / 1e6;
        std::printf("MB/s:    read %.0f, write %.0f, limit %.0f (%.1f MB; the limit splits and converts, %.3f s)\n",
                    mb / g_read, mb / g_write, mb / g_limit, mb, g_limit);
        // Times are divided by the limit's, so lower is better: a read of 0.6 s against a limit of
        // 0.2 s prints 3.00x. The goal is only printed and does not affect the exit code.
        std::printf("to limit: read %.2fx, write %.2fx its time (goal: each within 3.5x)\n", g_read / g_limit,
                    g_write / g_limit);
        std::printf("processor time: read %.3f s, write %.3f s, limit %.3f s: read %.2fx, write %.2fx\n", g_readCpu,
                    g_writeCpu, g_limitCpu, g_readCpu / g_limitCpu, g_writeCpu / g_limitCpu);
    }
    double ezRead = 0, ezWrite = 0;
    // The script is started last in the condition, so it runs only when both times to compare it
    // with exist.
    if (g_write < 1e9 && g_read < 1e9 && runEzdxf(ezRead, ezWrite)) {
        std::printf("ezdxf:   read %.3f s, write %.3f s\n", ezRead, ezWrite);
        // Here ezdxf's time is on top, so higher is better: 6 s against 0.5 s prints 12.0x.
        std::printf("ratio:   read %.1fx, write %.1fx faster than ezdxf\n", ezRead / g_read, ezWrite / g_write);
    } else {
        std::printf("ezdxf comparison not run (needs /usr/bin/python3 with ezdxf and all three benchmarks)\n");
    }
    return 0;
}
