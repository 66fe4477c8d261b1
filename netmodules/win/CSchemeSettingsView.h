#pragma once
// The settings views beside the scheme view: each hosts one editor window
// of the scheme module (the scheme options for the building root, the
// storey options for a storey) and hands the data exchange to it through
// the editor's private messages. Without the editor window (no scheme
// module loaded) the view stays empty and every exchange passes.

#include "platform/projectcore/win/CTvkformView.h"

class CSgFiler;

namespace NetModules {

// The common part: the hosted window, made under the module's resources.
class CHostingSettingsView : public CTvkformView {
    DECLARE_DYNAMIC(CHostingSettingsView)
public:
    using CTvkformView::CTvkformView;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    CWnd* GetHostedWindow() const { return m_pHosted; }

protected:
    virtual CWnd* CreateHosted(CSgFiler* scheme) = 0;
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL, UINT) { Default(); }
    DECLARE_MESSAGE_MAP()

    CWnd* m_pHosted = nullptr; // a child window; it goes with this view's window
};

class CSchemeSettingsView : public CHostingSettingsView {
    DECLARE_DYNCREATE(CSchemeSettingsView)
public:
    static constexpr UINT IDD = 13502;
    CSchemeSettingsView() : CHostingSettingsView(IDD) {}

protected:
    CWnd* CreateHosted(CSgFiler* scheme) override;
    void DoDataExchange(CDataExchange* pDX) override;
};

} // namespace NetModules
