/*
 * Lets the scheme document work on the project tree: storeys and risers are addressed by index,
 * and their records come from the extensions attached to the elements found there. Inserting and
 * removing changes the tree and renumbers the neighbours, and SetModified writes the records back
 * into the elements before it marks project and calculation. Copying a heating symbol finds or
 * makes unit and room in the target storey, then links the target symbol to a free or newly copied
 * element. Missing elements give a default record or no action, so callers need not check an index
 * first.
 */
#include "netmodules/CSgFilerZeqImpl.h"

#include "netmodules/CElexGeschoss.h"
#include "netmodules/CElexStrang.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/NetNavigation.h"
#include "platform/mfc/Exceptions.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgSymbol.h"

#include <memory>

using namespace NetModules;

namespace {

// 0 marks a radiator that no symbol has taken yet; PostCopy of the storey extension sets the same
// property.
constexpr int kPropPlaced = KivPropId("GEBD");

// Null when there is no such storey or it lacks this module's extension; the callers then use the
// default record.
CElexGeschoss* StoreyElex(int index)
{
    Geschoss* storey = FindStoreyElement(index);
    return storey ? dynamic_cast<CElexGeschoss*>(storey->FindElex(ModuleKey())) : nullptr;
}

CElexStrang* StrangElex(CProElement* riser)
{
    return riser ? dynamic_cast<CElexStrang*>(riser->FindElex(ModuleKey())) : nullptr;
}

// The text set empty and back, so that views showing it refresh, and the
// change told.
void Refresh(CProElement* element)
{
    const CString text = element->GetName();
    element->SetName(CString());
    element->SetName(text);
    element->NotifyChanged();
}

void Recalculate()
{
    CProjekt::Calculate(kivPrj(), false);
}

// Where a new child of that type goes to become the index-th of its type:
// before the present index-th one, else at the end.
int ChildPosition(const CProElement* parent, int index, int type)
{
    // For children storey, other, storey and index 1 the present second storey stands at 2, so the
    // new child goes to position 2.
    const CProElement* at = CProElement::FindChildIndex(parent, index, type);
    return at ? parent->IndexOfChild(at) : parent->GetChildCount();
}

// A new child of that type appended to `parent`; null when refused.
CProElement* AppendNew(CProElement* parent, int type)
{
    // The new element stays owned here until the parent has accepted it, so a refusal frees it.
    // Afterwards the tree owns it.
    CProjekt* prj = kivPrj();
    std::unique_ptr<CProElement> element(prj ? prj->CreateProElement(type) : nullptr);
    if (!element || !parent->AddChild(element.get())) return nullptr;
    return element.release();
}

CProElement* FindChildByText(const CProElement* parent, int type, const CString& text)
{
    // Direct children are compared without regard to case, and the first match wins.
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        CProElement* child = parent->GetChild(i);
        if (child->GetType() == type && child->GetName().CompareNoCase(text) == 0) return child;
    }
    return nullptr;
}

// Steps common to both forms of the symbol copy: the target storey's unit
// of the source unit's text, made when missing. Null when the copy is not
// possible (distributor, missing storey or element, no room above it).
struct tCopySource {
    // The three pointers refer to elements owned by the project tree; nothing here frees them.
    CProElement* element = nullptr;
    CProElement* room = nullptr;
    CProElement* targetUnit = nullptr;
};

bool PrepareCopy(const SG::tSymbolPos& from, const SG::tSymbolPos& to, tCopySource& out)
{
    CProjekt* prj = kivPrj();
    // The target symbol gets the copy's pin, so it must be a place in the scheme.
    if (!prj || to.Strang < 0 || to.Key < 0) return false;
    int pin = 0;
    // The cast selects the const form of GetSymbol; its exception becomes a plain refusal of the
    // copy.
    try {
        pin = static_cast<const CSgFiler&>(SchemeDocument()).GetSymbol(from).Pin;
    } catch (const CInvalidArgException&) {
        return false; // no such riser in the source storey
    }
    Geschoss* sourceStorey = FindStoreyElement(from.Storey);
    Geschoss* targetStorey = FindStoreyElement(to.Storey);
    CProElement* element = pin > 0 ? prj->GetPinel(pin) : nullptr;
    if (!sourceStorey || !targetStorey || !element || dynamic_cast<CVerteiler*>(element)) return false;
    CProElement* room = dynamic_cast<Raum*>(element->GetParent());
    CProElement* unit = room ? room->GetParent() : nullptr;
    if (!room || !unit) return false;
    // The source is fully checked before this point, so a copy refused by those checks leaves no
    // new unit behind.
    CProElement* targetUnit = FindChildByText(targetStorey, PRO_WOHNUNG, unit->GetName());
    if (!targetUnit) {
        targetUnit = AppendNew(targetStorey, PRO_WOHNUNG);
        if (!targetUnit) return false;
        targetUnit->SetName(unit->GetName());
        targetUnit->setNummer(unit->getNummer());
    }
    out = {element, room, targetUnit};
    return true;
}

// The target unit's room of the source room's text, made like the source
// room when missing.
CProElement* TargetRoom(const tCopySource& source)
{
    for (int i = 0; i < source.targetUnit->GetChildCount(); ++i) {
        CProElement* child = source.targetUnit->GetChild(i);
        if (dynamic_cast<Raum*>(child) && child->GetName().CompareNoCase(source.room->GetName()) == 0) return child;
    }
    CProElement* room = AppendNew(source.targetUnit, PRO_RAUM);
    if (!room) return nullptr;
    std::unique_ptr<CProNodeBase> attributes(source.room->getProNodeBaseAttr());
    if (attributes) room->setProNodeBaseAttr(*attributes, true);
    // Name and number come after the attributes, so they hold whatever the attribute node brought
    // along.
    room->SetName(source.room->GetName());
    room->setNummer(source.room->getNummer());
    return room;
}

int CopyHeatingElement(const tCopySource& source, const SG::tSymbolPos& to)
{
    CProElement* room = TargetRoom(source);
    if (!room) return 0;
    CSgFiler& scheme = SchemeDocument();
    // A free radiator already in the room is used before a new one is made. With flags 1, 0, 0 the
    // second is taken and set to 1, so the next symbol gets the third.
    if (source.element->GetType() == PRO_HEIZKOERPER) {
        for (int i = 0; i < room->GetChildCount(); ++i) {
            CProElement* radiator = room->GetChild(i);
            if (radiator->GetType() != PRO_HEIZKOERPER || radiator->GetIntProp(kPropPlaced) != 0) continue;
            radiator->SetIntProp(kPropPlaced, 1);
            scheme.GetSymbol(to).Pin = radiator->GetPin();
            return 1;
        }
    }
    // A new copy needs a riser reference at the source and a riser at the target position, because
    // the copy is connected through a reference of its own.
    CProElement* reference = source.element->GetRefElement();
    CProElement* riser = FindStrangElement(to.Strang);
    if (!reference || reference->GetType() != PRO_STRANG_REF || !riser) return 0;
    CProElement* copy = room->InsertChildCopy(-1, *source.element);
    if (!copy) return 0;
    // The copy's own reference sits beside the source's.
    CProElement* referenceParent = reference->GetParent() ? reference->GetParent() : copy;
    CProElement* newReference = AppendNew(referenceParent, PRO_STRANG_REF);
    // Without its reference the copy would not be tied to the target riser, so it is taken out of
    // the room again.
    if (!newReference) {
        room->RemoveChild(copy, true);
        return 0;
    }
    copy->SetName(source.element->GetName());
    // The copy is pointed at the new reference and that at the target riser. The symbol gets its
    // pin last, when nothing can fail any more.
    copy->SetRefPinel(newReference->GetPin());
    newReference->LinkTo(riser);
    scheme.GetSymbol(to).Pin = copy->GetPin();
    return 1;
}

} // namespace

SG::tStorey& CSgFilerZeqImpl::DefaultStorey()
{
    // One shared record, reset at each call: what a caller writes into it is lost at the next
    // call, and a reference kept from an earlier call sees the reset. DefaultStrangData works the
    // same way.
    static SG::tStorey storey;
    storey = SG::tStorey();
    return storey;
}

SG::tStrangData& CSgFilerZeqImpl::DefaultStrangData()
{
    static SG::tStrangData data;
    data = SG::tStrangData();
    return data;
}

SG::tStorey& CSgFilerZeqImpl::GetStorey(int index)
{
    CElexGeschoss* elex = StoreyElex(index);
    return elex ? elex->Storey() : DefaultStorey();
}

SG::tStrangData& CSgFilerZeqImpl::GetStrangData(int index)
{
    CElexStrang* elex = StrangElex(FindStrangElement(index));
    return elex ? elex->Data() : DefaultStrangData();
}

int CSgFilerZeqImpl::GetStoreyCount()
{
    CBauabschnitt* section = GetCurrentSection();
    if (!section) return 0;
    int count = 0;
    for (int i = 0; i < section->GetChildCount(); ++i)
        if (dynamic_cast<Geschoss*>(section->GetChild(i))) ++count;
    return count;
}

int CSgFilerZeqImpl::GetStrangCount()
{
    CProElement* root = GetStrangRoot();
    if (!root) return 0;
    int count = 0;
    // Counting stops at the first index without a riser, so the result is also the index at which
    // the next riser would be appended.
    for (int index = 0; FindStrangElement(index); ++index) ++count;
    return count;
}

void CSgFilerZeqImpl::SetModified(int)
{
    // The records go into the project elements first, so that the project is marked with the new
    // values already in place.
    SyncSchemeWithProject(1);
    kivMarkModified();
    SetCalculationOutdated();
}

void CSgFilerZeqImpl::InsertStorey(int index)
{
    if (index < 0) return;
    CProElement* section = GetCurrentSection();
    // A building without a current section gets one. It is then fetched again through
    // GetCurrentSection, because the other methods look for storeys there.
    if (!section) {
        CProElement* building = kivCurGeb();
        if (!building || !AppendNew(building, PRO_BAUABSCHNITT)) return;
        section = GetCurrentSection();
        if (!section) return;
    }
    // Runs before the insertion, while the indices still leave out the new storey. Inserting at 1
    // among three storeys gives those at 1 and 2 the numbers 2 and 3.
    for (int i = index; CProElement* storey = CProElement::FindChildIndex(section, i, PRO_GESCHOSS); ++i) {
        storey->setNummer(i + 1);
        Refresh(storey);
    }
    CProjekt* prj = kivPrj();
    std::unique_ptr<CProElement> made(prj->CreateProElement(PRO_GESCHOSS));
    CProElement* storey = made ? section->InsertChild(ChildPosition(section, index, PRO_GESCHOSS), made.get()) : nullptr;
    if (!storey) {
        Recalculate();
        return;
    }
    // The tree has accepted the storey and owns it now; before this, a refusal frees it.
    made.release();
    // The storey before serves as the pattern: the new one takes its attributes and name and the
    // next number, so after number 0 it becomes 1. Without one, as at index 0, the index itself is
    // the number.
    CProElement* before = index > 0 ? FindStoreyElement(index - 1) : nullptr;
    if (before) {
        std::unique_ptr<CProNodeBase> attributes(before->getProNodeBaseAttr());
        if (attributes) storey->setProNodeBaseAttr(*attributes, true);
        storey->SetName(before->GetName());
        storey->setNummer(before->getNummer() + 1);
    } else {
        storey->setNummer(index);
    }
    storey->NotifyChanged();
    Recalculate();
}

void CSgFilerZeqImpl::RemoveStorey(int index)
{
    Geschoss* storey = FindStoreyElement(index);
    if (storey) {
        CBauabschnitt* section = GetCurrentSection();
        // The followers are renumbered while the storey is still in the tree, so they start at
        // index + 1. Removing index 1 from numbers 0, 1, 2 turns the 2 into 1.
        for (int i = index + 1; CProElement* next = CProElement::FindChildIndex(section, i, PRO_GESCHOSS); ++i) {
            next->setNummer(next->getNummer() - 1);
            Refresh(next);
        }
        storey->GetParent()->RemoveChild(storey, true);
    }
    Recalculate();
}

void CSgFilerZeqImpl::InsertStrang(int index)
{
    CProElement* root = GetStrangRoot();
    CProjekt* prj = kivPrj();
    if (!root || !prj || index < 0) return;
    const int type = GetStrangElementType();
    for (int i = 0; i < root->GetChildCount(); ++i) {
        CProElement* riser = root->GetChild(i);
        // Riser numbers start at 1 while indices start at 0. Inserting at index 1 into 1, 2, 3
        // raises 2 and 3 to 3 and 4, and the new riser gets 2.
        if (riser->GetType() == type && riser->getNummer() >= index + 1) riser->setNummer(riser->getNummer() + 1);
    }
    std::unique_ptr<CProElement> made(prj->CreateProElement(type));
    CProElement* riser = made ? root->InsertChild(ChildPosition(root, index, type), made.get()) : nullptr;
    if (!riser) return;
    made.release();
    riser->setNummer(index + 1);
    // A riser without this module's extension is kept, but has no record to fill.
    if (CElexStrang* elex = StrangElex(riser)) elex->InitFromRiser();
}

void CSgFilerZeqImpl::RemoveStrang(int index)
{
    if (CProElement* riser = FindStrangElement(index)) riser->GetParent()->RemoveChild(riser, true);
}

// Answers 1 when the target symbol was linked to an element of its own, else 0. Unit and room made
// on the way stay in the tree even if a later step fails.
int CSgFilerZeqImpl::CopySymbolElement(const SG::tSymbolPos& from, const SG::tSymbolPos& to)
{
    tCopySource source;
    if (!PrepareCopy(from, to, source)) return 0;
    if (IsHeating()) return CopyHeatingElement(source, to);
    // The other nets keep no project element per symbol: the room is made
    // so that the storey looks alike, the copied symbol is not kept.
    TargetRoom(source);
    return 0;
}

void CSgFilerZeqImpl::SetStoreyName(int index, const CString& name)
{
    // The name goes into the element; the storey's record takes it over, with a positive number in
    // front, at its next sync in direction 0.
    if (Geschoss* storey = FindStoreyElement(index)) storey->SetName(name);
}

void CSgFilerZeqImpl::SetStrangName(int index, const CString& name)
{
    if (CProElement* riser = FindStrangElement(index)) riser->SetName(name);
}
