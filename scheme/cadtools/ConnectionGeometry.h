#pragma once
// The vertices of connecting polylines: down or up from the first point to
// a level, across and to the second point, with quarter-circle corners.
// Plain arithmetic, so the shapes can be checked without a drawing.

#include "platform/arx/base/AcGePoint3d.h"

#include <vector>

struct PolyVertex {
    double X = 0.0;
    double Y = 0.0;
    double Bulge = 0.0;
};

// Three legs: A to the level y, across to B's x, to B. Corners have the
// radius 50 u (less where a leg is shorter, or where both corners share a
// short middle leg); a corner not above 10 u is not rounded.
std::vector<PolyVertex> LevelConnectionVertices(const AcGePoint3d& a, const AcGePoint3d& b, double level,
                                                double unit);
// Five legs: A to level, across to xLevel, to level2, across to B's x, to B.
std::vector<PolyVertex> JogConnectionVertices(const AcGePoint3d& a, const AcGePoint3d& b, double level,
                                              double xLevel, double level2, double unit);
