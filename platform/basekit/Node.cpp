// CNode: the tree itself. Every item knows its parent and its index there, so
// walks are O(1) a step; copies, comparisons, searches and destruction run
// with explicit stacks, so a deep tree cannot exhaust the call stack.
#include "platform/basekit/Node.h"

#include <algorithm>
#include <utility>

CNode::CNode(const CString& name) : m_name(name) {}

void CNode::SetName(const CString& name) { m_name = name; }

void CLeaf::SetName(const CString& name) { m_name = name; }

CNode::CNode(const CNode& other) : m_name(other.m_name)
{
    // While it is constructed this object is a plain CNode, so its own
    // CreateNode would make plain children; the source's kind is the kind
    // of its copy.
    std::vector<std::unique_ptr<CLeaf>> leaves;
    std::vector<std::unique_ptr<CNode>> children;
    // The source acts as its own factory here; its parent and index are not taken over.
    buildCopy(other, other, leaves, children);
    takeContent(leaves, children);
}

CNode& CNode::operator=(const CNode& other)
{
    // Copying onto itself would replace all children and leaves and so invalidate every pointer to
    // them.
    if (this != &other) copyFrom(other);
    return *this;
}

CNode::~CNode() { destroyChildren(m_children); }

void CNode::copyFrom(const CNode& other)
{
    // Built aside first: `other` may lie inside this tree.
    CString name = other.m_name;
    std::vector<std::unique_ptr<CLeaf>> leaves;
    std::vector<std::unique_ptr<CNode>> children;
    // With this object as the factory, the new children are of the kind its own CreateNode makes,
    // whatever kind the source has.
    buildCopy(other, *this, leaves, children);
    // This frees the old children and possibly `other` with them, so `other` must not be used from
    // here on. That is why its name was copied beforehand.
    takeContent(leaves, children);
    SetName(name);
}

void CNode::destroyChildren(std::vector<std::unique_ptr<CNode>>& nodes)
{
    std::vector<std::unique_ptr<CNode>> pending = std::move(nodes);
    nodes.clear();
    while (!pending.empty()) {
        std::unique_ptr<CNode> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the stack before their parent is freed. A node's destructor
        // therefore finds no children and must not follow m_parent, which may already be gone.
        for (auto& child : node->m_children) pending.push_back(std::move(child));
        node->m_children.clear();
        // `node` goes here, childless, so its destructor does not descend.
    }
}

// Copies the content of `other` into the two vectors without touching this node. The top level is
// made by `factory` and stays without parent and index until takeContent sets them; deeper levels
// are linked as they are made.
void CNode::buildCopy(const CNode& other, const CNode& factory, std::vector<std::unique_ptr<CLeaf>>& leaves,
                      std::vector<std::unique_ptr<CNode>>& children)
{
    leaves.reserve(other.m_leaves.size());
    for (const auto& leaf : other.m_leaves) leaves.push_back(std::make_unique<CLeaf>(leaf->m_name, leaf->m_value));

    std::vector<std::pair<const CNode*, CNode*>> pending;
    children.reserve(other.m_children.size());
    for (const auto& child : other.m_children) {
        std::unique_ptr<CNode> copy(factory.CreateNode(child->m_name));
        // The raw pointer stays valid when the unique_ptr moves into the vector, because the node
        // itself does not move.
        pending.emplace_back(child.get(), copy.get());
        children.push_back(std::move(copy));
    }
    while (!pending.empty()) {
        // Nodes are taken from the back, yet sibling order is kept, because all children of one
        // node are appended in a single pass.
        const auto [source, target] = pending.back();
        pending.pop_back();
        target->m_leaves.reserve(source->m_leaves.size());
        for (const auto& leaf : source->m_leaves) {
            auto copy = std::make_unique<CLeaf>(leaf->m_name, leaf->m_value);
            copy->m_parent = target;
            copy->m_index = static_cast<int>(target->m_leaves.size());
            target->m_leaves.push_back(std::move(copy));
        }
        target->m_children.reserve(source->m_children.size());
        for (const auto& child : source->m_children) {
            // The copied parent makes its own children, so the kind of each level follows from the
            // copy above it, not from the source.
            std::unique_ptr<CNode> copy(target->CreateNode(child->m_name));
            copy->m_parent = target;
            copy->m_index = static_cast<int>(target->m_children.size());
            pending.emplace_back(child.get(), copy.get());
            target->m_children.push_back(std::move(copy));
        }
    }
}

void CNode::takeContent(std::vector<std::unique_ptr<CLeaf>>& leaves, std::vector<std::unique_ptr<CNode>>& children)
{
    // The new content must be complete before this call, since it may have been copied from the
    // children freed here.
    destroyChildren(m_children);
    m_leaves = std::move(leaves);
    m_children = std::move(children);
    for (auto& leaf : m_leaves) leaf->m_parent = this;
    for (auto& child : m_children) child->m_parent = this;
    reindexLeaves(0);
    reindexChildren(0);
}

// Items before `from` must already have the right index. Every insertion or removal has to call
// this, because isOwnChild and nextInDocument rely on the stored index.
void CNode::reindexChildren(size_t from)
{
    for (size_t i = from; i < m_children.size(); ++i) m_children[i]->m_index = static_cast<int>(i);
}

void CNode::reindexLeaves(size_t from)
{
    for (size_t i = from; i < m_leaves.size(); ++i) m_leaves[i]->m_index = static_cast<int>(i);
}

// The caller owns the result. A derived class that returns its own kind here decides the kind of
// the children that AddChild, InsertChild and the copying functions make.
CNode* CNode::CreateNode(const CString& name) const { return new CNode(name); }

// Asked by AddChild(CNode*) for a node built elsewhere; nodes made by CreateNode enter without
// this check.
bool CNode::AcceptsChild(const CNode&) const { return true; }

// --- children -----------------------------------------------------------------------

bool CNode::isOwnChild(const CNode* child) const
{
    // Uses the stored index instead of a search. The child is dereferenced, so the pointer must be
    // null or point to a living node.
    return child && child->m_parent == this && child->m_index >= 0 &&
           static_cast<size_t>(child->m_index) < m_children.size() && m_children[child->m_index].get() == child;
}

bool CNode::isInSubtree(const CNode* node) const
{
    // A node does not count as part of its own subtree. The walk goes upwards, so it costs the
    // depth of the node, not the size of the tree.
    if (!node || node == this) return false;
    for (const CNode* p = node->m_parent; p; p = p->m_parent)
        if (p == this) return true;
    return false;
}

// Gives the node after `node` in document order, parents before their children, within the subtree
// of this node. For a root with children A and C, and B below A, the order is A, B, C, then null.
CNode* CNode::nextInDocument(const CNode* node) const
{
    if (!node->m_children.empty()) return node->m_children.front().get();
    // Climbing ends at this node, so its own siblings are never visited.
    while (node != this && node->m_parent) {
        const CNode* parent = node->m_parent;
        const size_t next = static_cast<size_t>(node->m_index) + 1;
        if (next < parent->m_children.size()) return parent->m_children[next].get();
        node = parent;
    }
    return nullptr;
}

// Takes ownership and links the child at `index`, which must lie between 0 and the number of
// children; callers ensure that.
CNode* CNode::adoptChild(std::unique_ptr<CNode> child, size_t index)
{
    CNode* raw = child.get();
    raw->m_parent = this;
    // A node with children mostly has a few: one allocation for them.
    if (m_children.capacity() == 0) m_children.reserve(4);
    // Pointers to the other children stay valid, as only the owning pointers shift in the vector.
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    reindexChildren(index);
    return raw;
}

CNode* CNode::AddChild(const CString& name)
{
    return adoptChild(std::unique_ptr<CNode>(CreateNode(name)), m_children.size());
}

CNode* CNode::AddChild(CNode* node)
{
    // On null the caller still owns the node; on success the tree does, and will delete it. A node
    // that has a parent must be detached first.
    if (!node || node->m_parent || !AcceptsChild(*node)) return nullptr;
    for (const CNode* p = this; p; p = p->m_parent)
        if (p == node) return nullptr; // would make a cycle
    return adoptChild(std::unique_ptr<CNode>(node), m_children.size());
}

CNode* CNode::AddChildCopy(const CNode& node)
{
    std::unique_ptr<CNode> copy(CreateNode(node.m_name));
    std::vector<std::unique_ptr<CLeaf>> leaves;
    std::vector<std::unique_ptr<CNode>> children;
    copy->buildCopy(node, *copy, leaves, children);
    copy->takeContent(leaves, children);
    // The copy is attached only when finished, so `node` may even be an ancestor of this node
    // without the copy containing itself.
    return adoptChild(std::move(copy), m_children.size());
}

CNode* CNode::InsertChild(int index, const CString& name)
{
    // Out-of-range positions are clamped: with three children, -2 inserts at the front and 9 at
    // the end.
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), m_children.size());
    return adoptChild(std::unique_ptr<CNode>(CreateNode(name)), at);
}

CNode* CNode::GetChild(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_children.size()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

CNode* CNode::GetNextChild(const CNode* child) const
{
    // Null or a child of another node gives null, not the first child.
    return isOwnChild(child) ? GetChild(child->m_index + 1) : nullptr;
}

CNode* CNode::FindChild(const CString& name, const CNode* after, bool deep) const
{
    if (!deep) {
        size_t i = 0;
        if (after) {
            if (!isOwnChild(after)) return nullptr;
            i = static_cast<size_t>(after->m_index) + 1;
        }
        for (; i < m_children.size(); ++i)
            if (m_children[i]->m_name == name) return m_children[i].get();
        return nullptr;
    }
    if (after && !isInSubtree(after)) return nullptr;
    // This node itself is not tested. With `after` given, the search goes on with the descendants
    // of `after` before its later siblings.
    for (CNode* node = nextInDocument(after ? after : this); node; node = nextInDocument(node))
        if (node->m_name == name) return node;
    return nullptr;
}

BOOL CNode::RemoveChild(CNode* child)
{
    // Detaching first closes the gap in the child list before anything is freed; a node that is no
    // child here is left alone.
    CNode* detached = DetachChild(child);
    if (!detached) return FALSE;
    std::vector<std::unique_ptr<CNode>> gone;
    gone.emplace_back(detached);
    destroyChildren(gone);
    return TRUE;
}

CNode* CNode::DetachChild(CNode* child)
{
    if (!isOwnChild(child)) return nullptr;
    const size_t index = static_cast<size_t>(child->m_index);
    // Released before the erase, which would otherwise delete the node. From here the caller owns
    // it.
    CNode* raw = m_children[index].release();
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    reindexChildren(index);
    // Without a parent the node can be given to AddChild(CNode*) again.
    raw->m_parent = nullptr;
    raw->m_index = -1;
    return raw;
}

void CNode::RemoveAllChildren()
{
    destroyChildren(m_children);
}

// --- leaves -------------------------------------------------------------------------------

bool CNode::isOwnLeaf(const CLeaf* leaf) const
{
    return leaf && leaf->m_parent == this && leaf->m_index >= 0 &&
           static_cast<size_t>(leaf->m_index) < m_leaves.size() && m_leaves[leaf->m_index].get() == leaf;
}

CLeaf* CNode::AddLeaf(const CString& name, const CString& value, bool append)
{
    // Without append, the first leaf of this name gets the new value. With append, the search is
    // skipped and names may occur more than once.
    if (!append) {
        for (const auto& leaf : m_leaves) {
            if (leaf->m_name == name) {
                leaf->m_value = value;
                return leaf.get();
            }
        }
    }
    return appendLeaf(std::make_unique<CLeaf>(name, value));
}

CLeaf* CNode::appendLeaf(std::unique_ptr<CLeaf> leaf)
{
    leaf->m_parent = this;
    leaf->m_index = static_cast<int>(m_leaves.size());
    // Most nodes hold a few leaves: one allocation instead of three growths.
    if (m_leaves.capacity() == 0) m_leaves.reserve(4);
    m_leaves.push_back(std::move(leaf));
    return m_leaves.back().get();
}

CLeaf* CNode::AddLeaf(const CString& name, const char* value, bool append)
{
    return AddLeaf(name, CString(value), append);
}

CLeaf* CNode::AddLeaf(const CString& name, int value, bool append)
{
    // A leaf that is reused is emptied first; SetValue then writes the number text.
    CLeaf* leaf = AddLeaf(name, CString(), append);
    leaf->SetValue(value);
    return leaf;
}

CLeaf* CNode::AddLeaf(const CString& name, double value, bool append)
{
    CLeaf* leaf = AddLeaf(name, CString(), append);
    leaf->SetValue(value);
    return leaf;
}

CLeaf* CNode::GetLeaf(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_leaves.size()) return nullptr;
    return m_leaves[static_cast<size_t>(index)].get();
}

CLeaf* CNode::GetNextLeaf(const CLeaf* leaf) const
{
    return isOwnLeaf(leaf) ? GetLeaf(leaf->m_index + 1) : nullptr;
}

CLeaf* CNode::FindLeaf(const CString& name, const CLeaf* after, bool deep) const
{
    const CNode* node = this;
    size_t i = 0;
    if (after) {
        node = after->m_parent;
        // `after` must still be in its node, and that node must be this one or, in a deep search,
        // lie below it.
        if (!node || !node->isOwnLeaf(after) || (node != this && (!deep || !isInSubtree(node)))) return nullptr;
        i = static_cast<size_t>(after->m_index) + 1;
    }
    while (node) {
        for (; i < node->m_leaves.size(); ++i)
            if (node->m_leaves[i]->m_name == name) return node->m_leaves[i].get();
        if (!deep) break;
        // Unlike FindChild, the search includes this node's own leaves; each node's leaves come
        // before those of its children.
        node = nextInDocument(node);
        // The offset behind `after` holds only for the node it belongs to.
        i = 0;
    }
    return nullptr;
}

BOOL CNode::RemoveLeaf(CLeaf* leaf)
{
    if (!isOwnLeaf(leaf)) return FALSE;
    const size_t index = static_cast<size_t>(leaf->m_index);
    // The erase deletes the leaf, so the caller's pointer is invalid afterwards.
    m_leaves.erase(m_leaves.begin() + static_cast<std::ptrdiff_t>(index));
    reindexLeaves(index);
    return TRUE;
}

void CNode::RemoveAllLeaves()
{
    m_leaves.clear();
}

CString CNode::GetStrValue(const CString& leafName, const CString& def) const
{
    const CLeaf* leaf = FindLeaf(leafName);
    return leaf ? leaf->GetValue() : def;
}

int CNode::GetIntValue(const CString& leafName, int def) const
{
    const CLeaf* leaf = FindLeaf(leafName);
    // def stands both for a missing leaf and for a text that is not entirely an int, such as "12
    // m".
    return leaf ? leaf->GetIntValue(def) : def;
}

double CNode::GetDblValue(const CString& leafName, double def) const
{
    const CLeaf* leaf = FindLeaf(leafName);
    return leaf ? leaf->GetDblValue(def) : def;
}

void CNode::Clear()
{
    // The node keeps its name and its place in the parent.
    RemoveAllLeaves();
    RemoveAllChildren();
}

bool CNode::operator==(const CNode& other) const
{
    std::vector<std::pair<const CNode*, const CNode*>> pending{{this, &other}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        // Equal sizes are checked first, so the loops below can use one index for both sides.
        if (a->m_name != b->m_name || a->m_leaves.size() != b->m_leaves.size() ||
            a->m_children.size() != b->m_children.size())
            return false;
        for (size_t i = 0; i < a->m_leaves.size(); ++i)
            if (!(*a->m_leaves[i] == *b->m_leaves[i])) return false;
        // Children are paired by position, so the same children in another order make the trees
        // unequal.
        for (size_t i = 0; i < a->m_children.size(); ++i)
            pending.emplace_back(a->m_children[i].get(), b->m_children[i].get());
    }
    return true;
}
