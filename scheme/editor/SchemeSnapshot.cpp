#include "scheme/editor/SchemeSnapshot.h"

#include "scheme/editor/SchemeRecordsEqual.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"

#include <algorithm>

namespace {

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
    scheme.NetType = static_cast<SG::ENetType>(NetType);
    scheme.UsageUnits.Copy(UsageUnits);
    scheme.Modified = Modified;
    scheme.Settings = Settings;
    CSgFilerZeq* zeq = scheme.GetZeqImplPtr();
    if (!zeq) return;

    const int storeys = static_cast<int>(Storeys.size());
    while (zeq->GetStoreyCount() > storeys) {
        const int before = zeq->GetStoreyCount();
        zeq->RemoveStorey(before - 1);
        if (zeq->GetStoreyCount() >= before) break; // the project refused
    }
    while (zeq->GetStoreyCount() < storeys) {
        const int before = zeq->GetStoreyCount();
        zeq->InsertStorey(before);
        if (zeq->GetStoreyCount() <= before) break;
    }
    const int strangs = static_cast<int>(Strangs.size());
    while (zeq->GetStrangCount() > strangs) {
        const int before = zeq->GetStrangCount();
        zeq->RemoveStrang(before - 1);
        if (zeq->GetStrangCount() >= before) break;
    }
    while (zeq->GetStrangCount() < strangs) {
        const int before = zeq->GetStrangCount();
        zeq->InsertStrang(before);
        if (zeq->GetStrangCount() <= before) break;
    }

    // A copy moved in replaces the record whole; copy assignment of a symbol
    // would keep a property block the saved symbol does not have.
    // Records the edit did not touch stay as they are.
    const int storeyCount = std::min(storeys, zeq->GetStoreyCount());
    for (int i = 0; i < storeyCount; ++i) {
        const size_t n = static_cast<size_t>(i);
        if (now && n < now->Storeys.size() && now->Storeys[n] == Storeys[n]) continue;
        const SG::tStorey& saved = *Storeys[n];
        SG::tStorey& record = zeq->GetStorey(i);
        if (!SameStorey(saved, record)) record = SG::tStorey(saved);
    }
    const int strangCount = std::min(strangs, zeq->GetStrangCount());
    for (int i = 0; i < strangCount; ++i) {
        const size_t n = static_cast<size_t>(i);
        if (now && n < now->Strangs.size() && now->Strangs[n] == Strangs[n]) continue;
        const SG::tStrangData& saved = *Strangs[n];
        SG::tStrangData& record = zeq->GetStrangData(i);
        if (!SameStrangData(saved, record)) record = SG::tStrangData(saved);
    }
}

bool tSchemeSnapshot::Matches(const CSgFiler& scheme) const
{
    if (scheme.NetType != NetType || scheme.Modified != Modified) return false;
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
    const std::unique_ptr<CNode> saved(SgFilerIO::BuildSettingsNode(Settings, NetType));
    const std::unique_ptr<CNode> now(SgFilerIO::BuildSettingsNode(scheme.Settings, NetType));
    return saved && now && *saved == *now;
}
