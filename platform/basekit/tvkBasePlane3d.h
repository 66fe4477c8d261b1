#pragma once
// A plane given by its origin and its x and y axes (the placement of an
// inserted block: the normal is x × y).

#include "platform/basekit/tvkBasePoint3d.h"

struct tvkBasePlane3d {
    tvkBasePoint3d origin;
    tvkBasePoint3d xAxis{1.0, 0.0, 0.0};
    tvkBasePoint3d yAxis{0.0, 1.0, 0.0};
};
