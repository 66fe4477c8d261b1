#pragma once
// The named shapes of the library, built from a few primitives in block
// units (1 unit = 25 mm at the symbol factor, or millimetres). One shape
// gives both the block's geometry and its preview, so the two never drift.

#include "tools/symlibgen/SymTables.h"

#include <QString>

#include <map>
#include <vector>

namespace symlib {

struct Pt {
    double x = 0;
    double y = 0;
};

struct Prim {
    enum Kind { Line, Polyline, Circle, Arc, Solid, Point };
    Kind kind = Line;
    std::vector<Pt> pts;        // ends, vertices, centre, corners
    std::vector<double> bulges; // polylines, one per vertex
    bool closed = false;
    double radius = 0;
    double startAngle = 0; // degrees, counter-clockwise
    double endAngle = 0;
    QString layer; // empty: layer "0", colour ByBlock; else a medium layer, colour ByLayer
};

struct ShapeOut {
    std::vector<Prim> prims;
    std::vector<PointDef> points; // the points the shape itself gives ("auto")
};

// FALSE with a German `why` for an unknown shape or a parameter out of range.
bool BuildShape(const QString& shape, const std::map<QString, double>& params, ShapeOut& out, QString& why);
bool IsKnownShape(const QString& shape);

// The short medium layer of a connection tag ("VL", "RL", "TWK", "TWW",
// "TWZ", "GAS"); empty for any other.
QString MediumLayerOfTag(const QString& tag);

// Extents of primitives; FALSE when there are none with size.
bool PrimExtents(const std::vector<Prim>& prims, Pt& lo, Pt& hi);
// Moves, turns (degrees) and scales primitives (nesting, previews).
void TransformPrims(std::vector<Prim>& prims, double dx, double dy, double rotation, double scale);

} // namespace symlib
