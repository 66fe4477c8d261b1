#pragma once
// The display list of the view: the model space of a drawing database as
// flat 2D primitives in world coordinates, each with its final colour and
// lineweight. Block references are flattened (to a depth of 16, a block
// that contains itself drawn once), linetype dashes are cut into pieces and
// arcs are approximated by short chords, so painting and printing only
// transform points. Nothing here knows of windows.

#include <cstdint>
#include <string>
#include <vector>

class AcDbDatabase;

struct DlPoint {
    double x = 0.0;
    double y = 0.0;
};

struct DlBox {
    DlPoint min{1e300, 1e300};
    DlPoint max{-1e300, -1e300};
    bool isEmpty() const { return min.x > max.x || min.y > max.y; }
    void add(const DlPoint& p);
    void add(const DlBox& b);
    bool intersects(const DlBox& b) const
    {
        return !(b.min.x > max.x || b.max.x < min.x || b.min.y > max.y || b.max.y < min.y);
    }
};

// Text anchors: where the anchor point sits on the text.
enum class DlHAlign { Left, Center, Right };
enum class DlVAlign { Baseline, Bottom, Middle, Top };

struct DlPrimitive {
    enum Kind { Polyline, Fill, Text, Image };
    Kind kind = Polyline;
    std::uint32_t rgb = 0;     // 0xRRGGBB
    double weightMm = 0.25;
    bool closed = false;       // polylines: back to the first point
    // Polyline and fill: the points. Text: the anchor. Image: the lower
    // left corner, then the ends of its bottom and left edges.
    std::vector<DlPoint> points;
    // Texts: one unit of the text's own frame (one text height) along the
    // baseline (width factor, mirroring) and upwards (oblique, mirroring).
    DlPoint xAxis, yAxis;
    DlHAlign hAlign = DlHAlign::Left;
    DlVAlign vAlign = DlVAlign::Baseline;
    std::u16string text;
    // Images: the picture file and its size in pixels.
    std::string imagePath;
    int imageWidth = 0, imageHeight = 0;
    DlBox box; // world extents, for culling
};

struct DisplayList {
    std::vector<DlPrimitive> primitives;
    DlBox extents;          // of what is drawn
    int skippedKinds = 0;   // entities of kinds the view does not draw
    // Builds the list from the database's model space; empty without one.
    void build(AcDbDatabase* db);
    void clear();
};

// Bounds of what the view reads.
namespace DisplayLimits {
constexpr int kMaxBlockDepth = 16;
constexpr int kMaxImageSide = 8192;
constexpr long long kMaxImagePixels = 32LL * 1024 * 1024;
constexpr int kMaxDashesPerCurve = 20000; // beyond it the curve is drawn solid
}
