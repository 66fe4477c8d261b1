#pragma once
// Radiators in the drawing: a radiator drawn as a reference of its block
// (built on demand), its record stored in the heating net object or in the
// block's extended data and read back, the entity it is linked with, and
// the connection-system texts older drawings keep as indexes into a
// manufacturer list.

#include "scheme/cadtools/ConnTypes.h"
#include "scheme/cadtools/RadiatorDrawParams.h"

#include "platform/arx/ResBuf.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CStringArray.h"

class AcDbDatabase;

// Draws the radiator at the point: the layer given (or the "HEIZKP" layer
// of its trade), the block built when the drawing lacks it (a top or plan
// view must be there already), the second connection pair merged in when
// asked, the record stored. The reference, also in `out`; null when no
// block can be had.
AcDbObjectId DrawRadiator(tRadiatorDrawParams& params, AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                          const CString& connectionSystemText, const AcDbObjectId* layer);
// Hands the record to the heating net object, or writes it into the
// block's extended data when there is none; that result.
int StoreRadiatorData(tRadiatorDrawParams& params);
// Reads the radiator's record, linked entity and connection-system text
// from its extended data, else (when asked) from the heating net object.
// 0 for no radiator, no readable record and no answer of the net object.
int LoadRadiatorRecord(tRadiatorDrawParams& params, const AcDbObjectId& block, BOOL askNetObject);
// The entity the radiator is linked with: the handle in its extended data,
// else the heating net object's link; null when neither has one.
AcDbObjectId GetLinkedEntity(const AcDbObjectId& block);

// The connection-system text of the extended data (applications "TORVEK"
// and the parts-list name): 0 none, 1 the text itself, 2 an old index,
// converted through the manufacturer list (empty when it does not resolve;
// `resolved` says whether it did).
int ReadConnectionSystemText(const resbuf* xdata, CString& out, bool* resolved = nullptr);
// Reads "HERSTELLER_ANBINDESYSTEME" into the manufacturer list (unless it
// holds entries and force is false) and converts the drawing's radiators;
// the entries read, which the conversion leaves empty in the list.
CStringArray LoadConnectionSystemList(bool force);
void ConvertConnectionSystemEntries();
void ClearConnectionSystemList();
const CStringArray& ConnectionSystemList();

// The first entry from `start` on (backwards: down to 0) for which the
// comparator answers 0 (by default: the same attribute); -1 when none or
// the start is out of range.
using ConnectionEntryComparator = int (*)(const ConnTypes::tAttrData& entry, const ConnTypes::tAttrData& key);
int FindConnectionEntry(const CArrayEx<ConnTypes::tAttrData>& points, const ConnTypes::tAttrData& key,
                        ConnectionEntryComparator compare, int start, bool backwards);

// Restores the drawing's modified flag when it ends.
class DbmodGuard {
public:
    explicit DbmodGuard(AcDbDatabase* db = nullptr);
    ~DbmodGuard();
    DbmodGuard(const DbmodGuard&) = delete;
    DbmodGuard& operator=(const DbmodGuard&) = delete;

private:
    AcDbDatabase* m_db;
    int m_saved;
};
