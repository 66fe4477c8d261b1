/*
 * Wraps an edit control as a CWnd, with short calls sent inline as EM_ messages and the rest
 * defined out of line.
 */
#pragma once
// CEdit: a single- or multi-line edit control ("EDIT"). Line breaks of
// multi-line texts are CR LF.

#include "platform/mfc/win/CWnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    // The packed selection, start in the low word and end in the high word; the const_cast is
    // needed because SendMessage is not const.
    DWORD GetSel() const { return static_cast<DWORD>(const_cast<CEdit*>(this)->SendMessage(EM_GETSEL)); }
    // A null text counts as empty and so deletes the selection; bCanUndo has no effect.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    BOOL GetModify() const { return static_cast<BOOL>(const_cast<CEdit*>(this)->SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
    void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
    int GetLineCount() const;
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();

protected:
    LPCTSTR GetDefaultClassName() const override { return u"EDIT"; }
};
