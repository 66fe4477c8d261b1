// The collecting half of a net walk through the CAD interface adapter: a
// drawing of 20,000 lines and lightweight polylines on 10 layers; the
// model-space entities of those layers, then type name, layer and vertices
// of every handle. And the rooms of a floor plan: 200 rectangular contour
// areas with an eight-attribute room stamp each, 2,000 air terminals.

#include "cadadapter/CadWrapperImpl.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/model3d/tvkDbContourArea.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The count must stay even, because the check in BM_CollectNetThroughAdapter takes exactly half of
// the entities as lines and half as polylines.
constexpr int kEntities = 20000;
constexpr int kLayers = 10;

CString LayerName(int i) { return CString::Formatted(CString("HZ_ROHRE_%d"), i); }

// Makes the new database the working one before anything else, since getLayerId is given no
// database to look in. The setting outlasts this function, so the caller has to reset it before
// the returned database is destroyed.
std::unique_ptr<AcDbDatabase> Drawing()
{
    auto db = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    AcDbObjectId layers[kLayers];
    for (int i = 0; i < kLayers; ++i) layers[i] = tvkLayerUtil::getLayerId(LayerName(i));
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < kEntities; ++i) {
        // Places the entities in rows of 200, 100 units apart: number 201 starts at x = 100, y =
        // 100.
        const double x = (i % 200) * 100.0, y = (i / 200) * 100.0;
        AcDbEntity* entity = nullptr;
        // Odd numbers become polylines with three vertices, even ones lines with two. As the layer
        // is chosen by i % 10, a layer holds either lines or polylines, not both.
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
        // Once appended, the entity belongs to the database, so it is closed here and not deleted.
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
            // DoNotOptimize keeps the compiler from dropping calls whose results are not used.
            benchmark::DoNotOptimize(cad->GetEntityTypeName(handles[i]));
            benchmark::DoNotOptimize(cad->GetLayerName(handles[i]));
            CArray<tvkBasePoint3d> points;
            vertices += cad->GetVertices(handles[i], points);
        }
        // A line and a polyline together give 2 + 3 = 5 vertices, so 20,000 entities must give
        // 10,000 * 5 = 50,000. A different result ends the run with an error instead of a time.
        if (handles.GetSize() != kEntities || vertices != kEntities / 2 * 5) state.SkipWithError("wrong collection");
    }
    // Comes before db goes out of scope, so that the working database does not point to a
    // destroyed object.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
BENCHMARK(BM_CollectNetThroughAdapter)->Unit(benchmark::kMillisecond);

constexpr int kRoomColumns = 20;
constexpr int kRoomRows = 10;
constexpr int kTerminalsPerRoom = 10;

// Closes the entity, so callers must not go on using their pointer; they reopen it through the
// returned id.
AcDbObjectId Append(AcDbBlockTableRecord* space, AcDbEntity* entity)
{
    AcDbObjectId id;
    space->appendAcDbEntity(id, entity);
    entity->close();
    return id;
}

// Also fills the map with the terminals, under their handles, for CollectRooms to assign.
std::unique_ptr<AcDbDatabase> FloorPlan(CADWrapper::AirTerminalMap& terminals)
{
    auto db = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    auto* record = new AcDbBlockTableRecord;
    record->setName(u"RAUMSTEMPEL");
    const AcDbObjectId stampBlock = InsertBlockDef(record);
    const char* tags[] = {"RNAME", "RNR", "TI", "TK", "RHEATLOAD", "RCOOLLOAD", "REXAIR+", "RSUPAIR+"};
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    for (int r = 0; r < kRoomColumns * kRoomRows; ++r) {
        // Rooms adjoin in rows of 20, each 5000 by 4000: room 21 starts at x = 5000, y = 4000.
        const double x = (r % kRoomColumns) * 5000.0, y = (r / kRoomColumns) * 4000.0;
        auto* stamp = new AcDbBlockReference(AcGePoint3d(x + 100, y + 100, 0), stampBlock);
        const AcDbObjectId stampId = Append(space, stamp);
        // Append has closed the stamp, so it is opened again for writing to take its attributes.
        AcDbBlockReference* open = nullptr;
        acdbOpenObject(open, stampId, AcDb::kForWrite);
        for (const char* tag : tags) {
            auto* attribute = new AcDbAttribute(AcGePoint3d(x, y, 0), u"1.5", CString(tag).GetString());
            open->appendAttribute(attribute);
            attribute->close();
        }
        open->close();
        auto* area = new tvkDbContourArea;
        AcGePoint3dArray contour;
        contour.append(AcGePoint3d(x, y, 0));
        contour.append(AcGePoint3d(x + 5000, y, 0));
        contour.append(AcGePoint3d(x + 5000, y + 4000, 0));
        contour.append(AcGePoint3d(x, y + 4000, 0));
        area->setKontur(contour);
        area->setTypeNumber(1);
        area->setRaumstempelId(stampId);
        Append(space, area);
        for (int t = 0; t < kTerminalsPerRoom; ++t) {
            // The last terminal lies at x + 250 + 9 * 450 = x + 4300, still inside the 5000 wide
            // room, so no terminal falls into a neighbour.
            const AcGePoint3d at(x + 250 + t * 450, y + 2000, 2500);
            const AcDbObjectId id = Append(space, new AcDbPoint(at));
            terminals.SetAt(handleStringFromObjId(id), tvkBasePoint3d(at.x, at.y, at.z));
        }
    }
    space->close();
    return db;
}

void BM_CollectRooms(benchmark::State& state)
{
    CADWrapper::AirTerminalMap all;
    const std::unique_ptr<AcDbDatabase> db = FloorPlan(all);
    CADWrapper* cad = CadWrapperInstance();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs its own full copy, because the map is expected to be empty after
        // CollectRooms. The copying is kept out of the measured time.
        CADWrapper::AirTerminalMap terminals;
        POSITION pos = all.GetStartPosition();
        while (pos) {
            CString key;
            tvkBasePoint3d point;
            all.GetNextAssoc(pos, key, point);
            terminals.SetAt(key, point);
        }
        state.ResumeTiming();
        CADWrapper::RoomMap rooms;
        const int found = cad->CollectRooms(terminals, rooms);
        state.PauseTiming();
        // All 200 rooms must be found and no terminal may be left over.
        if (found != kRoomColumns * kRoomRows || terminals.GetCount() != 0) state.SkipWithError("wrong rooms");
        // The map holds plain pointers and does not delete the nodes itself, so they are freed
        // here, with the timer stopped.
        POSITION room = rooms.GetStartPosition();
        while (room) {
            CString key;
            CNode* node = nullptr;
            rooms.GetNextAssoc(room, key, node);
            delete node;
        }
        // The timer must run again before the next pass. Both maps are destroyed after this line,
        // so that small part is measured too.
        state.ResumeTiming();
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
BENCHMARK(BM_CollectRooms)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
