/*
 * Answers the questions a net object puts to its CAD host from our own drawing database, so the
 * nets can be tested without a CAD program. A query about an entity usually turns the handle into
 * an object id, opens the entity for the length of the call and copies out what is needed, so
 * nothing stays open between calls. The functions in TestDrawing are the other side: they put
 * entities into the drawing and return the handles that the queries take. The drawing unit and the
 * layer sets are not read from the drawing; they are members that a test fills in before it runs
 * the net.
 */
#include "platform/netobjects/tests/TestDrawingCad.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbCurve.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/arx/base/AcutWcMatch.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/XData.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/netkit/tvkNetAnschluss.h"

#include <cstdio>
#include <memory>
#include <set>

namespace {

AcDbObjectId idOf(const CString& handle)
{
    return objIdFromHandleString(handle);
}

// The entity opened for reading, closed when the holder goes.
struct OpenEntity {
    explicit OpenEntity(const CString& handle)
    {
        // A failed open leaves a null pointer, which the callers test and which keeps the
        // destructor from closing an entity that was never opened.
        if (acdbOpenObject(entity, idOf(handle), AcDb::kForRead) != Acad::eOk) entity = nullptr;
    }
    // Closes on early returns as well, so the queries can leave at any point without an entity
    // staying open.
    ~OpenEntity()
    {
        if (entity) entity->close();
    }
    AcDbEntity* entity = nullptr;
};

tvkBasePoint3d point(const AcGePoint3d& p)
{
    return {p.x, p.y, p.z};
}

} // namespace

// Answers true only if the name was newly added. A name that is already registered gives false
// just as a failure does, so false alone does not mean that the application is missing.
bool TestDrawingCad::RegisterApplication(const ACHAR* appName)
{
    AcDbRegAppTable* table = nullptr;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return false;
    bool added = false;
    if (!table->has(appName)) {
        auto* record = new AcDbRegAppTableRecord;
        record->setName(appName);
        added = table->add(record) == Acad::eOk;
        // Once added, the record belongs to the table and only needs closing; if it was refused it
        // is still ours and has to be deleted.
        if (added) record->close();
        else delete record;
    }
    table->close();
    return added;
}

void TestDrawingCad::ReportWorkingDatabase(void (*callback)(const ACHAR* address))
{
    if (!callback) return;
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(acdbHostApplicationServices()->workingDatabase()));
    // The text lives in a temporary that ends with this statement, so a callback that wants to
    // keep the address has to copy it.
    callback(CString(text).GetString());
}

bool TestDrawingCad::GetXData(const CString& handle, ResultBufferList& items, const ACHAR* appName)
{
    items.Clear();
    OpenEntity open(handle);
    if (!open.entity) return false;
    resbuf* chain = open.entity->xData(appName);
    items.CopyFrom(chain);
    // The items have been copied out, and the chain from xData belongs to the caller, so it is
    // freed here. An entity without data for the application gives false, as does a handle that
    // cannot be opened.
    ResultBufferList::FreeChain(chain);
    return !items.IsEmpty();
}

bool TestDrawingCad::SetXData(const CString& handle, const ResultBufferList& items)
{
    resbuf* chain = items.ToChain();
    if (!chain) return false;
    AcDbEntity* entity = nullptr;
    bool ok = false;
    if (acdbOpenObject(entity, idOf(handle), AcDb::kForWrite) == Acad::eOk) {
        ok = entity->setXData(chain) == Acad::eOk;
        entity->close();
    }
    // The chain is ours from ToChain on and is freed whether or not the entity could be opened and
    // took the data.
    ResultBufferList::FreeChain(chain);
    return ok;
}

bool TestDrawingCad::IsValidHandle(const CString& handle)
{
    return !idOf(handle).isNull();
}

bool TestDrawingCad::GetModelSpaceEntities(const CStringList& layerNames, CStringArray& handles)
{
    // An empty layer list or a drawing that cannot be opened answers false and leaves the caller's
    // handles as they were. After that the array is replaced, and the answer is true even when no
    // entity matches.
    if (layerNames.IsEmpty()) return false;
    std::set<CString> wanted;
    // Layer names are compared in upper case on both sides, so an entity on "h_rohre_rl" is found
    // when "H_ROHRE_RL" is asked for.
    for (POSITION pos = layerNames.GetHeadPosition(); pos;) wanted.insert(CString(layerNames.GetNext(pos)).MakeUpper());
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
    handles.RemoveAll();
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        const CString handle = handleStringFromObjId(id);
        if (wanted.count(GetLayerName(handle).MakeUpper())) handles.Add(handle);
    }
    // The iterator was created for us and has to be deleted by us, before the block record it
    // walks is closed.
    delete it;
    space->close();
    return true;
}

CString TestDrawingCad::GetLayerName(const CString& handle)
{
    OpenEntity open(handle);
    return open.entity ? tvkLayerUtil::getLayername(open.entity->layerId()) : CString();
}

CString TestDrawingCad::GetEntityTypeName(const CString& handle)
{
    OpenEntity open(handle);
    // Empty means that the entity could not be opened; an entity of a kind not listed here answers
    // "OTHER" instead.
    if (!open.entity) return CString();
    if (AcDbLine::cast(open.entity)) return "LINE";
    if (AcDbPolyline::cast(open.entity)) return "LWPOLYLINE";
    if (AcDb2dPolyline::cast(open.entity)) return "POLYLINE";
    if (AcDbBlockReference::cast(open.entity)) return "INSERT";
    if (AcDbCircle::cast(open.entity)) return "CIRCLE";
    return "OTHER";
}

bool TestDrawingCad::GetInsertName(int, const CString& handle, CString& name)
{
    OpenEntity open(handle);
    // If the handle did not open, cast is given a null pointer and returns null, so one test
    // covers both a missing entity and one that is no block reference.
    auto* ref = AcDbBlockReference::cast(open.entity);
    if (!ref) return false;
    name = getBlockname(ref);
    return !name.IsEmpty();
}

double TestDrawingCad::GetDrawingUnit(bool)
{
    return unit;
}

bool TestDrawingCad::GetInsertionPoint(const CString& handle, tvkBasePoint3d& at)
{
    OpenEntity open(handle);
    auto* ref = AcDbBlockReference::cast(open.entity);
    if (!ref) return false;
    at = point(ref->position());
    return true;
}

// A closed polyline does not repeat its first vertex: a closed triangle gives three points, and
// the caller has to add the closing segment itself. The array is emptied first, so a handle that
// does not open gives 0 and no leftover points.
int TestDrawingCad::GetVertices(const CString& handle, CArray<tvkBasePoint3d>& points)
{
    points.RemoveAll();
    OpenEntity open(handle);
    if (auto* line = AcDbLine::cast(open.entity)) {
        points.Add(point(line->startPoint()));
        points.Add(point(line->endPoint()));
    } else if (auto* poly = AcDbPolyline::cast(open.entity)) {
        for (unsigned int i = 0; i < poly->numVerts(); ++i) {
            AcGePoint3d p;
            poly->getPointAt(i, p);
            points.Add(point(p));
        }
    }
    return static_cast<int>(points.GetSize());
}

bool TestDrawingCad::GetConnectionPoints(const CString& handle, const CString&, int, CArray<tvkBasePoint3d>& points)
{
    points.RemoveAll();
    OpenEntity open(handle);
    auto* curve = AcDbCurve::cast(open.entity);
    AcGePoint3d start, end;
    // A curve whose start and end coincide has no free ends, which covers closed polylines and
    // lines of zero length. Ends that are merely close, such as 0.5 apart, are still returned as
    // two points.
    if (!curve || curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk ||
        start.isEqualTo(end))
        return false;
    // The end comes first and the start second, the reverse of the order in GetVertices.
    points.Add(point(end));
    points.Add(point(start));
    return true;
}

// Matches are appended to records, which is not emptied first, and the result tells only whether
// this call found one. The records are created with new and pass to the caller, who has to delete
// them.
bool TestDrawingCad::GetConnections(const CString& handle, const CString& tagPattern, int,
                                    CArray<tvkNetAnschluss*>& records)
{
    OpenEntity open(handle);
    auto* ref = AcDbBlockReference::cast(open.entity);
    if (!ref) return false;
    bool found = false;
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; !it->done(); it->step()) {
        AcDbAttribute* att = nullptr;
        if (acdbOpenObject(att, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        // The tag is matched against a wildcard pattern, and the last argument makes the match
        // ignore case.
        if (acutWcMatchEx(att->tagConst(), tagPattern.GetString(), true) == RTNORM) {
            auto* record = new tvkNetAnschluss;
            record->position = point(att->position());
            record->text = CString(att->textStringConst());
            records.Add(record);
            found = true;
        }
        att->close();
    }
    return found;
}

bool TestDrawingCad::GetNetLayerNames(int layerSet, CStringList& names, bool clear)
{
    // Clearing comes before the lookup, so an unknown set leaves an empty list along with false.
    // With clear off, the names of several sets can be gathered in one list.
    if (clear) names.RemoveAll();
    const auto it = layerSets.find(layerSet);
    if (it == layerSets.end()) return false;
    for (const CString& name : it->second) names.AddTail(name);
    return true;
}

namespace TestDrawing {

namespace {
// Hands the new entity over to the drawing, so callers go on with the handle and not with their
// pointer. The layer is set afterwards because setLayerId works on the object id, which exists
// only once the entity is in the drawing.
CString place(AcDbEntity* entity, const char* layer)
{
    const AcDbObjectId id = InsertEntity(entity);
    tvkLayerUtil::setLayerId(id, tvkLayerUtil::getLayerId(layer));
    return handleStringFromObjId(id);
}
} // namespace

CString Line(const char* layer, const AcGePoint3d& a, const AcGePoint3d& b)
{
    return place(new AcDbLine(a, b), layer);
}

CString Polyline(const char* layer, const std::vector<AcGePoint3d>& points, bool closed)
{
    auto* poly = new AcDbPolyline;
    // Only x and y are used; this kind of polyline keeps its vertices in a plane, so a z given by
    // a test is dropped.
    for (unsigned int i = 0; i < points.size(); ++i) poly->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y));
    poly->setClosed(closed);
    return place(poly, layer);
}

CString Circle(const char* layer, const AcGePoint3d& centre)
{
    return place(new AcDbCircle(centre, AcGeVector3d::kZAxis, 5.0), layer);
}

CString Symbol(const char* layer, const char* block, const AcGePoint3d& at,
               const std::vector<std::pair<const char*, AcGePoint3d>>& ports)
{
    // The definition is created the first time a block name is used in a drawing and reused after
    // that, so two symbols of the same name share one definition.
    AcDbObjectId def = getBlockDefId(block);
    if (def.isNull()) {
        auto* record = new AcDbBlockTableRecord;
        record->setName(CString(block).GetString());
        def = InsertBlockDef(record);
        appendAcDbEntity(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10.0), def);
    }
    auto* ref = new AcDbBlockReference(at, def);
    const CString handle = place(ref, layer);
    AcDbBlockReference* open = nullptr;
    // The reference is placed first and then opened again for writing, because its attributes are
    // added to an entity that is already in the drawing.
    if (acdbOpenObject(open, objIdFromHandleString(handle), AcDb::kForWrite) == Acad::eOk) {
        for (const auto& [tag, position] : ports) {
            // A port is an attribute whose tag is the port's name and whose position is the
            // connection point. Its text stays empty, so GetConnections returns an empty text for
            // it.
            auto* attribute = new AcDbAttribute(position, u"", CString(tag).GetString());
            // As with the application record, an attribute that was taken belongs to the drawing
            // and is closed, while a refused one is deleted here.
            if (open->appendAttribute(attribute) == Acad::eOk) attribute->close();
            else delete attribute;
        }
        open->close();
    }
    return handle;
}

void AddRecord(const CString& handle, const char* app)
{
    // The list is made of pairs of type code and value and ends at the 0. The number is cast
    // because a variable argument list does not convert it to the width that code 1071 is read
    // with.
    resbuf* chain = acutBuildList(1001, CString(app).GetString(), 1071, Adesk::Int32(4), 0);
    XData::SetXData(objIdFromHandleString(handle), chain);
    // The chain was built here and is released here, after its content has been handed to the
    // entity.
    acutRelRb(chain);
}

} // namespace TestDrawing
