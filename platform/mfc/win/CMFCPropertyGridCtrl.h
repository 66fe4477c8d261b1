#pragma once
// Property grid: groups of named properties in two columns (name, value)
// with a description area below. Colour properties show their colour; a
// double click chooses another (Qt's colour dialog). A value the user
// changed is marked (bold) when marking is on, and the owner hears of it:
// AFX_WM_PROPERTY_CHANGED (wParam the control id, lParam the property).

#include "platform/mfc/win/CWnd.h"

#include <memory>
#include <vector>

class CMFCPropertyGridCtrl;
class CPalette;
class QTreeWidgetItem;

constexpr UINT AFX_WM_PROPERTY_CHANGED = 0x7C40; // a private message of the window layer

class CMFCPropertyGridProperty {
public:
    // A group of properties.
    explicit CMFCPropertyGridProperty(const CString& groupName, DWORD_PTR dwData = 0);
    virtual ~CMFCPropertyGridProperty();
    CMFCPropertyGridProperty(const CMFCPropertyGridProperty&) = delete;
    CMFCPropertyGridProperty& operator=(const CMFCPropertyGridProperty&) = delete;

    // Takes ownership.
    BOOL AddSubItem(CMFCPropertyGridProperty* pProp);
    int GetSubItemsCount() const { return static_cast<int>(m_children.size()); }
    CMFCPropertyGridProperty* GetSubItem(int index) const;
    const CString& GetName() const { return m_name; }
    BOOL IsGroup() const { return m_group; }
    BOOL IsExpanded() const;
    void Expand(BOOL bExpand = TRUE);
    DWORD_PTR GetData() const { return m_data; }
    void SetData(DWORD_PTR data) { m_data = data; }
    BOOL IsModified() const { return m_modified; }
    const CString& GetDescription() const { return m_descr; }
    // The value as the grid shows it.
    virtual CString FormatProperty() const { return CString(); }

protected:
    CMFCPropertyGridProperty(const CString& name, BOOL group, const CString& descr, DWORD_PTR data);
    void valueChanged();

    friend class CMFCPropertyGridCtrl;
    CMFCPropertyGridCtrl* m_grid = nullptr;

private:
    CString m_name;
    BOOL m_group;
    CString m_descr;
    DWORD_PTR m_data;
    BOOL m_expanded = TRUE;
    BOOL m_modified = FALSE;
    std::vector<std::unique_ptr<CMFCPropertyGridProperty>> m_children;
    QTreeWidgetItem* m_item = nullptr;
};

class CMFCPropertyGridColorProperty : public CMFCPropertyGridProperty {
public:
    CMFCPropertyGridColorProperty(const CString& name, COLORREF color, CPalette* pPalette = nullptr,
                                  LPCTSTR lpszDescr = nullptr, DWORD_PTR dwData = 0);
    COLORREF GetColor() const { return m_color; }
    // Sets the value without telling the owner (the program's own change).
    void SetColor(COLORREF color);
    CString FormatProperty() const override;

private:
    friend class CMFCPropertyGridCtrl;
    COLORREF m_color;
};

class CMFCPropertyGridCtrl : public CWnd {
    DECLARE_DYNAMIC(CMFCPropertyGridCtrl)
public:
    CMFCPropertyGridCtrl() = default;
    ~CMFCPropertyGridCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Takes ownership; the index of the new top-level property.
    int AddProperty(CMFCPropertyGridProperty* pProp, BOOL bRedraw = TRUE);
    int GetPropertyCount() const { return static_cast<int>(m_props.size()); }
    CMFCPropertyGridProperty* GetProperty(int index) const;
    void EnableDescriptionArea(BOOL bEnable = TRUE);
    void SetVSDotNetLook(BOOL bSet = TRUE) { m_vsDotNet = bSet; }
    void MarkModifiedProperties(BOOL bMark = TRUE) { m_markModified = bMark; }
    // The user's choice of a colour: the value changes, is marked and the owner is told.
    void ChangeColor(CMFCPropertyGridColorProperty* pProp, COLORREF color);
    // The property's row shows its value anew.
    void RefreshProperty(CMFCPropertyGridProperty* pProp);

protected:
    LPCTSTR GetDefaultClassName() const override;

private:
    friend class CMFCPropertyGridProperty;
    void attach(CMFCPropertyGridProperty* prop, QTreeWidgetItem* parent);
    void removeItems(CMFCPropertyGridProperty* prop);
    std::vector<std::unique_ptr<CMFCPropertyGridProperty>> m_props;
    BOOL m_vsDotNet = FALSE;
    BOOL m_markModified = FALSE;
};
