// Loading the symbol library's road set (every road-set block file at the
// Windows-style ".dwg" path the drawing builds) into a fresh drawing through
// BlockDefLoad, as a scheme's first drawing does. Target: under 20 ms.
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/BlockLoad.h"
#include "tools/symlibgen/Library.h"

#include <benchmark/benchmark.h>

#include <QDir>

namespace {

QStringList roadSetPaths()
{
    symlib::Tables tables;
    QString error;
    QStringList paths;
    if (!symlib::ReadTables(QStringLiteral(SYMLIB_TABLES_DIR), tables, error)) return paths;
    const QString support = QDir(QStringLiteral(SYMLIB_SUPPORT_DIR)).absolutePath() + '/';
    for (const symlib::BlockRow& row : tables.blocks) {
        if (!row.road || row.folders.isEmpty()) continue;
        QString path = support + symlib::FolderPath(row.folders.front()) + '/' + row.name + ".dwg";
        paths << path.replace('/', '\\');
    }
    return paths;
}

void BM_LoadRoadSet(benchmark::State& state)
{
    const QStringList paths = roadSetPaths();
    if (paths.size() < 40) {
        state.SkipWithError("the road set is not generated");
        return;
    }
    int loaded = 0;
    for (auto _ : state) {
        AcDbDatabase db(true, true);
        loaded = 0;
        for (const QString& p : paths) loaded += BlockDefLoad(CString(p), CString(), &db).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(loaded);
    }
    if (loaded != paths.size()) state.SkipWithError("a road-set file did not load");
    state.counters["files"] = double(paths.size());
}
BENCHMARK(BM_LoadRoadSet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
