#include "app/ElementCommands.h"

#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"

namespace ElementCommands {

namespace {
// The first child of that type, made hidden and added when there is none.
CProElement* hiddenChild(CProjekt& prj, CProElement* parent, int type)
{
    if (CProElement* existing = parent->FindChildOfType(type)) return existing;
    CProElement* made = prj.CreateProElement(type);
    if (!made) return nullptr;
    made->SetFlag(PRO_FLAG_HIDDEN, true);
    return parent->AddChild(made);
}

// Where the new element goes, or null; `make` allows the hidden parents to be made.
CProElement* parentFor(CProjekt& prj, UINT command, CProElement* current, bool make)
{
    if (!current) return nullptr;
    const int type = current->GetType();
    switch (command) {
    case NewSection: return UsesSections(prj) && type == PRO_GEBAEUDE ? current : nullptr;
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
    CProElement* made = prj.CreateProElement(typeOf(command));
    if (!made) return nullptr;
    parent->AddChild(made);
    prj.MarkModified();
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
