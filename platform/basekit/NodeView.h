#pragma once
// A node of the text form read without building a tree (CNodeTextReader::
// ReadChildView): names and values are views of the text read, or of the
// reader's own buffer where the text held escapes. Nothing is allocated per
// item, so large documents that turn their nodes into records at once read
// much faster. The views live until the reader reads on.

#include "platform/basekit/Node.h"

#include <QStringView>

class CLeafView {
public:
    QStringView GetName() const { return m_name; }
    QStringView GetValue() const { return m_value; }

private:
    friend class CNodeTextReader;
    QStringView m_name;
    QStringView m_value;
};

class CNodeView {
public:
    QStringView GetName() const { return m_name; }

    // Leaves in the order of the text.
    int GetLeafCount() const { return m_leafCount; }
    const CLeafView* GetLeaf(int index) const
    {
        return index >= 0 && index < m_leafCount ? m_leaves + index : nullptr;
    }
    // First leaf of that name after `after` (null: from the start).
    const CLeafView* FindLeaf(QStringView name, const CLeafView* after = nullptr) const;
    const CLeafView* FindLeaf(const CString& name, const CLeafView* after = nullptr) const
    {
        return FindLeaf(QStringView(name.ToQString()), after);
    }

    // Children in the order of the text.
    int GetChildCount() const { return m_childCount; }
    const CNodeView* GetFirstChild() const { return m_firstChild; }
    // Null after the last child and for a node that is not our child.
    const CNodeView* GetNextChild(const CNodeView* child) const
    {
        return child && child->m_parent == this ? child->m_next : nullptr;
    }
    // First child of that name after `after` (null: from the start); an
    // `after` that is not our child answers null.
    const CNodeView* FindChild(QStringView name, const CNodeView* after = nullptr) const;
    const CNodeView* FindChild(const CString& name, const CNodeView* after = nullptr) const
    {
        return FindChild(QStringView(name.ToQString()), after);
    }

    // The node as a tree: `node` gets this name, these leaves and the whole
    // subtree (its previous content goes).
    void CopyTo(CNode& node) const;

private:
    friend class CNodeTextReader;
    QStringView m_name;
    const CLeafView* m_leaves = nullptr;
    int m_leafCount = 0;
    int m_childCount = 0;
    const CNodeView* m_parent = nullptr;
    const CNodeView* m_firstChild = nullptr;
    const CNodeView* m_next = nullptr; // next sibling
};
