#pragma once
// Property sheets: a dialog of pages, chosen by tabs (or by a list on the
// left in the framework's list look), with "OK", "Abbrechen" and
// "Übernehmen". Pages are dialogs from child templates, created when first
// shown. Changing the page asks the old page OnKillActive (FALSE keeps it)
// and tells the new one OnSetActive. OK and "Übernehmen" run OnKillActive of
// the shown page and then OnApply of every page made so far. F1 anywhere in
// the sheet, and its "Hilfe" button where the sheet has one, call OnHelp.

#include "platform/mfc/win/CDialog.h"

#include <vector>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    CPropertyPage(const CDialogTemplate& dialogTemplate, const CString& caption);

    virtual BOOL OnSetActive() { return TRUE; }
    // Takes the page's data; FALSE keeps the page shown.
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    virtual BOOL OnApply();
    void OnOK() override {}
    void OnCancel() override {}
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsPageModified() const { return m_bModified; }
    CString GetCaption() const;
    CPropertySheet* m_pSheet = nullptr;

protected:
    BOOL m_bModified = FALSE;
    CString m_caption;
    UINT m_nIDCaption = 0;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCTSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    BOOL SetActivePage(int nPage);
    void SetTitle(LPCTSTR lpszText) { m_caption = CString(lpszText); }
    virtual INT_PTR DoModal();
    // The button ids of the sheet.
    enum { ID_APPLY_NOW = 0x3021, IDC_PAGE_TABS = 0x3020 };
    void PageChanged(); // a page reported a change: "Übernehmen" becomes usable
    // The sheet's window while it is shown, else null.
    CWnd* GetSheetWindow() const;
    // A "Hilfe" button (IDHELP) beside the others; set before DoModal.
    void EnableHelpButton(BOOL bEnable = TRUE) { m_bHelpButton = bEnable; }

protected:
    // Once the sheet's window and its page list (IDC_PAGE_TABS) exist, before the first page shows.
    virtual void OnInitSheet() {}
    // F1 or "Hilfe" while the sheet shows; nothing by default.
    virtual void OnHelp() {}
    // The look: tabs (0) or a list of page names on the left (1) of that width in pixels.
    int m_look = 0;
    int m_listWidth = 0;
    BOOL m_bHelpButton = FALSE;

private:
    class SheetDialog;
    BOOL apply();
    void showPage(int index);
    std::vector<CPropertyPage*> m_pages;
    CString m_caption;
    CWnd* m_pParent = nullptr;
    int m_active = -1;
    UINT m_initialPage = 0;
    SheetDialog* m_dialog = nullptr;
    CRect m_pageArea;
};

// The framework's sheet and page, with the list look.
class CMFCPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CMFCPropertyPage)
public:
    using CPropertyPage::CPropertyPage;
};

class CMFCPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CMFCPropertySheet)
public:
    enum PropSheetLook { PropSheetLook_Tabs = 0, PropSheetLook_List = 1 };
    using CPropertySheet::CPropertySheet;
    void SetLook(PropSheetLook look, int nNavControlWidth = 100);
};
