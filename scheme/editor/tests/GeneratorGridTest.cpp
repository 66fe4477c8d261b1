// The generator's grid geometry: sizes, cells and positions, slot x
// positions, strang buttons and both scroll ranges.

#include "scheme/editor/GeneratorGrid.h"
#include "scheme/editor/tests/EditorFixture.h"

#include <gtest/gtest.h>

namespace {

// A frame at (10, 5) of the given size.
CGeneratorGrid GridOfSize(int width, int height)
{
    CGeneratorGrid grid;
    grid.SetFrame(tGridRect{10, 5, 10 + width, 5 + height});
    grid.LayoutRow(0);
    return grid;
}

TEST(GeneratorGrid, SizesFollowTheFrame)
{
    struct Case {
        int width, height, rows, columns;
    } const cases[] = {
        {41, 400, 5, 1},   // narrower than 42 pixels: still one column
        {30, 75, 0, 1},    // lower than 76 pixels: no row
        {42, 76, 1, 1},
        {84, 152, 2, 2},
        {458 * 3 / 2, 384 * 3 / 2, 7, 17}, // the embedded layout at 1.5 pixels per dialog unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const CGeneratorGrid grid = GridOfSize(c.width, c.height);
        EXPECT_EQ(grid.GetRowCount(), c.rows);
        EXPECT_EQ(grid.GetColumnCount(), c.columns);
        EXPECT_EQ(grid.GetHomeColumn(), c.columns / 2);
        EXPECT_EQ(grid.GetCentreColumn(), c.columns / 2);
    }
}

TEST(GeneratorGrid, CellsSitOnTheirPitchWithIdsFrom6000)
{
    CGeneratorGrid grid = GridOfSize(201, 160); // 5 columns, 2 rows
    ASSERT_EQ(grid.GetColumnCount(), 5);
    const CGeneratorGrid::tLayoutChange second = grid.LayoutRow(1);
    EXPECT_EQ(second.Created, (std::vector<int>{6005, 6006, 6007, 6008, 6009}));
    const CGeneratorGrid::tCell* first = grid.GetCell(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id, 6000);
    EXPECT_EQ(first->Rect, (tGridRect{16, 165 - 76, 52, 165 - 76 + 36}));
    const CGeneratorGrid::tCell* above = grid.GetCell(1, 2);
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(above->Rect, (tGridRect{16 + 2 * 39, 165 - 152, 16 + 2 * 39 + 36, 165 - 152 + 36}));
    int row = -1, column = -1;
    EXPECT_TRUE(grid.FindCell(6007, row, column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
    EXPECT_FALSE(grid.FindCell(5999, row, column));
    // Laying a row out again moves its buttons and makes none.
    EXPECT_TRUE(grid.LayoutRow(1).Created.empty());
    // A row at or above the row count is not laid out.
    EXPECT_TRUE(grid.LayoutRow(2).Created.empty());
    EXPECT_EQ(grid.GetCell(2, 0), nullptr);
    EXPECT_EQ(grid.GetNextControlId(), 6010);
}

TEST(GeneratorGrid, AResizeRecentresTheStrangAndKeepsTheScroll)
{
    CGeneratorGrid grid = GridOfSize(400, 160); // 10 columns
    ASSERT_EQ(grid.GetColumnCount(), 10);
    grid.LayoutRow(1);
    ASSERT_TRUE(grid.SetHorizontalPos(2));
    EXPECT_EQ(grid.GetCentreColumn(), 3);
    grid.SetFrame(tGridRect{10, 5, 10 + 250, 5 + 80}); // 6 columns, 1 row
    const CGeneratorGrid::tLayoutChange change = grid.LayoutRow(0);
    EXPECT_EQ(grid.GetColumnCount(), 6);
    EXPECT_EQ(grid.GetHomeColumn(), 3);
    EXPECT_EQ(grid.GetCentreColumn(), 3);
    EXPECT_EQ(grid.GetHorizontalPos(), 2);
    EXPECT_EQ(change.OldHomeColumn, 5);
    EXPECT_EQ(change.HiddenRows, std::vector<int>{1});
    EXPECT_EQ(change.Destroyed.size(), 8u); // columns 6 to 9 of both rows
    EXPECT_EQ(grid.GetCell(0, 6), nullptr);
}

TEST(GeneratorGrid, CellsAndPositionsMapBothWays)
{
    CGeneratorGrid grid = GridOfSize(7 * 39 + 6, 3 * 76); // 7 columns, centre 3
    for (int r = 1; r < 3; ++r) grid.LayoutRow(r);
    grid.SetSelectedStrang(1);
    grid.SetStoreyOffset(1);
    struct Case {
        int row, column;
        BOOL slot;
        SG::tSymbolPos pos;
    } const cases[] = {
        {0, 3, FALSE, SG::tSymbolPos(1, 1, SG::eSideRight, -1)}, // the strang's own cell
        {0, 2, TRUE, SG::tSymbolPos(1, 1, SG::eSideLeft, 0)},    // key 0 left: next to the centre
        {2, 6, TRUE, SG::tSymbolPos(3, 1, SG::eSideRight, 2)},   // key 2 right: three columns out
        {1, 0, TRUE, SG::tSymbolPos(2, 1, SG::eSideLeft, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        SG::tSymbolPos pos;
        EXPECT_EQ(grid.CellToSymbolPos(c.row, c.column, pos), c.slot);
        EXPECT_EQ(pos.Storey, c.pos.Storey);
        EXPECT_EQ(pos.Strang, c.pos.Strang);
        EXPECT_EQ(pos.Side, c.pos.Side);
        EXPECT_EQ(pos.Key, c.pos.Key);
        if (!c.slot) continue;
        EXPECT_EQ(grid.GetColumnOfPos(pos), c.column);
        EXPECT_EQ(grid.GetCellOfPos(pos), grid.GetCell(c.row, c.column));
    }
    EXPECT_EQ(grid.GetColumnOfPos(SG::tSymbolPos(1, 1, SG::eSideLeft, -1)), -1);
    EXPECT_EQ(grid.GetCellOfPos(SG::tSymbolPos(1, 1, SG::eSideRight, 3)), nullptr); // off the grid
    EXPECT_EQ(grid.GetCellOfPos(SG::tSymbolPos(0, 1, SG::eSideRight, 0)), nullptr); // below row 0
}

TEST(GeneratorGrid, SlotXOnAndOffTheGrid)
{
    CGeneratorGrid grid = GridOfSize(5 * 39 + 6, 76); // 5 columns, centre 2, cells from x 16
    bool visible = false;
    EXPECT_EQ(grid.GetSlotX(SG::eSideRight, -1, 0, visible), 16 + 2 * 39 + 18);
    EXPECT_TRUE(visible);
    EXPECT_EQ(grid.GetSlotX(SG::eSideLeft, 1, 0, visible), 16 + 18);
    EXPECT_TRUE(visible);
    EXPECT_EQ(grid.GetSlotX(SG::eSideLeft, 2, 0, visible), 16);
    EXPECT_FALSE(visible);
    EXPECT_EQ(grid.GetSlotX(SG::eSideRight, 4, 0, visible), 16 + 4 * 39 + 36);
    EXPECT_FALSE(visible);
}

TEST(GeneratorGrid, StrangButtons)
{
    struct Case {
        int strangs, frameWidth, width, pitch, firstLeft;
    } const cases[] = {
        {20, 600, 28, 30, 10},           // squeezed from the frame's left edge
        {3, 600, 60, 63, 400 - (3 * 63 - 3) / 2}, // centred under the name edit
        {1, 600, 60, 63, 400 - (63 - 3) / 2},
    };
    const tGridRect edit{300, 500, 500, 518};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strangs);
        CGeneratorGrid grid;
        grid.SetFrame(tGridRect{10, 5, 10 + c.frameWidth, 400});
        grid.SetSelectedStrang(1);
        grid.RebuildStrangButtons(c.strangs, edit);
        const auto& buttons = grid.GetStrangButtons();
        ASSERT_EQ(static_cast<int>(buttons.size()), c.strangs);
        EXPECT_EQ(buttons[0].Rect.left, c.firstLeft);
        EXPECT_EQ(buttons[0].Rect.Width(), c.width);
        if (c.strangs > 1) {
            EXPECT_EQ(buttons[1].Rect.left - buttons[0].Rect.left, c.pitch);
            EXPECT_TRUE(buttons[1].On);
        }
        EXPECT_EQ(buttons[0].Rect.Height(), 20);
        const int gap = c.pitch - c.width;
        EXPECT_EQ(buttons[0].Rect.top, edit.bottom + gap);
        EXPECT_EQ(grid.GetNewStrangLeftRect().right, buttons[0].Rect.left - gap);
        EXPECT_EQ(grid.GetNewStrangRightRect().left, buttons.back().Rect.right + gap);
        EXPECT_EQ(grid.GetNewStrangLeftRect().Width(), 20);
        EXPECT_EQ(grid.GetStrangOfButton(buttons.back().Id), c.strangs - 1);
        EXPECT_EQ(grid.GetStrangOfButton(4711), -1);
    }
}

TEST(GeneratorGrid, FewerStrangsHideSurplusButtonsAndKeepTheirIds)
{
    CGeneratorGrid grid;
    grid.SetFrame(tGridRect{0, 0, 600, 400});
    const tGridRect edit{200, 410, 400, 428};
    grid.RebuildStrangButtons(3, edit);
    const int lastId = grid.GetStrangButtons()[2].Id;
    grid.RebuildStrangButtons(0, edit); // no strangs: no buttons shown, the new-strang buttons placed
    for (const auto& button : grid.GetStrangButtons()) EXPECT_FALSE(button.Shown);
    EXPECT_LT(grid.GetNewStrangLeftRect().right, grid.GetNewStrangRightRect().left + 1);
    grid.RebuildStrangButtons(3, edit);
    EXPECT_EQ(grid.GetStrangButtons()[2].Id, lastId);
    EXPECT_FALSE(grid.SelectStrang(3, 3));
    EXPECT_TRUE(grid.SelectStrang(2, 3));
    EXPECT_TRUE(grid.GetStrangButtons()[2].On);
    EXPECT_FALSE(grid.GetStrangButtons()[0].On);
}

TEST(GeneratorGrid, HorizontalRange)
{
    CGeneratorGrid grid = GridOfSize(7 * 39 + 6, 76); // 7 columns, home 3, right room 3
    ASSERT_EQ(grid.GetHomeColumn(), 3);
    struct Case {
        int left, right;
        tGridScrollInfo info;
    } const cases[] = {
        {2, 2, {0, 0, 0, 0, false}},  // both sides fit
        {3, 0, {-1, 6, 7, 0, true}},  // only the left side overflows
        {0, 5, {0, 9, 7, 0, true}},   // only the right side
        {5, 4, {-3, 8, 7, 0, true}},  // both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "/" << c.right);
        EXPECT_EQ(grid.ComputeHScrollInfo(c.left, c.right), c.info);
    }
}

TEST(GeneratorGrid, SlotNeedsOfTheScheme)
{
    EditorScheme s; // strang 0: left key 0 in storey 0, right keys 0 and 2 in storey 1
    int left = -1, right = -1;
    CGeneratorGrid::GetSlotNeeds(s.filer, 0, left, right);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 3);
    CGeneratorGrid::GetSlotNeeds(s.filer, 5, left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

TEST(GeneratorGrid, VerticalRange)
{
    CGeneratorGrid grid = GridOfSize(200, 6 * 76); // 6 rows
    struct Case {
        int storeys, offset;
        tGridScrollInfo info;
        int offsetAfter;
    } const cases[] = {
        {3, 0, {0, 0, 0, 0, false}, 0},   // 3 storeys and the empty row fit into 6 rows
        {5, 2, {0, 0, 0, 0, false}, 0},   // 6 rows exactly: disabled, offset back to 0
        {8, 0, {0, 8, 6, 3, true}, 0},
        {8, 3, {0, 8, 6, 0, true}, 3},    // scrolled to the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeys);
        grid.SetStoreyOffset(c.offset);
        EXPECT_EQ(grid.ComputeVScrollInfo(c.storeys), c.info);
        EXPECT_EQ(grid.GetStoreyOffset(), c.offsetAfter);
    }
    // The bar's top shows the top storeys and the empty row above them.
    const tGridScrollInfo bar{0, 8, 6, 3, true};
    EXPECT_TRUE(grid.SetVerticalPos(3, bar));
    EXPECT_EQ(grid.GetStoreyOffset(), 0);
    EXPECT_TRUE(grid.SetVerticalPos(0, bar));
    EXPECT_EQ(grid.GetStoreyOffset(), 3);
    EXPECT_FALSE(grid.SetVerticalPos(0, bar)); // the same position is ignored
}

TEST(GeneratorGrid, RowsShowStoreysThenTheEmptyRowAbove)
{
    CGeneratorGrid grid = GridOfSize(200, 6 * 76); // 6 rows
    using K = CGeneratorGrid::ERowKind;
    const K three[] = {K::eStoreyRow, K::eStoreyRow, K::eStoreyRow, K::eRowAboveTop, K::eHiddenRow, K::eHiddenRow};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(grid.GetRowKind(r, 3), three[r]) << r;
    EXPECT_EQ(grid.GetRowKind(6, 3), K::eHiddenRow); // past the row count
    EXPECT_EQ(grid.GetRowKind(0, 0), K::eRowAboveTop); // no storey: the row that makes the first
    grid.SetStoreyOffset(4);                          // 9 storeys scrolled to the top
    EXPECT_EQ(grid.GetRowKind(4, 9), K::eStoreyRow);
    EXPECT_EQ(grid.GetRowKind(5, 9), K::eRowAboveTop);
}

TEST(GeneratorGrid, ScrollPositionByCode)
{
    const tGridScrollInfo bar{-2, 9, 7, 0, true}; // max position 3
    struct Case {
        unsigned int code;
        int pos, thumb, result;
    } const cases[] = {
        {0, 0, 0, -1}, {0, -2, 0, -2},  // line up, at the top
        {1, 0, 0, 1},  {1, 3, 0, 3},    // line down, at the bottom
        {2, 0, 0, -2}, {3, 0, 0, 3},    // page up and down, clamped
        {4, 0, 2, 2},  {5, 0, -1, -1},  // thumb
        {6, 1, 0, -2}, {7, 1, 0, 3},    // top, bottom
        {8, 1, 0, 1},                   // end scroll keeps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.pos);
        tGridScrollInfo now = bar;
        now.nPos = c.pos;
        now.nTrackPos = 2;
        EXPECT_EQ(CGeneratorGrid::ComputeScrollPos(c.code, c.thumb, now), c.result);
        // A scroll message ends on the tracking position.
        EXPECT_EQ(CGeneratorGrid::GetScrollTarget(c.code, c.thumb, now), c.code == 8 ? 2 : c.result);
    }
}

TEST(GeneratorGrid, TheCellToMark)
{
    CGeneratorGrid grid = GridOfSize(7 * 39 + 6, 2 * 76); // 7 columns, centre 3, 2 rows
    grid.LayoutRow(1);
    grid.SetSelectedStrang(0);
    grid.RebuildStrangButtons(3, tGridRect{100, 200, 200, 218});
    ASSERT_TRUE(grid.SetHorizontalPos(1));
    bool changed = true;
    // A symbol of the selected strang: its cell, nothing else changes.
    EXPECT_EQ(grid.GetCellToMark(SG::tSymbolPos(1, 0, SG::eSideLeft, 0), 3, changed), grid.GetCell(1, 1));
    EXPECT_FALSE(changed);
    // Another strang is selected first and the scrolling reset.
    EXPECT_EQ(grid.GetCellToMark(SG::tSymbolPos(0, 2, SG::eSideRight, 1), 3, changed), grid.GetCell(0, 5));
    EXPECT_TRUE(changed);
    EXPECT_EQ(grid.GetSelectedStrang(), 2);
    EXPECT_EQ(grid.GetHorizontalPos(), 0);
    EXPECT_TRUE(grid.GetStrangButtons()[2].On);
    // A strang without symbol position: its own cell in row 0.
    EXPECT_EQ(grid.GetCellToMark(SG::tSymbolPos(-1, 1, SG::eSideNone, -1), 3, changed), grid.GetCell(0, 3));
    EXPECT_TRUE(changed);
    // No valid strang: nothing to mark, nothing changed.
    EXPECT_EQ(grid.GetCellToMark(SG::tSymbolPos(0, 7, SG::eSideRight, 0), 3, changed), nullptr);
    EXPECT_FALSE(changed);
    EXPECT_EQ(grid.GetSelectedStrang(), 1);
}

} // namespace
