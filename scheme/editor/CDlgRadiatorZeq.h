#pragma once
// A radiator's construction height, depth, length and output. The dialog
// edits the module's shared radiator record (ModuleRadiator().Record); its
// opener sets the strang's flow and return temperatures first. Construction
// marks the record's connection "MNU". OK writes the four values and then,
// when the water table loads, the mass flow, room temperature and water
// content derived from them (ApplyRadiatorMedium).

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"

class CDlgRadiatorZeq : public CDialogExt {
public:
    static constexpr UINT IDD = 4019;
    static constexpr int IDC_HEIGHT = 2719;
    static constexpr int IDC_LENGTH = 2720;
    static constexpr int IDC_DEPTH = 2721;
    static constexpr int IDC_OUTPUT = 2722;
    static CDialogTemplate Layout();

    explicit CDlgRadiatorZeq(CWnd* parent);

    double m_flowTemp = 0.0;
    double m_returnTemp = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The packed record's fields as the controls show them.
    int m_height = 0;
    int m_depth = 0;
    int m_length = 0;
    int m_output = 0;
};
