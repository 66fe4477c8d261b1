/*
 * Turns the frame rectangle into cell and button rectangles and maps between cells and symbol
 * positions, with scrolling expressed as a shifted centre column and a storey offset. The frame
 * has to be set and row 0 laid out first, because the column count, home column and centre column
 * come from that step and the mappings, slot positions and horizontal range depend on them. Scroll
 * ranges are computed from the scheme's needs, a scroll code is turned into a position within
 * them, and the setters convert that position back into the centre column or storey offset. No
 * window is touched: LayoutRow reports what the owner has to create, destroy or hide.
 */
#include "scheme/editor/GeneratorGrid.h"

#include "scheme/model/CSgFiler.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Scroll codes as Windows numbers them.
enum : unsigned int {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7,
    kEndScroll = 8,
};

constexpr int kStrangButtonWidth = 60;
constexpr int kStrangButtonGap = 3;
constexpr int kStrangButtonHeight = 20;
constexpr int kNewStrangButtonWidth = 20;

} // namespace

int CGeneratorGrid::GetRowCount() const
{
    if (m_frame.IsEmpty()) return 0;
    // Only whole rows count: a height of 380 gives 5 rows, 379 gives 4.
    return m_frame.Height() / RowPitch;
}

CGeneratorGrid::tLayoutChange CGeneratorGrid::LayoutRow(int row)
{
    tLayoutChange change;
    if (m_frame.IsEmpty() || row < 0) return change;
    // The cells start 3 pixels inside the frame's left edge.
    const int frameWidth = m_frame.Width() - HorizontalGap;

    // Only these rows measure the frame again; other rows are placed with the counts already
    // stored. After a frame change, row 0 therefore has to be laid out before the rest.
    if (row == 0 || row >= static_cast<int>(m_cells.size())) {
        const int oldRows = m_rowCount;
        const int oldHome = m_homeColumn;
        m_rowCount = GetRowCount();
        // A frame 400 wide gives (397 - 3) / 39 = 10 columns with home column 5. A very narrow
        // frame still gets one column.
        const int columns = std::max(1, (frameWidth - HorizontalGap) / ColumnPitch);
        const bool columnsChanged = columns != m_columnCount;
        if (columnsChanged) {
            m_columnCount = columns;
            m_homeColumn = columns / 2;
            m_centreColumn = m_homeColumn;
        }
        // Rows that no longer fit keep their cells and ids and are only marked hidden, so a frame
        // that grows again reuses the same buttons.
        if (m_rowCount < oldRows) {
            for (int r = m_rowCount; r < std::min(oldRows, static_cast<int>(m_cells.size())); ++r) {
                for (tCell& cell : m_cells[static_cast<size_t>(r)]) cell.Hidden = true;
                change.HiddenRows.push_back(r);
            }
        } else if (m_rowCount > static_cast<int>(m_cells.size())) {
            m_cells.resize(static_cast<size_t>(m_rowCount), std::vector<tCell>(static_cast<size_t>(m_columnCount)));
        }
        if (columnsChanged) {
            for (std::vector<tCell>& cells : m_cells) {
                // The ids of dropped columns are collected before the resize discards their cells.
                // Columns added by the resize start with id 0 and get a button when their row is
                // placed.
                for (size_t c = static_cast<size_t>(m_columnCount); c < cells.size(); ++c)
                    if (cells[c].Id) change.Destroyed.push_back(cells[c].Id);
                cells.resize(static_cast<size_t>(m_columnCount));
            }
        }
        // On the first layout the old home column is -1, so there is nothing to clear.
        if (oldHome >= 0 && oldHome != m_homeColumn) change.OldHomeColumn = oldHome;
    }

    // After shrinking, m_cells can hold more rows than m_rowCount, so both limits are checked.
    if (row >= m_rowCount || row >= static_cast<int>(m_cells.size())) return change;
    std::vector<tCell>& cells = m_cells[static_cast<size_t>(row)];
    for (int c = 0; c < m_columnCount; ++c) {
        tCell& cell = cells[static_cast<size_t>(c)];
        const int left = columnLeft(c);
        // Rows are stacked upwards. With the frame's bottom at 400, row 0 spans 324 to 360 and row
        // 1 spans 248 to 284, which leaves the 40 pixel gap between them.
        const int top = m_frame.bottom - (row + 1) * RowPitch;
        cell.Rect = tGridRect{left, top, left + ButtonWidth, top + ButtonHeight};
        cell.Hidden = false;
        // A cell gets its id once; laying the row out again only moves the button.
        if (!cell.Id) {
            cell.Id = m_nextId++;
            change.Created.push_back(cell.Id);
        }
    }
    return change;
}

CGeneratorGrid::ERowKind CGeneratorGrid::GetRowKind(int row, int storeys) const
{
    if (row < 0 || row >= m_rowCount) return eHiddenRow;
    // With 5 storeys and an offset of 2, rows 0 to 2 show storeys, row 3 is the empty row and
    // higher rows are hidden.
    const int top = storeys - m_storeyOffset;
    if (row < top) return eStoreyRow;
    return row == top ? eRowAboveTop : eHiddenRow;
}

BOOL CGeneratorGrid::CellToSymbolPos(int row, int column, SG::tSymbolPos& pos) const
{
    // With the centre at column 5, column 7 is key 1 on the right and column 4 is key 0 on the
    // left. The centre itself gives key -1, and pos is filled in even then.
    const int key = std::abs(column - m_centreColumn) - 1;
    pos.Set(row + m_storeyOffset, m_selectedStrang, column >= m_centreColumn ? SG::eSideRight : SG::eSideLeft, key);
    return key >= 0 ? TRUE : FALSE;
}

int CGeneratorGrid::GetColumnOfPos(const SG::tSymbolPos& pos) const
{
    if (pos.Key < 0) return -1;
    // The inverse of CellToSymbolPos. The column may lie outside the grid when scrolled; GetCell
    // answers null for it.
    return pos.Side == SG::eSideRight ? m_centreColumn + pos.Key + 1 : m_centreColumn - (pos.Key + 1);
}

const CGeneratorGrid::tCell* CGeneratorGrid::GetCell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_cells.size())) return nullptr;
    const std::vector<tCell>& cells = m_cells[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
    const tCell& cell = cells[static_cast<size_t>(column)];
    return cell.Id ? &cell : nullptr;
}

const CGeneratorGrid::tCell* CGeneratorGrid::GetCellOfPos(const SG::tSymbolPos& pos) const
{
    if (!pos.IsValid()) return nullptr;
    return GetCell(pos.Storey - m_storeyOffset, GetColumnOfPos(pos));
}

int CGeneratorGrid::GetSlotX(int side, int key, int row, bool& visible) const
{
    const int column = side == SG::eSideRight ? m_centreColumn + key + 1 : m_centreColumn - (key + 1);
    visible = false;
    if (column >= 0 && column < m_columnCount) {
        if (const tCell* cell = GetCell(row, column)) {
            visible = true;
            return (cell->Rect.left + cell->Rect.right) / 2;
        }
        // The column is on the grid but the row has no button there: the centre is still returned,
        // with visible left false.
        return columnLeft(column) + ButtonWidth / 2;
    }
    if (column < 0) return columnLeft(0);
    return columnLeft(m_columnCount - 1) + ButtonWidth;
}

BOOL CGeneratorGrid::FindCell(int id, int& row, int& column) const
{
    // Cells without a button carry id 0, so searching for 0 would match one of them.
    if (id == 0) return FALSE;
    for (size_t r = 0; r < m_cells.size(); ++r)
        for (size_t c = 0; c < m_cells[r].size(); ++c)
            if (m_cells[r][c].Id == id) {
                row = static_cast<int>(r);
                column = static_cast<int>(c);
                return TRUE;
            }
    return FALSE;
}

void CGeneratorGrid::RebuildStrangButtons(int strangs, const tGridRect& nameEdit)
{
    strangs = std::max(0, strangs);
    int width = kStrangButtonWidth;
    int gap = kStrangButtonGap;
    int pitch = width + gap;
    int left = 0;
    // Ten strangs need 630 pixels; in a frame 400 wide the pitch becomes 40 and each button 38
    // wide.
    if (strangs > 0 && strangs * pitch > m_frame.Width()) {
        pitch = m_frame.Width() / strangs;
        gap = 2;
        width = pitch - gap;
        left = m_frame.left;
    } else {
        left = (nameEdit.left + nameEdit.right) / 2 - (strangs * pitch - gap) / 2;
    }
    const int top = nameEdit.bottom + gap;

    // The list never shrinks: surplus buttons are hidden and keep their ids for when strangs are
    // added again.
    if (static_cast<int>(m_strangButtons.size()) < strangs) m_strangButtons.resize(static_cast<size_t>(strangs));
    for (size_t i = 0; i < m_strangButtons.size(); ++i) {
        tStrangButton& button = m_strangButtons[i];
        const int index = static_cast<int>(i);
        if (index >= strangs) {
            button.Shown = false;
            continue;
        }
        if (!button.Id) button.Id = m_nextId++;
        const int x = left + index * pitch;
        button.Rect = tGridRect{x, top, x + width, top + kStrangButtonHeight};
        button.Shown = true;
        button.On = index == m_selectedStrang;
    }
    // The right edge of the last button. Without strangs it falls one gap before left, so the two
    // new-strang buttons stand side by side.
    const int rowRight = left + strangs * pitch - gap;
    m_newLeft = tGridRect{left - gap - kNewStrangButtonWidth, top, left - gap, top + kStrangButtonHeight};
    m_newRight = tGridRect{rowRight + gap, top, rowRight + gap + kNewStrangButtonWidth, top + kStrangButtonHeight};
}

int CGeneratorGrid::GetStrangOfButton(int id) const
{
    if (id == 0) return -1;
    for (size_t i = 0; i < m_strangButtons.size(); ++i)
        if (m_strangButtons[i].Id == id) return static_cast<int>(i);
    return -1;
}

BOOL CGeneratorGrid::SelectStrang(int strang, int strangCount)
{
    if (strang < 0 || strang >= strangCount) return FALSE;
    for (size_t i = 0; i < m_strangButtons.size(); ++i) m_strangButtons[i].On = static_cast<int>(i) == strang;
    m_selectedStrang = strang;
    ResetHScroll();
    return TRUE;
}

void CGeneratorGrid::GetSlotNeeds(const CSgFiler& scheme, int strang, int& left, int& right)
{
    left = 0;
    right = 0;
    if (!scheme.IsValidStrang(strang)) return;
    for (int s = 0; s < scheme.GetStoreyCount(); ++s) {
        const SG::tStorey& storey = scheme.GetStorey(s);
        // A storey may hold fewer strangs than the one asked for; it then adds no need.
        if (strang >= storey.Strangs.GetSize()) continue;
        const SG::tStrang& record = storey.Strangs[strang];
        for (int side = 0; side < 2; ++side) {
            const SG::tStrangSide& symbols = record.Sides[side];
            if (symbols.Symbols.IsEmpty()) continue;
            // Relies on the symbols being ordered by key: a last key of 3 needs 4 slots, gaps
            // included.
            const int need = symbols.Symbols[symbols.Symbols.GetUpperBound()].Key + 1;
            int& target = side == SG::eSideRight ? right : left;
            target = std::max(target, need);
        }
    }
}

tGridScrollInfo CGeneratorGrid::ComputeHScrollInfo(int leftNeed, int rightNeed) const
{
    tGridScrollInfo info;
    const int rightRoom = m_columnCount - m_homeColumn - 1;
    // A side that is exactly full already counts as over, which leaves a free slot to scroll to.
    // With 10 columns, home 5 and 6 slots needed on the left, nMin is -2; there the centre moves
    // to column 7, the last slot is in column 1 and column 0 is free.
    const bool leftOver = leftNeed >= m_homeColumn;
    const bool rightOver = rightNeed >= rightRoom;
    if (!leftOver && !rightOver) return info;
    info.nPage = m_columnCount;
    info.nPos = m_horizontalPos;
    info.nMin = leftOver ? m_homeColumn - leftNeed - 1 : 0;
    info.nMax = (leftOver && !rightOver) ? m_columnCount - 1 : m_homeColumn + 1 + rightNeed;
    info.Enabled = info.nPage != 0;
    return info;
}

tGridScrollInfo CGeneratorGrid::ComputeVScrollInfo(int storeys)
{
    tGridScrollInfo info;
    const int rows = GetRowCount();
    // The extra row is the empty one above the top storey. With 10 storeys, 4 rows and offset 0,
    // nPos is 7, the bar's lowest position.
    if (storeys + 1 > rows) {
        info.nMin = 0;
        info.nMax = storeys;
        info.nPage = rows;
        info.nPos = storeys - m_storeyOffset - rows + 1;
        info.Enabled = rows > 0;
    } else {
        m_storeyOffset = 0;
    }
    return info;
}

int CGeneratorGrid::ComputeScrollPos(unsigned int code, int thumb, const tGridScrollInfo& bar)
{
    // The last position at which a full page still fits: range 0 to 10 with page 4 ends at 7.
    const int maxPos = bar.nMax - bar.nPage + 1;
    const int pos = bar.nPos;
    switch (code) {
    case kLineUp: return pos > bar.nMin ? pos - 1 : pos;
    case kLineDown: return pos < maxPos ? pos + 1 : pos;
    case kPageUp: return pos > bar.nMin ? std::max(bar.nMin, pos - bar.nPage) : pos;
    case kPageDown: return pos < maxPos ? std::min(maxPos, pos + bar.nPage) : pos;
    case kThumbPosition:
    case kThumbTrack: return thumb;
    case kTop: return bar.nMin;
    case kBottom: return maxPos;
    default: return pos;
    }
}

int CGeneratorGrid::GetScrollTarget(unsigned int code, int thumb, const tGridScrollInfo& bar)
{
    // ComputeScrollPos would answer end-scroll with the unchanged nPos. The range functions here
    // leave nTrackPos at 0, so the caller supplies it.
    return code == kEndScroll ? bar.nTrackPos : ComputeScrollPos(code, thumb, bar);
}

const CGeneratorGrid::tCell* CGeneratorGrid::GetCellToMark(const SG::tSymbolPos& pos, int strangCount,
                                                           bool& strangChanged)
{
    strangChanged = false;
    const bool validStrang = pos.Strang >= 0 && pos.Strang < strangCount;
    if (validStrang && pos.Strang != m_selectedStrang) {
        // Selecting comes before the lookup, because it resets the centre column and GetCellOfPos
        // does not compare the strang.
        SelectStrang(pos.Strang, strangCount);
        strangChanged = true;
    }
    if (!validStrang) return nullptr;
    return pos.IsValid() ? GetCellOfPos(pos) : GetCell(0, m_centreColumn);
}

BOOL CGeneratorGrid::SetHorizontalPos(int pos)
{
    if (pos == m_horizontalPos) return FALSE;
    m_horizontalPos = pos;
    // A negative position moves the centre to the right and uncovers left slots; a positive one
    // uncovers right slots.
    m_centreColumn = m_homeColumn - m_horizontalPos;
    return TRUE;
}

void CGeneratorGrid::ResetHScroll()
{
    m_horizontalPos = 0;
    m_centreColumn = m_homeColumn;
}

BOOL CGeneratorGrid::SetVerticalPos(int pos, const tGridScrollInfo& bar)
{
    if (pos == m_verticalPos) return FALSE;
    m_verticalPos = pos;
    // Reverses the nPos formula of ComputeVScrollInfo: with 10 storeys and page 4, position 0
    // gives offset 7, showing storeys 7 to 9 and the empty row.
    m_storeyOffset = bar.nMax - pos - bar.nPage + 1;
    return TRUE;
}
