#pragma once
// A growable array of doubles.

#include "platform/arx/base/AcArray.h"

using AcGeDoubleArray = AcArray<double>;
