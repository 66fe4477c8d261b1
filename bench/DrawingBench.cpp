// Schemes drawn into a fresh drawing, storeys x risers: heating with four
// consumers on each side and the heat generator in the lowest storey, and
// with its main manifold; gas with a meter and a heater beside every riser;
// waste water; drinking water with its main manifold. The counters
// give the entities drawn and the time per entity. The drawing is set up as
// the module's start sets it up, so pipes land on their media's layers.
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/editor/SymbolProps.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/model3d/tvkFrameworkManager.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/ObjectFilters.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// What the module's start registers before its first drawing: the drawing
// layer, the catalogue properties' loader, the media's linetypes and the
// application names of the records. The layer framework goes into each
// drawing (prepare()), as the module's start puts it into the open one.
class ModuleStart {
public:
    ModuleStart()
    {
        RegisterSchemeDrawing();
        RegisterSymbolPropsLoader();
        m_framework = tvkFrameworkManager::initialize(GetInstallDataFolder() + u"acadiso.lin");
        SchemeUiVars::RegisterApplicationNames();
    }
    ~ModuleStart()
    {
        UnregisterSymbolPropsLoader();
        tvkLineTypeUtil::setStandardFile(CString());
        UnregisterSchemeDrawing();
    }
    ModuleStart(const ModuleStart&) = delete;
    ModuleStart& operator=(const ModuleStart&) = delete;
    bool frameworkLoaded() const { return m_framework; }
    // The working drawing gets the layer framework.
    static void prepare() { CSgDrawing::InitLayerFramework(); }

private:
    bool m_framework = false;
};

// Storeys of 2750 mm (floor build-up 150, slab 200), numbered from 0.
void Storeys(MemoryDocument& doc, int storeys, int strangs)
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
        storey.NumberText = CString::Formatted(CString("%d"), s);
    }
}

void HeatingScheme(MemoryDocument& doc, int storeys, int strangs)
{
    Storeys(doc, storeys, strangs);
    for (SG::tStorey& storey : doc.zeq.Storeys)
        for (int r = 0; r < strangs; ++r)
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k < 4; ++k)
                    storey.Strangs[r].Sides[side].GetSymbol(k).SetBlockName(CString(u"H_VERBRAUCHER"));
    // The heat generator stands nearest the first riser.
    SG::tStrangSide& first = doc.zeq.Storeys[0].Strangs[0].Sides[0];
    first.Symbols[first.InsertSymbol(0)].SetBlockName(CString(u"X_KESSELKomponente_V"));
    doc.filer.SetNetType(SG::eNetHeating);
}

// The heating scheme with its main manifold: outside in on the first
// riser's left in the lowest storey the boiler (exploded), the hot-water
// tank with its record and the manifold; the risers in two temperature
// groups; consumers on both sides of every riser above; a floor-heating
// manifold of 8 circuits and a heat meter with its shut-off valve.
void HeatingManifoldScheme(MemoryDocument& doc, int storeys, int strangs)
{
    Storeys(doc, storeys, strangs);
    for (int r = 0; r < strangs; ++r) {
        SG::tStrangDataHZ& hz = doc.zeq.Strangs[static_cast<size_t>(r)].HZ;
        const bool first = r < std::max(1, strangs * 2 / 3);
        hz.VLTemp = first ? 70.0 : 55.0;
        hz.RLTemp = first ? 50.0 : 45.0;
        hz.ValveType = 1;
    }
    auto put = [&](int storey, int strang, int side, int key, const char16_t* block) -> SG::tSymbol& {
        SG::tSymbol& s = doc.zeq.Storeys[static_cast<size_t>(storey)].Strangs[strang].Sides[side].GetSymbol(key);
        s.SetBlockName(CString(block));
        return s;
    };
    put(0, 0, 0, 2, u"X_KESSELKomponente_V");
    SG::tHotWaterTankData& tank = put(0, 0, 0, 1, u"X_TE_SIB_V").GetHotWaterTankData();
    tank.TankValve = 1;
    tank.TankPump = 1;
    put(0, 0, 0, 0, u"H_MainManifold");
    for (int s = 1; s < storeys; ++s)
        for (int r = 0; r < strangs; ++r)
            for (int side = 0; side < 2; ++side) put(s, r, side, 0, u"H_VERBRAUCHER");
    if (storeys > 2 && strangs > 1) put(2, 1, 1, 1, u"FHManifold").GetFHManifoldData().CircuitCount = 8;
    if (storeys > 1 && strangs > 2) {
        put(1, 2, 1, 0, u"H_WMZ");
        put(1, 2, 1, 1, u"H_701");
        put(1, 2, 1, 2, u"H_VERBRAUCHER");
    }
    doc.filer.SetNetType(SG::eNetHeating);
}

// The drinking-water scheme with its main manifold: outside in on the first
// riser's left in the lowest storey the house connection, the indirect
// water heater and the manifold; cold, warm and circulation on every riser,
// each its own outlet section; every storey above with a flat on the right
// of each riser: its meter, a series connection with two basins and an
// outlet valve; a garden valve in the first storey; the last riser vented.
void DrinkingWaterScheme(MemoryDocument& doc, int storeys, int strangs)
{
    Storeys(doc, storeys, strangs);
    for (SG::tStrangData& data : doc.zeq.Strangs) {
        data.TW.MaxPipeType = 32;
        data.TW.OutletNr = -1;
    }
    doc.zeq.Strangs.back().TW.VentBlockName = CString(u"S_Entlueftung");
    auto put = [&](int storey, int strang, int side, int key, const char16_t* block) {
        doc.zeq.Storeys[static_cast<size_t>(storey)].Strangs[strang].Sides[side].GetSymbol(key).SetBlockName(CString(block));
    };
    put(0, 0, 0, 2, u"HouseConnection");
    put(0, 0, 0, 1, u"WWB_Indirekt");
    put(0, 0, 0, 0, u"S_MainManifold");
    if (storeys > 1) put(1, 0, 0, 0, u"S_Auslaufventil_5LU");
    for (int s = 1; s < storeys; ++s)
        for (int r = 0; r < strangs; ++r) {
            int key = 0;
            for (const char16_t* block : {u"S_WWZ", u"ConnType_Reihe", u"S_WT", u"S_WT", u"S_461"}) put(s, r, 1, key++, block);
        }
    doc.filer.SetNetType(SG::eNetDrinkingWater);
}

// The boiler comes apart, as its catalogue entry may say; set on each new
// drawing object, which reads the catalogue afresh.
void ExplodeTheBoiler(CSgDrawing& drawing) { drawing.State().SymbolProps[CString(u"X_KESSELKomponente_V")].Explode = 1; }

// A waste-water scheme: the house connection left of the first riser in
// the ground, a basin and a WC on the right of every riser in every storey,
// each riser with its service opening.
void WasteWaterScheme(MemoryDocument& doc, int storeys, int strangs)
{
    Storeys(doc, storeys, strangs);
    for (SG::tStrangData& data : doc.zeq.Strangs) data.AW.ServiceOpening = 1;
    for (SG::tStorey& storey : doc.zeq.Storeys)
        for (int r = 0; r < strangs; ++r) {
            storey.Strangs[r].Sides[1].GetSymbol(0).SetBlockName(CString(u"S_WT"));
            storey.Strangs[r].Sides[1].GetSymbol(1).SetBlockName(CString(u"S_77"));
        }
    doc.zeq.Storeys[0].Strangs[0].Sides[0].GetSymbol(0).SetBlockName(CString(u"S_98"));
    doc.filer.Settings.AW.SewerConnPos = 0;
    doc.filer.SetNetType(SG::eNetWasteWater);
}

// A gas scheme of single meters: outside the building, on the first
// riser's left in the lowest storey, the entry meter and the main shut-off
// behind it; right of every riser above a meter and a gas heater.
void GasScheme(MemoryDocument& doc, int storeys, int strangs)
{
    Storeys(doc, storeys, strangs);
    for (int s = 1; s < storeys; ++s) {
        SG::tStorey& storey = doc.zeq.Storeys[static_cast<size_t>(s)];
        for (int r = 0; r < strangs; ++r) {
            SG::tSymbol& meter = storey.Strangs[r].Sides[1].GetSymbol(0);
            meter.SetBlockName(CString(u"GasMeter"));
            meter.Type = SG::eSymGasMeter;
            meter.GetGasMeterData() = {0, 0, 0, 0, 0, 0};
            storey.Strangs[r].Sides[1].GetSymbol(1).SetBlockName(CString(u"X_UWH_V"));
        }
    }
    SG::tStrangSide& entry = doc.zeq.Storeys[0].Strangs[0].Sides[0];
    SG::tSymbol& outside = entry.GetSymbol(0);
    outside.SetBlockName(CString(u"OutsideBuilding"));
    outside.Type = SG::eSymOutsideBuilding;
    SG::tSymbol& meter = entry.GetSymbol(1);
    meter.SetBlockName(CString(u"GasMeter"));
    meter.Type = SG::eSymGasMeter;
    meter.GetGasMeterData() = {1, 1, 1, 1, 1, 0};
    entry.GetSymbol(2).SetBlockName(CString(u"X_HAE_GS_V"));
    doc.filer.SetNetType(SG::eNetGas);
}

template <void (*Build)(MemoryDocument&, int, int), int NetType, void (*Props)(CSgDrawing&) = nullptr>
void DrawScheme(benchmark::State& state)
{
    const ModuleStart start;
    if (!start.frameworkLoaded()) {
        state.SkipWithError("layer framework not loaded");
        return;
    }
    MemoryDocument doc;
    Build(doc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if constexpr (Props != nullptr) Props(*doc.filer.GetDrawing());
    int entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        ModuleStart::prepare();
        state.ResumeTiming();
        if (!doc.filer.GetDrawing()->Draw(SG::tSchemeDrawParams(1))) state.SkipWithError("not drawn");
        state.PauseTiming();
        AcDbObjectIdArray ids;
        entities = CollectObjectsByFilter(ids, nullptr);
        doc.filer.SetNetType(NetType); // a fresh drawing object for the fresh database
        if constexpr (Props != nullptr) Props(*doc.filer.GetDrawing());
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = entities;
    state.counters["per_entity"] = benchmark::Counter(static_cast<double>(entities) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    doc.filer.SetNetType(SG::eNetNone);
}

// The symbols' drawings, without which the scheme is drawn almost empty
// and its time says nothing.
bool symbolLibraryBuilt()
{
    for (const char* block : {"Heizung/Symbols/H_VERBRAUCHER", "Heizung/Symbols/X_KESSELKomponente_V", "Sanitaer/Symbols/S_WT"}) {
        const QString path = GetStandardDataFolder().ToQString() + QStringLiteral("Symbol Toolbars/") +
                             QString::fromLatin1(block) + QStringLiteral(".dxf");
        if (!QFileInfo(path).isFile()) {
            std::fprintf(stderr,
                         "drawing_bench: the symbol library is not built (%s is missing); "
                         "build the target symlib first.\n",
                         path.toLocal8Bit().constData());
            return false;
        }
    }
    return true;
}

} // namespace

void DrawHeating(benchmark::State& state) { DrawScheme<HeatingScheme, SG::eNetHeating>(state); }
void DrawHeatingManifold(benchmark::State& state)
{
    DrawScheme<HeatingManifoldScheme, SG::eNetHeating, ExplodeTheBoiler>(state);
}
void DrawGas(benchmark::State& state) { DrawScheme<GasScheme, SG::eNetGas>(state); }
void DrawDrinkingWater(benchmark::State& state) { DrawScheme<DrinkingWaterScheme, SG::eNetDrinkingWater>(state); }
void DrawWasteWater(benchmark::State& state) { DrawScheme<WasteWaterScheme, SG::eNetWasteWater>(state); }

BENCHMARK(DrawHeating)->Args({8, 6})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DrawHeating)->Args({30, 40})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(DrawHeatingManifold)->Args({8, 6})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DrawWasteWater)->Args({8, 6})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DrawGas)->Args({8, 6})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DrawDrinkingWater)->Args({8, 6})->Unit(benchmark::kMillisecond)->Iterations(5);

// With --dxf=<file>, the 8 x 6 scheme is drawn once more and written
// there, to be looked at or compared.
bool writeSchemeDxf(int& argc, char** argv)
{
    const std::string flag = "--dxf=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) != 0) continue;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        const ModuleStart start;
        MemoryDocument doc;
        HeatingScheme(doc, 8, 6);
        AcDbDatabase db(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        ModuleStart::prepare();
        const bool drawn = start.frameworkLoaded() && doc.filer.GetDrawing()->Draw(SG::tSchemeDrawParams(1));
        const std::u16string path = arxFromUtf8(arg.substr(flag.size()));
        const bool written = drawn && db.dxfOut(path.c_str()) == Acad::eOk;
        doc.filer.SetNetType(SG::eNetNone);
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        if (!written) std::fprintf(stderr, "drawing_bench: the scheme was not drawn or not written\n");
        return written;
    }
    return true;
}

int main(int argc, char** argv)
{
    if (!symbolLibraryBuilt()) return 2;
    if (!writeSchemeDxf(argc, argv)) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
