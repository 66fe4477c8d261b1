#pragma once
// What the four nets' label-record writers share: setting a record on an
// entity, the empty handle, the marker of connection lines and the tagged
// bend value the heating calculation reads.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class AcDbObject;
struct resbuf;
class RESBUFCLASS;

namespace LabelRecords {

// The length the connection lines at symbols are labelled with; a pipe
// record of exactly this length ends in 0 instead of 2.
constexpr double kConnectionLineLength = 0.11335;

// Whether a pipe record is written for the length: above 0 and finite.
bool IsPipeLength(double length);
// The last item of a pipe record: 0 for a connection line, else 2.
int PipeRecordMark(double length);
// The handle text of the entity, "0" for none (how the drawing file keeps
// an empty handle).
CString HandleText(const AcDbObjectId& id);
// The float whose bit pattern is 0x55AA0000 + (bends mod 256) * 256,
// widened to double without change.
double TaggedBendValue(int bends);
// Registers the application in the working drawing when it lacks it;
// FALSE when it is neither registered nor could be.
BOOL EnsureApplication(const CString& name);
// Starts a record: the application and the three flags every record of
// the nets opens with (first, 0, -1; the first is 1, or 3 for gas).
void AddHead(RESBUFCLASS& record, const char16_t* application, int first);
// The material record of heating and waste water: 1, three empty texts,
// 0, -1 and the material index.
void AddMaterialRecord(RESBUFCLASS& record, const char16_t* application, int materialIndex);
// A 16-bit item (group 1070) of a value from the scheme, held to the
// range the group carries rather than wrapped.
void Add16(RESBUFCLASS& record, int value);
// Sets the record on an entity the caller holds open for write; TRUE when
// the entity took it.
BOOL SetOnOpenEntity(AcDbObject* entity, const resbuf* chain);
// Opens the entity for write, sets the record, closes it.
BOOL SetOnEntity(const AcDbObjectId& id, const resbuf* chain);
// Sets each record on the entity in one opening; records that are empty
// are passed over. FALSE when the entity does not open for write.
BOOL SetAllOnEntity(const AcDbObjectId& id, RESBUFCLASS* const* records, int count);

} // namespace LabelRecords
