/*
 * Fills a CollectedNet in a single pass over model space. Collect gathers the layer names of the
 * net's layer sets, asks the drawing for the entities on them and turns lines, polylines and
 * inserts into pipes and symbols. An entity's index in that answer becomes its order, one count
 * for both kinds, so NetAnalysis can sort findings about pipes and symbols together.
 */
#include "platform/netobjects/NetDrawingWalk.h"

#include "platform/netkit/CADWrapper.h"
#include "platform/netkit/tvkNetAnschluss.h"
#include "platform/netobjects/NetKind.h"

#include <set>

namespace {

// Layer names compare without regard to case, as the drawing's table does.
CString layerKey(CString name)
{
    return name.MakeUpper();
}

// A set whose names cannot be read adds nothing, and the other sets still count. The list keeps
// the names as spelled for the query; keys holds them in upper case for lookup.
void addLayers(CADWrapper& cad, int layerSet, CStringList& all, std::set<CString>* keys)
{
    CStringList names;
    if (!cad.GetNetLayerNames(layerSet, names, true)) return;
    for (POSITION pos = names.GetHeadPosition(); pos;) {
        const CString& name = names.GetNext(pos);
        if (keys) keys->insert(layerKey(name));
        all.AddTail(name);
    }
}

std::vector<tvkBasePoint3d> toVector(const CArray<tvkBasePoint3d>& points)
{
    return std::vector<tvkBasePoint3d>(points.begin(), points.end());
}

bool isPipeType(const CString& type)
{
    return type == "LINE" || type == "LWPOLYLINE" || type == "POLYLINE";
}

// The CAD interface gives a closed polyline's vertices without its closing
// one; it shows the closure by giving the curve no ends to connect to.
bool isClosed(CADWrapper& cad, const CString& handle, const std::vector<tvkBasePoint3d>& vertices)
{
    // A first vertex repeated at the end already closes the run; flagged as closed, it would get
    // that vertex once more in NetAnalysis.
    if (vertices.size() < 3 || vertices.front() == vertices.back()) return false;
    CArray<tvkBasePoint3d> ends;
    return !cad.GetConnectionPoints(handle, CString(), 0, ends) && ends.GetSize() == 0;
}

} // namespace

CollectedNet NetDrawingWalk::Collect(CADWrapper& cad, const NetKind& kind)
{
    CollectedNet net;
    std::set<CString> pipeLayers;
    CStringList layers;
    for (int set : kind.pipeLayerSets) addLayers(cad, set, layers, &pipeLayers);
    addLayers(cad, kind.allLayerSet, layers, nullptr);

    CStringArray handles;
    if (layers.IsEmpty() || !cad.GetModelSpaceEntities(layers, handles)) return net;

    const CString app(kind.pipeRecordApp);
    const CString pattern(kind.portTagPattern);
    for (int order = 0; order < handles.GetSize(); ++order) {
        const CString& handle = handles[order];
        const CString type = cad.GetEntityTypeName(handle);
        if (isPipeType(type)) {
            // The query also covers allLayerSet, so lines from layers outside the pipe sets arrive
            // here and are dropped. Their index stays used: if entity 0 is dropped, the first pipe
            // has order 1 or higher.
            if (!pipeLayers.count(layerKey(cad.GetLayerName(handle)))) continue;
            CollectedPipe pipe;
            pipe.order = order;
            pipe.handle = handle;
            CArray<tvkBasePoint3d> points;
            cad.GetVertices(handle, points);
            pipe.vertices = toVector(points);
            pipe.closed = isClosed(cad, handle, pipe.vertices);
            ResultBufferList record;
            pipe.hasRecord = cad.GetXData(handle, record, app.GetString());
            net.pipes.push_back(std::move(pipe));
        } else if (type == "INSERT") {
            CollectedSymbol symbol;
            symbol.order = order;
            symbol.handle = handle;
            cad.GetInsertName(kind.insertNetId, handle, symbol.name);
            cad.GetInsertionPoint(handle, symbol.insertion);
            CArray<tvkNetAnschluss*> records;
            cad.GetConnections(handle, pattern, 0, records);
            for (tvkNetAnschluss* r : records) {
                if (!r) continue;
                // The position is copied out before the record, which this loop has to free, is
                // deleted.
                symbol.ports.push_back(r->position);
                delete r;
            }
            net.symbols.push_back(std::move(symbol));
        }
    }
    return net;
}
