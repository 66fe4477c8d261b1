#pragma once
// The CAD navigation's record of an element in a node: its CAD id in the
// attribute "CadId", followed (':'-separated) by the number the element's
// CAD extension (module 64) answers for its data request 0x7A7A7AF0.

#include "platform/mfc/CString.h"

class CProElement;
class CProNodeBase;

namespace CadIdAttribute {
constexpr const char* Name = "CadId";
constexpr unsigned CadExtensionModule = 64;
constexpr int CadDataRequest = 0x7A7A7AF0;
// Nothing without node, element or id; false then.
bool Add(CProNodeBase* node, CProElement* element, const CString& id);
} // namespace CadIdAttribute
