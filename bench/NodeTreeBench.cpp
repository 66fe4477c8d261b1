// Reading and writing a node tree of 100,000 leaves: 1,000 nodes of 100
// leaves each, with names and values of the kinds schemes carry.
#include "platform/basekit/Node.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds one tree and times three paths over it: tree to text, text to tree, and both through a
// file. The tree, and the text for reading, are prepared before the timed loops, while each read
// fills a new node whose construction is timed too.
CNode makeTree()
{
    CNode root("Root");
    root.AddLeaf("Version", 3);
    for (int n = 0; n < 1000; ++n) {
        CNode* node = root.AddChild(CString::Formatted("%i", n));
        for (int l = 0; l < 100; ++l) {
            // Each of the four kinds gets 25 of a node's 100 leaves.
            switch (l % 4) {
            case 0: node->AddLeaf("Length", 1234.5 + l); break;
            case 1: node->AddLeaf("MatInd", l); break;
            case 2: node->AddLeaf("BlockName", "H_Heizkörper_701"); break;
            default: {
                CLeaf* leaf = node->AddLeaf("Dim", "");
                // The values are set in sequence between InitSetValues and ExitSetValues. The last
                // one contains the separator ':' twice, so the leaf also covers text that collides
                // with it.
                leaf->InitSetValues(u':');
                leaf->SetFirstValue(l);
                leaf->SetNextValue(2.5);
                leaf->SetNextValue(CString("C:\\Pfad:mit Trenner"));
                leaf->ExitSetValues();
            }
            }
        }
    }
    return root;
}

void WriteTree(benchmark::State& state)
{
    const CNode tree = makeTree();
    CString text;
    for (auto _ : state) {
        tree.WriteToString(text);
        benchmark::DoNotOptimize(text);
    }
    state.counters["chars"] = text.GetLength();
}
BENCHMARK(WriteTree)->Unit(benchmark::kMillisecond);

void ReadTree(benchmark::State& state)
{
    CString text;
    makeTree().WriteToString(text);
    for (auto _ : state) {
        CNode read;
        if (!TreeItems::ReadFromString(text, read)) state.SkipWithError("text not read");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ReadTree)->Unit(benchmark::kMillisecond);

void WriteAndReadFile(benchmark::State& state)
{
    const CNode tree = makeTree();
    QTemporaryDir dir;
    const CString path(dir.filePath("tree.txt"));
    for (auto _ : state) {
        CNode read;
        // A failed write short-circuits the read, and either failure marks the run as an error
        // instead of reporting a time.
        if (!tree.WriteToFile(path) || !TreeItems::ReadFromFile(path, read)) state.SkipWithError("file not round-tripped");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(WriteAndReadFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
