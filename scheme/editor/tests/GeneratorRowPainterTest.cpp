// The row painting without a window: a grid laid out in code, a small
// scheme, a recording device context.

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/GeneratorRowPainter.h"
#include "scheme/editor/tests/EditorFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks how a single row of the scheme grid is painted, by running the painter on a recording
// device context and searching the record for exact lines and texts. A PaintedRow lays out its own
// grid, selects a strang and calls PaintGeneratorRow once, in its constructor. The tests then read
// the drawing from dc and the clickable segments from hits. The scheme must be complete before a
// PaintedRow is made, as later changes to it are not painted.
struct PaintedRow {
    CGeneratorGrid grid;
    tGeneratorHitGeometry hits;
    CRecordingDC dc{800, 400};

    // Four rows of cells in a 600 x 304 frame, the strang shown.
    PaintedRow(CSgFiler& scheme, int row, int strang = 0, int waterHeaterMode = 1)
    {
        AfxEnsureQtApplication();
        grid.SetFrame(tGridRect{0, 0, 600, 304});
        for (int r = 0; r < grid.GetRowCount(); ++r) grid.LayoutRow(r);
        grid.SetSelectedStrang(strang);
        tRowPaintContext context;
        context.Scheme = &scheme;
        context.Grid = &grid;
        // The edit lies below the 304 pixel high frame, and the connection coordinates tested
        // further down follow from it: 350 + 3 = 353 starts the right piece, 250 - 3 = 247 ends
        // the left one, and 334 - 6 = 328 is the height of both.
        context.NameEdit = tGridRect{250, 320, 350, 334};
        context.WaterHeaterMode = waterHeaterMode;
        PaintGeneratorRow(dc, row, context, hits);
    }
    tGridRect Centre(int row) const { return grid.GetCell(row, grid.GetCentreColumn())->Rect; }
    bool StubAbove(int row, int x, COLORREF colour)
    {
        const tGridRect c = Centre(row);
        return dc.Record().HasLine(CPoint(x, c.top - 20), CPoint(x, c.top), colour);
    }
};

TEST(GeneratorRowPainter, DrinkingWaterPipesFollowTheStrangsHighestMedium)
{
    const COLORREF green = RGB(0, 220, 0), red = RGB(255, 0, 0);
    const COLORREF violet = RGB(127, 0, 255), amber = RGB(255, 191, 0);
    const struct {
        int maxPipeType;
        int waterHeaterMode;
        std::vector<COLORREF> pipes; // from the left, 4 pixels apart
    } cases[] = {
        {8, 1, {green}},
        {16, 1, {green, red}},
        {32, 1, {green, red, violet}},
        {32, 0, {green, red, amber}},
    };
    for (const auto& c : cases) {
        EditorScheme scheme(SG::eNetDrinkingWater, 2, 1);
        scheme.filer.GetStrangData(0).TW.MaxPipeType = c.maxPipeType;
        PaintedRow painted(scheme.filer, 0, 0, c.waterHeaterMode);
        const tGridRect centre = painted.Centre(0);
        const int count = static_cast<int>(c.pipes.size());
        // The pipes are centred on the cell as a group. With the cell's middle at m, one pipe
        // stands at m, two at m - 2 and m + 2, three at m - 4, m and m + 4.
        const int first = (centre.left + centre.right) / 2 - 2 * count + 2;
        for (int k = 0; k < count; ++k)
            EXPECT_TRUE(painted.StubAbove(0, first + 4 * k, c.pipes[static_cast<size_t>(k)]))
                << c.maxPipeType << " pipe " << k;
        // The places one step outside the group must stay free of another red pipe on the right
        // and another green one on the left.
        EXPECT_FALSE(painted.StubAbove(0, first + 4 * count, red)) << c.maxPipeType;
        EXPECT_FALSE(painted.StubAbove(0, first - 4, green)) << c.maxPipeType;
    }
}

TEST(GeneratorRowPainter, StoreyZeroHasAPipeBelowOnlyWithSymbolsOrAHouseConnection)
{
    const COLORREF supply = RGB(255, 0, 0);
    for (const char* block : {static_cast<const char*>(nullptr), "H_Ventil"}) {
        EditorScheme scheme(SG::eNetHeating, 2, 1);
        if (block) scheme.Put(SG::tSymbolPos(0, 0, SG::eSideRight, 0), block);
        PaintedRow painted(scheme.filer, 0);
        const tGridRect c = painted.Centre(0);
        // With two pipes side by side the supply is the left one, 2 pixels left of the middle.
        const int x = (c.left + c.right) / 2 - 2;
        EXPECT_EQ(painted.dc.Record().HasLine(CPoint(x, c.bottom), CPoint(x, c.bottom + 20), supply), block != nullptr);
        // The riser's hit line ends at the cell without a connection below.
        EXPECT_EQ(painted.hits.Riser.at(0).y2, block ? c.bottom + 19 : c.bottom);
    }
}

TEST(GeneratorRowPainter, SectionTextsOfSymbolsAndOfTheStrangConnection)
{
    EditorScheme scheme(SG::eNetHeating, 2, 2);
    SG::tSymbol& valve = scheme.Put(SG::tSymbolPos(0, 0, SG::eSideRight, 1), "H_Ventil");
    // The reference points into the scheme, so the values set here are what the painter reads
    // below: 2.0 with 3 bends becomes "2,0/3", and the strang's 1.5 without bends becomes "1,50".
    valve.Section0.Length = 2.0;
    valve.Section0.AddBend90Count = 3;
    scheme.filer.GetStrangData(0).Section.Length = 1.5;
    PaintedRow painted(scheme.filer, 0);
    EXPECT_TRUE(painted.dc.Record().HasText(CString("2,0/3")));
    EXPECT_TRUE(painted.dc.Record().HasText(CString("1,50")));
    // The first strang has a right piece only; its hit line lies 6 pixels
    // above the edit's bottom.
    EXPECT_TRUE(painted.hits.Connections[0].IsEmpty());
    EXPECT_EQ(painted.hits.Connections[1], (tGeneratorSegment{353, 328, 413, 328}));

    // The last strang mirrors the first: only its left piece exists, 60 pixels long from 187 to
    // 247.
    PaintedRow second(scheme.filer, 0, 1);
    EXPECT_EQ(second.hits.Connections[0], (tGeneratorSegment{187, 328, 247, 328}));
    EXPECT_TRUE(second.hits.Connections[1].IsEmpty());
}

TEST(GeneratorRowPainter, InvalidRowsAndStrangsPaintNothingButTheClearing)
{
    EditorScheme scheme(SG::eNetHeating, 2, 1);
    // One index lies below the range and one beyond the single strang.
    for (int strang : {-1, 5}) {
        PaintedRow painted(scheme.filer, 0, strang);
        EXPECT_EQ(painted.dc.Record().Count(DrawOp::Line), 0) << strang;
        EXPECT_TRUE(painted.hits.Riser.empty()) << strang;
    }
    PaintedRow above(scheme.filer, 3); // no storey in that row
    EXPECT_EQ(above.dc.Record().Count(DrawOp::Line), 0);
}

} // namespace
