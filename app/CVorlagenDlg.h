#pragma once
// CVorlagenDlg: "Vorlage wählen", the template for a new project. With
// fewer than two templates, or on the first use in a run when there is a
// default template, it ends at once with OK (TemplateChooser decides).

#include "app/TemplateChooser.h"
#include "platform/basekit/win/CDialogExt.h"

class CVorlagenDlg : public CDialogExt {
public:
    enum { IDD = 4005, IDC_TEMPLATE_LIST = 1060 };
    static constexpr UINT HelpId = 0xFA50000;

    explicit CVorlagenDlg(CWnd* pParent = nullptr);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // The templates folder (the program root's "User-Standards/Templates/",
    // localised) and its default template "Standard<extension>".
    static CString TemplatesFolder();
    CString m_strTemplatesFolder;
    CString m_strDefaultTemplate;
    // The chosen template; empty when none.
    CString m_strSelected;
    const std::vector<TemplateChooser::Item>& Items() const { return m_items; }
    // The run's first-use flag (tests start a new run).
    static void ResetFirstUse();

protected:
    void OnSelChange();
    void OnDblClk();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<TemplateChooser::Item> m_items;
    int m_initial = -1;
};
