#pragma once
// Selecting the entities of a block (model space of the working database
// when no owner is given) and narrowing lists of them. Erased entities are
// never selected.
//
// A filter is a result-buffer chain of conditions that must all hold, with
// groups "<AND" ... "AND>", "<OR" ... "OR>", "<NOT" ... "NOT>" and
// "<XOR" ... "XOR>" (group -4) inside. Conditions by group code:
//   0   the entity's type name ("LINE", "INSERT", a module's own class
//       name), wildcards of acutWcMatch, letter case ignored; RTDXF0 alike
//   8   layer name, 2 block name of a block reference, 6 linetype name
//       (wildcards, case ignored)
//   62  colour index
//   -3  followed by 1001 groups: extended data of those applications
// A condition of any other group matches nothing; a filter whose groups do
// not close selects nothing.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

class AcRxClass;
struct resbuf;

// Appends the matching entities' ids; their number (0 when none or the
// filter is malformed or there is no drawing).
int CollectObjectsByFilter(AcDbObjectIdArray& ids, const resbuf* filter,
                           AcDbObjectId ownerId = AcDbObjectId::kNull);
// Appends the entities of the class (or derived from it).
int CollectObjectsOfClass(AcDbObjectIdArray& ids, const AcRxClass* pClass,
                          AcDbObjectId ownerId = AcDbObjectId::kNull);
// The same over a space record the caller holds open (for write, too).
class AcDbBlockTableRecord;
int CollectObjectsByFilter(AcDbObjectIdArray& ids, const resbuf* filter, const AcDbBlockTableRecord* openSpace);
int CollectObjectsOfClass(AcDbObjectIdArray& ids, const AcRxClass* pClass, const AcDbBlockTableRecord* openSpace);

// These keep the entries that pass and answer how many remain.
int FilterObjectsOfClass(AcDbObjectIdArray& ids, const AcRxClass* pClass);
// Entities at the point: a curve whose start or end point, or a block
// reference, text or point entity whose position lies within the tolerance.
int FilterObjectsAtPoint(AcDbObjectIdArray& ids, const AcGePoint3d& point, double tolerance);
// Block references whose block name matches the wildcard pattern ("FIT_*").
int FilterBlockRefsByName(AcDbObjectIdArray& ids, const CString& pattern);
// The one entity of the list at the point; null when none or several are.
AcDbObjectId FilterSingleObjectAtPoint(const AcDbObjectIdArray& ids, const AcGePoint3d& point, double tolerance);
