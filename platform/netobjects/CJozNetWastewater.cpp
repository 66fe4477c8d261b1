/*
 * Offers one section choice and answers it with three zeros. Both methods use the same constant,
 * so the text listed is exactly the text recognised.
 */
#include "platform/netobjects/CJozNetWastewater.h"

#include "platform/netobjects/NetKind.h"

namespace {
const char* const kNoChoice = "keine Angabe";
}

CJozNetWastewater::CJozNetWastewater() : CJozRnModuleExports(NetKind::WasteWater()) {}

void CJozNetWastewater::GetSectionChoices(CStringArray& choices)
{
    choices.RemoveAll();
    choices.Add(kNoChoice);
}

void CJozNetWastewater::GetSectionValues(const CString& choice, int& value1, int& value2, int& value3)
{
    if (choice != CString(kNoChoice)) return;
    value1 = value2 = value3 = 0;
}
