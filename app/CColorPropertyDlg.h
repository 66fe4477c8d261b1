#pragma once
// CColorPropertyDlg: "Farbeinstellungen" (intern mode): the application
// style's colours in a property grid; a change shows at once, "Speichern"
// writes the style file, "Abbrechen" lets go of the style file. The groups'
// expanded states are kept in the registry ("CColorPropertyDlg-%s-Expand").

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CMFCPropertyGridCtrl.h"

class CColorPropertyDlg : public CDialogExt {
public:
    enum { IDD = 4032, IDC_GRID_PLACE = 1007, IDC_GRID = 2, IDC_SAVE = 1014 };
    static constexpr DWORD HelpId = 0xFC00000;

    explicit CColorPropertyDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    CMFCPropertyGridCtrl& Grid() { return m_grid; }
    static CString ExpandValueName(const CString& group);

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave();
    LRESULT OnPropertyChanged(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CMFCPropertyGridCtrl m_grid;
};
