#pragma once
// A growable array of AcGePoint2d.

#include "platform/arx/base/AcArray.h"
#include "platform/arx/base/AcGePoint2d.h"

using AcGePoint2dArray = AcArray<AcGePoint2d>;
