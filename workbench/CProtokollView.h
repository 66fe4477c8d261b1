#pragma once
// CProtokollView: the check log, the "Protokoll" tab of the output pane.
// It lists the lines the output page and the modules write while a project
// is checked: errors, warnings, hints, start and summary lines. The user
// filters them by kind (F, W, H), scrolls, clears, saves them as UTF-8 text
// and clicks a line to jump to the element it names. It draws itself
// through a memory DC; lines above the window are skipped by arithmetic.

#include "workbench/CheckLogLines.h"

#include "platform/mfc/win/CButton.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CScrollBar.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/DynamicCreation.h"

class CProtokollView : public CWnd {
    DECLARE_DYNCREATE(CProtokollView)
public:
    enum : UINT { IDC_FILTER_ERRORS = 1550, IDC_FILTER_WARNINGS = 1551, IDC_FILTER_HINTS = 1552 };
    enum : UINT { ID_CLEAR = 12144, ID_SAVE_AS = 32850, IDM_CONTEXT = 122 };
    // The tab-expanded text of a line holds at most this many characters.
    static constexpr int MaxExpandedLength = 1299;

    CProtokollView();
    ~CProtokollView() override;

    // A hint line; FALSE when the current check holds the text already.
    BOOL AddTextLine(const CString& text);
    // Takes the entry over (a duplicate of the current check is deleted).
    void AddEntry(CAusgabePageHelper* entry);
    void BeginCheck(LPCTSTR text);
    void EndCheck(LPCTSTR text);
    void ClearLines();
    // Writes the shown lines to a file the user names; FALSE when cancelled or failed (the user was told).
    BOOL SaveAs();
    void UpdateScrollRange();

    UINT GetErrorCount() const { return m_lines.m_nErrors; }
    UINT GetWarningCount() const { return m_lines.m_nWarnings; }
    UINT GetThirdCount() const { return m_lines.m_nThird; }
    void SetStoredValue(UINT value) { m_nStoredValue = value; }
    UINT GetStoredValue() const { return m_nStoredValue; }
    CheckLogLines& Lines() { return m_lines; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetVerticalPosition() const;
    int GetHorizontalOffset() const { return m_nHOffset; }
    // The shown lines' texts, oldest first (what a save writes).
    std::vector<CString> ShownTexts() const;

    // A tab becomes blanks up to the next column that is a multiple of 4,
    // counted from the start of the whole text; a line feed counts as one
    // column. The expanded text ends at maxLength characters.
    static CString ExpandTabs(const CString& text, int maxLength);
    // The error sound of the frame's command "Fehler akustisch ausgeben".
    static void SetErrorSound(bool on);
    static bool IsErrorSoundOn();

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnClear() { ClearLines(); }
    void OnSaveAs() { SaveAs(); }
    void OnFilter(UINT nID);
    LRESULT OnAddText(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddEntry(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMode(WPARAM wParam, LPARAM lParam);
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

public:
    // Draws the shown lines into the DC over the client rectangle.
    void DrawLines(CDC& dc, const CRect& client);

private:
    int barHeight() const;
    int barWidth() const;
    void measure(CDC& dc);
    void repaintLines();
    CAusgabePageHelper* addTextLine(const CString& text);

    int m_nHOffset = 0;
    int m_nRowHeight = 1;
    int m_nCharWidth = 1;
    CScrollBar m_wndHScroll;
    CScrollBar m_wndVScroll;
    CButton m_wndErrors;
    CButton m_wndWarnings;
    CButton m_wndHints;
    CFont m_font;
    CheckLogLines m_lines;
    bool m_bMouseInside = false;
    UINT m_nStoredValue = 0;
    WORD m_nModeLow = 0;
    WORD m_nModeHigh = 0;
};
