#pragma once
// A growable array of AcGePoint3d.

#include "platform/arx/base/AcArray.h"
#include "platform/arx/base/AcGePoint3d.h"

using AcGePoint3dArray = AcArray<AcGePoint3d>;
