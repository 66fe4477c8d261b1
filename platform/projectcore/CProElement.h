#pragma once
// CProElement: one element of the project tree (building, storey, room,
// riser ...). It has a 32-bit type, a pin that is unique in its project and
// stays the same across save and load, its children in order, two texts, a
// number, flags, a remark, typed properties by 32-bit id, a reference to
// another element by pin, and the extensions of the modules.
//
// Elements are made by CProjekt::CreateProElement, which gives the pin and
// the registered extensions. An element owns its children and extensions; an
// element not (yet) in the tree belongs to whoever made it.

#include "platform/basekit/Node.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include "platform/projectcore/ProElementTypes.h"

#include <map>
#include <memory>
#include <vector>

class CProElex;
class ProjectTree;

class CProElement : public CObject {
    DECLARE_DYNAMIC(CProElement)
public:
    ~CProElement() override;
    CProElement(const CProElement&) = delete;
    CProElement& operator=(const CProElement&) = delete;

    int GetType() const { return m_nType; }
    int GetPin() const { return m_nPin; }

    // --- tree ---------------------------------------------------------------------
    CProElement* GetParent() const { return m_pParent; }
    CProElement* GetTopParent();          // the topmost ancestor (the root), this for a root
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CProElement* GetChild(int index) const; // null outside 0..count-1
    int IndexOfChild(const CProElement* child) const; // -1 when not ours
    // Take ownership; refused (FALSE/null, the caller keeps it) for null, an
    // element that has a parent, one of another project, and this element or
    // one of its ancestors. The index is clamped to 0..count.
    CProElement* AddChild(CProElement* child);
    CProElement* InsertChild(int index, CProElement* child);
    // Deep copy of `source` (same project) with new pins, inserted at `index`
    // (-1: at the end). References inside the copied branch point to the
    // copies. Each copied extension gets PostCopy. Null when refused.
    CProElement* InsertChildCopy(int index, const CProElement& source);
    BOOL RemoveChild(CProElement* child, bool deleteIt = true);
    // The index-th child of that type among `parent`'s children (null when missing).
    static CProElement* FindChildIndex(const CProElement* parent, int index, int type);
    // At program exit: the element classes' list of child classes goes.
    // Here the project tree makes each element's class from its type
    // (ProElementClasses.h) and keeps no such list, so there is nothing to free.
    static void clearChildClassList() {}
    // The first child of that type, null when none.
    CProElement* FindChildOfType(int type) const;
    int CountChildrenOfType(int type) const;

    // --- texts, number, flags, remark ---------------------------------------------
    const CString& GetName() const { return m_texts[0]; }
    void SetName(const CString& name) { m_texts[0] = name; }
    // Text 0 is the name; text 1 the second display text.
    const CString& GetText(int index = 0) const;
    void SetText(const CString& text, int index = 0);
    // Shown instead of the name where the workbench sets it; not saved.
    const CString& GetDisplayName() const { return m_displayName.IsEmpty() ? m_texts[0] : m_displayName; }
    void SetDisplayName(const CString& text) { m_displayName = text; }
    int getNummer() const { return m_nNummer; }
    void setNummer(int number) { m_nNummer = number; }
    DWORD GetFlags() const { return m_flags; }
    void SetFlags(DWORD flags) { m_flags = flags; }
    BOOL HasFlag(DWORD flag) const { return (m_flags & flag) != 0; }
    void SetFlag(DWORD flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    const CString& GetBemerkung() const { return m_strBemerkung; }
    void SetBemerkung(const CString& text) { m_strBemerkung = text; }

    // --- properties by id (an id may carry an int, a double and a text at once)
    BOOL getIntProp(int id, int& out) const;
    int GetIntProp(int id, int def = 0) const;
    void SetIntProp(int id, int value) { m_intProps[id] = value; }
    BOOL getDblProp(int id, double& out) const;
    double GetDblProp(int id, double def = 0.0) const;
    void SetDblProp(int id, double value) { m_dblProps[id] = value; }
    BOOL getStrProp(int id, CString& out) const;
    CString GetStrProp(int id, const CString& def = CString()) const;
    void SetStrProp(int id, const CString& value) { m_strProps[id] = value; }
    const std::map<int, CString>& GetStrProps() const { return m_strProps; }
    void RemoveProp(int id);

    // --- reference to another element ---------------------------------------------
    int GetRefPinel() const { return m_nRefPin; }
    void SetRefPinel(int pin) { m_nRefPin = pin; }
    // The element link: this element refers to `target` (null clears it).
    void LinkTo(const CProElement* target) { m_nRefPin = target ? target->GetPin() : 0; }
    CProElement* GetRefElement() const;

    // --- extensions ---------------------------------------------------------------
    int GetElexCount() const { return static_cast<int>(m_elex.size()); }
    CProElex* GetElex(int index) const;
    CProElex* FindElex(const CString& name) const;
    CProElex* FindElex(UINT moduleId) const;
    // Takes ownership; refused (FALSE, the caller keeps it) for null, an
    // extension of another element, or a name the element already has.
    BOOL AddElex(CProElex* elex);

    // --- node forms ---------------------------------------------------------------
    // The element's attributes (its properties) as a project node; the caller owns it.
    CProNodeBase* getProNodeBaseAttr() const;
    // Reads attributes written by getProNodeBaseAttr; with `overwrite` the
    // present ones go first, otherwise existing ids keep their values.
    BOOL setProNodeBaseAttr(const CProNodeBase& node, bool overwrite);

    // --- workbench display --------------------------------------------------------
    // Shown before the name in the workbench trees ("EG - Wohnzimmer"); empty for most.
    virtual CString GetLabelPrefix() const { return m_strLabelPrefix; }
    void SetLabelPrefix(const CString& prefix) { m_strLabelPrefix = prefix; }
    // The element's image in the project core's tree image list (see
    // kivGetTreeImageList); with the alternate-icon flag the tree shows the
    // next image while the item is not selected.
    virtual int GetIconIndex() const;
    BOOL UsesAlternateIcon() const { return m_bAlternateIcon; }
    void SetAlternateIcon(BOOL on) { m_bAlternateIcon = on ? TRUE : FALSE; }
    // The name of the element's class ("Raum", "Geschoss" ...); copied
    // elements may be pasted only into an element of their former parent's class.
    CString GetProClassName() const;
    // The element with its branch as a project node (the caller owns it).
    CProNodeBase* CreateProNode() const;
    // Inserts the elements of `node`'s element children as new children
    // (fresh pins) at `index` (-1: at the end). All or nothing: FALSE and no
    // change when the node holds no element or any of them cannot be built.
    BOOL InsertProNode(const CProNodeBase& node, int index);

    // --- events -------------------------------------------------------------------
    // Workbench events: PRO_EVENT_SHOWN makes the element the project's
    // current one, PRO_EVENT_REFRESH tells the project's change listeners,
    // PRO_EVENT_DOUBLE_CLICK is for derived elements. Answers 0 when the event
    // was taken, -1 otherwise.
    virtual int OnEvent(int code, int flag, LPARAM value);
    // Change notification: the project's element listeners hear of it.
    void NotifyChanged();

    ProjectTree* GetTree() const { return m_pTree; }

protected:
    CProElement(int type, int pin, ProjectTree* tree);

private:
    friend class ProjectTree;
    friend class CProjekt;
    friend class ProjectFile;

    bool isAncestorOrSelf(const CProElement* other) const;

    int m_nType;
    int m_nPin;
    ProjectTree* m_pTree;
    CProElement* m_pParent = nullptr;
    std::vector<std::unique_ptr<CProElement>> m_children;
    CString m_texts[2];
    CString m_displayName;
    CString m_strLabelPrefix;
    BOOL m_bAlternateIcon = FALSE;
    int m_nNummer = 0;
    DWORD m_flags = 0;
    CString m_strBemerkung;
    int m_nRefPin = 0;
    std::map<int, int> m_intProps;
    std::map<int, double> m_dblProps;
    std::map<int, CString> m_strProps;
    std::vector<std::unique_ptr<CProElex>> m_elex;
    // Extension nodes of modules that are not loaded; written back unchanged.
    std::vector<std::unique_ptr<CProNodeBase>> m_foreignElex;
};
