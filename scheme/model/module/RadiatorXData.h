#pragma once
// The radiator record in the extended data of a drawn radiator block: the
// byte chunks of the application "TORVEK". Reading accepts the current
// record (1106 bytes, or 2114 with the upgrade block behind it) and the two
// older forms (226 bytes of version 2, 143 bytes of version 1, each also
// with 520 or 224 bytes of a later addition behind it); writing writes the
// current form.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ResBuf.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgRadiatorData.h"

inline constexpr int RadiatorRecordSize = 1106;
inline constexpr int RadiatorUpgradedRecordSize = 2114;

// 1 when a record was found and read into `data`, else 0 (data unchanged).
// Fields an old form does not hold keep their values; callers hand in a
// zeroed record. Every text of the record read ends inside its field.
int ReadRadiatorXDataRecord(const resbuf* xdata, SG::tRadiatorData& data);

// Sets the extended data of the radiator block (opened for write): the
// "TORVEK" record with the linked entity's handle and the record's 1106
// bytes, and the connection-system text under the current heating
// parts-list name. The upgrade block of a 2114-byte record the block
// carries already is kept behind the new bytes. 1 when the data were set,
// 0 when the block cannot be opened or refuses them (unchanged then).
int WriteRadiatorXData(AcDbObjectId blockRef, const SG::tRadiatorData& data, const CString& connectionSystemText,
                       AcDbObjectId linked);
