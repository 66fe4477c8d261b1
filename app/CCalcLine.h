#pragma once
// CCalcLine: the mini calculator F7 opens over a writable edit field. OK
// evaluates the line; an error beeps and keeps the dialog open, a value
// goes into the field ("%.2f") and marks it modified.

#include "platform/mfc/win/CDialog.h"

class CCalcLine : public CDialog {
public:
    static constexpr UINT IDD = 4018;
    static constexpr int IDC_LINE = 1255;
    static constexpr UINT HelpId = 0xFB20000;

    explicit CCalcLine(CWnd* pParent = nullptr);
    // The field the value goes to; its text is the first line.
    void SetTarget(CWnd* target);
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The line's value as the field takes it ("%.2f"); false for a line with an error.
    static bool Evaluate(const CString& line, CString& value);

private:
    HWND m_hTarget = nullptr;
};
