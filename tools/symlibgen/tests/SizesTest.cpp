// The library's blocks at the size a planner reads on the 1:50 sheet: each
// symbol of the palettes against the size of its class at the symbol factor
// (25 drawing units per block unit), its connection points on its outline,
// a floor pipe reaching its consumer from below, the stubs of a heating
// consumer side by side, and the riser labels wide enough for their names.
#include "scheme/model/SgSymbolTypes.h"
#include "tools/symlibgen/BlockDrawing.h"
#include "tools/symlibgen/tests/SymlibTestSupport.h"

#include <algorithm>
#include <cmath>

using namespace symlib;

namespace {

constexpr double kSymbolFactor = 25.0; // drawing units per block unit
constexpr double kEdge = 1e-9;

enum class eSizeClass { Consumer, Armature, RiserPart };

const char* ClassName(eSizeClass c)
{
    switch (c) {
    case eSizeClass::Consumer: return "Verbraucher";
    case eSizeClass::Armature: return "Armatur";
    case eSizeClass::RiserPart: return "Teil am Strang";
    }
    return "";
}

bool Picture(const BlockRow& row, Pt& lo, Pt& hi)
{
    std::vector<Prim> prims;
    QString why;
    return RowPicture(row, SourceLookup(), prims, why) && PrimExtents(prims, lo, hi);
}

std::vector<PointDef> Points(const BlockRow& row)
{
    ShapeOut out;
    QString why;
    EXPECT_TRUE(RowGeometry(row, out, why)) << why.toStdString();
    return out.points;
}

const PointDef* Point(const std::vector<PointDef>& points, const char* tag)
{
    for (const PointDef& p : points)
        if (p.tag == tag) return &p;
    return nullptr;
}

// A block fitted into its pipe: "P1" and "P2", or two points of one tag
// (a junction socket's), on one horizontal or vertical line.
bool IsInline(const std::vector<PointDef>& points, bool& vertical)
{
    const PointDef* a = Point(points, "P1");
    const PointDef* b = Point(points, "P2");
    if ((!a || !b) && points.size() == 2 && points[0].tag == points[1].tag) {
        a = &points[0];
        b = &points[1];
    }
    if (!a || !b) return false;
    vertical = a->x == b->x;
    return a->y == b->y || vertical;
}

// A corner armature turns its pipe: "P1" on the x axis, "P2" on the y axis.
bool IsCorner(const std::vector<PointDef>& points)
{
    const PointDef* a = Point(points, "P1");
    const PointDef* b = Point(points, "P2");
    return a && b && a->y == 0 && b->x == 0 && a->x != 0 && b->y != 0;
}

// The classes by symbol type; a block fitted into its pipe is an armature
// whatever its type ("outlet or tee" and "other" name armatures too).
eSizeClass ClassOf(const BlockRow& row, bool& vertical)
{
    if (IsInline(Points(row), vertical) || IsCorner(Points(row))) return eSizeClass::Armature;
    switch (SG::GetSymbolType(CString(row.name))) {
    case SG::eSymOutletOrTee:
    case SG::eSymOther:
        // A composite of these types is a station of parts beside the riser.
        return row.shape == "none" ? eSizeClass::RiserPart : eSizeClass::Consumer;
    case SG::eSymInstantHeater:
    case SG::eSymS76:
    case SG::eSymOutlet5LU:
    case SG::eSymPotableConsumer:
    case SG::eSymS98:
    case SG::eSymS28:
    case SG::eSymBV:
    case SG::eSymHeatGenerator:
    case SG::eSymSmallHeater:
    case SG::eSymGasLA: return eSizeClass::Consumer;
    default: return eSizeClass::RiserPart;
    }
}

// The symbols the palettes and drawings insert: rows with a symbol folder,
// drawn at the symbol factor.
std::vector<const BlockRow*> Symbols()
{
    std::vector<const BlockRow*> out;
    for (const BlockRow& row : SourceTables().blocks)
        if (!row.millimetres && std::any_of(row.folders.begin(), row.folders.end(),
                                            [](const QString& f) { return f.startsWith("sym:"); }))
            out.push_back(&row);
    return out;
}

bool OnOutline(const PointDef& p, const Pt& lo, const Pt& hi)
{
    return std::abs(p.x - lo.x) < kEdge || std::abs(p.x - hi.x) < kEdge || std::abs(p.y - lo.y) < kEdge ||
           std::abs(p.y - hi.y) < kEdge;
}

} // namespace

TEST(SymlibSizes, EverySymbolHasTheSizeOfItsClass)
{
    struct tRange {
        double min, max; // drawing units, per nested armature for composites
    };
    const std::map<eSizeClass, tRange> ranges = {{eSizeClass::Consumer, {300, 450}},
                                                 {eSizeClass::Armature, {150, 250}},
                                                 {eSizeClass::RiserPart, {100, 600}}};
    std::map<eSizeClass, int> counted;
    for (const BlockRow* row : Symbols()) {
        Pt lo, hi;
        ASSERT_TRUE(Picture(*row, lo, hi)) << row->name.toStdString();
        bool vertical = false;
        const eSizeClass c = ClassOf(*row, vertical);
        ++counted[c];
        // An armature is measured along its pipe; a composite of armatures
        // (a meter with its valve) is as long as its parts together.
        // A corner armature along its pipe: in, then out.
        const double size = (IsCorner(Points(*row))                    ? (hi.x - lo.x) + (hi.y - lo.y)
                             : c == eSizeClass::Armature && vertical ? hi.y - lo.y
                                                                     : hi.x - lo.x) *
                            kSymbolFactor;
        const double parts = c == eSizeClass::Armature ? std::max<double>(1, double(row->nested.size())) : 1;
        EXPECT_GE(size, ranges.at(c).min * parts - kEdge) << row->name.toStdString() << " (" << ClassName(c) << ")";
        EXPECT_LE(size, ranges.at(c).max * parts + kEdge) << row->name.toStdString() << " (" << ClassName(c) << ")";
    }
    EXPECT_GT(counted[eSizeClass::Consumer], 20);
    EXPECT_GT(counted[eSizeClass::Armature], 40);
    EXPECT_GT(counted[eSizeClass::RiserPart], 5);
}

TEST(SymlibSizes, ConnectionPointsLieOnTheOutline)
{
    int checked = 0;
    for (const BlockRow& row : SourceTables().blocks) {
        if (IsLabelRow(row) || row.autoPoints) continue;
        Pt lo, hi;
        if (!Picture(row, lo, hi)) continue;
        for (const PointDef& p : Points(row)) {
            EXPECT_TRUE(OnOutline(p, lo, hi)) << row.name.toStdString() << " " << p.tag.toStdString() << " at "
                                              << p.x << ", " << p.y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

// A consumer stands above the floor pipe that serves it, so every point it
// is served by lies on its lower edge. Heat generators stand on the floor
// below their distribution and take their pipes from above.
TEST(SymlibSizes, AFloorPipeReachesAConsumerFromBelow)
{
    int consumers = 0;
    for (const BlockRow* row : Symbols()) {
        bool vertical = false;
        if (ClassOf(*row, vertical) != eSizeClass::Consumer) continue;
        Pt lo, hi;
        ASSERT_TRUE(Picture(*row, lo, hi));
        const bool fromAbove = SG::GetSymbolType(CString(row->name)) == SG::eSymHeatGenerator;
        for (const PointDef& p : Points(*row))
            EXPECT_NEAR(p.y, fromAbove ? hi.y : lo.y, kEdge)
                << row->name.toStdString() << " " << p.tag.toStdString() << (fromAbove ? ": not on top" : ": not at the bottom");
        ++consumers;
    }
    EXPECT_GT(consumers, 20);
    // The gas heater's connection line leads down out of its body.
    for (const char* name : {"X_UWH_V", "X_KWH_V"}) {
        const BlockRow* row = FindRow(name);
        ASSERT_NE(row, nullptr);
        ShapeOut own;
        QString why;
        ASSERT_TRUE(RowGeometry(*row, own, why));
        const PointDef* gas = Point(own.points, "G_");
        ASSERT_NE(gas, nullptr) << name;
        int below = 0;
        for (const Prim& prim : own.prims)
            if (prim.kind == Prim::Line && prim.pts[0].x == gas->x && prim.pts[1].x == gas->x &&
                std::min(prim.pts[0].y, prim.pts[1].y) == gas->y && std::max(prim.pts[0].y, prim.pts[1].y) > gas->y)
                ++below;
        EXPECT_EQ(below, 1) << name << ": the connection line starts at the point and runs up into the body";
        Pt lo, hi;
        ASSERT_TRUE(Picture(*row, lo, hi));
        EXPECT_NEAR(gas->y, lo.y, kEdge) << name;
    }
}

// A heating consumer is drawn unmirrored left of its riser and mirrored
// right of it; its stubs run down to the chain lines, the return's below
// the supply's, and along them to the riser. The stub nearer the riser
// must take the upper line, or the other line runs through it.
TEST(SymlibSizes, TheStubsOfAHeatingConsumerDoNotCross)
{
    struct tStub {
        double x;     // the connection's x in the drawing
        double level; // the chain line's y, below the consumer
    };
    // Whether the vertical of one stub meets the horizontal of the other.
    auto crosses = [](const tStub& a, const tStub& b, double riserX) {
        const double lo = std::min(riserX, b.x), hi = std::max(riserX, b.x);
        return a.x > lo && a.x < hi && b.level < 0 && b.level > a.level;
    };
    int checked = 0;
    for (const BlockRow* row : Symbols()) {
        const std::vector<PointDef> points = Points(*row);
        const PointDef* supply = Point(points, "VL");
        const PointDef* ret = Point(points, "RL");
        bool vertical = false;
        if (!supply || !ret || ClassOf(*row, vertical) != eSizeClass::Consumer ||
            SG::GetSymbolType(CString(row->name)) == SG::eSymHeatGenerator)
            continue;
        for (const double side : {-1.0, 1.0}) {
            const double riserX = -side * 1000; // left of the riser: the riser on the right
            const double mirror = side > 0 ? -1.0 : 1.0;
            const tStub s{supply->x * mirror * kSymbolFactor, -100};
            const tStub r{ret->x * mirror * kSymbolFactor, -140};
            EXPECT_FALSE(crosses(s, r, riserX) || crosses(r, s, riserX))
                << row->name.toStdString() << (side > 0 ? " right" : " left") << " of the riser";
        }
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

// The name field of a riser label holds 20 characters at its text height
// (a sheet font's letter is at most 0.85 of its height wide).
TEST(SymlibSizes, RiserLabelsHoldANameOfTwentyCharacters)
{
    for (const char* name : {"Strang", "Heizung_Strang"}) {
        const BlockRow* row = FindRow(name);
        ASSERT_NE(row, nullptr) << name;
        const double height = row->params.count("th") ? row->params.at("th") : 1.0;
        const PointDef* field = Point(row->points, "NAME");
        ASSERT_NE(field, nullptr) << name;
        Pt lo, hi;
        ASSERT_TRUE(Picture(*row, lo, hi)) << name;
        EXPECT_LE(field->x + 20 * 0.85 * height, hi.x - (field->x - lo.x) + kEdge) << name;
    }
}
