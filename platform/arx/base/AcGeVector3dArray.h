#pragma once
// A growable array of AcGeVector3d.

#include "platform/arx/base/AcArray.h"
#include "platform/arx/base/AcGeVector3d.h"

using AcGeVector3dArray = AcArray<AcGeVector3d>;
