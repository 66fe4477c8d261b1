#pragma once
// The scheme generator: the editor a pipe-network plug-in's scheme view
// hosts. A grid of storey rows for one strang at a time: the strang's own
// cells in the centre column, its left and right symbols beside them, the
// numbered strang buttons below, both scroll bars and the strang name edit.
// The geometry is CGeneratorGrid's; this window makes and moves the buttons
// it names and fills them from the scheme (RefreshGrid). It edits the
// plug-in's document, which it does not own.

#include "platform/basekit/win/CDesktopButton.h"
#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "scheme/editor/CSgSymbolButton.h"
#include "scheme/editor/CSgUndoHistory.h"
#include "scheme/editor/GeneratorGrid.h"
#include "scheme/editor/GeneratorMouseState.h"
#include "scheme/editor/GeneratorRowPainter.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgSymbol.h"

#include <map>
#include <memory>
#include <vector>

class CNode;
class CProElement;
class CDlgSgSymbols;
class CDynContextMenu;
class CSgFiler;
class CScrollBar;
class tMenuEntries;

class CDlgSchemeGenerator : public CModelessDialog {
    DECLARE_DYNAMIC(CDlgSchemeGenerator)
public:
    CDlgSchemeGenerator(CSgFiler* scheme, CWnd* parent);
    ~CDlgSchemeGenerator() override;

    // --- grid ---
    void LayoutRow(int row);
    void ShowRow(int row, BOOL show);
    void EnableRow(int row, BOOL enable);
    void ClearRow(int row);
    void ClearColumn(int column);
    int GetRowCount() const { return m_grid.GetRowCount(); }
    int GetColumnOfPos(const SG::tSymbolPos& pos) const { return m_grid.GetColumnOfPos(pos); }
    BOOL CellToSymbolPos(int row, int column, SG::tSymbolPos& pos) const { return m_grid.CellToSymbolPos(row, column, pos); }
    BOOL ButtonToSymbolPos(int id, SG::tSymbolPos& pos) const;
    BOOL FindCell(int id, int& row, int& column) const { return m_grid.FindCell(id, row, column); }
    CSgSymbolButton* GetButton(int row, int column) const;
    CSgSymbolButton* GetButtonOfPos(const SG::tSymbolPos& pos) const;
    int GetStrangOfButton(int id) const { return m_grid.GetStrangOfButton(id); }
    CSgSymbolButton* GetStrangButton(int strang) const;
    BOOL IsRowValid(int row) const;
    const CGeneratorGrid& GetGrid() const { return m_grid; }

    // --- scrolling, strangs, refresh ---
    void UpdateHScrollBar();
    void UpdateVScrollBar();
    void ResetHScroll();
    void SelectStrang(int strang);
    void RebuildStrangButtons();
    void RebuildGrid();
    void RefreshGrid();
    void UpdateStrangColumn();
    int GetSelectedStrang() const { return m_grid.GetSelectedStrang(); }

    // --- painting between the cells ---
    // Paints the row on the window's client DC.
    void PaintRow(int row);
    // Paints the row on any device context (the window's, a recording one).
    void PaintRow(int row, CDC& dc);
    const tGeneratorHitGeometry& GetHitGeometry() const { return m_hits; }

    // --- edits and drawing ---
    // The checkpoint before an edit (the history's record step).
    void CheckpointUndo() { m_history.Record(); }
    // After an edit: the document and the project are marked modified. No
    // second checkpoint, so that one edit takes one undo.
    void MarkModified();
    CSgUndoHistory& GetHistory() { return m_history; }
    // The drawing run of the scheme; FALSE when it failed or the scheme has
    // no drawing.
    BOOL DrawScheme();
    // Marks the position's cell (or, with only a valid strang, that strang's
    // cell in the bottom row) for `ms` milliseconds, after selecting its
    // strang; nothing for a strang outside the scheme.
    void ShowPosition(const SG::tSymbolPos& pos, int ms);

    // --- palette ---
    // The palette in the placeholder's place, made on first use.
    void PlacePalette();
    // The palette on the scheme's trade and page ("PageInd"; drinking water
    // without one by name).
    void SelectPalettePage();
    CDlgSgSymbols* GetPalette() const { return m_palette.get(); }

    // --- commands ---
    void OnNew();
    void OnLoad();
    // FALSE when cancelled or not written (the user was told).
    BOOL SaveSchemeFile();
    BOOL StoreSchemeInDrawing();
    // The project title and the net's suffix ("Muster_HZ").
    CString GetProposedFileName() const;
    void OnAddStrang();
    void OnUndoRedo();
    void OnDraw();
    // --- imports (one undo checkpoint each; refused: back to it) ---
    // Heating: a building from a project file. Drinking water and waste
    // water ask whether the other net's scheme is to come and, without its
    // text (which only the view sends), change nothing; gas does nothing.
    void OnImport();
    // The scheme options of the net, modal; one undo step when they changed the scheme.
    void OnOptions();
    // 1 when a scheme was built from the chosen file, else 0 (the user was told).
    int ImportBuildingFile();
    // A building dragged from the project tree: 1 when a heating scheme was built.
    LRESULT OnBuildingDropped(WPARAM wParam, CProElement* element);
    // The other sanitary net's scheme text (lParam, UTF-16): 1 when taken over.
    LRESULT OnImportScheme(WPARAM sourceNet, LPARAM text);
    int ImportSchemeFromNet(int sourceNet, const CString& text);

    // --- menus ---
    // The menu at the cursor (position not 0) or at the point it keeps; the
    // chosen key, decoded, or empty, after which the window is repainted at
    // once. `leftColumn` 1 when the cursor lies less than 24 pixels right of
    // the menu's point.
    CString ShowContextMenu(CDynContextMenu& menu, int position, int& leftColumn);
    CString ShowContextMenu(CDynContextMenu& menu, int position);
    // The part of a composite symbol a command is for: the symbol itself
    // without parts, its only part, or the one the user picks from a menu;
    // null when the menu is dismissed.
    SG::tSymbol* ChooseSubElement(SG::tSymbol& symbol);

    CSgFiler* GetScheme() const { return m_scheme; }
    // From now on the window deletes the object when it goes.
    void HandOverToWindow() { m_ownedByWindow = true; }
    // The slide of a block: the slides folder's file, or the "SlideName" of
    // its symbol node; empty when there is no such file (looked up again
    // next time). Names that are no plain file name give no slide.
    CString GetSlideFile(const CString& blockName);
    const CString& GetSlidesFolder() const { return m_slidesFolder; }
    CString GetButtonTooltip(int id) const { return GetTooltip(id); }

    // The selected symbol positions, in the order they were added.
    const std::vector<SG::tSymbolPos>& GetSelection() const { return m_selection; }

    // --- messages of the views, the section dialog and the palette ---
    void OnReload();
    // Marks the storey's row; the selection goes.
    void OnSelectStorey(int storey);
    // Selects the positions (the first one's strang first); positions
    // outside the scheme are skipped.
    void OnSelectSymbols(int count, const SG::tSymbolPos* positions);
    int GetMarkedStorey() const { return m_markedStorey; }
    // Marks the cell of the drawing's error position for 5000 ms.
    void ShowDrawError();
    // Names, layer keys, heights, floor build-ups and suspended ceilings of
    // the scheme's storeys from the drawing's storey records, as far as they go.
    void ReadStoreysFromCad();
    void RefreshProjectTree();
    LRESULT OnSectionUnmark();

    // --- drops (one undo checkpoint each; a refused or cancelled drop
    // leaves the scheme and the history as they were) ---
    // The generator asked while a cell is dragged over it: TRUE outside
    // the grid, where a dropped symbol is deleted.
    BOOL OnDropQuery();
    // 1 done, 0 refused.
    LRESULT OnSymbolDrop(WPARAM ids, LPARAM copy);
    LRESULT DropSelection(WPARAM ids, LPARAM copy);
    LRESULT OnRiserCellDrop(WPARAM ids, LPARAM copy);
    BOOL OnElementDropQuery(WPARAM ids, CProElement* element);
    LRESULT OnElementDrop(WPARAM ids, CProElement* element);

    // --- selection and mouse ---
    void ClearSelection();
    void ColourSelection(BOOL selected);
    BOOL HitSymbolSegment(CPoint point, SG::tSymbolPos& pos, BOOL& first) const;
    BOOL HitStrangConnection(CPoint point, int& index) const;
    BOOL HitRiserSegment(CPoint point, int& storey) const;
    void DrawSegment(const tGeneratorSegment& segment, BOOL highlight);
    // which: 1 the branch line, 0 the drop line, else both.
    void HighlightSymbol(const SG::tSymbolPos& pos, int which, BOOL on);
    void HighlightStrangConnection(int index, BOOL on);
    void HighlightRiserSegment(int storey, BOOL on);
    const tGeneratorMouseState& GetMouseState() const { return m_mouse; }
    // Highlights and the rubber band draw there instead of the client area.
    void SetOverlayDC(CDC* dc) { m_mouse.OverlayDC = dc; }
    // The context menus: FALSE when no menu showed or it was dismissed.
    BOOL ShowSymbolMenu(int row, int column);
    BOOL ShowStrangMenu(int strang);
    BOOL ShowStoreyMenu(int row);
    // The section dialog of a symbol's line (pos valid, part 1 branch, 0
    // drop), of a strang's riser in a storey or of the piece to the next
    // strang; TRUE on OK or when it wrote a section. Takes no checkpoint.
    BOOL ShowSectionDialog(const SG::tSymbolPos& pos, int part, int storey, int strang);
    // The net's strang options; on OK the cells and strang buttons are
    // refreshed and the scheme marked modified. Takes no checkpoint.
    BOOL EditStrangOptions(int strang);
    // A menu command by its key, as if chosen from the menu (with its undo
    // checkpoint); so the keys without menu entries are reached too.
    void RunStoreyMenuCommand(const CString& key, int storey);
    void RunStrangMenuCommand(const CString& key, int strang);
    void RunSymbolMenuCommand(const CString& key, const SG::tSymbolPos& pos, bool checkColumn = false);

    static constexpr COLORREF StoreyRowColour = 0x00FBF3ED;  // RGB(237, 243, 251)
    static constexpr COLORREF SelectionColour = 0x00F2D5C0;  // RGB(192, 213, 242)
    static constexpr COLORREF WrongConnectionColour = 0x0000FFFF; // RGB(255, 255, 0)

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    // Once handed to the window, the object goes with it: the scheme view
    // destroys the window only.
    void PostNcDestroy() override;

    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnStrangNameKillFocus();
    LRESULT OnSaveSchemeMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CSgSymbolButton* buttonOfId(int id) const;
    void layoutRow(int row);
    void applyLayoutChange(const CGeneratorGrid::tLayoutChange& change);
    void fillSymbolCell(CSgSymbolButton& button, SG::tSymbol& symbol, const SG::tSymbolPos& pos);
    void setButtonTooltip(CWnd& button, const CString& text);
    tGridRect frameRect() const;
    tGridRect controlRect(UINT id) const;
    tGridScrollInfo readScrollInfo(UINT barId) const;
    // A click on a cell or strang button; TRUE when it ended there.
    BOOL onButtonClick(UINT id);
    void onDeleteKey();
    void endRubberBand(UINT flags, CPoint point);
    // The palette symbol node of a button that is no grid button; null
    // without a palette.
    const CNode* paletteSymbolNode(int id) const;
    void editTail();
    // A refused or cancelled drop: back to its checkpoint.
    LRESULT refuseDrop();
    void addReporter();
    // The menu of the entries at the cursor; the decoded key, empty when
    // dismissed. leftColumn: chosen in the check-mark column.
    CString runMenu(const tMenuEntries& entries, int& leftColumn);
    // After a menu command: its checkpoint goes when nothing changed, else
    // the scheme is marked modified.
    void finishCommand();
    // A click on a painted line: the section dialog in one undo step; TRUE on OK or a change.
    bool runSectionClick(const SG::tSymbolPos& pos, int part, int storey, int strang);
    void runStoreyCommand(const CString& key, int storey, int strang);
    void runStrangCommand(const CString& key, int strang);
    // TRUE when the symbol menu opens again at the same cell.
    BOOL runSymbolCommand(const CString& key, const SG::tSymbolPos& pos, bool checkColumn);
    void pasteSymbol(const SG::tSymbolPos& pos);
    void editHeight(SG::tSymbol& symbol);
    void editFlatStation(SG::tSymbol& symbol);
    void editNetCalcProps(SG::tSymbol& symbol, const SG::tSymbolPos& pos);
    // The floor-heating manifold's project element takes the name of its record.
    void renameManifoldElement(const SG::tSymbol& manifold);
    void writeScrollInfo(UINT barId, const tGridScrollInfo& info);

    CSgFiler* m_scheme = nullptr;
    CGeneratorGrid m_grid;
    CSgUndoHistory m_history;
    std::map<int, std::unique_ptr<CSgSymbolButton>> m_buttons; // by control id: cells and strang buttons
    CDesktopButton m_newStrangLeft;
    CDesktopButton m_newStrangRight;
    CString m_slidesFolder;
    std::map<CString, CString> m_slideCache;
    CFont m_buttonFont;
    CFont m_textFont;
    int m_markedStorey = -1;
    int m_waterHeaterMode = 1;
    int m_currentMedium = 0;
    COLORREF m_currentColour = 0;
    std::vector<SG::tSymbolPos> m_selection;
    tGeneratorHitGeometry m_hits;
    tGeneratorMouseState m_mouse;
    std::unique_ptr<CDlgSgSymbols> m_palette;
    bool m_initialised = false;
    bool m_ownedByWindow = false;
};
