/*
 * Declares a solid entity that leaves its four corners to the base class and adds a three-point
 * constructor for triangles.
 */
#pragma once
// A filled quadrilateral or triangle (2D solid).

#include "platform/arx/ArxFourPointEntity.h"

class AcDbSolid : public ArxFourPointEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbSolid);
    AcDbSolid();
    AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
    AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);
};
