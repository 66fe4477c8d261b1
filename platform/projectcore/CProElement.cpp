/*
 * Implements a node of the project tree: each element owns its children and extensions, and
 * registers its pin with the tree for as long as it lives. Children enter through InsertChild,
 * which guards the structure; copies and branches read from nodes are built detached first and
 * then go through it too. Properties live in three maps by value type, and references are kept as
 * pins. Changes and events reach the project through the tree.
 */
#include "platform/projectcore/CProElement.h"

#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivTreeIcons.h"
#include "platform/projectcore/ProjectFile.h"
#include "platform/projectcore/ProjectTree.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CProElement, CObject)

CProElement::CProElement(int type, int pin, ProjectTree* tree) : m_nType(type), m_nPin(pin), m_pTree(tree)
{
    if (m_pTree) m_pTree->registerPin(this);
}

CProElement::~CProElement()
{
    // Cleared here rather than by the member destructors, so that children and extensions go while
    // this element is still registered and complete.
    m_children.clear();
    m_elex.clear();
    if (m_pTree) m_pTree->unregisterPin(this);
}

CProElement* CProElement::GetTopParent()
{
    CProElement* e = this;
    while (e->m_pParent) e = e->m_pParent;
    return e;
}

CProElement* CProElement::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

int CProElement::IndexOfChild(const CProElement* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

// Walks upwards from this element, so it answers whether other lies on the path to the top, not
// whether this lies above other.
bool CProElement::isAncestorOrSelf(const CProElement* other) const
{
    for (const CProElement* e = this; e; e = e->m_pParent)
        if (e == other) return true;
    return false;
}

CProElement* CProElement::AddChild(CProElement* child) { return InsertChild(GetChildCount(), child); }

// Takes ownership only on success; after null the child still belongs to the caller. Refused are a
// child that already has a parent, one of another tree, and one that is this element or its
// ancestor, which would close a cycle.
CProElement* CProElement::InsertChild(int index, CProElement* child)
{
    if (!child || child->m_pParent || child->m_pTree != m_pTree || isAncestorOrSelf(child)) return nullptr;
    // A root of the tree is owned by the tree and cannot move.
    if (m_pTree)
        for (int i = 0; i < m_pTree->GetRootCount(); ++i)
            if (m_pTree->GetRoot(i) == child) return nullptr;
    // Out-of-range positions are moved to the nearest end: with 3 children, 99 becomes 3 and -1
    // becomes 0.
    index = std::clamp(index, 0, GetChildCount());
    child->m_pParent = this;
    m_children.emplace(m_children.begin() + index, child);
    return child;
}

CProElement* CProElement::InsertChildCopy(int index, const CProElement& source)
{
    if (!m_pTree || source.m_pTree != m_pTree) return nullptr;
    CProElement* copy = ProjectFile::CopyBranch(source, *m_pTree);
    if (!copy) return nullptr;
    // A negative index means append here, so it is translated before InsertChild would clamp it to
    // the front.
    if (!InsertChild(index < 0 ? GetChildCount() : index, copy)) {
        // Deleting the copy also takes its pins out of the tree again.
        delete copy;
        return nullptr;
    }
    // Runs only once the copy has its parent, so the hook can look upwards from it.
    ProjectFile::CallPostCopy(*copy);
    return copy;
}

BOOL CProElement::RemoveChild(CProElement* child, bool deleteIt)
{
    const int i = IndexOfChild(child);
    if (i < 0) return FALSE;
    // Released before the erase, which would otherwise destroy the child. With deleteIt false the
    // caller must own it from here on; it stays registered under its pin until it is deleted.
    CProElement* raw = m_children[static_cast<size_t>(i)].release();
    m_children.erase(m_children.begin() + i);
    raw->m_pParent = nullptr;
    if (deleteIt) delete raw;
    return TRUE;
}

CProElement* CProElement::FindChildIndex(const CProElement* parent, int index, int type)
{
    if (!parent || index < 0) return nullptr;
    int n = 0;
    // The counter advances only for children of the wanted type: among types A, B, A, index 1 of A
    // finds the third child.
    for (const auto& c : parent->m_children)
        if (c->GetType() == type && n++ == index) return c.get();
    return nullptr;
}

CProElement* CProElement::FindChildOfType(int type) const { return FindChildIndex(this, 0, type); }

int CProElement::CountChildrenOfType(int type) const
{
    return static_cast<int>(std::count_if(m_children.begin(), m_children.end(),
                                          [type](const auto& c) { return c->GetType() == type; }));
}

// Index 1 selects the second text; every other value selects the first.
const CString& CProElement::GetText(int index) const { return m_texts[index == 1 ? 1 : 0]; }

void CProElement::SetText(const CString& text, int index) { m_texts[index == 1 ? 1 : 0] = text; }

BOOL CProElement::getIntProp(int id, int& out) const
{
    const auto it = m_intProps.find(id);
    if (it == m_intProps.end()) return FALSE;
    out = it->second;
    return TRUE;
}

int CProElement::GetIntProp(int id, int def) const
{
    // The parameter doubles as the result: getIntProp overwrites it only when the property exists,
    // so otherwise the default comes back.
    getIntProp(id, def);
    return def;
}

BOOL CProElement::getDblProp(int id, double& out) const
{
    const auto it = m_dblProps.find(id);
    if (it == m_dblProps.end()) return FALSE;
    out = it->second;
    return TRUE;
}

double CProElement::GetDblProp(int id, double def) const
{
    getDblProp(id, def);
    return def;
}

BOOL CProElement::getStrProp(int id, CString& out) const
{
    const auto it = m_strProps.find(id);
    if (it == m_strProps.end()) return FALSE;
    out = it->second;
    return TRUE;
}

CString CProElement::GetStrProp(int id, const CString& def) const
{
    CString value = def;
    getStrProp(id, value);
    return value;
}

// An id may be present in more than one of the maps, so it is erased from all three.
void CProElement::RemoveProp(int id)
{
    m_intProps.erase(id);
    m_dblProps.erase(id);
    m_strProps.erase(id);
}

CProElement* CProElement::GetRefElement() const
{
    // Looked up by pin on each call instead of holding a pointer, so it cannot dangle when the
    // target is deleted.
    return (m_pTree && m_nRefPin > 0) ? m_pTree->FindPin(m_nRefPin) : nullptr;
}

CProElex* CProElement::GetElex(int index) const
{
    if (index < 0 || index >= GetElexCount()) return nullptr;
    return m_elex[static_cast<size_t>(index)].get();
}

CProElex* CProElement::FindElex(const CString& name) const
{
    for (const auto& x : m_elex)
        if (x->GetName() == name) return x.get();
    return nullptr;
}

// Gives the first match; AddElex keeps names unique but does not check module ids.
CProElex* CProElement::FindElex(UINT moduleId) const
{
    for (const auto& x : m_elex)
        if (x->GetModulId() == moduleId) return x.get();
    return nullptr;
}

// On TRUE the element owns the extension; on FALSE it stays with the caller. An extension tied to
// another element or with a name already present is refused.
BOOL CProElement::AddElex(CProElex* elex)
{
    if (!elex || (elex->m_pElement && elex->m_pElement != this) || FindElex(elex->GetName())) return FALSE;
    for (const auto& x : m_elex)
        if (x.get() == elex) return FALSE;
    elex->m_pElement = this;
    m_elex.emplace_back(elex);
    return TRUE;
}

CProNodeBase* CProElement::getProNodeBaseAttr() const
{
    // The element keeps no pointer to this node, so the caller has to free it.
    auto* node = new CProNodeBase("Attr");
    ProjectFile::WriteProperties(*this, *node);
    return node;
}

BOOL CProElement::setProNodeBaseAttr(const CProNodeBase& node, bool overwrite)
{
    return ProjectFile::ReadProperties(node, *this, overwrite) ? TRUE : FALSE;
}

int CProElement::GetIconIndex() const { return kivTreeIconIndex(m_nType); }

CString CProElement::GetProClassName() const
{
    const CRuntimeClass* rc = GetRuntimeClass();
    return rc && rc->m_lpszClassName ? CString(rc->m_lpszClassName) : CString("CProElement");
}

CProNodeBase* CProElement::CreateProNode() const { return ProjectFile::ElementNode(*this); }

// Works in two passes: all "E" children are first built as detached branches, then inserted in
// order. One branch that cannot be built, or no "E" child at all, refuses the whole node before
// anything is inserted.
BOOL CProElement::InsertProNode(const CProNodeBase& node, int index)
{
    if (!m_pTree) return FALSE;
    // A refused node leaves the project as it was, its pin counter too.
    const int nextPin = m_pTree->m_nextPin;
    bool whole = true;
    std::vector<std::unique_ptr<CProElement>> built;
    for (int i = 0; i < node.GetChildCount() && whole; ++i) {
        const CNode* child = node.GetChild(i);
        if (child->GetName() != CString("E")) continue;
        std::unique_ptr<CProElement> branch(ProjectFile::BuildBranch(*child, *m_pTree));
        whole = branch != nullptr;
        if (branch) built.push_back(std::move(branch));
    }
    if (!whole || built.empty()) {
        // The branches must be gone, and their pins unregistered, before the counter goes back, or
        // new elements could meet pins still in use.
        built.clear();
        m_pTree->m_nextPin = nextPin;
        return FALSE;
    }
    // Here an index outside the range appends. Counting up keeps the order: two branches at index
    // 1 land at 1 and 2.
    int at = index < 0 || index > GetChildCount() ? GetChildCount() : index;
    for (auto& branch : built) {
        CProElement* raw = branch.release();
        if (!InsertChild(at++, raw)) {
            delete raw;
            return FALSE;
        }
        ProjectFile::CallPostCopy(*raw);
    }
    return TRUE;
}

// Answers 0 for a handled event, and -1 for an unknown code or when no project is attached.
int CProElement::OnEvent(int code, int, LPARAM)
{
    CProjekt* prj = m_pTree ? m_pTree->GetProjekt() : nullptr;
    switch (code) {
    case PRO_EVENT_SHOWN:
        if (prj) prj->SetCurrentPinel(m_nPin);
        return prj ? 0 : -1;
    case PRO_EVENT_REFRESH:
        NotifyChanged();
        return prj ? 0 : -1;
    default:
        return -1;
    }
}

void CProElement::NotifyChanged()
{
    // Does nothing for an element without a tree or project, so detached elements may call it.
    if (CProjekt* prj = m_pTree ? m_pTree->GetProjekt() : nullptr) prj->NotifyElementChanged(this);
}
