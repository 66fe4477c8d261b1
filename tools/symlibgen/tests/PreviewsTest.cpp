// Previews read back through the slide reader, are not empty, keep the
// proportions of what they show and leave the margin free.
#include "platform/designui/SlideFile.h"
#include "tools/symlibgen/BlockDrawing.h"
#include "tools/symlibgen/SlideOut.h"
#include "tools/symlibgen/tests/SymlibTestSupport.h"

#include <algorithm>
#include <cmath>

using namespace symlib;

namespace {

// Starts inside out, so the first add sets both corners. A box nothing was added to keeps a
// negative width and fails the size checks.
struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(double x, double y)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

// Extents of a slide in its own coordinates. Arcs are sampled at 65 angles, so an arc's box can
// fall short by a trifle: a full turn has steps of 5.625 degrees, and an extreme point half a step
// away is missed by about 0.0012 of the radius.
Box slideBox(const SlideFile& slide)
{
    Box b;
    for (const SlideFile::Element& e : slide.Elements()) {
        if (e.kind == SlideFile::Kind::Circle) {
            b.add(e.points[0].x - e.radius, e.points[0].y - e.radius);
            b.add(e.points[0].x + e.radius, e.points[0].y + e.radius);
        } else if (e.kind == SlideFile::Kind::Arc) {
            // The end is raised by whole turns until it lies past the start: 270 to 90 becomes 270
            // to 450, a sweep of 180 degrees. Equal angles give a full turn.
            double a2 = e.endAngle;
            while (a2 <= e.startAngle) a2 += 360;
            for (int i = 0; i <= 64; ++i) {
                const double a = (e.startAngle + (a2 - e.startAngle) * i / 64) * M_PI / 180;
                b.add(e.points[0].x + e.radius * std::cos(a), e.points[0].y + e.radius * std::sin(a));
            }
        } else {
            for (const SlideFile::Point& p : e.points) b.add(p.x, p.y);
        }
    }
    return b;
}

} // namespace

TEST(SymlibPreviews, EverySlideReadsBackWithTheProportionsOfItsBlock)
{
    int slides = 0;
    for (const PaletteRow& r : SourceTables().palette) {
        const QString name = r.slideName.isEmpty() ? r.blockName : r.slideName;
        SCOPED_TRACE(name.toStdString());
        SlideFile slide;
        CString error;
        ASSERT_TRUE(slide.Read(CString(SupportFolder() + SlidePath(TradeOfGenerator(r.generator), name)), error))
            << error.ToQString().toStdString();
        EXPECT_FALSE(slide.IsEmpty());
        ++slides;
        const BlockRow* row = FindRow(r.blockName);
        std::vector<Prim> prims;
        QString why;
        if (row && !row->folders.isEmpty()) {
            ASSERT_TRUE(RowPicture(*row, SourceLookup(), prims, why));
        } else {
            continue; // preview-only pictures are checked below
        }
        Pt lo, hi;
        ASSERT_TRUE(PrimExtents(prims, lo, hi));
        const Box b = slideBox(slide);
        const double w = b.x1 - b.x0, h = b.y1 - b.y0;
        // The larger side fills the square less its margins; the other keeps the ratio.
        EXPECT_NEAR(std::max(w, h), 1 - 2 * kSlideMargin, 2e-3);
        // The ratio is compared by cross-multiplying, so a flat picture causes no division by
        // zero. A picture 2 wide and 6.25 tall drawn 0.288 by 0.9 gives 1.8 on both sides. The
        // tolerance grows with the picture's larger side.
        EXPECT_NEAR(w * (hi.y - lo.y), h * (hi.x - lo.x), 2e-3 * std::max(hi.x - lo.x, hi.y - lo.y));
        EXPECT_GE(b.x0, kSlideMargin - 1e-6);
        EXPECT_LE(b.x1, 1 - kSlideMargin + 1e-6);
        EXPECT_GE(b.y0, kSlideMargin - 1e-6);
        EXPECT_LE(b.y1, 1 - kSlideMargin + 1e-6);
    }
    // Counted before the preview-only rows are skipped, so this is the number of palette slides
    // read, not of proportions compared.
    EXPECT_GE(slides, 10);
    for (const PreviewRow& p : SourceTables().previews)
        for (const QString& trade : p.trades) {
            SlideFile slide;
            CString error;
            EXPECT_TRUE(slide.Read(CString(SupportFolder() + SlidePath(trade, p.name)), error)) << p.name.toStdString();
            EXPECT_FALSE(slide.IsEmpty()) << p.name.toStdString();
        }
}

TEST(SymlibPreviews, ATallShapeStaysTall)
{
    // A vertical valve is four times as tall as wide in the block; the
    // slide must not stretch it to the square.
    std::vector<Prim> prims;
    ShapeOut out;
    QString why;
    ASSERT_TRUE(BuildShape("valve", {{"rot", 90}}, out, why));
    SlideFile slide;
    ASSERT_TRUE(PrimsToSlide(out.prims, slide, why));
    const Box b = slideBox(slide);
    // Turned by 90 degrees the valve is 2 wide and 6.25 tall. The height takes the 0.9 between the
    // margins, the width becomes 0.9 * 2 / 6.25 = 0.288, and centring puts it between 0.356 and
    // 0.644.
    EXPECT_NEAR(b.y1 - b.y0, 0.9, 1e-9);
    EXPECT_NEAR((b.x1 - b.x0) / (b.y1 - b.y0), 2.0 / 6.25, 1e-9);
    EXPECT_NEAR((b.x0 + b.x1) / 2, 0.5, 1e-9);
}

TEST(SymlibPreviews, NothingToShowIsRefused)
{
    SlideFile slide;
    QString why;
    // An empty list has no extents to scale by, so the call must fail with a reason and leave the
    // slide empty.
    EXPECT_FALSE(PrimsToSlide({}, slide, why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(slide.IsEmpty());
}
