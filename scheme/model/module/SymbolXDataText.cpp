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

// Whether the node's leaves from i on are an old group of that kind; the
// group's lines follow each other, so its leaves are neighbours in one node.
bool OldGroupAt(const CNode& node, int i, int kind)
{
    if (i + 4 >= node.GetLeafCount() || !node.GetLeaf(i)->GetValue().ToQString().endsWith(QStringLiteral("_BT")))
        return false;
    return Is(node.GetLeaf(i + 1), "1071", CString::Formatted(CString("%i"), kind)) &&
           Is(node.GetLeaf(i + 2), "1071", CString("0")) && Is(node.GetLeaf(i + 3), "1071", CString("-1")) &&
           Is(node.GetLeaf(i + 4), "1071", CString("0"));
}

} // namespace

bool ReplaceOldPartsListGroup(CNode& tree)
{
    std::vector<CNode*> nodes;
    CollectNodes(tree, nodes);
    for (int kind = 5; kind <= 9; ++kind) {
        for (CNode* node : nodes) {
            for (int i = 0; i < node->GetLeafCount(); ++i) {
                if (!OldGroupAt(*node, i, kind)) continue;
                node->GetLeaf(i + 1)->SetValue(CString("4"));
                node->GetLeaf(i + 4)->SetName(CString("1005"));
                return true;
            }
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
    text = written;
    return TRUE;
}
