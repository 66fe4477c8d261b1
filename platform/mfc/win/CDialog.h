#pragma once
// CDialog: a dialog built from a template that our code defines
// (CDialogTemplate, registered under an id with AfxRegisterDialogTemplate or
// given directly). The window is made hidden, the controls are created in
// template order (which is also the tab order), WM_INITDIALOG runs
// OnInitDialog, and a template with WS_VISIBLE is shown then.
//
// DoModal disables the owner while the dialog runs and answers the
// EndDialog result, or -1 when the dialog could not be made. A modeless
// dialog (Create) hides on EndDialog; its owner destroys it.

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/DialogTemplate.h"

#include <memory>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    CDialog(const CDialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const CDialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    BOOL IsModal() const { return m_bModal; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Commands of the dialog's own buttons go to OnCmdMsg as from any control.

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void MapDialogRect(LPRECT lpRect) const;
    DWORD GetDefID() const;
    void SetDefID(UINT nID);
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    // The template used: the one given, else the registered one of m_nIDTemplate.
    const CDialogTemplate* FindTemplate() const;

protected:
    BOOL CreateFromTemplate(const CDialogTemplate& t, CWnd* pParent, bool modal);
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

    BOOL m_bModal = FALSE;
    int m_nModalResult = -1;
    bool m_endRequested = false;
    std::unique_ptr<CDialogTemplate> m_ownTemplate;
};

// A dialog of the framework's newer style: the same, with a background colour.
class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    using CDialog::CDialog;
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_background = static_cast<COLORREF>(-1);
};

// Creates the template's controls in pParent (in template order) with the template's font.
void AfxCreateTemplateItems(CWnd* pParent, const CDialogTemplate& t);

// The CWnd-derived object the layer makes for a template control of that
// class (a CButton for "BUTTON" ...), so that casts of GetDlgItem hold.
CWnd* AfxCreateControlObject(const CString& className);
