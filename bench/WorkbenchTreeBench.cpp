// The building tree of the workbench: InsertElementTree of a building of
// 20 storeys with 10 apartments of 6 rooms each (about 1,400 elements) into
// the tree of a workbench bar, offscreen. The goal is under 100 ms.
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "workbench/CWorkBenchBar.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

struct TreeBench {
    CProjekt prj;
    CWnd main;
    CWorkBenchBar bar;
    CWBTreeCtrl* tree = nullptr;

    TreeBench()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        AfxEnsureQtApplication();
        CProElement* building = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
        building->SetName("Hochhaus");
        for (int s = 0; s < 20; ++s) {
            CProElement* storey = building->AddChild(prj.CreateProElement(PRO_GESCHOSS));
            storey->SetName(CString::Formatted("Geschoss %i", s));
            for (int a = 0; a < 10; ++a) {
                CProElement* unit = storey->AddChild(prj.CreateProElement(PRO_WOHNUNG));
                unit->SetName(CString::Formatted("Wohnung %i.%i", s, a));
                for (int r = 0; r < 6; ++r)
                    unit->AddChild(prj.CreateProElement(PRO_RAUM))->SetName(CString::Formatted("Raum %i", r));
            }
        }
        main.CreateEx(0, nullptr, u"Bank", WS_POPUP, CRect(0, 0, 300, 800), nullptr, 0);
        bar.EnableTabCaption();
        bar.Create(u"Berechnungsauswahl", &main, CSize(240, 760), TRUE, 110, WS_CHILD | WS_VISIBLE);
        auto* info = new CWorkBenchTabInfo;
        info->m_strTitle = "Gebäudestruktur";
        info->m_pRootElement = prj.getGebaeudeRootItem();
        info->m_nTabId = 4;
        bar.AddTab(info);
        tree = bar.GetTreeOfElement(prj.getGebaeudeRootItem());
    }
    ~TreeBench()
    {
        bar.DestroyWindow();
        main.DestroyWindow();
    }
};

void BM_InsertElementTree(benchmark::State& state)
{
    // Made per run, not static: the windows must go before the window layer's own state at exit.
    TreeBench bench;
    if (!bench.tree) {
        state.SkipWithError("no building tree");
        return;
    }
    for (auto _ : state) {
        bench.tree->DeleteAllItems();
        bench.tree->SetRootElement(nullptr);
        bench.bar.InsertElementTree(bench.tree, bench.prj.getGebaeudeRootItem(), nullptr, true);
        benchmark::DoNotOptimize(bench.tree->GetElementItemCount());
    }
    state.counters["elements"] = bench.tree->GetElementItemCount();
}
BENCHMARK(BM_InsertElementTree)->Unit(benchmark::kMillisecond);

} // namespace
