#pragma once
// Finding the current section, storeys and risers of the open project
// (kivPrj) for the module's net. Every function answers null, -1 or nothing
// when the project lacks what it looks for.

class CBauabschnitt;
class CProElement;
class Geschoss;

namespace NetModules {

// The first section of the current building.
CBauabschnitt* GetCurrentSection();
// The index-th storey of the current section.
Geschoss* FindStoreyElement(int index);
// The project's current supply element; the risers are its children.
CProElement* GetStrangRoot();
// The net's riser element type (8, 25, 26, 27).
int GetStrangElementType();
// Whether the element is a riser in the class its net uses (an element of
// the net's riser type in another class counts as none).
bool IsNetStrangElement(const CProElement* element);
// The index-th riser of the net under the supply element (of the net's
// riser class).
CProElement* FindStrangElement(int index);
// The element's place among its parent's children of its type, by pin.
int GetIndexInParent(const CProElement* element);
// Direction 0: project data into the scheme records of every storey and
// riser extension; 1: riser data back into the project.
void SyncSchemeWithProject(int direction);

} // namespace NetModules
