// Connecting polylines between symbols, and manifolds that grow to their
// next variant when they have no free outlet.
#include "scheme/cadtools/ConnectingPolylines.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/ConnectionGeometry.h"
#include "scheme/cadtools/PipeAttachment.h"
#include "scheme/cadtools/SymbolClasses.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <vector>

namespace {

// Joins two drawing objects by a polyline between their nearest free connection points.
// ConnectAlongPipes collects the free points of both sides, hands over to ConnectManifold when a
// manifold has none, and otherwise lets DrawConnection draw. DrawConnection swaps a point that
// needs a junction for the junction's own points and marks the two it used. Those marks in
// UsedPoints steer which points later calls find, so the order of connections matters. A null out
// id tells the caller that nothing was drawn.
constexpr UINT kHeatingAndDrinkingWater = 127;

double DrawingUnitOfDrawing()
{
    return TORVEKVARS().getDouble(CString(u"ZEICHNUNGSEINHEIT"), kVarSaveAsDeclared, 1.0);
}

// The vertices are two-dimensional, so the whole polyline lies at the single height z. The callers
// pass the z of the first point; a different z of the second point has no effect.
AcDbPolyline* NewPolyline(const std::vector<PolyVertex>& vertices, double z, const AcDbObjectId* layer)
{
    auto* pl = new AcDbPolyline(static_cast<unsigned int>(vertices.size()));
    for (size_t i = 0; i < vertices.size(); ++i)
        pl->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(vertices[i].X, vertices[i].Y), vertices[i].Bulge,
                        -1, -1);
    pl->setElevation(z);
    if (layer && !layer->isNull()) pl->setLayer(*layer, true);
    pl->setColorIndex(256);
    return pl;
}

bool IsS63(const AcDbObjectId& object)
{
    return getBlockname(object) == u"S_63";
}

} // namespace

// With unit 1, a = (0,0), b = (200,100) and level 60, the path runs over (0,60) and (200,60). The
// first corner gets the full radius 50, the second only 40 because its last leg is 40 long.
void BuildLevelPolyline(const AcGePoint3d& a, const AcGePoint3d& b, double level, const AcDbObjectId* layer,
                        AcDbPolyline*& poly)
{
    poly = NewPolyline(LevelConnectionVertices(a, b, level, DrawingUnitOfDrawing()), a.z, layer);
}

void DrawLevelConnection(AcDbObjectId& out, const AcGePoint3d& a, const AcGePoint3d& b, double level,
                         const AcDbObjectId* layer)
{
    AcDbPolyline* pl = nullptr;
    BuildLevelPolyline(a, b, level, layer, pl);
    out = InsertEntity(pl);
}

void DrawJogConnection(AcDbObjectId& out, const AcGePoint3d& a, const AcGePoint3d& b, double level, double xLevel,
                       double level2, const AcDbObjectId* layer)
{
    out = InsertEntity(
        NewPolyline(JogConnectionVertices(a, b, level, xLevel, level2, DrawingUnitOfDrawing()), a.z, layer));
}

// The block name is split after the first character behind the underscore, and the digits that
// follow are the count. With add 1, "V_H04" gives prefix "V_H" and count 4, so "V_H05.dwg" is
// loaded. A name without digits there counts as 0.
BOOL ReplaceManifoldBlock(AcDbObjectId& manifold, int add)
{
    if (add <= 0) return FALSE;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, manifold, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const CString name = getBlockname(ref);
    const AcDbObjectId layer = ref->layerId();
    const AcGePoint3d position = ref->position();
    const double rotation = ref->rotation();
    const AcGeScale3d scale = ref->scaleFactors();
    const AcGeVector3d normal = ref->normal();
    // All values are copied out by now. The reference has to be closed before EraseObject works on
    // the same object further down.
    ref->close();
    const int underscore = name.Find(u'_');
    if (underscore < 0 || underscore + 1 >= name.GetLength()) return FALSE;
    const CString prefix = name.Left(underscore + 2);
    int n = 0;
    const CString rest = name.Mid(underscore + 2);
    // The limit on n stops the loop before a long row of digits can overflow the int.
    for (int i = 0; i < rest.GetLength() && rest[i] >= u'0' && rest[i] <= u'9' && n < 1000000; ++i)
        n = n * 10 + (rest[i] - u'0');
    CString file;
    file.Format("%s%02d.dwg", prefix, n + add);
    // The name comes from the drawing: only a plain file name in the
    // fittings folder is loaded.
    const AcDbObjectId block = BlockDefLoadFrom(GetFittingsFolder(), file);
    if (block.isNull()) return FALSE;
    const AcDbObjectId replacement =
        TorvekInsert(block, layer, position, rotation, scale, normal, CString(u"*Model_Space"));
    if (replacement.isNull()) return FALSE;
    // The old block is erased only once the replacement exists, so every earlier failure leaves
    // the drawing's manifold in place. From here the caller's id names the new block, whose
    // attributes have ids of their own.
    EraseObject(manifold);
    manifold = replacement;
    return TRUE;
}

void CPipeConnector::DrawConnection(AcDbObjectId& out, const ConnTypes::tAttrData& a, const ConnTypes::tAttrData& b,
                                    double level, const AcDbObjectId* layer, double xLevel, double level2)
{
    out = AcDbObjectId::kNull;
    if (a.AttributeId == b.AttributeId) return;
    CArrayEx<ConnTypes::tAttrData> sides[2];
    const ConnTypes::tAttrData* points[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        // A point that needs no junction is its own side's only candidate. Otherwise the
        // candidates come from the junction block, turned to the rotation of the attribute's
        // owner. If no junction results, the side stays empty and the pair search below ends the
        // call.
        if (!points[i]->NeedsJunction) {
            sides[i].Add(*points[i]);
            continue;
        }
        double angle = 0.0;
        GetAttributeOwnerRotation(points[i]->AttributeId, angle);
        AcDbObjectId junction;
        EnsureJunction(junction, *points[i], angle, layer);
        if (!junction.isNull()) GetConnectionPoints(junction, kHeatingAndDrinkingWater, FALSE, sides[i]);
    }
    int ia = -1;
    int ib = -1;
    if (!FindNearestPair(sides[0], sides[1], ia, ib)) return;
    // Zero in both values selects the three-leg form. One of them alone, such as xLevel 0 with
    // level2 80, still gives the five-leg form.
    if (xLevel == 0 && level2 == 0)
        DrawLevelConnection(out, sides[0][ia].Position, sides[1][ib].Position, level, layer);
    else
        DrawJogConnection(out, sides[0][ia].Position, sides[1][ib].Position, level, xLevel, level2, layer);
    if (out.isNull()) return;
    // Marks are set only after the polyline exists, so a failed drawing uses up no point. For a
    // junction the mark goes to the junction's point, not to the symbol's attribute.
    MarkConnected(sides[0][ia], TRUE);
    MarkConnected(sides[1][ib], TRUE);
}

void CPipeConnector::ConnectAlongPipes(AcDbObjectId& out, const AcDbObjectId& objectA, const AcDbObjectId& objectB,
                                       UINT mask, double level, const AcDbObjectId* layer)
{
    out = AcDbObjectId::kNull;
    if (objectA == objectB) return;
    for (const AcDbObjectId& object : {objectA, objectB}) {
        const UINT m = static_cast<UINT>(GetPipeTypeMask(object));
        // An object whose whole mask is 1024 passes for every medium. With mask 16, an object of
        // mask 8 is refused, while 1024 and 1040 (1024 + 16) pass.
        if ((m & mask) == 0 && m != 1024) return;
    }
    CArrayEx<ConnTypes::tAttrData> freeA;
    CollectFreeConnectionPoints(objectA, mask, IsUniversalSymbol(objectA), freeA);
    if (freeA.IsEmpty() && IsManifoldBlock(objectA)) {
        // The caller's id still names the manifold if it is replaced.
        AcDbObjectId manifold = objectA;
        // TRUE keeps the manifold as the starting point, and FALSE in the mirrored case below
        // keeps it as the end. The path leaves the first point vertically and takes its height, so
        // swapping the ends could change the line.
        ConnectManifold(out, manifold, objectB, TRUE, mask, level, layer);
        return;
    }
    CArrayEx<ConnTypes::tAttrData> freeB;
    CollectFreeConnectionPoints(objectB, mask, IsUniversalSymbol(objectB), freeB);
    if (freeB.IsEmpty() && IsManifoldBlock(objectB)) {
        AcDbObjectId manifold = objectB;
        ConnectManifold(out, manifold, objectA, FALSE, mask, level, layer);
        return;
    }
    int ia = -1;
    int ib = -1;
    if (!FindNearestPair(freeA, freeB, ia, ib)) return;
    DrawConnection(out, freeA[ia], freeB[ib], level, layer, 0, 0);
    if (out.isNull()) return;
    AcDbObjectId bridge;
    // The sizes are those from before the drawing: two free points then mean that the symbol was
    // still unconnected on both, and its two sides are now joined as well.
    if (freeA.GetSize() == 2 && IsS63(objectA)) BridgeTwoPointSymbol(bridge, objectA, mask, level, layer);
    if (freeB.GetSize() == 2 && IsS63(objectB)) BridgeTwoPointSymbol(bridge, objectB, mask, level, layer);
}

void CPipeConnector::ConnectManifold(AcDbObjectId& out, AcDbObjectId& manifold, const AcDbObjectId& other,
                                     BOOL manifoldFirst, UINT mask, double level, const AcDbObjectId* layer)
{
    out = AcDbObjectId::kNull;
    if (manifold == other) return;
    // Stricter than the test in ConnectAlongPipes: a mask of 1024 alone passes only if the
    // requested mask holds that bit.
    if ((static_cast<UINT>(GetPipeTypeMask(manifold)) & mask) == 0 ||
        (static_cast<UINT>(GetPipeTypeMask(other)) & mask) == 0)
        return;
    CArrayEx<ConnTypes::tAttrData> atManifold;
    CArrayEx<ConnTypes::tAttrData> atOther;
    CollectFreeConnectionPoints(manifold, mask, IsUniversalSymbol(manifold), atManifold);
    CollectFreeConnectionPoints(other, mask, IsUniversalSymbol(other), atOther);
    // The manifold is replaced only when it has no free point. ExtendManifold changes the id in
    // place, so the second collection reads the new block.
    if (atManifold.IsEmpty() && ExtendManifold(manifold))
        CollectFreeConnectionPoints(manifold, mask, IsUniversalSymbol(manifold), atManifold);
    const CArrayEx<ConnTypes::tAttrData>& first = manifoldFirst ? atManifold : atOther;
    const CArrayEx<ConnTypes::tAttrData>& second = manifoldFirst ? atOther : atManifold;
    int i1 = -1;
    int i2 = -1;
    if (!FindNearestPair(first, second, i1, i2)) return;
    DrawConnection(out, first[i1], second[i2], level, layer, 0, 0);
    if (out.isNull()) return;
    AcDbObjectId bridge;
    if (second.GetSize() == 2 && IsS63(other)) BridgeTwoPointSymbol(bridge, other, mask, level, layer);
}

void CPipeConnector::BridgeTwoPointSymbol(AcDbObjectId& out, const AcDbObjectId& symbol, UINT mask, double level,
                                          const AcDbObjectId* layer)
{
    out = AcDbObjectId::kNull;
    CArrayEx<ConnTypes::tAttrData> points;
    // Anything but two matching points ends the call, including the -1 for an object that cannot
    // be read.
    if (GetConnectionPoints(symbol, mask, FALSE, points) != 2) return;
    CArrayEx<ConnTypes::tAttrData> sides[2];
    for (int i = 0; i < 2; ++i) {
        // A point without need of a junction leaves its side empty, so a bridge is drawn only when
        // both points have junctions.
        if (!points[i].NeedsJunction) continue;
        AcDbObjectId junction;
        EnsureJunction(junction, points[i], 0.0, layer);
        if (!junction.isNull()) GetConnectionPoints(junction, kHeatingAndDrinkingWater, FALSE, sides[i]);
    }
    int ia = -1;
    int ib = -1;
    if (!FindNearestPair(sides[0], sides[1], ia, ib)) return;
    DrawConnection(out, sides[0][ia], sides[1][ib], level, layer, 0, 0);
    if (out.isNull()) return;
    // DrawConnection marks the points it actually drew to. These differ from the chosen ones if a
    // chosen point needs a junction itself, so the chosen ones are marked here too.
    MarkConnected(sides[0][ia], TRUE);
    MarkConnected(sides[1][ib], TRUE);
}

// Carries the used marks over to the larger block. They are keyed by attribute id and the new
// block has new ids, so positions link old and new points. This works for outlets that lie at the
// same place in both variants.
BOOL CPipeConnector::ExtendManifold(AcDbObjectId& manifold)
{
    CArrayEx<ConnTypes::tAttrData> points;
    GetConnectionPoints(manifold, kHeatingAndDrinkingWater, TRUE, points);
    std::vector<AcGePoint3d> used;
    // The positions must be gathered before the replacement, which erases the old block.
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        if (UsedPoints.Contains(points[i].AttributeId)) used.push_back(points[i].Position);
    if (!ReplaceManifoldBlock(manifold, 1)) return FALSE;
    GetConnectionPoints(manifold, kHeatingAndDrinkingWater, TRUE, points);
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        for (const AcGePoint3d& p : used)
            if (points[i].Position.isEqualTo(p)) {
                MarkConnected(points[i], TRUE);
                break;
            }
    return TRUE;
}
