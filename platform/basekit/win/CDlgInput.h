#pragma once
// CDlgInput: asks for one number under a prompt, with its unit beside the
// field ("Höhe über Fußboden", "mm"). The field takes a decimal comma or
// point; on OK m_dValue holds the number.

#include "platform/basekit/win/CDialogExt.h"

class CDlgInput : public CDialogExt {
public:
    static constexpr int IDC_PROMPT = 1001;
    static constexpr int IDC_VALUE = 1002;
    static constexpr int IDC_UNIT = 1003;

    CDlgInput(const CString& prompt, const CString& caption, const CString& unit, double value, CWnd* parent = nullptr);

    double m_dValue;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_prompt;
    CString m_unit;
};
