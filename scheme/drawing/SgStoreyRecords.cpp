// The storey records of the layer framework kept equal to the scheme's
// storeys: surplus records erased, existing ones updated, missing ones
// appended under a key that no record has yet.
#include "scheme/drawing/SgStoreyRecords.h"

#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"

#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"

#include <QDateTime>

#include <algorithm>

namespace {
unsigned SystemTicks() { return static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()); }
StoreyKeyTickSource g_ticks = SystemTicks;

void CopyValues(const SG::tStorey& storey, tvkGeschossRecord& record)
{
    record.Height = storey.Height;
    record.Bodenaufbau = storey.Bodenaufbau;
    record.Abhangdecke = storey.Abhangdecke;
    record.Deckendicke = storey.Deckendicke;
}

// The layer key with blanks as '_'; when that is too short or taken,
// "%.2d_%.2d" of the tick count and the number, its first part counted up
// until free. Empty when no key is free.
CString NewStoreyKey(const tvkGeschossManager& manager, const SG::tStorey& storey, int number)
{
    CString key = storey.LayerKey;
    key.Replace(u' ', u'_');
    if (key.GetLength() >= 2 && manager.getAtDictkuerzel(key).isNull()) return key;
    const unsigned first = g_ticks() % 100;
    for (unsigned tries = 0; tries < 100; ++tries) {
        key.Format(u"%.2d_%.2d", static_cast<int>((first + tries) % 100), number);
        if (manager.getAtDictkuerzel(key).isNull()) return key;
    }
    return CString();
}
} // namespace

void SetStoreyKeyTickSource(StoreyKeyTickSource source) { g_ticks = source ? source : SystemTicks; }

void CSgDrawing::SyncStoreyRecords()
{
    const tvkGeschossManager& manager = *tvkGeschossManager::instance();
    const int storeys = m_filer->GetStoreyCount();
    const int last = std::max(manager.getCount(), storeys);
    for (int n = 0; n < last; ++n) {
        const AcDbObjectId id = manager.getAtNummer(n);
        tvkGeschossRecord record;
        if (!id.isNull() && record.open(id, AcDb::kForWrite) == Acad::eOk) {
            if (n >= storeys) {
                record.erase();
                continue;
            }
            const SG::tStorey& storey = m_filer->GetStorey(n);
            if (!record.isActive()) record.setActive(true);
            if (!storey.LayerKey.IsEmpty()) record.setDictKuerzel(storey.LayerKey);
            if (!storey.Name.IsEmpty()) record.setBezeichnung(storey.Name);
            CopyValues(storey, record);
            record.close();
        } else if (id.isNull() && n < storeys) {
            const SG::tStorey& storey = m_filer->GetStorey(n);
            const CString key = NewStoreyKey(manager, storey, n);
            if (key.IsEmpty()) continue;
            record.setBezeichnung(storey.Name);
            record.setDictKuerzel(key);
            record.setActive(true);
            record.setSecondFlag(true);
            CopyValues(storey, record);
            manager.appendRec(record, n);
        }
    }
    manager.updateRecordPoints();
}
