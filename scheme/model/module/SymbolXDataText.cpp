/*
 * Writes a symbol's extended-data tree as text and, when that text shows a parts-list record that
 * is not a gas one, turns an old group into the current form and writes the tree again. The first
 * writing doubles as the search text, so a tree without an old group is written only once. The
 * replacement changes the caller's tree itself, not a copy.
 */
#include "scheme/model/module/SymbolXDataText.h"

#include <vector>

namespace {

// The nodes of the tree in document order (a node before its children).
void CollectNodes(CNode& node, std::vector<CNode*>& out)
{
    out.push_back(&node);
    for (int i = 0; i < node.GetChildCount(); ++i) CollectNodes(*node.GetChild(i), out);
}

bool Is(const CLeaf* leaf, const char* name, const CString& value)
{
    return leaf->GetName() == name && leaf->GetValue() == value;
}

// Whether the node is an application "..._BT" whose first values are an old
// group of that kind.
bool OldGroupIn(const CNode& node, int kind)
{
    // The count is tested first because leaves 0 to 3 are read below by index.
    if (node.GetLeafCount() < 4 || !node.GetName().ToQString().endsWith(QStringLiteral("_BT"))) return false;
    return Is(node.GetLeaf(0), "1071", CString::Formatted(CString("%i"), kind)) &&
           Is(node.GetLeaf(1), "1071", CString("0")) && Is(node.GetLeaf(2), "1071", CString("-1")) &&
           Is(node.GetLeaf(3), "1071", CString("0"));
}

} // namespace

bool ReplaceOldPartsListGroup(CNode& tree)
{
    std::vector<CNode*> nodes;
    CollectNodes(tree, nodes);
    // The kind is the outer loop, so a kind 5 in a late application wins over a kind 9 in an
    // earlier one.
    for (int kind = 5; kind <= 9; ++kind) {
        for (CNode* node : nodes) {
            if (!OldGroupIn(*node, kind)) continue;
            node->GetLeaf(0)->SetValue(CString("4"));
            // Only the group code changes here; the value "0" stays, and leaves 1 and 2 already
            // hold what the current form needs.
            node->GetLeaf(3)->SetName(CString("1005"));
            return true;
        }
    }
    return false;
}

BOOL MakeSymbolXDataText(CNode& tree, CString& text)
{
    CString written;
    if (!tree.WriteToString(written, false, false, false, 0, u':')) return FALSE;
    if (written.Find(CString("TVK_GAS_BT")) < 0 && written.Find(CString("_BT")) >= 0 &&
        ReplaceOldPartsListGroup(tree) && !tree.WriteToString(written, false, false, false, 0, u':'))
        return FALSE;
    // Assigned only after the last writing succeeded, so a failure leaves the caller's text as it
    // was.
    text = written;
    return TRUE;
}
