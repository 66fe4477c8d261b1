// New objects in model space: runs of lines, points, block references on a
// plane and reducers. Every insertion answers the new object's handle text,
// "0" when nothing was made.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/InsertionHelpers.h"
#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/tvkEntPropsContainer.h"

#include <cmath>

namespace {

using Adapter::Opened;

bool IsFinite(const tvkBasePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

AcGePoint3d ToGe(const tvkBasePoint3d& p) { return AcGePoint3d(p.x, p.y, p.z); }

// Gives the new reference the properties of the text layer.
void ApplyProps(AcDbObjectId id, const tvkEntPropsContainer& props)
{
    // Runs on a reference that is already in the database. The results of the setters are not
    // checked, so a refused property leaves the reference in place with its former value.
    Opened<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) return;
    entity->setColorIndex(static_cast<Adesk::UInt16>(props.colorIndex));
    entity->setLayer(props.layerId);
    entity->setLineWeight(props.lineWeight);
    const AcDbObjectId continuous = Insertion::ContinuousLinetype();
    if (!continuous.isNull()) entity->setLinetype(continuous);
}

} // namespace

// The properties come from one of two sources. With a layer name, colour and width apply, and null
// means by layer; without one, everything is taken from the entity behind handle, and colour and
// width are ignored.
bool CadWrapperImpl::DrawLines(const CString& handle, const CArray<tvkBasePoint3d>& points, const CString& layer,
                               const unsigned short* colour, const double* width)
{
    if (points.GetSize() < 2 || (layer.IsEmpty() && handle.IsEmpty())) return false;
    tvkEntPropsContainer props;
    if (!layer.IsEmpty()) {
        // Only looked up: a line run never makes a layer.
        props.layerId = tvkLayerUtil::getLayerId(layer, 257);
        props.colorIndex = colour ? *colour : 256;
        props.lineWeight = width ? Insertion::LineWeightOfWidth(*width) : AcDb::kLnWtByLayer;
    } else if (!Insertion::GetTextEntityProps(handle, props)) {
        return false;
    }
    if (props.layerId.isNull()) return false;
    tvkLayerUtil::ensureLayerVisibility(props.layerId);
    const AcDbObjectId continuous = Insertion::ContinuousLinetype();

    // A failed segment does not stop the run, and lines already drawn stay. For A, B, NaN, D, E
    // the pairs A-B and D-E are tried, the two touching NaN are skipped, and the result is false.
    // False therefore does not mean that nothing was drawn.
    bool all = true;
    for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i) {
        if (!IsFinite(points[i]) || !IsFinite(points[i + 1])) {
            all = false;
            continue;
        }
        auto* line = new AcDbLine(ToGe(points[i]), ToGe(points[i + 1]));
        const bool accepted = line->setLayer(props.layerId) == Acad::eOk &&
                              line->setColorIndex(static_cast<Adesk::UInt16>(props.colorIndex)) == Acad::eOk &&
                              line->setLineWeight(props.lineWeight) == Acad::eOk &&
                              (continuous.isNull() || line->setLinetype(continuous) == Acad::eOk);
        // Until InsertEntity takes it, the line belongs to no database and must be deleted here.
        if (!accepted) {
            delete line;
            all = false;
            continue;
        }
        if (InsertEntity(line).isNull()) all = false;
    }
    return all;
}

bool CadWrapperImpl::InsertPoint(const double position[3], const CString& layer, const unsigned short* colour,
                                 bool createLayer)
{
    if (!position || layer.IsEmpty()) return false;
    const AcGePoint3d at(position[0], position[1], position[2]);
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) return false;
    const Adesk::UInt16 index = colour ? *colour : 256;
    // An existing layer is only made visible and keeps its colour. A new one takes the point's
    // colour if that is a real index from 1 to 255; 0 (by block) and 256 (by layer) mean nothing
    // for a layer, so it gets 7.
    if (createLayer) {
        const AcDbObjectId existing = tvkLayerUtil::getLayerId(layer, 257);
        if (!existing.isNull()) tvkLayerUtil::ensureLayerVisibility(existing);
        else tvkLayerUtil::addLayer(layer, CString(), AcDb::kLnWtByLwDefault, index >= 1 && index <= 255 ? index : 7);
    }
    // Looked up after the step above so that a layer just made is found too. Without createLayer a
    // missing layer ends here with false.
    const AcDbObjectId layerId = tvkLayerUtil::getLayerId(layer, 257);
    if (layerId.isNull()) return false;
    auto* point = new AcDbPoint(at);
    if (point->setLayer(layerId) != Acad::eOk || point->setColorIndex(index) != Acad::eOk) {
        delete point;
        return false;
    }
    return !InsertEntity(point).isNull();
}

CString CadWrapperImpl::InsertBlock(int, const CString& handle, const CString& blockName, const CString& layer,
                                    const tvkBasePlane3d& plane, int, double scale)
{
    AcGePlane gePlane;
    if (!Insertion::PlaneOf(plane, gePlane)) return Adapter::ToText(AcDbObjectId::kNull);
    tvkEntPropsContainer props;
    // The handle is consulted only when no layer is given. If its properties cannot be had, the
    // empty layer name goes on to BlockRefEinfuegen as it is.
    const bool withProps = layer.IsEmpty() && Insertion::GetTextEntityProps(handle, props);
    const CString target = withProps ? props.layerName : layer;
    const AcDbObjectId id = BlockRefEinfuegen(blockName, target, gePlane, scale);
    // Comes after the insertion because ApplyProps opens the reference by its id. A layer given by
    // the caller skips this step.
    if (!id.isNull() && withProps) ApplyProps(id, props);
    return Adapter::ToText(id);
}

CString CadWrapperImpl::InsertBlockOnPlane(const CString& blockName, const CString& layer,
                                           const tvkBasePlane3d& plane, const double* scale)
{
    AcGePlane gePlane;
    if (!Insertion::PlaneOf(plane, gePlane)) return Adapter::ToText(AcDbObjectId::kNull);
    return Adapter::ToText(BlockRefEinfuegen(blockName, layer, gePlane, scale ? *scale : 1.0));
}

CString CadWrapperImpl::InsertReducer(const CString& layer, const int* dn1, const int* dn2,
                                      const tvkBasePlane3d& plane, const unsigned short* colour, const double* scale)
{
    const CString none = Adapter::ToText(AcDbObjectId::kNull);
    if (!dn1 || !dn2 || *dn1 <= 0 || *dn2 <= 0) return none;
    AcGePlane gePlane;
    if (!Insertion::PlaneOf(plane, gePlane)) return none;
    const double factor = scale ? *scale : 1.0;
    // All checks of the arguments stand before the layer work, so refused input neither makes nor
    // recolours a layer.
    if (!std::isfinite(factor) || factor == 0.0) return none;
    const Adesk::UInt16 index = colour ? *colour : 256;

    if (tvkLayerUtil::getLayerId(layer, 257).isNull())
        tvkLayerUtil::addLayer(layer, CString(), AcDb::kLnWtByLwDefault, 7);
    // Recolours the layer whether it was just made or existed before, so other by-layer entities
    // on it change too. InsertPoint, in contrast, leaves an existing layer's colour alone. With
    // 256 or 0 the layer stays as it is.
    if (index >= 1 && index <= 255) tvkLayerUtil::modifyLayer(layer, CString(), AcDb::kLnWtByLwDefault, index);
    const AcDbObjectId layerId = tvkLayerUtil::getLayerId(layer, 257);
    if (layerId.isNull()) return none;
    const AcDbObjectId block = Insertion::GetReducerBlock(*dn1, *dn2);
    if (block.isNull()) return none;

    AcGePoint3d origin;
    AcGeVector3d x, y;
    gePlane.getCoordSystem(origin, x, y);
    const AcGeVector3d xUnit = x.normal();
    const AcGeVector3d zUnit = x.crossProduct(y).normal();
    // Rebuilding y from z and x gives a right-handed set of perpendicular unit axes even if the
    // plane's own are skewed or stretched. From x = (2,0,0) and y = (1,1,0) come (1,0,0), (0,1,0)
    // and (0,0,1), so place turns and shifts without scaling.
    const AcGeVector3d yUnit = zUnit.crossProduct(xUnit);
    auto* ref = new AcDbBlockReference(AcGePoint3d::kOrigin, block);
    const AcGeMatrix3d place = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                           AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, origin, xUnit,
                                                           yUnit, zUnit);
    // The reference is scaled while still at the world origin, then moved onto the plane. With
    // factor 2, a point 3 units along x from the block's base point ends 6 units along xUnit from
    // origin. The first refusal skips the remaining setters, and the reference, not yet in a
    // database, is deleted.
    if (ref->setScaleFactors(AcGeScale3d(factor)) != Acad::eOk || ref->transformBy(place) != Acad::eOk ||
        ref->setLayer(layerId) != Acad::eOk || ref->setColorIndex(index) != Acad::eOk) {
        delete ref;
        return none;
    }
    return Adapter::ToText(InsertEntity(ref));
}

// Asks the block table, so a definition counts even when no reference to it has been placed.
bool CadWrapperImpl::HasBlock(const CString& name)
{
    if (name.IsEmpty()) return false;
    resbuf* found = DbTblSearch(CString("BLOCK"), name);
    acutRelRb(found);
    return found != nullptr;
}
