// The attribute tree "TVK_ATTR_DATA" an object carries as a text variable,
// and attributes written into block attributes. A stored tree that does not
// parse counts as missing: readers answer false, writers start a new one.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/basekit/tvkAttrHelper.h"
#include "platform/basekit/tvkUnits.h"

#include <memory>

namespace {

const char* const kTreeVariable = "TVK_ATTR_DATA";

// The object's tree; false when it has none or it does not parse. A stale
// handle reads nothing and writes nothing: the entity variable operations
// keep it away from the drawing's own tree.
bool ReadTree(CADWrapper& cad, const CString& handle, CNode& root)
{
    CString text;
    if (cad.GetEntityVarString(0, CString(kTreeVariable), text, kVarSaveObject, handle) == 0) return false;
    if (!TreeItems::ReadFromString(text, root)) return false;
    tvkAttrHelper::deCompressRootNode(root);
    return true;
}

// The leaf of the attribute's node, null when the tree, node or leaf is
// missing; `found` tells whether the node exists.
const CLeaf* FindValue(const CNode& root, const CString& name, const char* leaf, bool& found)
{
    const CNode* node = nullptr;
    for (int i = 0; i < root.GetChildCount() && !node; ++i)
        if (root.GetChild(i)->GetName() == name) node = root.GetChild(i);
    found = node != nullptr;
    return node ? node->FindLeaf(CString(leaf)) : nullptr;
}

// Merges the new nodes into the existing tree (or takes them as the tree)
// and stores it on the object.
bool StoreTree(CADWrapper& cad, int ignored, const CString& handle, CNode* existing, CNode& fresh)
{
    CNode& tree = existing ? *existing : fresh;
    if (existing) tvkAttrHelper::mergeNewNodesWithExistingNodes(*existing, fresh);
    tvkAttrHelper::compressRootNode(tree);
    CString text;
    if (!tree.WriteToString(text, false, false, true, 0, u':')) return false;
    return cad.MakeSetEntityVarString(ignored, CString(kTreeVariable), text, kVarSaveObject, handle) != 0;
}

CString BlockText(const tvkAttribute& record, const CString& tag)
{
    CString text = record.getText(tag.Left(4) != "TVK_");
    if (record.kind == tvkAttribute::kText) {
        text.Replace(CString("\r\n"), CString(" "));
        text.Replace(CString("\n"), CString(" "));
    }
    return text;
}

bool WriteToBlock(const CString& handle, const CArray<tvkAttribute>& records)
{
    Adapter::Opened<AcDbBlockReference> ref(handle, AcDb::kForWrite);
    if (!ref) return false;
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    if (!it) return false;
    for (; !it->done(); it->step()) {
        Adapter::Opened<AcDbAttribute> attribute(it->objectId(), AcDb::kForWrite);
        if (!attribute) continue;
        CString tag(attribute->tagConst());
        tag.Remove(u'+');
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            if (records[i].name.CompareNoCase(tag) != 0) continue;
            attribute->setTextString(BlockText(records[i], tag).GetString());
            break;
        }
    }
    return true;
}

} // namespace

bool CadWrapperImpl::GetAttributeString(const CString& handle, const CString& name, CString& value)
{
    CNode root;
    bool found = false;
    if (!ReadTree(*this, handle, root)) return false;
    const CLeaf* leaf = FindValue(root, name, "value", found);
    if (!found) return false;
    value = leaf ? leaf->GetValue() : CString();
    return true;
}

bool CadWrapperImpl::GetAttributeInt(const CString& handle, const CString& name, int& value)
{
    CNode root;
    bool found = false;
    if (!ReadTree(*this, handle, root)) return false;
    const CLeaf* leaf = FindValue(root, name, "value", found);
    if (!found) return false;
    value = leaf ? leaf->GetIntValueLoose(0) : 0;
    return true;
}

bool CadWrapperImpl::GetAttributeBool(const CString& handle, const CString& name, bool& value)
{
    int number = 0;
    if (!GetAttributeInt(handle, name, number)) return false;
    value = number != 0;
    return true;
}

bool CadWrapperImpl::GetAttributeDouble(const CString& handle, const CString& name, double& value, int unit)
{
    CNode root;
    bool found = false;
    if (!ReadTree(*this, handle, root)) return false;
    const CLeaf* valueLeaf = FindValue(root, name, "value", found);
    if (!found) return false;
    const CLeaf* unitLeaf = FindValue(root, name, "unit", found);
    const double stored = valueLeaf ? valueLeaf->GetDblValueLoose(0.0) : 0.0;
    const int storedUnit = unitLeaf ? unitLeaf->GetIntValueLoose(0) : 0;
    value = unit == tvkUnits::kNoConversion || unit == storedUnit ? stored
                                                                   : tvkUnits::unitTrans(stored, storedUnit, unit);
    return true;
}

bool CadWrapperImpl::UpdateAttributeData(int ignored, const CString& handle, const CArray<tvkAttribute>& records)
{
    if (records.GetSize() == 0) return false;
    CNode existing;
    const bool hasTree = ReadTree(*this, handle, existing);
    CNode fresh;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const tvkAttribute& record = records[i];
        if (hasTree)
            if (CNode* node = existing.FindChild(record.name)) tvkAttrHelper::refreshNode(*node, record);
        if (record.isNew) tvkAttrHelper::createNode(fresh, record);
    }
    return StoreTree(*this, ignored, handle, hasTree ? &existing : nullptr, fresh);
}

bool CadWrapperImpl::WriteAttributes(int ignored, const CString& handle, const CArray<tvkAttribute>& records,
                                     bool toBlock)
{
    if (records.GetSize() == 0) return false;
    if (toBlock) return WriteToBlock(handle, records);
    CNode existing;
    const bool hasTree = ReadTree(*this, handle, existing);
    CNode fresh;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) tvkAttrHelper::createNode(fresh, records[i]);
    return StoreTree(*this, ignored, handle, hasTree ? &existing : nullptr, fresh);
}
