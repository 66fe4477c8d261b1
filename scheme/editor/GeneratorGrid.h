#pragma once
// The geometry of the scheme generator's grid, without a window: storey rows
// of 36 x 36 pixel cells (3 pixels apart across, 40 between rows, so a
// column pitch of 39 and a row pitch of 76) in the grid frame, counted from
// the bottom; the selected strang's own cells in the centre column, its
// left side's slots to the left and its right side's to the right; the
// strang buttons below; the scroll ranges. The generator dialog owns one and
// moves its buttons where this class says; control ids come from one
// counter that starts at 6000 and only grows.

#include "platform/mfc/Types.h"
#include "scheme/model/SgPositions.h"

#include <vector>

class CSgFiler;

struct tGridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const tGridRect&) const = default;
};

// The values of a scroll bar (range, page, position).
struct tGridScrollInfo {
    int nMin = 0;
    int nMax = 0;
    int nPage = 0;
    int nPos = 0;
    bool Enabled = false;
    int nTrackPos = 0; // where the thumb is being dragged
    bool operator==(const tGridScrollInfo&) const = default;
};

class CGeneratorGrid {
public:
    static constexpr int ButtonWidth = 36;
    static constexpr int ButtonHeight = 36;
    static constexpr int HorizontalGap = 3;
    static constexpr int VerticalGap = 40;
    static constexpr int ColumnPitch = ButtonWidth + HorizontalGap; // 39
    static constexpr int RowPitch = ButtonHeight + VerticalGap;    // 76
    static constexpr int FirstControlId = 6000;

    struct tCell {
        int Id = 0;        // 0 while the cell has no button
        tGridRect Rect;
        bool Hidden = false;
    };
    struct tStrangButton {
        int Id = 0;
        tGridRect Rect;
        bool Shown = false;
        bool On = false;   // the selected strang's button
    };
    // What a LayoutRow did that the dialog carries out on its buttons.
    struct tLayoutChange {
        std::vector<int> Created;     // control ids of new cell buttons
        std::vector<int> Destroyed;   // of dropped columns
        std::vector<int> HiddenRows;  // rows past the new row count
        int OldHomeColumn = -1;       // the column to clear when the home column moved
    };

    // The grid frame in client coordinates; an empty rectangle: no frame.
    void SetFrame(const tGridRect& frame) { m_frame = frame; }
    const tGridRect& GetFrame() const { return m_frame; }

    // Sizes the grid anew for row 0 or a row not made yet, then places the
    // row's cells (nothing without a frame, for a negative row or a row at
    // or above the row count).
    tLayoutChange LayoutRow(int row);
    // Rows that fit into the frame: floor(frame height / 76).
    int GetRowCount() const;
    int GetColumnCount() const { return m_columnCount; }
    int GetHomeColumn() const { return m_homeColumn; }
    int GetCentreColumn() const { return m_centreColumn; }
    int GetHorizontalPos() const { return m_horizontalPos; }
    int GetStoreyOffset() const { return m_storeyOffset; }
    void SetStoreyOffset(int offset) { m_storeyOffset = offset; }
    int GetSelectedStrang() const { return m_selectedStrang; }
    void SetSelectedStrang(int strang) { m_selectedStrang = strang; }
    int GetNextControlId() const { return m_nextId; }
    int GetLaidOutRows() const { return static_cast<int>(m_cells.size()); }

    // What a row shows with that many storeys: a storey (shown and
    // enabled), the empty row above the top storey (shown, only its centre
    // cell enabled; a drop there makes a new storey) or nothing (hidden).
    enum ERowKind { eStoreyRow, eRowAboveTop, eHiddenRow };
    ERowKind GetRowKind(int row, int storeys) const;

    // The position a cell shows; FALSE for the centre column (the strang's
    // own cell), TRUE for a symbol slot.
    BOOL CellToSymbolPos(int row, int column, SG::tSymbolPos& pos) const;
    // -1 for a negative key.
    int GetColumnOfPos(const SG::tSymbolPos& pos) const;
    // Null unless the cell has a button.
    const tCell* GetCell(int row, int column) const;
    // Null unless the position is valid and its cell has a button.
    const tCell* GetCellOfPos(const SG::tSymbolPos& pos) const;
    // Where the row painting draws the slot (key -1: the strang's own
    // cell): the cell's centre when it is on the grid, else the left edge of
    // the row's first cell or the right edge of its last, not visible.
    int GetSlotX(int side, int key, int row, bool& visible) const;
    BOOL FindCell(int id, int& row, int& column) const;

    // The cell ShowPosition marks: the position's cell, else for a valid
    // strang the strang's own cell in row 0. A valid strang other than the
    // selected one is selected first (strangChanged; the scrolling is reset).
    // Null when there is no such cell or the strang is not in the scheme.
    const tCell* GetCellToMark(const SG::tSymbolPos& pos, int strangCount, bool& strangChanged);

    // The strang buttons for `strangs` strangs below the strang name edit:
    // 60 wide at a pitch of 63, centred under the edit, or squeezed into the
    // frame's width from its left edge (gap 2) when they do not fit.
    void RebuildStrangButtons(int strangs, const tGridRect& nameEdit);
    const std::vector<tStrangButton>& GetStrangButtons() const { return m_strangButtons; }
    // The new-strang buttons beside the row, 20 wide.
    const tGridRect& GetNewStrangLeftRect() const { return m_newLeft; }
    const tGridRect& GetNewStrangRightRect() const { return m_newRight; }
    // -1 when the id is no strang button's.
    int GetStrangOfButton(int id) const;
    // FALSE for an invalid strang (nothing changes); the buttons' switches
    // follow and the horizontal scrolling is reset.
    BOOL SelectStrang(int strang, int strangCount);

    // The slots each side of the strang needs: the largest last key + 1 over
    // the storeys.
    static void GetSlotNeeds(const CSgFiler& scheme, int strang, int& left, int& right);
    tGridScrollInfo ComputeHScrollInfo(int leftNeed, int rightNeed) const;
    // With n storeys: range 0 to n, page the row count, when n + 1 rows do
    // not fit; else disabled and the storey offset goes back to 0.
    tGridScrollInfo ComputeVScrollInfo(int storeys);
    // The common scroll-position routine of both bars: the new position for
    // a scroll code (Windows' SB_ values) and thumb position.
    static int ComputeScrollPos(unsigned int code, int thumb, const tGridScrollInfo& bar);
    // What a scroll message moves to: the tracking position for end-scroll,
    // else ComputeScrollPos.
    static int GetScrollTarget(unsigned int code, int thumb, const tGridScrollInfo& bar);
    // TRUE when the position changed: it is stored and the centre column
    // follows (home column - position).
    BOOL SetHorizontalPos(int pos);
    void ResetHScroll();
    // The storey offset from the vertical bar's position: the top of the bar
    // shows the top storeys and the empty row above them.
    BOOL SetVerticalPos(int pos, const tGridScrollInfo& bar);

private:
    int columnLeft(int column) const { return m_frame.left + 2 * HorizontalGap + column * ColumnPitch; }

    tGridRect m_frame;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_homeColumn = -1;
    int m_centreColumn = -1;
    int m_horizontalPos = 0;
    int m_verticalPos = 0;
    int m_storeyOffset = 0;
    int m_selectedStrang = -1;
    int m_nextId = FirstControlId;
    std::vector<std::vector<tCell>> m_cells;
    std::vector<tStrangButton> m_strangButtons;
    tGridRect m_newLeft;
    tGridRect m_newRight;
};
