#pragma once
// The label text of a water heater: several lines, each one line of the
// drawn label. Resizable; the caret starts after the last character; OK
// writes the text back.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"

class CDlgSgWaterHeater : public CDialogExt {
public:
    static constexpr UINT IDD = 4037;
    static constexpr int IDC_TEXT = 2767;
    static CDialogTemplate Layout();

    CDlgSgWaterHeater(CString* text, CWnd* parent);

    CString* m_pText;
    CString m_text;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
