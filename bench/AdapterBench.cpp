// The collecting half of a net walk through the CAD interface adapter: a
// drawing of 20,000 lines and lightweight polylines on 10 layers; the
// model-space entities of those layers, then type name, layer and vertices
// of every handle.

#include "cadadapter/CadWrapperImpl.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEntities = 20000;
constexpr int kLayers = 10;

CString LayerName(int i) { return CString::Formatted(CString("HZ_ROHRE_%d"), i); }

std::unique_ptr<AcDbDatabase> Drawing()
{
    auto db = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    AcDbObjectId layers[kLayers];
    for (int i = 0; i < kLayers; ++i) layers[i] = tvkLayerUtil::getLayerId(LayerName(i));
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < kEntities; ++i) {
        const double x = (i % 200) * 100.0, y = (i / 200) * 100.0;
        AcDbEntity* entity = nullptr;
        if (i % 2) {
            auto* pline = new AcDbPolyline;
            pline->addVertexAt(0, AcGePoint2d(x, y));
            pline->addVertexAt(1, AcGePoint2d(x + 50, y));
            pline->addVertexAt(2, AcGePoint2d(x + 50, y + 50));
            entity = pline;
        } else {
            entity = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 50, y, 0));
        }
        entity->setLayer(layers[i % kLayers]);
        space->appendAcDbEntity(entity);
        entity->close();
    }
    space->close();
    return db;
}

void BM_CollectNetThroughAdapter(benchmark::State& state)
{
    const std::unique_ptr<AcDbDatabase> db = Drawing();
    CADWrapper* cad = CadWrapperInstance();
    CStringList layers;
    for (int i = 0; i < kLayers; ++i) layers.AddTail(LayerName(i));
    for (auto _ : state) {
        CStringArray handles;
        cad->GetModelSpaceEntities(layers, handles);
        int vertices = 0;
        for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
            benchmark::DoNotOptimize(cad->GetEntityTypeName(handles[i]));
            benchmark::DoNotOptimize(cad->GetLayerName(handles[i]));
            CArray<tvkBasePoint3d> points;
            vertices += cad->GetVertices(handles[i], points);
        }
        if (handles.GetSize() != kEntities || vertices != kEntities / 2 * 5) state.SkipWithError("wrong collection");
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
BENCHMARK(BM_CollectNetThroughAdapter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
