#pragma once
// The generator's symbol palette, left of its grid: the pages of the symbol
// files of the scheme's trade in the combo box, and one button per symbol of
// the page chosen, from which the user drags symbols into the grid. The
// user's own symbol file adds its first page's symbols behind every page;
// only those can be removed again ("Entfernen").
//
// Each button carries its symbol node (the file manager's, valid for the
// process's lifetime) as window user data; the generator reads a dropped
// symbol from it.

#include "platform/designui/win/CDlgSymbolToolbarBase.h"
#include "platform/mfc/win/CGdiObjects.h"

class CNode;
class CSgSymbolButton;
class CSymbolFile;

class CDlgSgSymbols : public CDlgSymbolToolbarBase {
    DECLARE_DYNAMIC(CDlgSgSymbols)
public:
    // Buttons of 36 x 40 pixels shrink to fit, never to 10 pixels or less.
    static constexpr int ButtonWidth = 36;
    static constexpr int ButtonHeight = 40;

    explicit CDlgSgSymbols(CWnd* generator);

    // Stores the trade; a changed symbol prefix loads the pages again.
    void SetTrade(const CString& symbolPrefix, const CString& generatorKey);
    const CString& GetSymbolPrefix() const { return m_symbolPrefix; }
    void LoadPages() override;
    void BuildPageButtons() override;

    // The symbol node of the palette button with that control id; null when
    // there is no such button.
    CNode* GetSymbolNode(int controlId) const;
    CSgSymbolButton* GetSymbolButton(int index) const;
    // The number of buttons the page shows.
    int GetShownButtonCount() const;
    CSymbolFile* GetMainFile() const { return m_mainFile; }
    CSymbolFile* GetUserFile() const { return m_userFile; }

    // The button's menu: "Entfernen" for the user's own symbols; the chosen
    // action runs (RunSymbolAction). Nothing without a symbol node.
    void ShowSymbolMenu(int controlId);
    // The menu's actions by key: "CopySymbol" puts the symbol on the
    // generator's clipboard, "RemoveSymbol" takes a user symbol out of the
    // user file (saved; on failure the page stays as it was and the user is
    // told), "SymbolProps" shows its properties. FALSE for anything else and
    // for a button without node.
    BOOL RunSymbolAction(int controlId, const CString& key);
    // The symbol's leaves, modal, with the main file's defaults.
    void ShowSymbolProperties(CNode* symbol);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CSgSymbolButton* buttonAt(int index);
    // Shows the symbol on its button; the bottom edge of its place.
    int showSymbol(CSgSymbolButton& button, CNode& symbol, const CSymbolFile& file, bool userPass);
    bool isUserSymbol(const CNode* symbol) const;
    CNode* userFirstPage() const;

    CWnd* m_generator;
    CFont m_font;
    CString m_symbolPrefix;
    CString m_generatorKey;
    CSymbolFile* m_mainFile = nullptr; // not owned
    CSymbolFile* m_userFile = nullptr; // not owned
    bool m_loaded = false;
};
