#pragma once
// A wide line segment given by its four corners.

#include "platform/arx/ArxFourPointEntity.h"

class AcDbTrace : public ArxFourPointEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbTrace);
    AcDbTrace();
    AcDbTrace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
};
