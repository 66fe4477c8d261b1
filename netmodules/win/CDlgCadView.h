#pragma once
// The CAD view dialog "Schema": shows the module's drawing in the view
// control, names the printer and its paper, prints the drawing over as many
// sheets as its frame spans, opens the program's printer setup, saves the
// drawing as a file and chooses whether it fills the paper's width or
// height. The scheme view creates and owns it; it lives beside the program
// (modeless) and is hidden and shown again.

#include "platform/basekit/win/CDialogExt.h"

#include <memory>

class tvkGsCtrl;
class CDialogTemplate;

namespace NetModules {

class CSchemeView;

class CDlgCadView : public CModelessDialog {
public:
    static constexpr UINT IDD = 13500;
    static constexpr int IDC_VIEW = 13000;
    static constexpr int IDC_PRINT = 13009;
    static constexpr int IDC_SAVE = 13010;
    static constexpr int IDC_FULL_WIDTH = 13012;
    static constexpr int IDC_FULL_HEIGHT = 13013;
    static constexpr int IDC_PAPER_INFO = 13014;
    static constexpr int IDC_PRINTER_SETUP = 13017;

    // Runs under the module's resources (its handle) with the view as parent.
    explicit CDlgCadView(CSchemeView* view);
    ~CDlgCadView() override;

    // The template the module registers under IDD.
    static CDialogTemplate Template();

    void BeginModalState() { EnableWindow(FALSE); }
    void EndModalState() { EnableWindow(TRUE); }
    // Reads the working drawing into the view again and refreshes the paper text.
    void RefreshView();
    void UpdatePaperInfo();

    tvkGsCtrl* GetViewControl() const { return m_pViewCtrl.get(); }
    const CString& GetPaperInfo() const { return m_strPaperInfo; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy();
    void OnPrint();
    void OnPrinterSetup();
    void OnSaveDrawing();
    void OnPaperFit();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<tvkGsCtrl> m_pViewCtrl;
    CSchemeView* m_pSchemeView;
    CString m_strPaperInfo;
};

} // namespace NetModules
