#pragma once
// CErgebnissView: the results, the "Ergebnisse" tab of the output pane. It
// shows what the output page hands it: a list of text rows, a two-sided
// table of name, value and unit whose column borders the user drags, or a
// results page (a print template filled from a data tree), which is drawn
// alone. The lists and the data tree stay the sender's; the print engine is
// the view's own.

#include "workbench/CheckLogLines.h"
#include "workbench/ResultsColumns.h"

#include "platform/basekit/win/CPrintEngine.h"
#include "platform/mfc/CStringList.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CScrollBar.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/DynamicCreation.h"

#include <cstdint>
#include <memory>

class CErgebnissView : public CWnd {
    DECLARE_DYNCREATE(CErgebnissView)
public:
    enum : UINT { ID_CLEAR = 12144, IDC_SEPARATOR_CURSOR = 134 };
    static constexpr int MaxRowLength = 259;

    // The caller's column layout (output command 10), kept alive by the caller.
    struct ColumnLayout {
        int64_t reserved = 0;
        int32_t height = 0; // the view writes its client height + 7
        int32_t reserved2 = 0;
        double fractions[4] = {0.35, 0.5, 0.85, 1.0};
    };
    static_assert(sizeof(ColumnLayout) == 48);

    CErgebnissView();
    ~CErgebnissView() override;

    void ShowStringList(const CStringList* list);
    void ShowTable(const CStringList* left, const CStringList* right);
    void SetColumnLayout(ColumnLayout* layout);
    // Forgets the table lists (a results page is about to be loaded).
    void ClearTable();
    CPrintEngine* GetPrintEngine() const { return m_pEngine.get(); }
    void SetPrintEngine(std::unique_ptr<CPrintEngine> engine) { m_pEngine = std::move(engine); }
    void UpdateScrollBars();
    virtual int HitTestColumnSeparator(int x);
    void EndColumnDrag();
    // Prints the results page as it shows, one sheet a page, through the
    // program's printer (or a PDF file the user names). FALSE without a page,
    // when cancelled, or when the output failed (the user was told).
    BOOL PrintResultsPage();

    // 'p' page, 'l' list, 't' table, 'e' empty.
    char DisplayMode() const;
    const ResultsColumns& Columns() const { return m_columns; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetVerticalPosition() const { return m_nVPos; }
    bool IsDragging() const { return m_bDragging; }
    // Messages addressed to the view itself, kept by the check log's rules and shown nowhere.
    CheckLogLines& OwnLines() { return m_ownLines; }

    // Paints the client area into the DC.
    void Draw(CDC& dc, const CRect& client);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd*, CPoint) {}
    void OnClear();
    LRESULT OnAddText(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddEntry(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMode(WPARAM, LPARAM) { return 0; }
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    int barHeight() const;
    int barWidth() const;
    void layoutBars(int cx, int cy);
    void drawRows(CDC& dc, const CRect& area, int rows, bool table, int clientWidth);
    void drawTableRow(CDC& dc, const CRect& row, const CString& left, const CString& right, int width);
    CString fitName(CDC& dc, const CString& name, int width) const;
    void invertTracker();

    int m_nHOffset = 0;
    int m_nRowHeight = 1;
    int m_nVPos = 0;
    CScrollBar m_wndHScroll;
    CScrollBar m_wndVScroll;
    CFont m_font;
    const CStringList* m_pStrings = nullptr;
    const CStringList* m_pLeft = nullptr;
    const CStringList* m_pRight = nullptr;
    std::unique_ptr<CPrintEngine> m_pEngine;
    bool m_bDragging = false;
    ResultsColumns m_columns;
    int m_nDragged = 0;
    CRect m_tracker;
    HCURSOR m_hSeparatorCursor = nullptr;
    ColumnLayout* m_pLayout = nullptr;
    CheckLogLines m_ownLines;
};
