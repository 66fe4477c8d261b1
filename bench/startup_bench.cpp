// The program's start: the real binary, offscreen, with a test script that
// closes the main window at once. The benchmark's time is start to exit
// (wall clock, per run); the counter "main_to_window_ms" is what the program
// logs from `main` to its first shown main window, averaged over the runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The log lines "Hauptfenster\tgezeigt nach <n> ms" of all runs so far.
QList<int> windowTimes(const QString& logFolder)
{
    QList<int> times;
    // The doubled backslashes leave \t and \d for the regex engine, so a logged "Hauptfenster",
    // tab, "gezeigt nach 412 ms" gives the capture 412.
    const QRegularExpression line(QStringLiteral("Hauptfenster\\tgezeigt nach (\\d+) ms"));
    for (const QString& name : QDir(logFolder).entryList({QStringLiteral("Log_*.log")}, QDir::Files, QDir::Name)) {
        QFile file(logFolder + u'/' + name);
        // A log that cannot be opened is passed over, so it shows up only as a lower count of
        // times.
        if (!file.open(QIODevice::ReadOnly)) continue;
        auto it = line.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) times.append(it.next().captured(1).toInt());
    }
    return times;
}

void BM_StartToShownWindowAndExit(benchmark::State& state)
{
    // One folder serves all iterations and is deleted when this function returns, so the logs of
    // every run collect here and must be read before the end.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME", "TMPDIR"}) {
        QDir(home.path()).mkpath(QString::fromLatin1(var));
        env.insert(QString::fromLatin1(var), home.path() + u'/' + QString::fromLatin1(var));
    }
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    // The XDG rules want the runtime folder open to its owner alone, and Qt complains about wider
    // permissions.
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const QString script = home.filePath(QStringLiteral("ablauf.txt"));
    {
        QFile file(script);
        // "close\n" is 6 bytes long, so a short write counts as a failure too. The inner scope
        // closes the file, which puts the text on disk before the first program starts.
        if (!file.open(QIODevice::WriteOnly) || file.write("close\n") != 6) {
            state.SkipWithError("Der Testablauf kann nicht geschrieben werden");
            return;
        }
    }
    env.insert(QStringLiteral("HVACDESK_UI_SCRIPT"), script);

    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(env);
        QElapsedTimer clock;
        // The clock starts before the process is created, so launching and loading the binary are
        // part of the measured time.
        clock.start();
        program.start(QStringLiteral(HVACDESK_BINARY), {});
        // The limit is 60 seconds. waitForFinished also answers false when the program could not
        // be started at all.
        if (!program.waitForFinished(60000) || program.exitCode() != 0) {
            state.SkipWithError("Das Programm endete nicht sauber");
            return;
        }
        // Manual timing expects seconds: 2500000000 ns become 2.5, which the benchmark then shows
        // as 2500 ms.
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    const QList<int> times = windowTimes(home.path() + QStringLiteral("/TMPDIR/HVAC Desk"));
    if (times.isEmpty()) {
        state.SkipWithError("Das Protokoll nennt keine Zeit bis zum Hauptfenster");
        return;
    }
    double sum = 0;
    for (int t : times) sum += t;
    // The empty list was turned away above, so the divisor is at least 1. The sum is a double and
    // keeps fractions: 400 and 401 give 400.5.
    state.counters["main_to_window_ms"] = sum / times.size();
    state.counters["runs_logged"] = times.size();
}
BENCHMARK(BM_StartToShownWindowAndExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
