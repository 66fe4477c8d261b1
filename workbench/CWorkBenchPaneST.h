#pragma once
// CWorkBenchPaneST: a docking pane that hosts an element tree and, when
// given one, a child window that fills it. CWorkBenchPaneRestore is such a
// pane headed "Verfügbare Projekte". The program creates neither itself;
// both are registered for creation by class name, so that a module may
// name them as the view class of a tab.

#include "platform/mfc/win/CBasePane.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"

class CWorkBenchPaneST : public CDockablePane {
    DECLARE_DYNCREATE(CWorkBenchPaneST)
public:
    static constexpr UINT TreeId = 113;

    virtual BOOL Create(LPCTSTR title, CWnd* parent, UINT id, DWORD style, DWORD value);
    CWBTreeCtrl& Tree() { return m_tree; }
    void SetChild(CWnd* child) { m_pChild = child; }
    DWORD GetValue() const { return m_nValue; }
    // Refreshes the root, builds missing items and selects again.
    void RefreshTree();

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CWBTreeCtrl m_tree;
    CWnd* m_pChild = nullptr;
    DWORD m_nValue = 0;
};

class CWorkBenchPaneRestore : public CWorkBenchPaneST {
    DECLARE_DYNCREATE(CWorkBenchPaneRestore)
public:
    BOOL Create(LPCTSTR title, CWnd* parent, UINT id, DWORD style, DWORD value) override;

protected:
    void OnPaint();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_fontHeading;
};
