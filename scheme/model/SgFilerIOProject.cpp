// The scheme pieces that the plug-ins keep in the project file.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"

#include <memory>

namespace SgFilerIO {
namespace {

// Consumes `node`: the tree is copied into project nodes and freed on return. A null `node` gives
// null, which is how AddUsageUnits adds nothing for a document without units.
CProNodeBase* AddConverted(CProNodeBase* parent, std::unique_ptr<CNode> node)
{
    if (!parent || !node) return nullptr;
    std::unique_ptr<CProNodeBase> pro(ConvertToProNode(node.get()));
    CProNodeBase* added = parent->AddChild(pro.get());
    // The parent owns the copy once it is added, so it is released here; if the add answers null,
    // the copy is freed instead.
    if (added) pro.release();
    return added;
}

// Runs `read` on a temporary tree that is gone afterwards, so `read` must not keep pointers into
// it. A null node skips `read` and leaves the caller's record as it was.
template <typename Read>
void ReadConverted(const CProNodeBase* node, Read read)
{
    if (!node) return;
    const std::unique_ptr<CNode> tree(ConvertToTreeItems(node));
    read(*tree);
}

} // namespace

// Copies leaves first and then children by recursion, both in their order, which matters because
// risers are read by position.
CProNodeBase* ConvertToProNode(const CNode* node)
{
    if (!node) return nullptr;
    auto pro = std::make_unique<CProNodeBase>(node->GetName());
    for (int i = 0; i < node->GetLeafCount(); ++i) {
        const CLeaf* leaf = node->GetLeaf(i);
        pro->AddAttr(leaf->GetName(), leaf->GetValue());
    }
    for (int i = 0; i < node->GetChildCount(); ++i) pro->AddChild(ConvertToProNode(node->GetChild(i)));
    return pro.release();
}

CNode* ConvertToTreeItems(const CProNodeBase* node)
{
    if (!node) return nullptr;
    auto tree = std::make_unique<CNode>(node->GetName());
    for (int i = 0; i < node->GetLeafCount(); ++i) {
        const CLeaf* leaf = node->GetLeaf(i);
        tree->AddLeaf(leaf->GetName(), leaf->GetValue(), true);
    }
    for (int i = 0; i < node->GetChildCount(); ++i) tree->AddChild(ConvertToTreeItems(node->GetChild(i)));
    return tree.release();
}

CProNodeBase* AddStoreyNode(CProNodeBase* parent, const SG::tStorey& storey)
{
    return AddConverted(parent, std::unique_ptr<CNode>(BuildStoreyNode(storey)));
}

CProNodeBase* AddStrangDataNode(CProNodeBase* parent, const SG::tStrangData& data, int netType)
{
    return AddConverted(parent, std::unique_ptr<CNode>(BuildStrangDataNode(data, netType)));
}

CProNodeBase* AddSettingsNode(CProNodeBase* parent, const SG::tSchemeSettings& settings, int netType)
{
    return AddConverted(parent, std::unique_ptr<CNode>(BuildSettingsNode(settings, netType)));
}

CProNodeBase* AddUsageUnits(CProNodeBase* parent, const CSgFiler& filer)
{
    return AddConverted(parent, std::unique_ptr<CNode>(BuildUsageUnitsNode(filer)));
}

BOOL ReadStoreyNode(const CProNodeBase* node, SG::tStorey& storey)
{
    if (!node) return FALSE;
    // ReadStorey can stop with some risers already overwritten, so it works on a copy that
    // replaces the storey only on success. The copy starts from the caller's values because leaves
    // missing from the node keep what the record holds.
    SG::tStorey read = storey;
    bool fits = false;
    ReadConverted(node, [&](const CNode& tree) { fits = ReadStorey(tree, read); });
    if (!fits) return FALSE;
    storey = std::move(read);
    return TRUE;
}

void ReadStrangDataNode(const CProNodeBase* node, SG::tStrangData& data, int netType)
{
    ReadConverted(node, [&](const CNode& tree) { ReadStrangData(tree, data, netType); });
}

void ReadSettingsNode(const CProNodeBase* node, SG::tSchemeSettings& settings, int netType)
{
    ReadConverted(node, [&](const CNode& tree) { ReadSettings(tree, settings, netType); });
}

void ReadUsageUnits(const CProNodeBase* node, CSgFiler& filer)
{
    ReadConverted(node, [&](const CNode& tree) { ReadUsageUnitsFrom(tree, filer); });
}

} // namespace SgFilerIO
