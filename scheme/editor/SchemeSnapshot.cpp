/*
 * Takes undo snapshots of a scheme, writes them back and tests a scheme against them. Take goes
 * through storeys and strangs by index and reuses the pointer from an earlier snapshot where the
 * records are equal, so an unchanged record exists once for several snapshots. RestoreInto runs in
 * a fixed order: net type and document fields, then the record counts, then the contents by index.
 * Equal pointers in two snapshots stand for equal contents, which holds only as long as nobody
 * changes a record after it was taken.
 */
#include "scheme/editor/SchemeSnapshot.h"

#include "scheme/editor/SchemeRecordsEqual.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"

#include <algorithm>

namespace {

// Only records at the same index are compared, in the order the snapshots are listed; null
// snapshots are skipped. When B is removed from A, B, C, the C now at index 1 is compared with the
// old B and copied, unless the two are equal.
template <typename Record, typename Same>
std::shared_ptr<const Record> ShareOrCopy(const Record& record, size_t index,
                                          std::initializer_list<const tSchemeSnapshot*> earlier,
                                          std::vector<std::shared_ptr<const Record>> tSchemeSnapshot::*list, Same same)
{
    for (const tSchemeSnapshot* snapshot : earlier) {
        if (!snapshot) continue;
        const auto& records = snapshot->*list;
        if (index < records.size() && same(*records[index], record)) return records[index];
    }
    return std::make_shared<const Record>(record);
}

// Removes or creates records at the end until the project holds `target`;
// stops where the project refuses.
template <typename Count, typename Remove, typename Insert>
void FitCount(int target, Count count, Remove remove, Insert insert)
{
    // From 5 records to a target of 3, this removes index 4 and then index 3. The count is read
    // again after each step, because a refused removal leaves it unchanged and the loop would not
    // end.
    while (count() > target) {
        const int before = count();
        remove(before - 1);
        if (count() >= before) return;
    }
    while (count() < target) {
        const int before = count();
        insert(before);
        if (count() <= before) return;
    }
}

// A copy moved in replaces the record whole; copy assignment of a symbol
// would keep a property block the saved symbol does not have. Records the
// edit did not touch stay as they are; those `now` shares are known to be.
template <typename Record, typename Get, typename Same>
void WriteBack(const std::vector<std::shared_ptr<const Record>>& saved,
               const std::vector<std::shared_ptr<const Record>>* now, int count, Get get, Same same)
{
    // The project may have refused a step of FitCount, so only indexes present on both sides are
    // written. The inner max keeps a negative count from turning into a huge size_t.
    const size_t n = std::min(saved.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n; ++i) {
        // This shortcut relies on `now` describing the document as it stands. With an outdated
        // snapshot a changed record would be skipped and stay unrestored.
        if (now && i < now->size() && (*now)[i] == saved[i]) continue;
        Record& record = get(static_cast<int>(i));
        // Only the temporary is moved from, so the snapshot keeps its record for further restores.
        if (!same(*saved[i], record)) record = Record(*saved[i]);
    }
}

} // namespace

tSchemeSnapshot tSchemeSnapshot::Take(const CSgFiler& scheme, std::initializer_list<const tSchemeSnapshot*> earlier)
{
    tSchemeSnapshot snapshot;
    const int storeys = scheme.GetStoreyCount();
    snapshot.Storeys.reserve(static_cast<size_t>(storeys));
    for (int i = 0; i < storeys; ++i)
        snapshot.Storeys.push_back(ShareOrCopy(scheme.GetStorey(i), static_cast<size_t>(i), earlier,
                                               &tSchemeSnapshot::Storeys, SameStorey));
    const int strangs = scheme.GetStrangCount();
    snapshot.Strangs.reserve(static_cast<size_t>(strangs));
    for (int i = 0; i < strangs; ++i)
        snapshot.Strangs.push_back(ShareOrCopy(scheme.GetStrangData(i), static_cast<size_t>(i), earlier,
                                               &tSchemeSnapshot::Strangs, SameStrangData));
    snapshot.Settings = scheme.Settings;
    snapshot.UsageUnits.Copy(scheme.UsageUnits);
    snapshot.NetType = scheme.NetType;
    snapshot.Modified = scheme.Modified;
    return snapshot;
}

void tSchemeSnapshot::RestoreInto(CSgFiler& scheme, const tSchemeSnapshot* now) const
{
    // Another net type needs another drawing object.
    if (scheme.NetType != NetType) scheme.SetNetType(NetType);
    // The document fields follow the net type switch, so the saved values win over whatever the
    // switch does to them.
    scheme.UsageUnits.Copy(UsageUnits);
    scheme.Modified = Modified;
    scheme.Settings = Settings;
    // Asked for after the net type switch, so no pointer from before it is used.
    CSgFilerZeq* zeq = scheme.GetZeqImplPtr();
    if (!zeq) return;
    // The counts must fit before WriteBack runs, since that only overwrites existing records and
    // creates none.
    FitCount(static_cast<int>(Storeys.size()), [zeq] { return zeq->GetStoreyCount(); },
             [zeq](int i) { zeq->RemoveStorey(i); }, [zeq](int i) { zeq->InsertStorey(i); });
    FitCount(static_cast<int>(Strangs.size()), [zeq] { return zeq->GetStrangCount(); },
             [zeq](int i) { zeq->RemoveStrang(i); }, [zeq](int i) { zeq->InsertStrang(i); });
    WriteBack(Storeys, now ? &now->Storeys : nullptr, zeq->GetStoreyCount(),
              [zeq](int i) -> SG::tStorey& { return zeq->GetStorey(i); }, SameStorey);
    WriteBack(Strangs, now ? &now->Strangs : nullptr, zeq->GetStrangCount(),
              [zeq](int i) -> SG::tStrangData& { return zeq->GetStrangData(i); }, SameStrangData);
}

bool tSchemeSnapshot::Matches(const CSgFiler& scheme) const
{
    if (scheme.NetType != NetType || scheme.Modified != Modified) return false;
    // The loops below index the document by the snapshot's sizes, so the counts have to agree
    // first.
    if (scheme.GetStoreyCount() != static_cast<int>(Storeys.size()) ||
        scheme.GetStrangCount() != static_cast<int>(Strangs.size()))
        return false;
    for (size_t i = 0; i < Storeys.size(); ++i)
        if (!SameStorey(*Storeys[i], scheme.GetStorey(static_cast<int>(i)))) return false;
    for (size_t i = 0; i < Strangs.size(); ++i)
        if (!SameStrangData(*Strangs[i], scheme.GetStrangData(static_cast<int>(i)))) return false;
    if (UsageUnits.GetSize() != scheme.UsageUnits.GetSize()) return false;
    for (INT_PTR i = 0; i < UsageUnits.GetSize(); ++i)
        if (UsageUnits[i].Id != scheme.UsageUnits[i].Id || UsageUnits[i].Name != scheme.UsageUnits[i].Name) return false;
    // Both nodes are built with the same net type, found equal above, so a difference can only
    // come from the settings. If either node is null, the answer is false.
    const std::unique_ptr<CNode> saved(SgFilerIO::BuildSettingsNode(Settings, NetType));
    const std::unique_ptr<CNode> now(SgFilerIO::BuildSettingsNode(scheme.Settings, NetType));
    return saved && now && *saved == *now;
}
