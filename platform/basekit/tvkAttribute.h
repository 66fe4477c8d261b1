#pragma once
// One named attribute value as the CAD interface exchanges it (block
// attributes and the attribute tree an object carries). A new record is in
// its reset state: no kind, unit code 1000001, precision 0.

#include "platform/mfc/CString.h"

// Unit and precision shared by several records; when a record points to one,
// it takes the place of the record's own codes.
struct tvkUnitRecord {
    int unit = 1000001;
    int precision = 0;
};

class tvkAttribute {
public:
    enum Kind { kNone = -1, kText = 0, kReal = 1, kInteger = 2 };

    tvkAttribute() = default;
    void reset() { *this = tvkAttribute(); }

    // The unit and precision in force (the unit record's when there is one).
    int effectiveUnit() const { return unitRecord ? unitRecord->unit : unit; }
    int effectivePrecision() const { return unitRecord ? unitRecord->precision : precision; }

    // The value as text: a text as it is, an integer in decimal, a real with
    // the precision in force as its number of decimals (negative counts as
    // 0). With `rounded` false a real keeps all its digits. No kind: empty.
    CString getText(bool rounded) const;

    CString name;
    CString text;
    double real = 0.0;
    int integer = 0;
    int kind = kNone;
    int unit = 1000001;
    int precision = 0;
    int displayUnit = 1000001;
    int quantity = 1000000;
    int parameterGroup = 0;
    const tvkUnitRecord* unitRecord = nullptr;
    bool valid = true;
    bool isNew = false;
};
