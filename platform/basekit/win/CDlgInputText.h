#pragma once
// CDlgInputText: asks for one line of text under a prompt ("Bezeichnung"),
// preset with a proposal. On OK m_strText holds what the user typed.

#include "platform/basekit/win/CDialogExt.h"

class CDlgInputText : public CDialogExt {
public:
    static constexpr int IDC_PROMPT = 1001;
    static constexpr int IDC_TEXT = 1002;

    CDlgInputText(const CString& caption, const CString& prompt, const CString& text, CWnd* parent = nullptr);

    CString m_strText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_prompt;
};
