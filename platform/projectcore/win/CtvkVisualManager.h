#pragma once
// CtvkVisualManager: the colours the workbench paints with (tab band,
// separators, module toolbar, the background behind them) and the
// gradient fill that uses them. One instance for the program. The colours
// come from the application's style file (its "COLORS" tag, StyleColors);
// the window palette of the program's dialogs and controls follows them.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/Geometry.h"
#include "platform/mfc/win/WinDef.h"

#include <QPalette>

#include <vector>

class CDC;
class CMFCPropertyGridCtrl;

class CtvkVisualManager {
public:
    static CtvkVisualManager& GetInstance();

    COLORREF GetTabBandColor() const { return m_clrTabBand; }
    COLORREF GetSeparatorColor() const { return m_clrSeparator; }
    COLORREF GetToolbarColorLight() const { return m_clrToolbarLight; }
    COLORREF GetToolbarColorDark() const { return m_clrToolbarDark; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    COLORREF GetHighlightColor() const { return m_clrHighlight; }
    COLORREF GetCheckedColor() const { return m_clrChecked; }
    COLORREF GetBorderColor() const { return m_clrBorder; }

    // Fills `rect` from `from` to `to` across its width (horizontal) or
    // height: flat `from` up to flatStart percent, a blend up to flatEnd
    // percent, flat `to` after it.
    void FillGradient(CDC& dc, const CRect& rect, COLORREF from, COLORREF to, bool horizontal, int flatStart,
                      int flatEnd) const;
    // The parent's background behind a child window (the clip box given in the parent's coordinates).
    void FillParentBackground(CDC& dc, const CRect& rect) const;

    // --- the style file --------------------------------------------------------------------
    // A colour the style file keeps: its group, its name and its variable.
    struct ColorVariable {
        const char* group;
        const char* name;
        COLORREF* variable;
    };
    std::vector<ColorVariable> ColorVariables();
    // Takes the file's colours (those it names) and remembers the file;
    // FALSE (colours kept) when it holds none.
    BOOL LoadAppStyleFile(const CString& path);
    // Writes the colours into the remembered file; FALSE with a German error
    // (also without a file).
    BOOL SaveAppStyleFile(CString& error);
    const CString& GetAppStyleFilePath() const { return m_styleFile; }
    void ResetAppStyleFilePath() { m_styleFile.Empty(); }
    // One group per colour group, one colour property per colour; each
    // property's data points at its colour variable.
    void buildColorPropertyGridCtrl(CMFCPropertyGridCtrl& grid);
    // After a colour variable changed: the colours derived from them follow,
    // and the program's window palette (QApplication's) takes them.
    void someStyleColrChanged();
    // The window palette derived from the colours: windows and dialogs on
    // the background, buttons on the module bar's light colour, selections
    // in the highlight, frames in the border colour, and each text black or
    // white, whichever stands out on its ground.
    QPalette WindowPalette() const;

private:
    CtvkVisualManager() = default;
    COLORREF m_clrTabBand = RGB(221, 231, 243);
    COLORREF m_clrSeparator = RGB(160, 174, 196);
    COLORREF m_clrToolbarLight = RGB(246, 249, 253);
    COLORREF m_clrToolbarDark = RGB(214, 225, 240);
    COLORREF m_clrBackground = RGB(234, 240, 248);
    COLORREF m_clrHighlight = RGB(255, 231, 162);
    COLORREF m_clrChecked = RGB(255, 255, 255);
    COLORREF m_clrBorder = RGB(138, 160, 190);
    CString m_styleFile;
};
