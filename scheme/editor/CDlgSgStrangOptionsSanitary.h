#pragma once
// The drinking-water strang options: the valves drawn and the outlet of the
// cellar manifold the strang belongs to. "<" and ">" save the strang shown
// and step to the one before or after; a strang saved with changed values
// marks the scheme modified, also when the dialog ends with "Abbrechen",
// which keeps them. OK saves the strang shown.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/DialogTemplate.h"

class CSgFiler;

class CDlgSgStrangOptionsSanitary : public CDialogExt {
public:
    static constexpr UINT IDD = 4010;
    static constexpr int IDC_PREVIOUS = 2543;
    static constexpr int IDC_NEXT = 2544;
    static constexpr int IDC_COLD_VALVES = 2707;
    static constexpr int IDC_WARM_VALVES = 2708;
    static constexpr int IDC_CIRCULATION_VALVES = 2709;
    static constexpr int IDC_OUTLET = 2765;
    static constexpr int IDC_STRANG_NAME = 2766;
    static CDialogTemplate Layout();

    CDlgSgStrangOptionsSanitary(CSgFiler* scheme, int strang, CWnd* parent);

    void LoadStrang();
    void SaveStrang();
    int GetCurrentStrang() const { return m_strang; }

    CSgFiler* m_pScheme;
    int m_strang;
    CString m_ventBlockName;
    int m_valves[3] = {1, 1, 1};
    int m_maxPipeType = 0;
    int m_outletNr = -1;
    CComboBox m_outletList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPrevious();
    void OnNext();
    DECLARE_MESSAGE_MAP()
};
