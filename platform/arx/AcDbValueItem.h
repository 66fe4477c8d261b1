#pragma once
// One stored value of extended data or of an xrecord: a group code and the
// value its kind calls for. Object references (groups 330 to 369 of an
// xrecord) keep the id; extended-data handles (1005) keep the handle.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ResBuf.h"

#include <string>
#include <vector>

struct AcDbValueItem {
    short code = 0;
    AcDbValueKind kind = AcDbValueKind::kNone;
    double real[3] = {0.0, 0.0, 0.0};
    Adesk::Int64 integer = 0;
    std::u16string text;
    std::vector<unsigned char> bytes;
    AcDbObjectId id;

    // A buffer of the item (ids become entity names). The caller owns it.
    resbuf* toResbuf() const;
    // From a buffer; false when its type is no group code or its value is
    // unusable (a null text).
    bool fromResbuf(const resbuf& rb);
};

// One application's extended-data record.
struct AcDbXDataRecord {
    AcDbObjectId regAppId;
    std::vector<AcDbValueItem> items;
};

// Converts between entity names and ids, as the command-level functions
// hand out entity names.
void acdbIdToName(AcDbObjectId id, ads_name name);
AcDbObjectId acdbNameToId(const ads_name name);
