/*
 * Draws the lines and captions around the cells of one grid row and records where they ended up
 * for the mouse handling. PaintGeneratorRow checks its input and hands over to a short-lived
 * RowPainter, which clears the bands, then paints branches, pipes and the storey text in that
 * order and, for row 0, the pieces beside the name edit. Branches come before pipes because they
 * rebuild the symbol groups the pipes look at. Old hits are dropped before a part is redrawn, so
 * one hit geometry can serve many paintings.
 */
#include "scheme/editor/GeneratorRowPainter.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/SysColors.h"
#include "platform/mfc/win/WinStyles.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/editor/SymbolGroups.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgGrid.h"

#include <algorithm>

namespace {

constexpr int kBand = CGeneratorGrid::VerticalGap / 2; // 20 pixels above and below a row
constexpr int kTeeType = SG::eSymOther;                // "TPeace" blocks

// Lives for one call and refers to the caller's context and hits instead of copying them. Storey,
// strang, side and media are set on the way down and read by the deeper steps; paintGroup relies
// on m_side and m_sideRecord being set just before it is called.
class RowPainter {
public:
    RowPainter(CDC& dc, const tRowPaintContext& context, tGeneratorHitGeometry& hits, int row)
        : m_dc(dc), m_ctx(context), m_grid(*context.Grid), m_scheme(*context.Scheme), m_hits(hits), m_row(row)
    {
    }

    void Paint()
    {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        CPen facePen(PS_SOLID, 1, face);
        CBrush faceBrush(face);
        CPen* oldPen = m_dc.SelectObject(&facePen);
        CBrush* oldBrush = m_dc.SelectObject(&faceBrush);
        const CGeneratorGrid::tCell* first = m_grid.GetCell(m_row, 0);
        if (first) {
            paintRow(*first, face);
        }
        // The old pen and brush go back before facePen and faceBrush are destroyed, since GDI must
        // not delete a pen or brush that is still selected.
        m_dc.SelectObject(oldPen);
        m_dc.SelectObject(oldBrush);
    }

private:
    void paintRow(const CGeneratorGrid::tCell& firstCell, COLORREF face)
    {
        const tGridRect& frame = m_grid.GetFrame();
        const tGridRect& f = firstCell.Rect;
        const CGeneratorGrid::tCell* lastCell = m_grid.GetCell(m_row, m_grid.GetColumnCount() - 1);
        const tGridRect& l = lastCell ? lastCell->Rect : f;
        const CRect above(frame.left + 1, f.top - kBand, frame.right - 1, f.top);
        const CRect below(frame.left + 1, f.bottom, frame.right - 1, f.bottom + kBand);
        const CRect right(l.right, l.top, frame.right - 1, l.bottom);
        m_dc.FillSolidRect(&above, face);
        m_dc.FillSolidRect(&below, face);
        m_dc.FillSolidRect(&right, face);
        CFont* oldFont = m_ctx.TextFont ? m_dc.SelectObject(m_ctx.TextFont) : nullptr;
        m_dc.SetBkMode(TRANSPARENT);

        const int storeyIndex = m_grid.GetStoreyOffset() + m_row;
        const int strang = m_grid.GetSelectedStrang();
        if (m_scheme.IsValidStorey(storeyIndex) && m_scheme.IsValidStrang(strang) &&
            strang < m_scheme.GetStorey(storeyIndex).Strangs.GetSize()) {
            m_storey = storeyIndex;
            m_strang = strang;
            paintStrang(l);
        }
        // Also runs when the strang is not valid, so that old pieces beside the name edit and
        // their hits vanish.
        if (m_row == 0) paintConnections(face);
        if (oldFont) m_dc.SelectObject(oldFont);
    }

    void paintStrang(const tGridRect& lastCell)
    {
        SG::tStorey& storey = m_scheme.GetStorey(m_storey);
        SG::tStrang& record = storey.Strangs[m_strang];
        m_media = GetStrangMedia(m_scheme, m_strang);
        const int count = static_cast<int>(m_media.size());
        const COLORREF line = GetMediumColour(GetNetMedium(m_scheme.NetType), m_ctx.WaterHeaterMode);
        CPen linePen(PS_SOLID, 1, line);
        CPen* oldPen = m_dc.SelectObject(&linePen);

        const tGridRect centre = centreCell();
        // Pipes stand 4 pixels apart and the bundle is centred: with three media and a middle of
        // 100 they stand at 96, 100 and 104.
        const int startX = (centre.left + centre.right) / 2 - 2 * count + 2;
        for (int side = 0; side < 2; ++side) {
            SG::tStrangSide& symbols = record.GetSide(side);
            // Comes before the early continue, so that the symbols of a strang without media do
            // not keep hits from an earlier painting.
            clearSideHits(symbols, side);
            if (symbols.IsEmpty() || count == 0) continue;
            // The rebuilt groups are written into the scheme itself, so painting needs it
            // writable.
            if (symbols.Groups.IsEmpty() || m_scheme.IsModified())
                BuildSymbolGroups(symbols, m_scheme.NetType, GetNetMedium(m_scheme.NetType), 0);
            // Left branches leave from the first pipe, right ones from the last.
            CPoint p(side == SG::eSideRight ? startX + 4 * (count - 1) : startX, centre.bottom + kBand - 1);
            const int direction = side == SG::eSideRight ? 1 : -1;
            // The highest group index gets the lowest line. Each following group starts 4 pixels
            // further out and 4 higher, joined by a short vertical: on the right side, three
            // groups from (100, 219) start at (100, 219), (104, 215) and (108, 211).
            for (INT_PTR g = symbols.Groups.GetUpperBound(); g >= 0; --g) {
                m_side = side;
                m_sideRecord = &symbols;
                paintGroup(symbols.Groups[g], -1, -1, p, -4);
                if (g > 0) {
                    p.x += 4 * direction;
                    m_dc.MoveTo(p.x, p.y);
                    m_dc.LineTo(p.x, p.y - 4);
                    p.y -= 4;
                }
            }
        }
        m_dc.SelectObject(oldPen);
        paintPipes(record, centre, startX, count, line);
        paintStoreyText(storey, lastCell);
    }

    void paintPipes(const SG::tStrang& record, const tGridRect& centre, int startX, int count, COLORREF line)
    {
        const bool multiStorey = m_scheme.GetStoreyCount() > 1;
        const bool top = m_storey == m_scheme.GetStoreyCount() - 1;
        // Decides whether the pipes of storey 0 go on below the cell. It reads the groups, so they
        // must be up to date by now.
        const bool connectedBelow = !record.Sides[0].Groups.IsEmpty() || !record.Sides[1].Groups.IsEmpty() ||
                                    record.FindSymbolOfType(SG::eSymHouseConnection) ||
                                    record.FindSymbolOfType(SG::eSymSmallHeater);
        const bool drawBelow = m_storey > 0 || connectedBelow;
        // Erased first because a strang without media never enters the loop and would keep its old
        // riser.
        m_hits.Riser.erase(m_storey);
        for (int k = 0; k < count; ++k) {
            CPen pen(PS_SOLID, 1, GetMediumColour(m_media[static_cast<size_t>(k)], m_ctx.WaterHeaterMode));
            CPen* old = m_dc.SelectObject(&pen);
            const int x = startX + 4 * k;
            if (!(top && multiStorey)) {
                m_dc.MoveTo(x, centre.top - kBand);
                m_dc.LineTo(x, centre.top);
            }
            int bottom = centre.bottom + kBand;
            // LineTo leaves out its end pixel, so the first pipe ends on the row of the joining
            // line. In storey 0 the others stop one pixel higher, because that line is drawn in
            // the first pass and they would paint over it in their own colours.
            if (m_storey == 0 && k > 0) bottom -= 1;
            if (drawBelow) {
                m_dc.MoveTo(x, centre.bottom);
                m_dc.LineTo(x, bottom);
            }
            m_dc.SelectObject(old);
            if (m_storey == 0 && drawBelow && k == 0) {
                CPen joinPen(PS_SOLID, 1, line);
                old = m_dc.SelectObject(&joinPen);
                const int y = centre.bottom + kBand - 1;
                m_dc.MoveTo(x, y);
                // The end is exclusive here too: with three pipes the line covers x to x + 8, the
                // column of the last pipe.
                m_dc.LineTo(x + 4 * count - 3, y);
                m_dc.SelectObject(old);
            }
            if (k == 0) {
                // Only the first pipe can be hit. Its segment also spans the cell, and it is
                // shortened where no line is drawn above or below.
                const int riserTop = (top && multiStorey) ? centre.top : centre.top - kBand + 1;
                const int riserBottom = (m_storey == 0 && !connectedBelow) ? centre.bottom : centre.bottom + kBand - 1;
                m_hits.Riser[m_storey] = tGeneratorSegment{x, riserTop, x, riserBottom};
            }
        }
    }

    void paintStoreyText(const SG::tStorey& storey, const tGridRect& lastCell)
    {
        if (storey.NumberText.IsEmpty()) return;
        const CSize extent = m_dc.GetTextExtent(storey.NumberText);
        m_dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        m_dc.TextOut(lastCell.right + 4, (lastCell.top + lastCell.bottom) / 2 - extent.cy / 2, storey.NumberText);
    }

    // The group's entries from `q` outward; connection mode 4 splits it at `index`.
    void paintGroup(const CArrayEx<SG::tSymbolRef>& group, int index, int connMode, CPoint q, int step)
    {
        // Mode 4 splits the children of a tee into two runs that start at the same point. For a
        // tee with id 3 and children 1, 2, 4 and 5 these are 1, 2 and 4, 5. The inner calls pass
        // -1, so the runs are not split again.
        if (connMode == 4) {
            CArrayEx<SG::tSymbolRef> lower, upper;
            for (INT_PTR i = 0; i < group.GetSize(); ++i) (group[i].Id < index ? lower : upper).Add(group[i]);
            paintGroup(lower, -1, -1, q, step);
            paintGroup(upper, -1, -1, q, step);
            return;
        }
        const SG::tStrangSide& side = *m_sideRecord;
        // Kept because q moves on to each symbol in turn, while captions and tees still need the
        // point where the group began.
        const int startX = q.x;
        const int startY = q.y;
        const INT_PTR n = group.GetSize();
        std::vector<int> branchX(static_cast<size_t>(n), 0);
        for (INT_PTR i = 0; i < n; ++i) {
            const int id = group[i].Id;
            // Both loops skip such entries by the same tests, so the 0 left in branchX is never
            // used as a position.
            if (id < 0 || id >= side.Symbols.GetSize()) continue;
            const SG::tSymbol& symbol = side.Symbols[id];
            if (!symbol.IsValid()) continue;
            bool visible = false;
            const int xc = m_grid.GetSlotX(m_side, symbol.Key, m_row, visible);
            branchX[static_cast<size_t>(i)] = xc;
            tGeneratorSymbolHit& hit = m_hits.Symbols[{m_storey, m_strang, m_side, symbol.Key}];
            m_dc.MoveTo(q.x, q.y);
            m_dc.LineTo(xc, q.y);
            hit.Branch = tGeneratorSegment{q.x, q.y, xc, q.y};
            hit.LastOfGroup = i == n - 1;
            const int column = m_grid.GetColumnOfPos(SG::tSymbolPos(m_storey, m_strang, SG::ESide(m_side), symbol.Key));
            // A slot that is not visible still gets its piece of branch line, because the next
            // piece starts from its x. Only what hangs on the cell, the drop line and the Section1
            // caption, is left out.
            const CGeneratorGrid::tCell* cell = visible ? m_grid.GetCell(m_row, column) : nullptr;
            if (symbol.Section0.IsDefined(0)) {
                const CString text = FormatSectionCaption(symbol.Section0);
                const CSize extent = m_dc.GetTextExtent(text);
                // The caption stands above the branch piece, on the side of the symbol that faces
                // the start of the group.
                const int x = xc < startX ? xc + 3 : xc - 3 - extent.cx;
                m_dc.TextOut(x, q.y - 1 - extent.cy, text);
            }
            if (cell && symbol.Type != kTeeType) {
                // A looped symbol gets two lines, one pixel left and right of the slot's middle.
                // Only the left one is stored, and the tolerance of Hit reaches the other, 2
                // pixels away.
                const bool looped = m_scheme.NetType == SG::eNetDrinkingWater &&
                                    (symbol.LoopMode[0] == 1 || symbol.LoopMode[1] == 1);
                const int x = looped ? xc - 1 : xc;
                m_dc.MoveTo(x, cell->Rect.bottom);
                m_dc.LineTo(x, q.y + 1);
                hit.Drop = tGeneratorSegment{x, cell->Rect.bottom, x, q.y + 1};
                if (looped) {
                    m_dc.MoveTo(x + 2, cell->Rect.bottom);
                    m_dc.LineTo(x + 2, q.y + 1);
                }
            }
            if (cell && symbol.Section1.IsDefined(0))
                m_dc.TextOut(cell->Rect.left + 1, cell->Rect.bottom, FormatSectionCaption(symbol.Section1));
            q = CPoint(xc, q.y);
        }
        // Each tee with children grows a short vertical and a group of its own at its end. With a
        // step of -4, a group at y 219 has its children at 215 and theirs at 211.
        for (INT_PTR i = 0; i < n; ++i) {
            const int id = group[i].Id;
            if (id < 0 || id >= side.Symbols.GetSize() || !group[i].HasChildren()) continue;
            const SG::tSymbol& tee = side.Symbols[id];
            if (tee.Type != kTeeType || !tee.IsValid()) continue;
            const int x = branchX[static_cast<size_t>(i)];
            m_dc.MoveTo(x, startY);
            m_dc.LineTo(x, startY + step);
            paintGroup(*group[i].Children, id, tee.ConnMode, CPoint(x, startY + step), step);
        }
    }

    void paintConnections(COLORREF face)
    {
        const tGridRect& e = m_ctx.NameEdit;
        const CRect left(e.left - 63, e.top, e.left - 3, e.bottom);
        const CRect right(e.right + 3, e.top, e.right + 63, e.bottom);
        m_dc.FillSolidRect(&left, face);
        m_dc.FillSolidRect(&right, face);
        m_hits.Connections = {};
        const int strang = m_grid.GetSelectedStrang();
        if (!m_scheme.IsValidStrang(strang) || e.IsEmpty()) return;
        CPen pen(PS_SOLID, 1, GetMediumColour(GetNetMedium(m_scheme.NetType), m_ctx.WaterHeaterMode));
        CPen* old = m_dc.SelectObject(&pen);
        // A strang's section describes the piece to its right neighbour, so the left piece takes
        // the section of strang - 1. The first strang has no left piece and the last no right one.
        if (strang > 0) paintPiece(left, m_scheme.GetStrangData(strang - 1).Section, m_hits.Connections[0]);
        if (strang < m_scheme.GetStrangCount() - 1)
            paintPiece(right, m_scheme.GetStrangData(strang).Section, m_hits.Connections[1]);
        m_dc.SelectObject(old);
    }

    void paintPiece(const CRect& a, const SG::tSection& section, tGeneratorSegment& hit)
    {
        m_dc.MoveTo(a.left, a.top + 4);
        m_dc.LineTo(a.left, a.bottom - 2);
        m_dc.MoveTo(a.right - 1, a.top + 4);
        m_dc.LineTo(a.right - 1, a.bottom - 2);
        const int y = a.bottom - 6;
        m_dc.MoveTo(a.left, y);
        m_dc.LineTo(a.right, y);
        hit = tGeneratorSegment{a.left, y, a.right, y};
        if (section.IsDefined(0)) {
            const CString text = FormatSectionCaption(section);
            const CSize extent = m_dc.GetTextExtent(text);
            m_dc.TextOut((a.left + a.right) / 2 - extent.cx / 2, y - extent.cy, text);
        }
    }

    void clearSideHits(const SG::tStrangSide& side, int sideIndex)
    {
        for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i)
            m_hits.Symbols.erase({m_storey, m_strang, sideIndex, side.Symbols[i].Key});
    }

    tGridRect centreCell() const
    {
        const int columns = m_grid.GetColumnCount();
        // The inner max keeps the upper bound from falling below 0 when there are no columns,
        // which std::clamp does not allow.
        const int column = std::clamp(m_grid.GetCentreColumn(), 0, std::max(0, columns - 1));
        const CGeneratorGrid::tCell* cell = m_grid.GetCell(m_row, column);
        return cell ? cell->Rect : tGridRect{};
    }

    CDC& m_dc;
    const tRowPaintContext& m_ctx;
    const CGeneratorGrid& m_grid;
    CSgFiler& m_scheme;
    tGeneratorHitGeometry& m_hits;
    int m_row;
    int m_storey = -1;
    int m_strang = -1;
    int m_side = 0;
    const SG::tStrangSide* m_sideRecord = nullptr;
    std::vector<int> m_media;
};

} // namespace

bool tGeneratorSegment::Hit(int x, int y) const { return SG::IsNearGridSegment(x1, y1, x2, y2, x, y); }

const tGeneratorSymbolHit* tGeneratorHitGeometry::Find(int storey, int strang, int side, int key) const
{
    // The pointer leads into the map and holds until the entry is erased, which repainting the
    // same side does.
    const auto it = Symbols.find({storey, strang, side, key});
    return it == Symbols.end() ? nullptr : &it->second;
}

std::vector<int> GetNetMediaOrder(int netType)
{
    // The order also has a meaning: pipes are placed in it from left to right, and the first one
    // becomes the riser that can be hit.
    switch (netType) {
    case SG::eNetDrinkingWater: return {8, 16, 32};
    case SG::eNetHeating: return {1, 2};
    case SG::eNetGas: return {8192};
    case SG::eNetWasteWater: return {128};
    default: return {};
    }
}

std::vector<int> GetStrangMedia(const CSgFiler& scheme, int strang)
{
    std::vector<int> used;
    if (!scheme.IsValidStrang(strang)) return used;
    const SG::tStrangData& data = scheme.GetStrangData(strang);
    for (int medium : GetNetMediaOrder(scheme.NetType))
        if (IsMediumUsed(medium, data, scheme.NetType)) used.push_back(medium);
    return used;
}

void PaintGeneratorRow(CDC& dc, int row, const tRowPaintContext& context, tGeneratorHitGeometry& hits)
{
    // Both pointers must be checked before the painter is made, as its constructor dereferences
    // them.
    if (!context.Scheme || !context.Grid || row < 0) return;
    RowPainter(dc, context, hits, row).Paint();
}
