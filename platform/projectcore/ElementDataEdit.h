#pragma once
// What the project core's small editing dialogs do on the project's data,
// apart from their windows: find and replace in element texts, copy rooms to
// another storey, and give heating surfaces a component. Each answers how
// many elements it changed and marks the project modified when any.

#include "platform/mfc/CString.h"

#include <vector>

class CProElement;

// Replaces every occurrence of `find` (case as typed) in the names, the
// second texts and the text properties of `below` and all its descendants.
int kivReplaceElementTexts(CProElement* below, const CString& find, const CString& replace);
// The rooms of a storey or an apartment copied (with everything below them)
// to `storey`: a storey's rooms into the storey, an apartment's into the
// storey's first apartment, made hidden when it has none. Copying onto the
// source itself is refused (0).
int kivCopyRooms(const CProElement* from, CProElement* storey);
// The storeys of the project a copy can go to, in tree order.
std::vector<CProElement*> kivListStoreys();
// Links each heating surface to the component (its reference names it).
int kivAssignComponent(const std::vector<CProElement*>& surfaces, const CProElement* component);
// The components a surface can take: the components root's children.
std::vector<CProElement*> kivListComponents();
