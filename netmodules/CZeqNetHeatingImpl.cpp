/*
 * Answers the heating scheme's questions about project elements and writes its changes back into
 * them. Most methods first turn a pin or an index into an element, then check it, and only then
 * read or set properties, link elements or hand out the attributes as a node tree. What does not
 * fit mostly yields null, 0 or false, or leaves the project unchanged. CreateDefaultRadiator alone
 * builds new elements, the last of them through another module's command.
 */
#include "netmodules/CZeqNetHeatingImpl.h"

#include "netmodules/NetModuleState.h"
#include "netmodules/NetNavigation.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivWrappers.h"
#include "platform/projectcore/ProElementClasses.h"
#include "scheme/model/SgFilerIO.h"

#include <memory>

using namespace NetModules;

namespace {

// Pin 0 means no element and is answered with null without asking the project, so callers need a
// single null test for a missing project, pin or element.
CProElement* Element(int pin)
{
    CProjekt* prj = kivPrj();
    return prj && pin != 0 ? prj->GetPinel(pin) : nullptr;
}

// Accepts null, so the result of a lookup can be passed in untested.
bool IsOfType(const CProElement* element, int type) { return element && element->GetType() == type; }

// The element's attributes as a node tree (the caller owns it).
CNode* ElementTree(const CProElement& element)
{
    // The attribute node is freed on return; only the converted tree goes on to the caller.
    std::unique_ptr<CProNodeBase> node(element.getProNodeBaseAttr());
    return SgFilerIO::ConvertToTreeItems(node.get());
}

// A consumer's tree as the scheme's record readers take it: the attributes
// and the element's identity ("ProEl": number, pin, type, name), so the
// symbol read from it stays linked to its element.
CNode* ConsumerTree(const CProElement& element)
{
    CNode* tree = ElementTree(element);
    if (!tree) return nullptr;
    CLeaf* identity = tree->AddLeaf("ProEl", CString());
    // The values are told apart by position alone, so the order of these calls is the format: the
    // pin must stay second and the type third.
    identity->InitSetValues();
    identity->SetFirstValue(element.getNummer());
    identity->SetNextValue(element.GetPin());
    identity->SetNextValue(element.GetType());
    identity->SetNextValue(element.GetName());
    identity->ExitSetValues();
    return tree;
}

// The element's first child of the type, appended when there is none.
CProElement* FirstOrNewChild(CProElement* parent, int type)
{
    if (CProElement* child = parent->FindChildOfType(type)) return child;
    CProjekt* prj = kivPrj();
    std::unique_ptr<CProElement> made(prj ? prj->CreateProElement(type) : nullptr);
    // The new element stays owned here until the parent has accepted it. A refused one is deleted
    // on return; after acceptance release() keeps it from being deleted under the parent.
    if (!made || !parent->AddChild(made.get())) return nullptr;
    return made.release();
}

} // namespace

// The lookup runs once, at construction, and no other method here repeats it.
CZeqNetHeatingImpl::CZeqNetHeatingImpl() { m_pJozModule = LookUpNetObject(); }

// Links the consumer's reference element to the riser, not the consumer itself as SetElementStrang
// does. Nothing changes unless that reference is a riser reference and the riser exists.
void CZeqNetHeatingImpl::LinkConsumerToStrang(int pin, int strang)
{
    CProElement* element = Element(pin);
    CProElement* reference = element ? element->GetRefElement() : nullptr;
    CProElement* riser = FindStrangElement(strang);
    if (IsOfType(reference, PRO_STRANG_REF) && riser) reference->LinkTo(riser);
}

void CZeqNetHeatingImpl::SetPlacedInScheme(int pin, int flag)
{
    CProElement* element = Element(pin);
    if (!element) return;
    // A split count of 2 or more marks the element with -1 on each call, also when the flag is 0;
    // counts of 1 and below leave the mark alone.
    if (element->GetIntProp(PropSplitCount) > 1) element->SetIntProp(PropSplit, -1);
    element->SetIntProp(PropPlaced, flag);
}

int CZeqNetHeatingImpl::IsPlacedInScheme(CProElement* element)
{
    // Other element types count as not placed, even though SetPlacedInScheme writes the flag to an
    // element of whatever type.
    return IsOfType(element, PRO_HEIZKOERPER) ? element->GetIntProp(PropPlaced) : 0;
}

bool CZeqNetHeatingImpl::IsOnDistributor(CProElement* element)
{
    if (!IsOfType(element, PRO_HEIZKOERPER)) return false;
    // The property holds a pin, so a radiator whose supply pin is 0 ends up as null in the type
    // test and the answer is false.
    return IsOfType(Element(element->GetIntProp(PropSupplyPin)), PRO_VERTEILER);
}

CNode* CZeqNetHeatingImpl::GetConsumerData(CProElement* element)
{
    if (!IsOfType(element, PRO_HEIZKOERPER)) return nullptr;
    CNode* tree = ConsumerTree(*element);
    // The cast gives null for a missing parent as well as for one that is no room; the tree then
    // simply has no "Room" leaf.
    const CProElement* room = dynamic_cast<const Raum*>(element->GetParent());
    if (tree && room) {
        // The value form escapes a ':' in the room name, so the values after
        // it keep their places.
        CLeaf* leaf = tree->AddLeaf("Room", CString());
        leaf->InitSetValues();
        leaf->SetFirstValue(room->getNummer());
        leaf->SetNextValue(room->GetName());
        leaf->ExitSetValues();
    }
    return tree;
}

CNode* CZeqNetHeatingImpl::GetDistributorData(CProElement* element)
{
    return IsOfType(element, PRO_VERTEILER) ? ConsumerTree(*element) : nullptr;
}

bool CZeqNetHeatingImpl::GetBuildingData(CProElement* element, CNode*& out)
{
    // For other elements out keeps its old value, so callers must look at the answer before using
    // it.
    if (!IsOfType(element, PRO_GEBAEUDE_ROOT)) return false;
    out = ElementTree(*element);
    return true;
}

bool CZeqNetHeatingImpl::GetConsumerStorey(CProElement* element, int& storey)
{
    if (!IsOfType(element, PRO_HEIZKOERPER)) return false;
    const CProElement* room = element->GetParent();
    const CProElement* unit = room ? room->GetParent() : nullptr;
    // The way up is radiator, room, unit, storey, and the index is the storey's place in its own
    // parent. The answer true means that the element is a radiator, not that this chain was
    // complete.
    storey = GetIndexInParent(unit ? unit->GetParent() : nullptr);
    return true;
}

bool CZeqNetHeatingImpl::ShowElementProperties(int pin)
{
    // Reading the property is the project core's request to open the
    // element's data dialog.
    if (CProElement* element = Element(pin)) {
        // The value is dropped; the read itself is the request, so it must not be removed as
        // unused.
        int value = 0;
        element->getIntProp(PropOpenDataDialog, value);
    }
    return true;
}

int CZeqNetHeatingImpl::CreateDefaultRadiator(int storey, int strang, int i1, int i2, int i3, int i4, double x)
{
    CProElement* storeyElement = FindStoreyElement(storey);
    if (!storeyElement) return 0;
    // The storey's first unit and that unit's first room are taken, so repeated calls for a storey
    // use the same room instead of adding new ones.
    CProElement* unit = FirstOrNewChild(storeyElement, PRO_WOHNUNG);
    CProElement* room = unit ? FirstOrNewChild(unit, PRO_RAUM) : nullptr;
    CProElement* riser = FindStrangElement(strang);
    if (!room || !riser) return 0;
    // The radiator is made by the module that owns radiators.
    const KivWrapper* command = kivFindWrapper("CreateDefHk");
    if (!command) return 0;

    CNode request;
    CLeaf* leaf = request.AddLeaf(CString(), CString());
    leaf->InitSetValues();
    leaf->SetFirstValue(room->GetPin());
    leaf->SetNextValue(riser->GetPin());
    // The numbers do not go out in parameter order: with i1 to i4 being 1, 2, 3, 4 the command
    // receives 4, 2, 1, 3 after the two pins, and x last.
    leaf->SetNextValue(i4);
    leaf->SetNextValue(i2);
    leaf->SetNextValue(i1);
    leaf->SetNextValue(i3);
    leaf->SetNextValue(x);
    leaf->ExitSetValues();
    std::unique_ptr<CProNodeBase> node(SgFilerIO::ConvertToProNode(&request));
    if (!node) return 0;
    std::unique_ptr<CProNodeBase> answer((*command)(*node));
    std::unique_ptr<CNode> tree(SgFilerIO::ConvertToTreeItems(answer.get()));
    // The new radiator's pin is the first value of the answer's first leaf; an answer without it
    // counts as a failure and gives 0.
    const CLeaf* first = tree ? tree->GetFirstLeaf() : nullptr;
    int pin = 0;
    if (!first) return 0;
    first->InitGetValues();
    return first->GetFirstValue(pin) ? pin : 0;
}

int CZeqNetHeatingImpl::GetStrangDistributors(int strang, CArray<CNode*, CNode*>& out)
{
    CProElement* riser = FindStrangElement(strang);
    // The result is the size of the whole array, including what it held before: two entries on
    // entry and one distributor found give 3. The added trees belong to the caller.
    if (!riser) return static_cast<int>(out.GetSize());
    for (int i = 0; i < riser->GetChildCount(); ++i) {
        const CProElement* child = riser->GetChild(i);
        // A distributor's outlets are its children.
        if (!dynamic_cast<const CVerteiler*>(child) || child->GetChildCount() == 0) continue;
        if (CNode* tree = ElementTree(*child)) out.Add(tree);
    }
    return static_cast<int>(out.GetSize());
}

void CZeqNetHeatingImpl::SetElementName(int pin, CString name)
{
    if (CProElement* element = Element(pin)) element->SetName(name);
}

void CZeqNetHeatingImpl::SetElementStrang(int pin, int strang)
{
    CProElement* element = Element(pin);
    CProElement* riser = FindStrangElement(strang);
    if (element && riser) element->LinkTo(riser);
}

void CZeqNetHeatingImpl::GetElementCaption(int pin, CString& out)
{
    const CProElement* element = Element(pin);
    // Text 1 comes before text 0. Without an element out is emptied, so no earlier caption
    // survives.
    out = element ? CString::Formatted("%s, %s", element->GetText(1), element->GetText(0)) : CString();
}
