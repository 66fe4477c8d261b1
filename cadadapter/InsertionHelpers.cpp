#include "cadadapter/InsertionHelpers.h"

#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbPolyFaceMesh.h"
#include "platform/arx/AcDbVertex.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/model3d/tvkEntPropsContainer.h"
#include "platform/model3d/tvkFrameworkManager.h"

#include <cmath>

namespace Insertion {

AcDb::LineWeight LineWeightOfWidth(double width)
{
    static const AcDb::LineWeight steps[] = {AcDb::kLnWt020, AcDb::kLnWt025, AcDb::kLnWt030, AcDb::kLnWt035,
                                             AcDb::kLnWt040, AcDb::kLnWt050, AcDb::kLnWt060, AcDb::kLnWt070,
                                             AcDb::kLnWt080, AcDb::kLnWt090};
    const double scaled = width * 100.0;
    if (std::isnan(scaled)) return AcDb::kLnWtByLayer; // as without a width
    const double w = std::trunc(scaled);
    if (w <= 15.0) return AcDb::kLnWt015;
    for (AcDb::LineWeight step : steps)
        if (static_cast<double>(step) >= w) return step;
    return AcDb::kLnWt100;
}

bool PlaneOf(const tvkBasePlane3d& placement, AcGePlane& plane)
{
    const AcGePoint3d origin(placement.origin.x, placement.origin.y, placement.origin.z);
    const AcGeVector3d x(placement.xAxis.x, placement.xAxis.y, placement.xAxis.z);
    const AcGeVector3d y(placement.yAxis.x, placement.yAxis.y, placement.yAxis.z);
    for (double v : {origin.x, origin.y, origin.z, x.x, x.y, x.z, y.x, y.y, y.z})
        if (!std::isfinite(v)) return false;
    if (x.isZeroLength() || y.isZeroLength() || x.crossProduct(y).isZeroLength()) return false;
    plane.set(origin, x, y);
    return true;
}

namespace {

// A closed frustum standing on the xy plane: 24 sides, both caps.
AcDbPolyFaceMesh* Frustum(double baseRadius, double topRadius, double height)
{
    constexpr int kSides = 24;
    auto* mesh = new AcDbPolyFaceMesh();
    for (int ring = 0; ring < 2; ++ring) {
        const double r = ring == 0 ? baseRadius : topRadius;
        const double z = ring == 0 ? 0.0 : height;
        for (int i = 0; i < kSides; ++i) {
            const double a = 2.0 * M_PI * i / kSides;
            mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(r * std::cos(a), r * std::sin(a), z)));
        }
    }
    mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0.0, 0.0, 0.0)));
    mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0.0, 0.0, height)));
    const auto base = [](int i) { return static_cast<Adesk::Int16>(1 + i % kSides); };
    const auto top = [](int i) { return static_cast<Adesk::Int16>(1 + kSides + i % kSides); };
    const Adesk::Int16 baseCentre = 2 * kSides + 1;
    const Adesk::Int16 topCentre = 2 * kSides + 2;
    for (int i = 0; i < kSides; ++i) {
        mesh->appendFaceRecord(new AcDbFaceRecord(base(i), base(i + 1), top(i + 1), top(i)));
        mesh->appendFaceRecord(new AcDbFaceRecord(baseCentre, base(i + 1), base(i), 0));
        mesh->appendFaceRecord(new AcDbFaceRecord(topCentre, top(i), top(i + 1), 0));
    }
    mesh->setColorIndex(0); // by block
    return mesh;
}

} // namespace

AcDbObjectId GetReducerBlock(int dn1, int dn2)
{
    if (dn1 <= 0 || dn2 <= 0) return AcDbObjectId::kNull;
    const CString name = CString::Formatted("Reduzierung_DN%d_DN%d", dn1, dn2);
    const AcDbObjectId existing = getBlockDefId(name);
    if (!existing.isNull()) return existing;

    auto* record = new AcDbBlockTableRecord();
    record->setName(name.GetString());
    record->setOrigin(AcGePoint3d::kOrigin);
    const AcDbObjectId id = InsertBlockDef(record);
    if (id.isNull()) {
        delete record;
        return id;
    }
    Adapter::Opened<AcDbBlockTableRecord> block(id, AcDb::kForWrite);
    if (!block) return id;
    AcDbPolyFaceMesh* mesh = Frustum(dn1 * 0.5, dn2 * 0.5, std::max(dn1, dn2) * 0.5);
    if (block->appendAcDbEntity(mesh) == Acad::eOk) mesh->close();
    else delete mesh;
    return id;
}

bool GetTextEntityProps(const CString& handle, tvkEntPropsContainer& props)
{
    tvkFrameworkManager* framework = tvkFrameworkManager::instance();
    tvkEntPropsContainer found;
    if (!framework->getEntityPropsFor(Adapter::ToId(handle), CString("TEXTE"), found)) return false;
    AcDbObjectId storey, section, trade, plant, component, medium;
    framework->getObjectIds(found.layerName, storey, section, trade, plant, component, medium);
    found.layerName = framework->getLayername(storey, section, trade, plant, component, medium, true, false);
    found.layerId = tvkLayerUtil::getLayerId(found.layerName, 257);
    if (found.layerId.isNull()) return false;
    props = found;
    return true;
}

AcDbObjectId ContinuousLinetype()
{
    return tvkLineTypeUtil::getTypeId(CString("CONTINUOUS"), nullptr, true, CString("acadiso.lin"));
}

} // namespace Insertion
