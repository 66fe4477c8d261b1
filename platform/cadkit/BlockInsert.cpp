#include "platform/cadkit/BlockInsert.h"

#include "platform/arx/ArxEntityGeometry.h"
#include "platform/basekit/CFilePath.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/tvkLayerUtil.h"

namespace {

bool namesFile(const CString& text)
{
    const CString lower = CString(text).MakeLower();
    return text.FindOneOf(CString("\\/")) >= 0 || lower.Right(4) == ".dwg" || lower.Right(4) == ".dxf";
}

} // namespace

const CString& ModelSpaceName()
{
    static const CString name(u"*Model_Space");
    return name;
}

AcDbObjectId TorvekInsert(const CString& blockOrFile, AcDbObjectId layerId, const AcGePoint3d& point,
                          double rotation, const AcGeScale3d& scale, const AcGeVector3d& normal,
                          const CString& ownerSpace, const resbuf* chain, AttributeSources* sources)
{
    // A file is named by a full path the caller built from a data folder; a
    // relative one (a block name of a scheme with separators in it) would
    // reach wherever the current folder is, and is refused.
    if (namesFile(blockOrFile) && !CFilePath::IsAbsolute(blockOrFile)) return AcDbObjectId::kNull;
    const AcDbObjectId block = namesFile(blockOrFile) ? BlockDefLoad(blockOrFile) : getBlockDefId(blockOrFile);
    if (block.isNull()) return AcDbObjectId::kNull;
    return TorvekInsert(block, layerId, point, rotation, scale, normal, ownerSpace, chain, sources);
}

AcDbObjectId BlockRefEinfuegen(const CString& blockName, const CString& layer, const AcGePlane& plane, double scale,
                               const resbuf* chain)
{
    AcGePoint3d origin;
    AcGeVector3d xAxis;
    AcGeVector3d yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    const AcGeVector3d normal = plane.normal();
    // The rotation about the normal from the plane's own x direction (the
    // arbitrary axis rule) to the plane's first axis.
    const double rotation = arxOcsXAxis(normal).angleTo(xAxis, normal);
    const AcDbObjectId layerId = layer.IsEmpty() ? AcDbObjectId::kNull : tvkLayerUtil::getLayerId(layer, 7);
    return TorvekInsert(blockName, layerId, origin, rotation, AcGeScale3d(scale, scale, scale), normal,
                        ModelSpaceName(), chain);
}
