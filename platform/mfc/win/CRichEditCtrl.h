#pragma once
// CRichEditCtrl: a read-mostly rich text view ("HvacHtmlText", a Qt text
// browser). SetWindowText sets plain text; SetHtml a page of HTML.

#include "platform/mfc/win/CWnd.h"

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetHtml(const CString& html);
    CString GetHtml() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetSel(long nStartChar, long nEndChar);
    void ReplaceSel(LPCTSTR lpszNewText);
    int GetLineCount() const;

protected:
    LPCTSTR GetDefaultClassName() const override { return u"HvacHtmlText"; }
};
