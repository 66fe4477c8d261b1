#include "app/ElementCommands.h"

#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"

#include <cmath>

namespace ElementCommands {

namespace {
// The storey the new one follows: the last storey of the section.
const Geschoss* lastStorey(const CProElement& section)
{
    for (int i = section.GetChildCount() - 1; i >= 0; --i)
        if (const auto* storey = dynamic_cast<const Geschoss*>(section.GetChild(i))) return storey;
    return nullptr;
}

// Number, name and (storeys) heights of an element about to join `parent`
// as its last child of its type.
void describeNew(CProElement& made, const CProElement& parent)
{
    if (auto* storey = dynamic_cast<Geschoss*>(&made)) {
        const Geschoss* before = lastStorey(parent);
        const int number = before ? before->getNummer() + 1 : 0;
        storey->setNummer(number);
        storey->SetName(CString(number == 0 ? "Erdgeschoss" : number > 0 ? "Obergeschoss" : "Keller"));
        // The storey below gives its heights; a storey above ground takes a
        // basement's height as a positive one, and the other way round.
        const double height = before ? std::fabs(before->getGeHoehe()) : DefaultStoreyHeight;
        storey->setGeHoehe(number < 0 ? -height : height);
        storey->setDeDicke(before ? before->getDeDicke() : DefaultSlabThickness);
        return;
    }
    const int n = parent.CountChildrenOfType(made.GetType()) + 1;
    made.setNummer(n);
    const char* word = made.GetType() == PRO_BAUABSCHNITT ? "Bauabschnitt" : made.GetType() == PRO_WOHNUNG ? "Wohnung" : "Raum";
    made.SetName(CString::Formatted("%s %i", CString(word), n));
}

// A new element of that type, numbered and named, as the last child of `parent`.
CProElement* addNew(CProjekt& prj, CProElement* parent, int type)
{
    CProElement* made = prj.CreateProElement(type);
    if (!made) return nullptr;
    describeNew(*made, *parent);
    if (parent->AddChild(made)) return made;
    delete made;
    return nullptr;
}

// The first child of that type, made hidden and added when there is none.
CProElement* hiddenChild(CProjekt& prj, CProElement* parent, int type)
{
    if (CProElement* existing = parent->FindChildOfType(type)) return existing;
    CProElement* made = addNew(prj, parent, type);
    if (made) made->SetFlag(PRO_FLAG_HIDDEN, true);
    return made;
}

// Where the new element goes, or null; `make` allows the hidden parents to be made.
CProElement* parentFor(CProjekt& prj, UINT command, CProElement* current, bool make)
{
    // A section always goes into the current building, whatever is selected.
    if (command == NewSection) return UsesSections(prj) ? prj.getCurGebaeude() : nullptr;
    if (!current) return nullptr;
    const int type = current->GetType();
    switch (command) {
    case NewStorey:
        if (!HasStructure(prj)) return nullptr;
        if (UsesSections(prj)) return type == PRO_BAUABSCHNITT ? current : nullptr;
        if (type != PRO_GEBAEUDE) return nullptr;
        if (!make) return current;
        return hiddenChild(prj, current, PRO_BAUABSCHNITT);
    case NewApartment: return HasStructure(prj) && UsesApartments(prj) && type == PRO_GESCHOSS ? current : nullptr;
    case NewRoom:
        if (!HasStructure(prj)) return nullptr;
        if (type == PRO_WOHNUNG) return current;
        if (type != PRO_GESCHOSS || UsesApartments(prj)) return nullptr;
        if (!make) return current;
        return hiddenChild(prj, current, PRO_WOHNUNG);
    default: return nullptr;
    }
}

int typeOf(UINT command)
{
    switch (command) {
    case NewSection: return PRO_BAUABSCHNITT;
    case NewStorey: return PRO_GESCHOSS;
    case NewApartment: return PRO_WOHNUNG;
    default: return PRO_RAUM;
    }
}
} // namespace

bool HasStructure(const CProjekt& prj) { return (prj.m_nModuleFlags & 4) != 0; }

bool UsesSections(const CProjekt& prj)
{
    const CAllgProdaten* data = prj.getAllgProdaten();
    return data && data->useBauabschnitte();
}

bool UsesApartments(const CProjekt& prj)
{
    const CAllgProdaten* data = prj.getAllgProdaten();
    return data && data->useWohnungen();
}

bool CanInsert(const CProjekt& prj, UINT command, const CProElement* current)
{
    return parentFor(const_cast<CProjekt&>(prj), command, const_cast<CProElement*>(current), false) != nullptr;
}

CProElement* Insert(CProjekt& prj, UINT command, CProElement* current)
{
    CProElement* parent = parentFor(prj, command, current, true);
    if (!parent) return nullptr;
    CProElement* made = addNew(prj, parent, typeOf(command));
    if (made) prj.MarkModified();
    return made;
}

bool CanSwitchSections(const CProjekt& prj)
{
    const CProElement* root = prj.getGebaeudeRootItem();
    for (int i = 0; root && i < root->GetChildCount(); ++i)
        if (root->GetChild(i)->CountChildrenOfType(PRO_BAUABSCHNITT) > 1) return false;
    return true;
}

void SwitchSections(CProjekt& prj)
{
    prj.EnableBauabschnittItems();
    prj.MarkModified();
}

bool CanSwitchApartments(const CProjekt& prj)
{
    const CAllgProdaten* data = prj.getAllgProdaten();
    return data && data->getWohnungen() <= 1;
}

bool SwitchApartments(CProjekt& prj)
{
    CAllgProdaten* data = prj.getAllgProdaten();
    if (!data || data->getWohnungen() > 1) return false;
    data->setWohnungen(data->getWohnungen() == 0 ? 1 : 0);
    prj.MarkModified();
    prj.hideWohnungen();
    return true;
}

} // namespace ElementCommands
