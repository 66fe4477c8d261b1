#pragma once
// CTvkformView: the project core's base of element views, a form view over
// a dialog template found by id in the resources (the current resource
// module first). Its dialog id is the view's control id in the module area.
//
// One control may be docked: its edges named by the mode follow the form's
// edges when the form is resized, keeping the distance the template gives
// them, and never shrink the control below its template size.

#include "platform/mfc/win/CFormView.h"

class CTvkformView : public CFormView {
    DECLARE_DYNAMIC(CTvkformView)
public:
    // Dock modes, combinable.
    enum : int {
        DockRight = 4,  // the right edge follows the form's right edge
        DockBottom = 8, // the bottom edge follows the form's bottom edge
    };

    explicit CTvkformView(UINT nIDTemplate);

    // Creates the form window from the template; FALSE when the template is
    // missing or the window cannot be made. The views' own Create calls it.
    BOOL CreateIntern(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      UINT nID, CCreateContext* pContext);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    // Docks the control `id` with `mode`; 0 undocks. Takes effect at once
    // when the form exists, else after creation.
    void setDockedCtrlId(UINT id, int mode);
    UINT getDockedCtrlId() const { return m_nDockedId; }
    UINT GetDialogId() const { return m_nIDTemplate; }

protected:
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void captureDockedMargins();
    void layoutDocked();

    UINT m_nDockedId = 0;
    int m_nDockMode = 0;
    CRect m_dockedTemplateRect; // pixels, as the template places it
    CSize m_formTemplateSize;   // pixels
};
