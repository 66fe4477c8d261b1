#pragma once
// CDlgSymbolToolbarBase: the base of the symbol palettes. A combo box lists
// the pages of the palette's symbol files; the page chosen shows one button
// per symbol, laid out in a grid below the combo box.
//
// A derived palette fills the file array (from CSymbolFileManager) and
// overrides the two slots: LoadPages fills the combo box, BuildPageButtons
// makes the buttons of the page shown. The base slots do the plain form of
// both, for every file of the array. The combo box's items carry their page
// nodes; the buttons carry their symbol nodes as window user data.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/designui/CSymbolFile.h"
#include "platform/designui/win/CSymbolButton.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/win/CComboBox.h"

#include <vector>

class CDlgSymbolToolbarBase : public CModelessDialog {
    DECLARE_DYNAMIC(CDlgSymbolToolbarBase)
public:
    static constexpr UINT FirstButtonId = 5000;
    // Buttons that do not fit shrink, but never to this size or less.
    static constexpr int MinButtonSize = 10;

    // The palette on a registered template or one made in code; `comboId`
    // is the template's pages combo box.
    CDlgSymbolToolbarBase(UINT nIDTemplate, CWnd* pParent, UINT comboId, HINSTANCE hResourceModule = nullptr);
    CDlgSymbolToolbarBase(const CDialogTemplate& dialogTemplate, CWnd* pParent, UINT comboId);
    ~CDlgSymbolToolbarBase() override;

    // The combo index of the first page whose "Key" equals the text, else of
    // the first whose "DisplayName" does (ignoring case); -1 when none does.
    int FindPageIndex(const CString& keyOrName) const;
    // Selects the entry and runs the page change (the buttons are built
    // again). FALSE, and nothing changed, for an index outside the list.
    BOOL SelectPage(int index);
    CNode* GetSelectedPage() const;
    // The file of the page shown, or null.
    CSymbolFile* GetShownFile() const;
    CComboBox& GetPagesCombo() { return m_cbPages; }
    CArray<CSymbolFile*>& GetFiles() { return m_files; }
    int GetButtonCount() const { return static_cast<int>(m_buttons.GetSize()); }
    CSymbolButton* GetButton(int index) const;

    // The next cell of the layout grid, left to right and top down in rows
    // as wide as the dialog, for the button of `symbol`.
    CRect CalcButtonRect(const CNode* symbol);

    virtual void BuildPageButtons();
    virtual void LoadPages();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Runs when the page chosen changes: the file shown follows the page,
    // then the buttons are built.
    virtual void OnPageChanged();
    // Starts a layout for buttons of cx x cy pixels below the combo box.
    void BeginButtonLayout(int cx, int cy);
    void HideButtons(int from = 0);
    // The button at `index`, made when there is none yet (a visible child
    // with square corners and the id FirstButtonId + index).
    CSymbolButton* ButtonAt(int index);
    // The slide or picture path of a symbol: "SlideName" (else "BlockName")
    // in the file's folder "Slides/", ".sld" when it names no extension;
    // empty for a name that is no plain file name ("../x", "a/b").
    static CString SlidePathOf(const CSymbolFile& file, const CNode& symbol);
    // A ".bmp" path as a picture, any other as a slide; the other cleared.
    static void ShowSymbolPicture(CSymbolButton& button, const CString& path);
    // When the buttons' lowest edge lies below the height the layout began
    // with, they shrink in proportion and are placed again, but never to
    // MinButtonSize or less.
    void ShrinkButtonsToFit(int bottom, const std::vector<CSymbolButton*>& shown);

    CComboBox m_cbPages;
    UINT m_nComboId;
    CArray<CSymbolFile*> m_files; // the manager's, not owned
    int m_nShownFile = -1;
    CArray<CSymbolButton*> m_buttons; // owned
    // Layout values.
    int m_nTop = 0;           // below the combo box
    int m_nAvailHeight = 0;   // client height when the layout began
    CSize m_sizeButton{36, 40};
    int m_nComboMargin = 4;   // around the combo box and the grid
    std::vector<CRect> m_layoutGrid; // cells handed out so far
};
