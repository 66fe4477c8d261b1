#pragma once
// What the whole-scheme tests read back from a drawn scheme: every model-space
// entity, the pipes as line and polyline pieces with their layers, the
// connection points of all blocks, and the records a pipe carries.

#include "scheme/cadtools/CPipeConnector.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/mfc/CString.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace drawn {

struct Piece {
    AcGePoint3d a, b;
    CString layer;
    AcDbObjectId id;
};

// Each model-space entity opened for read.
template <typename F>
void ForEachEntity(F&& f)
{
    AcDbObjectIdArray ids;
    CollectObjectsByFilter(ids, nullptr);
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        f(id, e);
        e->close();
    }
}

// The name of the entity's layer; the copy layer() hands out is freed.
inline CString LayerOf(const AcDbEntity* e)
{
    ACHAR* name = e->layer();
    const CString layer(name);
    acutDelString(name);
    return layer;
}

// Lines and polyline segments of model space.
inline std::vector<Piece> Pipes()
{
    std::vector<Piece> out;
    ForEachEntity([&](const AcDbObjectId& id, AcDbEntity* e) {
        const CString layer = LayerOf(e);
        if (auto* line = AcDbLine::cast(e)) {
            out.push_back({line->startPoint(), line->endPoint(), layer, id});
        } else if (auto* pl = AcDbPolyline::cast(e)) {
            for (unsigned i = 0; i + 1 < pl->numVerts(); ++i) {
                AcGePoint3d p, q;
                pl->getPointAt(i, p);
                pl->getPointAt(i + 1, q);
                out.push_back({p, q, layer, id});
            }
        }
    });
    return out;
}

inline bool OnSegment(const AcGePoint3d& p, const Piece& s, double tol)
{
    const AcGeVector3d d = s.b - s.a;
    const double len2 = d.lengthSqrd();
    if (len2 < 1e-12) return p.distanceTo(s.a) <= tol;
    const double t = std::clamp((p - s.a).dotProduct(d) / len2, 0.0, 1.0);
    return p.distanceTo(s.a + d * t) <= tol;
}

inline std::vector<AcGePoint3d> ConnectionPointsOfAllBlocks()
{
    std::vector<AcGePoint3d> out;
    AcDbObjectIdArray ids;
    CollectObjectsByFilter(ids, nullptr);
    for (const AcDbObjectId& id : ids) {
        CArrayEx<ConnTypes::tAttrData> points;
        if (CPipeConnector::GetInstance()->GetConnectionPoints(id, 0xFFFFFFFF, TRUE, points) <= 0) continue;
        for (const ConnTypes::tAttrData& p : points) out.push_back(p.Position);
    }
    return out;
}

inline int CountOnLayer(const char16_t* layer)
{
    int n = 0;
    ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
        if (LayerOf(e).CompareNoCase(CString(layer)) == 0) ++n;
    });
    return n;
}

inline bool HasXDataOf(const AcDbObjectId& id, const CString& app)
{
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return false;
    resbuf* rb = o->xData(app.GetString());
    o->close();
    const bool has = rb != nullptr;
    acutRelRb(rb);
    return has;
}

// The pipe from a to b, either way round, its ends trimmed at most by a
// fitting's leg where the fittings pass set a bend; null when none.
inline const Piece* PipeBetween(const std::vector<Piece>& pipes, const AcGePoint3d& a, const AcGePoint3d& b)
{
    const double leg = 20.0 + 0.1;
    const AcGeVector3d along = (b - a).normal();
    auto on = [&](const AcGePoint3d& p, const AcGePoint3d& q) {
        // p lies on the line through a and b, within a leg of q.
        const AcGeVector3d d = p - a;
        return (d - along * d.dotProduct(along)).length() <= 0.1 && p.distanceTo(q) <= leg;
    };
    for (const Piece& p : pipes)
        if ((on(p.a, a) && on(p.b, b)) || (on(p.a, b) && on(p.b, a))) return &p;
    return nullptr;
}

// The references of a block in model space, with their points.
inline std::vector<std::pair<AcDbObjectId, AcGePoint3d>> References(const char16_t* block)
{
    std::vector<std::pair<AcDbObjectId, AcGePoint3d>> out;
    ForEachEntity([&](const AcDbObjectId& id, AcDbEntity* e) {
        if (auto* ref = AcDbBlockReference::cast(e))
            if (getBlockname(ref) == CString(block)) out.emplace_back(id, ref->position());
    });
    return out;
}

} // namespace drawn
