#pragma once
// The radiator record in the extended data of a drawn radiator block: the
// byte chunks of the application "TORVEK". Reading accepts the current
// record (1106 bytes, or 2114 with the upgrade block behind it) and the two
// older forms (226 bytes of version 2, 143 bytes of version 1, each also
// with 520 or 224 bytes of a later addition behind it); writing writes the
// current form.

#include "platform/arx/ResBuf.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgRadiatorData.h"

inline constexpr int RadiatorRecordSize = 1106;
inline constexpr int RadiatorUpgradedRecordSize = 2114;

// 1 when a record was found and read into `data`, else 0 (data unchanged).
// Fields an old form does not hold keep their values; callers hand in a
// zeroed record. Every text of the record read ends inside its field.
int ReadRadiatorXDataRecord(const resbuf* xdata, SG::tRadiatorData& data);
