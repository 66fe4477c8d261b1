#pragma once
// CBemerkungView: the remarks, the "Bemerkungen" tab of the output pane. A
// free text for the element the module area shows, or for the module's part
// of it (its extension, which wins); building-level elements and the project
// data edit the project's own remark. Each bind first stores what was typed
// for the previous binding. With nothing to bind (no open project) the
// editor stays hidden and takes no text.

#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/DynamicCreation.h"

class CAllgProdaten;
class CProElement;
class CProElex;

class CBemerkungView : public CWnd {
    DECLARE_DYNCREATE(CBemerkungView)
public:
    enum : UINT { IDC_EDIT = 120, ID_CLEAR = 12144 };

    CBemerkungView();
    ~CBemerkungView() override;

    // Element null: the project. Stores the previous binding's typed text first.
    void BindElement(CProElement* element, UINT moduleId);
    // Before the project's contents go: stores what was typed, then binds
    // nothing (the editor hidden), so no pointer to an old element stays.
    void Unbind();
    // Stores an edited text into the bound extension, element or project;
    // marks the project modified only when it stored one.
    void CommitText();

    // Element types whose remark is the project's.
    static bool IsProjectRemarkType(int type);
    bool IsActive() const { return m_bActive; }
    bool IsBound() const { return m_pElex || m_pHolder || m_pProject; }
    CEdit& Edit() { return m_wndEdit; }
    CProElement* GetHolder() const { return m_pHolder; }
    CProElex* GetExtension() const { return m_pElex; }
    bool EditsProjectRemark() const { return m_pProject && !m_pElex; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnKillFocus(CWnd* pNewWnd);
    void OnEditKillFocus() { CommitText(); }
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd*, CPoint) {}
    void OnClearCommand() { Invalidate(FALSE); }
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CString boundText() const;

    CEdit m_wndEdit;
    CFont m_font;
    CProElement* m_pHolder = nullptr;
    CAllgProdaten* m_pProject = nullptr; // the project's own remark
    CProElex* m_pElex = nullptr;
    bool m_bActive = false;
};
