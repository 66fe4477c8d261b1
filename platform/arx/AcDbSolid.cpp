/*
 * Defines the solid and the trace together, as both only pass their corners on to the four-point
 * entity.
 */
#include "platform/arx/AcDbSolid.h"

#include "platform/arx/AcDbTrace.h"

ACRX_HVAC_DXF_MEMBERS(AcDbSolid, AcDbEntity, u"SOLID")
ACRX_HVAC_DXF_MEMBERS(AcDbTrace, AcDbEntity, u"TRACE")

AcDbSolid::AcDbSolid() = default;

AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : ArxFourPointEntity(pt0, pt1, pt2, pt3)
{
}

// A triangle is kept as four points with the third repeated: corners A, B, C become A, B, C, C.
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : ArxFourPointEntity(pt0, pt1, pt2, pt2)
{
}

AcDbTrace::AcDbTrace() = default;

AcDbTrace::AcDbTrace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : ArxFourPointEntity(pt0, pt1, pt2, pt3)
{
}
