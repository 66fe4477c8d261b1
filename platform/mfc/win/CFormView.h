#pragma once
// CFormView: a view whose contents are the controls of a dialog template.
// OnInitialUpdate exchanges the data into the controls; commands of the
// template's OK and Cancel buttons do not close anything.

#include "platform/mfc/win/CScrollView.h"
#include "platform/mfc/win/DialogTemplate.h"

#include <memory>

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(const CDialogTemplate& dialogTemplate);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void OnInitialUpdate() override;
    // The id of the form's dialog template (0 for a template given in code).
    UINT GetDialogId() const { return m_nIDTemplate; }
    UINT m_nIDHelp = 0;

protected:
    LPCTSTR GetDefaultClassName() const override;
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    UINT m_nIDTemplate = 0;
    std::unique_ptr<CDialogTemplate> m_template;
};
