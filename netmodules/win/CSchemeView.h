#pragma once
// The net's scheme view: a form view of the project core's element views
// that hosts the scheme generator window and carries the module's toolbar
// commands (draw with a label set, calculate, save a scheme file, delete,
// ASD export, import of the other sanitary net's scheme). It talks to the
// generator only through the editor's private messages.

#include "platform/mfc/CString.h"
#include "platform/projectcore/win/CTvkformView.h"

#include <memory>

class CProElement;

namespace NetModules {

class CDlgCadView;

class CSchemeView : public CTvkformView {
    DECLARE_DYNCREATE(CSchemeView)
public:
    static constexpr UINT IDD = 13501;
    static constexpr UINT_PTR CALC_TIMER_ID = 1361;
    static constexpr UINT CALC_TIMER_MS = 10;
    // Commands of the module's toolbar.
    static constexpr UINT ID_GENERATE_SCHEME = 13003;
    static constexpr UINT ID_CALCULATE = 13005;
    static constexpr UINT ID_SAVE_SCHEME_FILE = 13006;
    static constexpr UINT ID_DELETE_SCHEME = 13007;
    static constexpr UINT ID_EXPORT_ASD = 13008;
    static constexpr UINT ID_IMPORT_FROM_DRINKWATER = 13015; // in waste water
    static constexpr UINT ID_IMPORT_FROM_WASTEWATER = 13016; // in drinking water

    CSchemeView();
    ~CSchemeView() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    // Brings the generator up to the project: marks the calculation outdated
    // when the storey or riser count changed, reloads (force) or refreshes,
    // and selects what the current element stands for.
    void UpdateFromWorkElement(int force);
    // Draws the scheme with the label set `key` for the CAD view; 1 on success.
    int DrawSchemeForView(const CString& key);
    int RedrawAndShowCadView();
    // Shows the CAD view dialog (made on first use, modeless) and refreshes
    // it; 0 when it could not be made.
    int ShowCadView();
    CDlgCadView* GetCadView() const { return m_pCadView.get(); }

    // The generator window, or null while there is none.
    CWnd* GetGenerator() const;
    const CString& GetLastLabelKey() const { return m_strLastLabelKey; }
    // Whether the drawing takes the whole paper width and height; kept in the registry.
    int m_nFullPaperX = 1;
    int m_nFullPaperY = 1;
    // Set by the CAD view dialog while it prints the drawing through this view.
    int m_nPrinting = 0;
    // The print command: the drawing's sheets while the flag is set, else the form's page.
    void OnFilePrint();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnDraw(CDC* pDC) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnGenerateScheme();
    void OnCalculate();
    void OnSaveSchemeFile();
    void OnDeleteScheme();
    void OnExportAsd();
    void OnImportScheme(UINT nID);
    LRESULT OnJumpToElement(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowButtons(bool show);
    // The import without the question when the own scheme is empty.
    void ImportScheme(bool ask);
    void SelectForElement(CWnd& generator, CProElement* element, int storeyIndex);
    void ClearSchemeSymbols();

    // A child window that goes with this view's window. Kept by handle: the
    // messages go to whichever object serves the window.
    HWND m_hGenerator = nullptr;
    CString m_strLastLabelKey;
    std::unique_ptr<CDlgCadView> m_pCadView;
    CPrintInfo* m_pPrintInfo = nullptr; // of a running poster print
};

} // namespace NetModules
