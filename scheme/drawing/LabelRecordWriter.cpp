/*
 * Builds extended-data records item by item and sets them on drawing entities. AddHead,
 * AddMaterialRecord and Add16 append to a record that the caller may go on filling; SetOnEntity
 * and SetAllOnEntity open the entity, hand the chain to SetOnOpenEntity and close the entity
 * again. The setters do not register the application, so EnsureApplication has to come first.
 */
#include "scheme/drawing/LabelRecordWriter.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace LabelRecords {

// NaN fails the first test and infinity the second.
bool IsPipeLength(double length) { return length > 0.0 && std::isfinite(length); }

// The comparison is exact, so a measured length that merely comes close counts as a pipe.
int PipeRecordMark(double length) { return length == kConnectionLineLength ? 0 : 2; }

CString HandleText(const AcDbObjectId& id) { return handleStringFromObjId(id); }

double TaggedBendValue(int bends)
{
    // The second step brings negative remainders into 0 to 255: -1 gives 255, and 300 gives 44.
    const std::uint32_t count = static_cast<std::uint32_t>(((bends % 256) + 256) % 256);
    // The count lands in the second-lowest byte: 3 gives the bits 0x55AA0300.
    return static_cast<double>(std::bit_cast<float>(0x55AA0000u + count * 256u));
}

BOOL EnsureApplication(const CString& name)
{
    if (resbuf* found = DbTblSearch(u"APPID", name)) {
        // The list returned by the search belongs to the caller and has to be released.
        acutRelRb(found);
        return TRUE;
    }
    return DbRegApp(name) == RTNORM ? TRUE : FALSE;
}

void AddHead(RESBUFCLASS& record, const char16_t* application, int first)
{
    record.Add(1001, application);
    record.Add(1071, first);
    record.Add(1071, 0);
    record.Add(1071, -1);
}

void Add16(RESBUFCLASS& record, int value)
{
    // For example, 40000 is stored as 32767.
    record.Add(1070, std::clamp(value, -32768, 32767));
}

void AddMaterialRecord(RESBUFCLASS& record, const char16_t* application, int materialIndex)
{
    record.Add(1001, application);
    record.Add(1071, 1);
    for (int n = 0; n < 3; ++n) record.Add(1000, CString());
    record.Add(1071, 0);
    record.Add(1071, -1);
    record.Add(1071, materialIndex);
}

BOOL SetOnOpenEntity(AcDbObject* entity, const resbuf* chain)
{
    return entity && chain && entity->setXData(chain) == Acad::eOk ? TRUE : FALSE;
}

BOOL SetOnEntity(const AcDbObjectId& id, const resbuf* chain)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return FALSE;
    const BOOL done = SetOnOpenEntity(entity, chain);
    entity->close();
    return done;
}

BOOL SetAllOnEntity(const AcDbObjectId& id, RESBUFCLASS* const* records, int count)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return FALSE;
    // A record the entity refuses neither stops the ones after it nor changes the result.
    for (int i = 0; i < count; ++i)
        if (records[i] && !records[i]->IsEmpty()) SetOnOpenEntity(entity, records[i]->GetChain());
    entity->close();
    return TRUE;
}

} // namespace LabelRecords
