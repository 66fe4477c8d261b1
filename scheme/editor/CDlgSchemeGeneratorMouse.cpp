// The generator's mouse: clicks with Ctrl and Shift select, the rubber band
// selects the symbols it touches, lines under the mouse are highlighted,
// right clicks and line clicks lead to the menus and the section dialog.

#include "scheme/editor/CDlgSchemeGenerator.h"

#include "platform/mfc/Exceptions.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorSelection.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ReportExceptionError.h"

using namespace GeneratorRes;

namespace {

// GetKeyState sets the high bit of a short while the key is down, which makes the value negative.
// The toggle state in the low bit plays no part.
bool keyDown(int key) { return GetKeyState(key) < 0; }

// The same painting on the overlay (a test's recording DC) or the client area.
template <typename Paint>
void onOverlay(CWnd& window, CDC* overlay, Paint paint)
{
    if (overlay) {
        paint(*overlay);
        return;
    }
    // Without an overlay the painting needs a real window; before its creation or after its
    // destruction nothing is drawn.
    if (!window.GetSafeHwnd()) return;
    CClientDC dc(&window);
    paint(dc);
}

} // namespace

// Strang buttons are tried first, then the grid cells. The result is TRUE only when Ctrl or Shift
// changed the selection; choosing a strang, opening a menu or an unknown id gives FALSE.
BOOL CDlgSchemeGenerator::onButtonClick(UINT id)
{
    const int strang = GetStrangOfButton(static_cast<int>(id));
    if (strang >= 0) {
        SelectStrang(strang);
        return FALSE;
    }
    int row = 0, column = 0;
    if (!FindCell(static_cast<int>(id), row, column)) return FALSE;
    SG::tSymbolPos pos;
    CellToSymbolPos(row, column, pos);
    // Ctrl is tested before Shift, so with both held the cell is toggled and no range is added.
    if (keyDown(VK_CONTROL)) {
        const BOOL added = ToggleSelected(m_selection, pos);
        if (CSgSymbolButton* button = GetButton(row, column)) {
            button->SetColor(0, added ? SelectionColour : 0);
            button->Invalidate();
        }
        return TRUE;
    }
    if (keyDown(VK_SHIFT)) {
        ExtendSelection(m_selection, pos);
        ColourSelection(TRUE);
        return TRUE;
    }
    // A plain click gives up the selection before the menu opens.
    if (!m_selection.empty()) ClearSelection();
    if (GetButton(row, column)) ShowSymbolMenu(row, column);
    return FALSE;
}

// Changes only button colours, never the selection itself. With FALSE each symbol gets back the
// colour of its usage unit, or 0 if it has none.
void CDlgSchemeGenerator::ColourSelection(BOOL selected)
{
    if (!m_scheme) return;
    for (const SG::tSymbolPos& pos : m_selection) {
        // Positions on another strang or above the scheme's top storey have no button to colour
        // here, though they may stay in the selection.
        if (pos.Strang != GetSelectedStrang() || pos.Storey >= m_scheme->GetStoreyCount()) continue;
        CSgSymbolButton* button = GetButtonOfPos(pos);
        if (!button) continue;
        const SG::tSymbol* symbol = m_scheme->FindSymbol(pos);
        COLORREF colour = 0;
        if (selected) {
            colour = SelectionColour;
            // The recorded lines decide the warning colour. A branch that was never recorded is
            // empty and keeps the normal selection colour; only a recorded branch of zero length
            // counts as wrong.
            const tGeneratorSymbolHit* hit = m_hits.Find(pos.Storey, pos.Strang, pos.Side, pos.Key);
            // A radiator without a branch line is connected the wrong way.
            if (symbol && symbol->Type == SG::eSymRadiator && hit && !hit->Branch.IsEmpty() && hit->Branch.IsZeroLength())
                colour = WrongConnectionColour;
        } else if (symbol && symbol->ConsumUnitId > 0) {
            colour = GetUsageUnitColour(*symbol);
        }
        button->SetColor(0, colour);
        button->Invalidate();
    }
}

void CDlgSchemeGenerator::ClearSelection()
{
    // Has to come before the clear, because ColourSelection walks the selection to find the
    // buttons to reset.
    ColourSelection(FALSE);
    m_selection.clear();
}

// --- hit tests and highlights ----------------------------------------------------------------------

BOOL CDlgSchemeGenerator::HitSymbolSegment(CPoint point, SG::tSymbolPos& pos, BOOL& first) const
{
    // The map runs by storey, strang, side and key: storeys upward, left
    // side first, symbols in key order.
    for (const auto& [key, hit] : m_hits.Symbols) {
        const auto& [storey, strang, side, slot] = key;
        if (strang != GetSelectedStrang()) continue;
        // The branch is tested before the drop, so at a point where both are hit the branch wins
        // and first becomes TRUE.
        const bool branch = hit.Branch.Hit(point.x, point.y);
        if (!branch && !hit.Drop.Hit(point.x, point.y)) continue;
        pos.Set(storey, strang, SG::ESide(side), slot);
        first = branch ? TRUE : FALSE;
        return TRUE;
    }
    return FALSE;
}

// Index 0 is the piece to the strang on the left and 1 the piece to the right; OnLButtonDown
// relies on this order. Without a hit the index is left untouched.
BOOL CDlgSchemeGenerator::HitStrangConnection(CPoint point, int& index) const
{
    for (int i = 0; i < 2; ++i)
        if (m_hits.Connections[static_cast<size_t>(i)].Hit(point.x, point.y)) {
            index = i;
            return TRUE;
        }
    return FALSE;
}

BOOL CDlgSchemeGenerator::HitRiserSegment(CPoint point, int& storey) const
{
    for (const auto& [s, segment] : m_hits.Riser)
        if (segment.Hit(point.x, point.y)) {
            storey = s;
            return TRUE;
        }
    return FALSE;
}

// Draws with m_currentColour, so a caller has to set the colour first. Turning a highlight off
// means drawing the same line again as a solid one.
void CDlgSchemeGenerator::DrawSegment(const tGeneratorSegment& segment, BOOL highlight)
{
    if (segment.IsEmpty()) return;
    onOverlay(*this, m_mouse.OverlayDC, [&](CDC& dc) {
        // On a client DC the default background mode is opaque, so the gaps of the dotted pen are
        // filled and the dots show even over the solid line.
        CPen pen(highlight ? PS_DOT : PS_SOLID, 1, m_currentColour);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(segment.x1, segment.y1);
        dc.LineTo(segment.x2, segment.y2);
        // The old pen must be back in the DC before the local pen is destroyed at the end of this
        // block.
        dc.SelectObject(old);
    });
}

// Part 1 means the branch, 0 the drop and any other value, such as -1, both. The position is
// remembered or forgotten even when no line is recorded for it.
void CDlgSchemeGenerator::HighlightSymbol(const SG::tSymbolPos& position, int which, BOOL on)
{
    if (!m_scheme) return;
    // A copy: the position may be the remembered one, which changes below.
    const SG::tSymbolPos pos = position;
    // Only one symbol is highlighted at a time. The inner call passes FALSE and so cannot recurse
    // further.
    if (on && m_mouse.HighlightedSymbol.IsValid() && m_mouse.HighlightedSymbol != pos)
        HighlightSymbol(m_mouse.HighlightedSymbol, -1, FALSE);
    m_currentMedium = GetNetMedium(m_scheme->NetType);
    m_currentColour = GetMediumColour(m_currentMedium, m_waterHeaterMode);
    if (on) m_mouse.HighlightedSymbol = pos;
    else m_mouse.HighlightedSymbol.Reset();
    const tGeneratorSymbolHit* hit = m_hits.Find(pos.Storey, pos.Strang, pos.Side, pos.Key);
    if (!hit) return;
    // For the last symbol of a group both lines are drawn whatever part was asked for; for the
    // others part 1 draws the branch alone.
    if (!hit->LastOfGroup && (which == 0 || which == 1)) {
        DrawSegment(which == 1 ? hit->Branch : hit->Drop, on);
    } else {
        DrawSegment(hit->Branch, on);
        DrawSegment(hit->Drop, on);
    }
}

void CDlgSchemeGenerator::HighlightStrangConnection(int index, BOOL on)
{
    if (!m_scheme || index < 0 || index > 1) return;
    m_currentMedium = GetNetMedium(m_scheme->NetType);
    m_currentColour = GetMediumColour(m_currentMedium, m_waterHeaterMode);
    DrawSegment(m_hits.Connections[static_cast<size_t>(index)], on);
    m_mouse.HighlightedConnection = on ? index : -1;
}

// Takes the colour from the first medium of the selected strang, or from medium 0 if the strang is
// invalid or has none.
void CDlgSchemeGenerator::HighlightRiserSegment(int storey, BOOL on)
{
    if (!m_scheme) return;
    try {
        const int strang = GetSelectedStrang();
        const std::vector<int> media = m_scheme->IsValidStrang(strang) ? GetStrangMedia(*m_scheme, strang) : std::vector<int>();
        m_currentMedium = media.empty() ? 0 : media.front();
        m_currentColour = GetMediumColour(m_currentMedium, m_waterHeaterMode);
        m_mouse.HighlightedRiserStorey = on ? storey : -1;
        const auto it = m_hits.Riser.find(storey);
        if (it != m_hits.Riser.end()) DrawSegment(it->second, on);
        if (on) return;
        // The dotted line crossed the strang cells; they paint themselves again.
        const int centre = m_grid.GetCentreColumn();
        const int offset = m_grid.GetStoreyOffset();
        if (storey == 0)
            if (CSgSymbolButton* cell = GetButton(0 - offset, centre)) cell->Invalidate();
        // The strang index is also checked against this storey's own list, because the access to
        // its section below needs an entry there.
        if (m_scheme->IsValidStorey(storey) && m_scheme->IsValidStrang(strang) &&
            strang < m_scheme->GetStorey(storey).Strangs.GetSize() &&
            m_scheme->GetStorey(storey).Strangs[strang].Section.IsDefined(0))
            if (CSgSymbolButton* cell = GetButton(storey - offset, centre)) cell->Invalidate();
    } catch (const CException& e) {
        ReportExceptionError(e, "SchemeGenerator\\DlgSchemeGenerator.cpp", __LINE__);
    }
}

// --- mouse messages --------------------------------------------------------------------------------------

void CDlgSchemeGenerator::OnMouseMove(UINT, CPoint point)
{
    // While a band is being dragged no line is highlighted. Each move puts the saved picture back,
    // which wipes the previous frame, and draws the new one on top.
    if (m_mouse.BandActive) {
        CRect band(m_mouse.BandStart, point);
        // Dragging up or left gives swapped edges: from (100,80) to (40,20) the band becomes 40,20
        // to 100,80.
        band.NormalizeRect();
        onOverlay(*this, m_mouse.OverlayDC, [&](CDC& dc) {
            CRect client;
            GetClientRect(&client);
            if (m_mouse.BandDC) dc.BitBlt(0, 0, client.Width(), client.Height(), m_mouse.BandDC.get(), 0, 0, SRCCOPY);
            dc.DrawFocusRect(&band);
        });
        return;
    }
    SG::tSymbolPos pos;
    BOOL branch = FALSE;
    int index = -1, storey = -1;
    // The three tests have a fixed rank, symbol line, then connection, then riser, so at most one
    // kind is hit by a move.
    const bool symbolHit = HitSymbolSegment(point, pos, branch) != FALSE;
    if (symbolHit) HighlightSymbol(pos, branch ? 1 : 0, TRUE);
    const bool connectionHit = !symbolHit && HitStrangConnection(point, index);
    if (connectionHit) HighlightStrangConnection(index, TRUE);
    const bool riserHit = !symbolHit && !connectionHit && HitRiserSegment(point, storey);
    if (riserHit) HighlightRiserSegment(storey, TRUE);

    // The new highlight is already drawn at this point. One move clears at most one outdated
    // highlight and returns; anything left over is cleared by later moves.
    if (!symbolHit && m_mouse.HighlightedSymbol.IsValid()) {
        HighlightSymbol(m_mouse.HighlightedSymbol, -1, FALSE);
        return;
    }
    if (!connectionHit && m_mouse.HighlightedConnection >= 0) {
        HighlightStrangConnection(m_mouse.HighlightedConnection, FALSE);
        return;
    }
    if (riserHit) return;
    if (m_mouse.HighlightedRiserStorey >= 0) HighlightRiserSegment(m_mouse.HighlightedRiserStorey, FALSE);
}

// Uses the same rank of hits as OnMouseMove, so a click acts on the line that is highlighted. A
// click that hits no line can start the rubber band.
void CDlgSchemeGenerator::OnLButtonDown(UINT, CPoint point)
{
    if (!m_scheme) return;
    SG::tSymbolPos pos;
    BOOL branch = FALSE;
    int index = -1, storey = -1;
    const int strang = GetSelectedStrang();
    if (HitSymbolSegment(point, pos, branch)) {
        // After OK the grid has been refreshed, so the highlight is merely forgotten. After a
        // cancel it stays remembered and the next mouse move can clear it.
        if (runSectionClick(pos, branch ? 1 : 0, -1, -1)) m_mouse.HighlightedSymbol.Reset();
        return;
    }
    if (HitStrangConnection(point, index)) {
        // The left piece joins the strang before, the right one this strang to the next.
        const int joined = index == 0 ? strang - 1 : strang;
        // On strang 3 the left piece gives 2 and the right one 3. On strang 0 the left piece gives
        // -1, which the validity test turns away.
        if (m_scheme->IsValidStrang(joined) && runSectionClick(SG::tSymbolPos(), 1, -1, joined))
            m_mouse.HighlightedConnection = -1;
        return;
    }
    if (HitRiserSegment(point, storey)) {
        if (runSectionClick(SG::tSymbolPos(), 1, storey, strang)) m_mouse.HighlightedRiserStorey = -1;
        return;
    }
    const tGridRect frame = frameRect();
    // PtInRect leaves out the right and bottom edges, so a press exactly on them starts no band.
    if (m_mouse.BandActive || !CRect(frame.left, frame.top, frame.right, frame.bottom).PtInRect(point)) return;
    CRect client;
    GetClientRect(&client);
    // Saves the client area as it looks before the first frame is drawn. The DC and its bitmap are
    // members because every move and the final release copy from them.
    onOverlay(*this, m_mouse.OverlayDC, [&](CDC& dc) {
        m_mouse.BandDC = std::make_unique<CDC>();
        m_mouse.BandBitmap = std::make_unique<CBitmap>();
        m_mouse.BandDC->CreateCompatibleDC(&dc);
        // Must be made compatible with the window's DC: a new memory DC holds a monochrome bitmap,
        // and one made to match it would lose the colours.
        m_mouse.BandBitmap->CreateCompatibleBitmap(&dc, client.Width(), client.Height());
        m_mouse.BandOldBitmap = m_mouse.BandDC->SelectObject(m_mouse.BandBitmap.get());
        m_mouse.BandDC->BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    });
    m_mouse.BandStart = point;
    m_mouse.BandActive = true;
    // With the capture the button release arrives even outside the window; otherwise the band
    // could stay active.
    SetCapture();
}

void CDlgSchemeGenerator::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_mouse.BandActive) endRubberBand(flags, point);
}

// First wipes the frame and frees the drawing objects, then turns the band into a selection. The
// clean-up runs in any case, even if the band turns out empty or there is no scheme.
void CDlgSchemeGenerator::endRubberBand(UINT flags, CPoint point)
{
    CRect band(m_mouse.BandStart, point);
    band.NormalizeRect();
    CRect client;
    GetClientRect(&client);
    if (m_mouse.BandDC)
        onOverlay(*this, m_mouse.OverlayDC, [&](CDC& dc) {
            dc.BitBlt(0, 0, client.Width(), client.Height(), m_mouse.BandDC.get(), 0, 0, SRCCOPY);
        });
    // A bitmap cannot be deleted while it is selected into a DC, so the original one goes back in
    // before both are released.
    if (m_mouse.BandDC && m_mouse.BandOldBitmap) m_mouse.BandDC->SelectObject(m_mouse.BandOldBitmap);
    m_mouse.BandOldBitmap = nullptr;
    m_mouse.BandDC.reset();
    m_mouse.BandBitmap.reset();
    m_mouse.BandActive = false;
    ReleaseCapture();

    // With Ctrl held the band adds to the selection; without it the old selection goes, even if
    // the band touches nothing.
    if (!m_selection.empty() && !(flags & MK_CONTROL)) ClearSelection();
    // A click without movement ends here, as does a drag that is exactly horizontal or vertical,
    // because a rectangle without width or height is empty.
    if (band.IsRectEmpty() || !m_scheme) return;
    const int offset = m_grid.GetStoreyOffset();
    // Rows above the top storey are left out: with an offset of 2 and 5 storeys only rows 0 to 2
    // are searched.
    for (int r = 0; r < GetRowCount() && r + offset < m_scheme->GetStoreyCount(); ++r)
        for (int c = 0; c < m_grid.GetColumnCount(); ++c) {
            const CGeneratorGrid::tCell* cell = m_grid.GetCell(r, c);
            SG::tSymbolPos pos;
            if (!cell || !cell->Id || !CellToSymbolPos(r, c, pos) || IsSelected(m_selection, pos)) continue;
            CRect overlap;
            // The cell and the band must share some area; merely touching edges do not count.
            if (!overlap.IntersectRect(CRect(cell->Rect.left, cell->Rect.top, cell->Rect.right, cell->Rect.bottom), band))
                continue;
            const SG::tStrangSide* side = m_scheme->GetStrangSide(pos.GetSidePos());
            // Only places that really hold a symbol are taken, so empty cells under the band stay
            // out of the selection.
            if (side && side->FindSymbolIndexByKey(pos.Key) >= 0) m_selection.push_back(pos);
        }
    ColourSelection(TRUE);
    SetFocus();
}

void CDlgSchemeGenerator::OnContextMenu(CWnd* window, CPoint)
{
    const int id = window ? window->GetDlgCtrlID() : 0;
    const int strang = GetStrangOfButton(id);
    if (strang >= 0) {
        ShowStrangMenu(strang);
        return;
    }
    int row = 0, column = 0;
    if (!FindCell(id, row, column)) return;
    SG::tSymbolPos pos;
    // A cell without a symbol position can still lead to the storey menu if it lies in the centre
    // column and pos was given a storey.
    if (CellToSymbolPos(row, column, pos)) ShowSymbolMenu(row, column);
    else if (column == m_grid.GetCentreColumn() && pos.Storey >= 0) ShowStoreyMenu(row);
}

// The section dialog for a symbol's line (pos valid, part 1 its branch,
// 0 its drop), a strang's riser in a storey or the piece to the next strang.
// TRUE on OK or when the dialog wrote a section.
BOOL CDlgSchemeGenerator::ShowSectionDialog(const SG::tSymbolPos& pos, int part, int storey, int strang)
{
    if (!m_scheme) return FALSE;
    tSectionRequest request;
    request.Pos = pos;
    request.Part = part;
    request.Storey = storey;
    request.Strang = strang;
    // Only a pointer is passed, so the recorded lines must stay in place until the dialog returns.
    request.Hits = &m_hits;
    // What the highlight reads while the dialog runs (the dialog sets it again).
    if (strang < 0) {
        SectionDialogState().Pos = pos;
        SectionDialogState().Part = part;
    } else {
        // A riser or a connection has no symbol to mark. Without the reset, WM_SG_SECTION_MARK
        // would find the symbol of an earlier call.
        SectionDialogState().Pos.Reset();
    }
    return RunSectionDialog(*m_scheme, request, this);
}

// A strang of -1 means a symbol's line and pos is used. Otherwise a storey of 0 or more asks for
// the riser there, and -1 for the piece from that strang to the next.
bool CDlgSchemeGenerator::runSectionClick(const SG::tSymbolPos& pos, int part, int storey, int strang)
{
    // The checkpoint has to precede the dialog, since the dialog itself writes to the scheme and a
    // cancel must be able to go back.
    CheckpointUndo();
    if (!ShowSectionDialog(pos, part, storey, strang)) {
        // Cancelled before anything was written: no trace.
        if (!m_history.DiscardIfUnchanged()) m_history.Rollback();
        return false;
    }
    finishCommand();
    RefreshGrid();
    return true;
}
