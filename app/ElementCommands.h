#pragma once
// The frame's commands on the building structure: new building sections,
// storeys, apartments and rooms below the current element, and the switches
// for the use of building sections and apartments. Plain project logic; the
// frame refreshes its trees with what these answer.

#include "platform/mfc/Types.h"

class CProElement;
class CProjekt;

namespace ElementCommands {

constexpr UINT NewSection = 12099, NewStorey = 12100, NewApartment = 12101, NewRoom = 12102;
constexpr UINT UseSections = 12105, UseApartments = 12106;

// The first storey's height and slab thickness in metres; later storeys take the storey's below.
constexpr double DefaultStoreyHeight = 2.80, DefaultSlabThickness = 0.20;

// Whether the project has the building-structure flag (without it the structure entries go).
bool HasStructure(const CProjekt& prj);
bool UsesSections(const CProjekt& prj);
bool UsesApartments(const CProjekt& prj);

// Whether a new element of the command's kind can go below `current`.
bool CanInsert(const CProjekt& prj, UINT command, const CProElement* current);
// Inserts it; the new element, or null when it cannot go there. Hidden
// parents the rule asks for (a section without sections, an apartment
// without apartments) are made once and used again. A new section is the
// current building's, whatever is selected. Every new element is numbered
// and named: sections, apartments and rooms by their place among their
// parent's children of their type ("Raum 2"); a storey one above the last
// storey of its section ("Erdgeschoss" 0, "Obergeschoss" above, "Keller"
// below), with that storey's height and slab thickness.
CProElement* Insert(CProjekt& prj, UINT command, CProElement* current);

// 12105: enabled while the project has at most one building section per building.
bool CanSwitchSections(const CProjekt& prj);
void SwitchSections(CProjekt& prj);
// 12106: enabled while the apartment setting is 0 or 1; TRUE when switched.
bool CanSwitchApartments(const CProjekt& prj);
bool SwitchApartments(CProjekt& prj);

} // namespace ElementCommands
