#pragma once
// The waste-water net object. The product's pipe types for a section are
// absent: the only choice is "keine Angabe" (none), whose values are 0.

#include "platform/netobjects/CJozRnModuleExports.h"

class CJozNetWastewater : public CJozRnModuleExports {
public:
    CJozNetWastewater();

    virtual void GetSectionChoices(CStringArray& choices);
    // The values of a choice; a text that is no choice leaves them as they are.
    virtual void GetSectionValues(const CString& choice, int& value1, int& value2, int& value3);
};
