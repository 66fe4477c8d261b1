/*
 * Writes attribute records into tree nodes and merges such trees by name. createNode adds the
 * child and leaves its contents to refreshNode, which can also be called later on the same node.
 * Both write through SetLeaf, which reuses a leaf of that name, so repeated refreshes add no
 * duplicates.
 */
#include "platform/basekit/tvkAttrHelper.h"

namespace {

void SetLeaf(CNode& node, const char* name, const CString& value)
{
    if (CLeaf* leaf = node.FindLeaf(CString(name)))
        leaf->SetValue(value);
    else
        node.AddLeaf(CString(name), value);
}

} // namespace

bool tvkAttrHelper::refreshNode(CNode& node, const tvkAttribute& record)
{
    switch (record.kind) {
    case tvkAttribute::kText:
        SetLeaf(node, "value", record.text);
        return true;
    case tvkAttribute::kInteger:
        SetLeaf(node, "value", CString::Formatted(CString("%d"), record.integer));
        return true;
    case tvkAttribute::kReal: {
        // A temporary leaf turns the double into text, so the number format is the one CLeaf uses.
        CLeaf real;
        real.SetValue(record.real);
        SetLeaf(node, "value", real.GetValue());
        SetLeaf(node, "unit", CString::Formatted(CString("%d"), record.effectiveUnit()));
        return true;
    }
    default:
        return false;
    }
}

CNode* tvkAttrHelper::createNode(CNode& parent, const tvkAttribute& record)
{
    // The kind is checked before AddChild, since a refused record must not leave an empty child in
    // the parent.
    if (record.kind != tvkAttribute::kText && record.kind != tvkAttribute::kInteger &&
        record.kind != tvkAttribute::kReal)
        return nullptr;
    CNode* node = parent.AddChild(record.name);
    if (node) refreshNode(*node, record);
    return node;
}

void tvkAttrHelper::mergeNewNodesWithExistingNodes(CNode& existing, const CNode& newRoot)
{
    for (int i = 0; i < newRoot.GetChildCount(); ++i) {
        const CNode* fresh = newRoot.GetChild(i);
        CNode* old = existing.FindChild(fresh->GetName());
        if (!old) {
            existing.AddChildCopy(*fresh);
            continue;
        }
        // Leaves that the old node alone has are kept.
        for (int l = 0; l < fresh->GetLeafCount(); ++l) {
            const CLeaf* leaf = fresh->GetLeaf(l);
            if (CLeaf* target = old->FindLeaf(leaf->GetName()))
                target->SetValue(leaf->GetValue());
            else
                old->AddLeaf(leaf->GetName(), leaf->GetValue());
        }
    }
}

void tvkAttrHelper::compressRootNode(CNode&) {}
void tvkAttrHelper::deCompressRootNode(CNode&) {}
