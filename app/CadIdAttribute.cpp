/*
 * Stores an element's CAD id as an attribute of a node, with the extension's number when there is
 * one.
 */
#include "app/CadIdAttribute.h"

#include "platform/basekit/Node.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"

namespace CadIdAttribute {

bool Add(CProNodeBase* node, CProElement* element, const CString& id)
{
    if (!node || !element || id.IsEmpty()) return false;
    CLeaf* leaf = node->AddAttr(Name, id);
    if (!leaf) return false;
    CProElex* cad = element->FindElex(CadExtensionModule);
    int value = 0;
    // Without an answer the attribute keeps the id alone, as AddAttr wrote it, and that still
    // counts as success.
    if (cad && cad->getIntProp(CadDataRequest, value)) {
        leaf->InitSetValues();
        leaf->SetFirstValue(id);
        leaf->SetNextValue(value);
        leaf->ExitSetValues();
    }
    return true;
}

} // namespace CadIdAttribute
