// Attaching symbols to pipes: sockets at the points that need one, the
// connecting element with its tee, and fitting inline symbols into pipes.
#include "scheme/cadtools/PipeAttachment.h"

#include "scheme/cadtools/CAutoFittings.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCurve.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tLineSeg.h"

#include <cmath>
#include <memory>
#include <vector>

// Connects symbols to pipes in two ways. ConnectSymbol draws a branch: it takes the symbol's
// point, or the points of a socket placed there, picks the one nearest the pipe, and InsertTee
// draws an element from it to a foot on the pipe and sets a tee at the foot. ConnectPipeToSymbol
// fits a symbol into the run of a pipe and removes the stretch between its two connection points.
// The pipe geometry comes from CurveVertices, through the foot and segment searches. Helpers open
// and close entities themselves, so an entity must not be left open across these calls.
AcDbObjectId g_LastTee;

namespace {

// Divisor that turns a wanted socket size into a block scale: a size of 52.5 gives scale 2.
constexpr double kSocketSize = 26.25;
// Serves both as a length and as a bound on single components, below which a direction counts as
// missing and is not divided by or normalised.
constexpr double kMinSegment = 1e-10;
constexpr UINT kHeatingAndDrinkingWater = 127;
constexpr UINT kAllMedia = 0xFFFFF;

// The vertices of a line, lightweight or 3D polyline in world coordinates;
// false for anything else.
bool CurveVertices(const AcDbObjectId& curve, std::vector<AcGePoint3d>& out)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, curve, AcDb::kForRead) != Acad::eOk) return false;
    bool known = true;
    if (const auto* line = AcDbLine::cast(entity)) {
        // A line replaces the content of the vector while the polyline branches append to it, so
        // callers pass an empty one.
        out = {line->startPoint(), line->endPoint()};
    } else if (const auto* pl = AcDbPolyline::cast(entity)) {
        // Just the corners are taken. An arc segment reaches the callers as its chord, and the
        // closing segment of a closed polyline is not among the pairs they walk.
        for (unsigned int i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            if (pl->getPointAt(i, p) == Acad::eOk) out.push_back(p);
        }
    } else if (const auto* p3 = AcDb3dPolyline::cast(entity)) {
        // The vertices are read by whole-number parameters from 0 to the end parameter, which is
        // rounded because it comes as a double.
        double last = 0.0;
        if (p3->getEndParam(last) == Acad::eOk)
            for (int i = 0; i <= static_cast<int>(std::lround(last)); ++i) {
                AcGePoint3d p;
                if (p3->getPointAtParam(i, p) == Acad::eOk) out.push_back(p);
            }
    } else {
        known = false;
    }
    entity->close();
    return known;
}

// Inserts unrotated and with one scale for all axes; OrientTee and RotateBlockKeepingType do any
// turning afterwards. Callers test the returned id for null.
AcDbObjectId InsertFitting(const char16_t* file, const AcDbObjectId& layer, const AcGePoint3d& at, double scale)
{
    return TorvekInsert(CompleteFilePath(CString(file), GetFittingsFolder(), CString(u"dwg")), layer, at, 0.0,
                        AcGeScale3d(scale), AcGeVector3d::kZAxis, CString(u"*Model_Space"));
}

// Turns the tee so that its own y axis points from the pipe to the symbol.
void OrientTee(const AcDbObjectId& tee, const AcDbObjectId& element, const AcGePoint3d& foot)
{
    AcGeLineSeg3d seg;
    if (!FindSegmentNearPoint(element, foot, seg)) return;
    // InsertTee draws the element from the symbol to the foot, so b points towards the pipe and -b
    // towards the symbol.
    const AcGeVector3d b = (seg.endPoint() - seg.startPoint()).normal();
    const AcGeVector3d x = AcGeVector3d::kXAxis;
    // The tee's x axis stays on the world x axis, and z is built square to it and to -b. With the
    // symbol above the pipe, -b is (0,1,0), z is (0,0,1) and the tee stays as inserted. With the
    // symbol below, z is (0,0,-1) and y becomes (0,-1,0): the tee is turned over about x, not
    // mirrored.
    const AcGeVector3d cross = x.crossProduct(-b);
    // An element along x spans no plane with the x axis; the tee then keeps the orientation it was
    // inserted with.
    if (cross.length() < kMinSegment) return;
    const AcGeVector3d z = cross.normal();
    const AcGeVector3d y = z.crossProduct(x).normal();
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, tee, AcDb::kForWrite) != Acad::eOk) return;
    const AcGePoint3d at = ref->position();
    // Both coordinate systems share the insertion point as origin, so the tee turns in place and
    // stays on the foot.
    ref->transformBy(AcGeMatrix3d::alignCoordSys(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                 AcGeVector3d::kZAxis, at, x, y, z));
    ref->close();
}

// The connecting line of the isometric drawing: along y from the point to
// where the line of the pipe segment nearest the point meets x = the
// point's x. `alongX` tells whether that segment runs along the x axis.
bool IsometricFoot(const AcDbObjectId& pipe, const AcGePoint3d& p, AcGePoint3d& foot, bool& alongX)
{
    AcGeLineSeg3d seg;
    if (!FindSegmentNearPoint(pipe, p, seg)) return false;
    const AcGeVector3d d = seg.endPoint() - seg.startPoint();
    // A segment with constant x either misses the plane or lies in it, and the division below
    // needs a non-zero d.x.
    if (std::fabs(d.x) <= kMinSegment) return false;
    // The factor is not limited to 0..1, so the foot may lie on the extension of the segment. From
    // (0,0) to (10,10), a point with x = 4 gives (4,4) and one with x = 12 gives (12,12).
    foot = seg.startPoint() + d * ((p.x - seg.startPoint().x) / d.x);
    alongX = std::fabs(d.y) <= kMinSegment;
    return true;
}

} // namespace

CString GetFittingsFolder()
{
    return GetStandardDataFolder() + CString(u"Fittings\\");
}

int GetDrawingType()
{
    // The module declares the scheme drawing as the default type.
    return TORVEKVARS().getInt(CString(u"MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, 1);
}

void InsertSocket(AcDbObjectId& out, const AcGePoint3d& position, double angle, double size,
                  const AcDbObjectId* layer)
{
    // The block goes in without a layer id; a given layer is set on the finished reference below.
    out = InsertFitting(u"Fittings\\Dose", AcDbObjectId::kNull, position, size / kSocketSize);
    if (out.isNull()) return;
    if (layer && !layer->isNull()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, out, AcDb::kForWrite) == Acad::eOk) {
            e->setLayer(*layer, true);
            e->close();
        }
    }
    // The socket was inserted at rotation 0, so an angle of 0 needs no second opening.
    if (angle != 0.0) RotateBlockKeepingType(out, angle, position, nullptr);
}

// The angle is the final rotation, not an increment: a block at 90 degrees asked for 180 turns by
// 90. The reference turns about its own insertion point while the attribute positions go round the
// centre, so pass the insertion point as centre, as InsertSocket does, to keep them together.
BOOL RotateBlockKeepingType(const AcDbObjectId& block, double angle, const AcGePoint3d& centre, double* delta)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, block, AcDb::kForWrite) != Acad::eOk) return FALSE;
    // Taken before setRotation below, which overwrites the old rotation it depends on.
    const double turn = angle - ref->rotation();
    if (delta) *delta = turn;
    const AcGeMatrix3d rotation = AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, centre);
    // The iterator belongs to the caller, hence the unique_ptr.
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; it && !it->done(); it->step()) {
        AcDbAttribute* att = nullptr;
        if (acdbOpenObject(att, it->objectId(), AcDb::kForWrite) != Acad::eOk) continue;
        if (CString(att->tagConst()) != u"TYP") att->setPosition(rotation * att->position());
        att->close();
    }
    ref->setRotation(angle);
    ref->close();
    return TRUE;
}

BOOL FindPipeFootAtX(const AcDbObjectId& pipe, const AcGePoint3d& p, AcGePoint3d& foot)
{
    // Opened just to test the type: a line or 3D polyline is turned down here, although
    // CurveVertices could read it. It is closed again before CurveVertices opens it.
    AcDbPolyline* pl = nullptr;
    if (acdbOpenObject(pl, pipe, AcDb::kForRead) != Acad::eOk) return FALSE;
    pl->close();
    std::vector<AcGePoint3d> v;
    if (!CurveVertices(pipe, v)) return FALSE;
    // The first crossing in vertex order wins, even when a later segment crosses the plane nearer
    // to the point.
    for (size_t i = 1; i < v.size(); ++i) {
        const AcGeVector3d d = v[i] - v[i - 1];
        if (std::fabs(d.x) <= kMinSegment) continue; // parallel to the plane
        // Share of the segment at which x is reached, used for y and z as well: from (0,0) to
        // (10,5) with p.x = 4, t is 0.4 and the foot (4,2).
        const double t = (p.x - v[i - 1].x) / d.x;
        // The small margin keeps a foot that lies on a vertex from being lost to rounding.
        if (t < -1e-12 || t > 1.0 + 1e-12) continue;
        foot = v[i - 1] + d * t;
        return TRUE;
    }
    return FALSE;
}

BOOL FindSegmentNearPoint(const AcDbObjectId& curve, const AcGePoint3d& p, AcGeLineSeg3d& segment)
{
    std::vector<AcGePoint3d> v;
    if (!CurveVertices(curve, v)) return FALSE;
    bool found = false;
    double best = 0.0;
    for (size_t i = 1; i < v.size(); ++i) {
        // Segments without length are passed over because callers normalise the direction or
        // divide by it.
        if (v[i - 1].distanceTo(v[i]) <= kMinSegment) continue;
        const AcGeLineSeg3d seg(v[i - 1], v[i]);
        const double d = seg.distanceTo(p);
        // The strict comparison keeps the earlier segment on a tie, for example when the point is
        // nearest to a shared corner.
        if (!found || d < best) {
            found = true;
            best = d;
            segment = seg;
        }
        // The point lies on this segment, so no later one can be noticeably nearer.
        if (d <= kMinSegment) break;
    }
    return found ? TRUE : FALSE;
}

void GetEntityLayer(AcDbObjectId& out, const AcDbObjectId& entity, const AcDbObjectId* fallback)
{
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, entity, AcDb::kForRead) == Acad::eOk) {
        out = e->layerId();
        e->close();
        return;
    }
    out = fallback ? *fallback : AcDbObjectId::kNull;
}

BOOL SplitCurveAtPoints(const AcDbObjectId& curve, const AcGePoint3d& a, const AcGePoint3d& b,
                        AcDbObjectId* newPiece)
{
    AcDbCurve* c = nullptr;
    if (acdbOpenObject(c, curve, AcDb::kForWrite) != Acad::eOk) return FALSE;
    double pa = 0.0;
    double pb = 0.0;
    double start = 0.0;
    double end = 0.0;
    // Both points must lie on the curve; otherwise no parameter is found and the curve is left
    // unchanged.
    if (c->getParamAtPoint(a, pa) != Acad::eOk || c->getParamAtPoint(b, pb) != Acad::eOk ||
        c->getStartParam(start) != Acad::eOk || c->getEndParam(end) != Acad::eOk) {
        c->close();
        return FALSE;
    }
    // The split expects its parameters in ascending order, so callers may give the points either
    // way round.
    if (pb < pa) std::swap(pa, pb);
    AcGeDoubleArray params;
    params.append(pa);
    params.append(pb);
    AcDbVoidPtrArray pieces;
    if (c->getSplitCurves(params, pieces) != Acad::eOk || pieces.length() == 0) {
        c->close();
        return FALSE;
    }
    // The piece between the two points runs through the symbol: it goes,
    // also when one point lies on an end of the curve and only two pieces
    // result.
    const double tol = 1e-9 * (1.0 + std::fabs(end - start));
    int middle = -1;
    // On a curve with parameters 0 to 4, cuts at 1.5 and 2.5 give three pieces and the second
    // goes. Cuts at 0 and 1 give two, of which the first goes; cuts at 3 and 4 also give two, and
    // the last goes.
    if (pieces.length() == 3) middle = 1;
    else if (pieces.length() == 2 && std::fabs(pa - start) <= tol) middle = 0;
    else if (pieces.length() == 2 && std::fabs(pb - end) <= tol) middle = 1;
    std::vector<AcDbCurve*> kept;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbCurve*>(pieces[i]);
        // The split hands over new objects outside the database, so each must be either deleted or
        // inserted.
        if (i == middle) delete piece;
        else kept.push_back(piece);
    }
    if (kept.empty()) {
        // The whole curve lay between the points.
        c->erase();
        c->close();
        if (newPiece) *newPiece = AcDbObjectId::kNull;
        return TRUE;
    }
    // Copying the first piece into the open curve keeps its object id, so ids held elsewhere still
    // find the pipe.
    const Acad::ErrorStatus es = c->copyFrom(kept.front());
    delete kept.front();
    c->close();
    for (size_t i = 1; i < kept.size(); ++i) {
        const AcDbObjectId id = InsertEntity(kept[i]);
        // Written when a further piece remains; after a cut at one end of the curve the caller's
        // value stays as it was.
        if (newPiece) *newPiece = id;
    }
    return es == Acad::eOk ? TRUE : FALSE;
}

BOOL IsInsideExtents(const AcDbExtents& extents, const AcGePoint3d& p)
{
    const AcGePoint3d lo = extents.minPoint();
    const AcGePoint3d hi = extents.maxPoint();
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z >= lo.z && p.z < hi.z;
}

void InsertPointMarker(AcDbObjectId& out, const AcGePoint3d&, int, AcDbBlockTableRecord*)
{
    out = AcDbObjectId::kNull;
}

// With the default of 20 and a DrawingUnit of 0.5 the tee is scaled by 10.
double CPipeConnector::TeeScale() const
{
    return TORVEKVARS().getDouble(CString(u"FITSCALE"), kVarSaveAsDeclared, 20.0) * DrawingUnit;
}

// Keeps one socket per attribute id, so several pipes attached to the same point share it. For a
// known point the angle and layer of the later call have no effect. A failed insertion is not
// recorded, and the next call tries again.
void CPipeConnector::EnsureJunction(AcDbObjectId& out, const ConnTypes::tAttrData& point, double angle,
                                    const AcDbObjectId* layer)
{
    if (const auto it = Junctions.find(point.AttributeId); it != Junctions.end()) {
        out = it->second;
        return;
    }
    InsertSocket(out, point.Position, angle, FittingSize, layer);
    if (!out.isNull()) Junctions[point.AttributeId] = out;
}

// A null result means that no connecting element was drawn. A socket placed on the way stays in
// the drawing and in Junctions even then.
void CPipeConnector::ConnectSymbol(AcDbObjectId& out, const ConnTypes::tAttrData& point, const AcDbObjectId& pipe,
                                   const AcGePoint3d* reference, const AcDbObjectId* layer)
{
    out = AcDbObjectId::kNull;
    CArrayEx<ConnTypes::tAttrData> candidates;
    if (point.NeedsJunction) {
        AcDbObjectId junction;
        EnsureJunction(junction, point, M_PI / 2, layer);
        if (!junction.isNull()) GetConnectionPoints(junction, kHeatingAndDrinkingWater, FALSE, candidates);
    } else {
        candidates.Add(point);
    }
    int index = -1;
    AcGePoint3d closest;
    if (!FindNearestPointOnCurve(candidates, pipe, index, closest)) return;
    InsertTee(out, candidates[index], pipe, reference, layer);
}

void CPipeConnector::InsertTee(AcDbObjectId& out, ConnTypes::tAttrData& point, const AcDbObjectId& pipe,
                               const AcGePoint3d*, const AcDbObjectId* layer)
{
    out = AcDbObjectId::kNull;
    AcGePoint3d foot;
    // Needed for both drawing types: the pipe must be a lightweight polyline that crosses the
    // point's x, even though the isometric case computes its foot anew.
    if (!FindPipeFootAtX(pipe, point.Position, foot)) return;

    AcDbObjectId element;
    const char16_t* teeFile = u"FIT_TF.dwg";
    switch (GetDrawingType()) {
    case 1: {
        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(point.Position.x, point.Position.y), 0.0, -1, -1);
        pl->addVertexAt(1, AcGePoint2d(foot.x, foot.y), 0.0, -1, -1);
        // A lightweight polyline is flat, so the element lies at the height of the point and the z
        // of the foot is not used in it.
        pl->setElevation(point.Position.z);
        if (layer && !layer->isNull()) pl->setLayer(*layer, true);
        element = InsertEntity(pl);
        break;
    }
    case 4: {
        bool alongX = false;
        // Overwrites the foot, so the line and the tee below both use the isometric one.
        if (!IsometricFoot(pipe, point.Position, foot, alongX)) return;
        InsertLine(element, point.Position, foot, layer);
        if (!alongX) teeFile = u"FIT_TF_ISO45.dwg";
        break;
    }
    default:
        return;
    }
    if (element.isNull()) return;
    // Marked after the element exists, so an early return leaves the point free.
    MarkConnected(point, TRUE);

    AcDbObjectId pipeLayer;
    GetEntityLayer(pipeLayer, pipe, layer);
    // Without its tee the connecting element stays, as it was drawn.
    g_LastTee = InsertFitting(teeFile, pipeLayer, foot, TeeScale());
    out = element;
    if (g_LastTee.isNull()) return;
    // The isometric tee for segments not along x keeps its inserted orientation.
    if (CString(teeFile) == u"FIT_TF.dwg") OrientTee(g_LastTee, element, foot);

    CArrayEx<ConnTypes::tAttrData> teePoints;
    // Read after the turn, since OrientTee moves the connection points of the tee.
    GetConnectionPoints(g_LastTee, 1024, TRUE, teePoints);
    const int p2 = FindConnectionPointIndexByTag(teePoints, u"P2");
    if (p2 >= 0) {
        AcDbPolyline* pl = nullptr;
        // An element that is not a lightweight polyline fails this open and keeps its end at the
        // foot; P2 is marked all the same.
        if (acdbOpenObject(pl, element, AcDb::kForWrite) == Acad::eOk) {
            // Pulls the end of the element back from the foot to P2, so that it meets the tee
            // there.
            pl->setPointAt(pl->numVerts() - 1, AcGePoint2d(teePoints[p2].Position.x, teePoints[p2].Position.y));
            pl->close();
        }
        MarkConnected(teePoints[p2], TRUE);
    }
    CAutoFittings::MarkFitting(g_LastTee);
}

BOOL CPipeConnector::ConnectPipeToSymbol(const AcDbObjectId& symbol, const AcDbObjectId& pipe, AcDbObjectId* newPipe)
{
    tCurve ends;
    if (!ends.Read(pipe)) return FALSE;
    AcGePoint3d s = ends.start;
    AcGePoint3d e = ends.end;
    CArrayEx<ConnTypes::tAttrData> points;
    // An inline symbol needs one point for each side of the pipe.
    if (GetConnectionPoints(symbol, kAllMedia, TRUE, points) < 2) return FALSE;
    const bool isLine = pipe.objectClass() && pipe.objectClass()->isDerivedFrom(AcDbLine::desc());
    // On a polyline the segment nearest the symbol's insertion point stands in for the whole pipe
    // in the tests below; without one, the ends of the curve are used.
    if (!isLine) {
        AcGePoint3d at;
        AcGeLineSeg3d seg;
        if (GetBlockRefPos(symbol, at) && FindSegmentNearPoint(pipe, at, seg)) {
            s = seg.startPoint();
            e = seg.endPoint();
        }
    }
    int iS = GetNearestConnectionPoint(points, s);
    int iE = GetNearestConnectionPoint(points, e);
    // Both ends being nearest the same point suggests a symbol that is not between them. It is
    // still accepted if one end lies inside its extents, or if the extents cannot be read.
    if (iS == iE) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, symbol, AcDb::kForRead) == Acad::eOk) {
            AcDbExtents extents;
            const bool known = ref->getGeomExtents(extents) == Acad::eOk;
            ref->close();
            if (known && !IsInsideExtents(extents, s) && !IsInsideExtents(extents, e)) return FALSE;
        }
    }
    AcGePoint3d cS = points[iS].Position;
    AcGePoint3d cE = points[iE].Position;
    const double dConn = cS.distanceTo(cE);
    const double dPipe = s.distanceTo(e);
    // The first test also guards the division when both ends share one point. With 10 between the
    // points and a pipe of 12 the ratio is 1.2, the scale 0.78, and the new distance 7.8, which is
    // 65 percent of the pipe.
    if (dConn > 0 && dPipe / dConn < 1.25) {
        // Too large for the pipe: the symbol shrinks about its position.
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, symbol, AcDb::kForWrite) == Acad::eOk) {
            ref->transformBy(AcGeMatrix3d::scaling(dPipe / dConn * 0.65, ref->position()));
            ref->close();
        }
        // Scaling has moved the points, so positions and indexes must be taken again before the
        // cut.
        GetConnectionPoints(symbol, kAllMedia, TRUE, points);
        iS = GetNearestConnectionPoint(points, s);
        iE = GetNearestConnectionPoint(points, e);
        cS = points[iS].Position;
        cE = points[iE].Position;
    }
    if (isLine) {
        AcDbLine* line = nullptr;
        // The far piece is drawn if the pipe reaches past the symbol: with s at 0 and e at 100, a
        // point at 60 leaves 60 to 100, while one at 105 leaves nothing and newPipe untouched.
        if (dPipe > s.distanceTo(cE) && acdbOpenObject(line, pipe, AcDb::kForRead) == Acad::eOk) {
            AcDbObjectId piece;
            InsertLineLike(piece, cE, e, line);
            // Closed before ends.Write changes the same line, which cannot be opened for writing
            // while it is open for reading.
            line->close();
            if (newPipe) *newPipe = piece;
        }
        // The original line keeps its id and becomes the piece from s to the symbol.
        ends.end = cS;
        return ends.Write();
    }
    // Both connection points must lie on the polyline here, or the split fails; a shrunk symbol
    // stays shrunk in that case.
    return SplitCurveAtPoints(pipe, cS, cE, newPipe);
}
