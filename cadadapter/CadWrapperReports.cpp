// A net's reports in the drawing's report dictionary, the report graphics
// on the "REPORT*" layers, and report drawings inserted from the block data.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/DbSelection.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/model3d/TvkReportDict.h"
#include "platform/netkit/NetReport.h"

#include <cmath>
#include <limits>

namespace {

using Adapter::Opened;

// The title is the key under which WriteReports both erases and adds a net's reports, so both
// steps must use the same text. Net numbers not listed give an empty title.
CString NetTitle(int netId)
{
    switch (netId) {
    case 1: return AdapterModule::Translate("Rererudu Heizung");
    case 2: return AdapterModule::Translate("Rererudu Trinkwasser");
    case 3: return AdapterModule::Translate("Rererudu Abwasser");
    case 4: return AdapterModule::Translate("Rererudu Kanal");
    case 5: return AdapterModule::Translate("Rererudu Gas");
    case 7: return AdapterModule::Translate("Rererudu Kühlung");
    case 8: return AdapterModule::Translate("Rererudu Sprinkler");
    default: return CString();
    }
}

// A position other than the world origin, every coordinate a finite number
// below the largest double.
bool UsablePosition(const tvkBasePoint3d& p)
{
    // WriteReports uses this value as a coordinate to mean "no position", so it has to be refused
    // here. Infinity fails the same comparison; NaN compares false with everything and needs its
    // own test.
    constexpr double kLargest = std::numeric_limits<double>::max();
    for (double v : {p.x, p.y, p.z})
        if (std::isnan(v) || std::fabs(v) >= kLargest) return false;
    // Absolute values keep coordinates from cancelling out: (5, -5, 0) gives 10 and counts as a
    // position.
    return std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z) > 0.0;
}

// The ids of the linked handles, last handle first; handles that name no
// object of the drawing are left out.
AcDbObjectIdArray LinkedIds(const NetReport& report)
{
    AcDbObjectIdArray ids;
    // With all three link flags off the handles are ignored, and the report is placed by its
    // position alone.
    if (!report.linkFlags[0] && !report.linkFlags[1] && !report.linkFlags[2]) return ids;
    // The index type is signed, so an empty list starts at -1 and the loop does not run.
    for (INT_PTR i = report.handles.GetSize() - 1; i >= 0; --i) {
        if (report.handles[i].IsEmpty()) continue;
        const AcDbObjectId id = Adapter::ToId(report.handles[i]);
        if (!id.isNull()) ids.append(id);
    }
    return ids;
}

} // namespace

// Replaces the reports of one net and one group in the drawing's dictionary. Reports that are
// null, hidden or of another group are passed over.
void CadWrapperImpl::WriteReports(int netId, int reportGroup, const CArray<NetReport*>& reports)
{
    const CString title = NetTitle(netId);
    TvkReportDict* dict = TvkReportDict::getInstance(Adapter::WorkingDatabase(), true);
    if (!dict) return;
    // Erasing comes first, so a call with an empty list just removes the earlier reports of this
    // title and group.
    dict->eraseReports(title, 1, reportGroup);
    constexpr double kLargest = std::numeric_limits<double>::max();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
        const NetReport* report = reports[i];
        if (!report || report->reportGroup != reportGroup || report->reportType == TvkReports::eReportHidden)
            continue;
        const bool usable = UsablePosition(report->position);
        // May hold unusable coordinates; it is handed on just when usable is true.
        const AcGePoint3d position(report->position.x, report->position.y, report->position.z);
        const AcDbObjectIdArray ids = LinkedIds(*report);
        // Linked objects come first: such a report is written even without a position, with the
        // largest double in all three coordinates. Without links a usable position is needed, and
        // a report with neither is left out.
        if (!ids.isEmpty())
            dict->addReport(title, report->firstText, report->secondText, report->reportType, ids,
                            usable ? position : AcGePoint3d(kLargest, kLargest, kLargest), reportGroup);
        else if (usable)
            dict->addReport(title, report->firstText, report->secondText, report->reportType, position,
                            AcDbObjectId::kNull, reportGroup);
    }
    dict->close();
}

void CadWrapperImpl::EraseReports()
{
    resbuf* filter = acutBuildList(8, u"REPORT*", 0);
    AcDbObjectIdArray ids;
    const int found = DbSsGet(CString("_X"), nullptr, nullptr, filter, ids);
    // Released before the result is checked, so the early return does not leak the filter.
    acutRelRb(filter);
    if (found != RTNORM) return;
    for (int i = 0; i < ids.length(); ++i) {
        Opened<AcDbEntity> entity(ids[i], AcDb::kForWrite);
        // An entity that can't be opened for writing stays in the drawing, and the others are
        // still erased.
        if (entity) entity->erase();
    }
}

void CadWrapperImpl::InsertReportDrawing(const double position[3], const CString& name)
{
    AcDbObjectId layer = tvkLayerUtil::getLayerId(CString("Report"), 257);
    // The layer is created just when the lookup finds none, so an existing one keeps its settings
    // apart from its visibility.
    if (layer.isNull()) layer = tvkLayerUtil::addLayer(CString("Report"), CString(), AcDb::kLnWtByLwDefault, 7);
    if (layer.isNull()) return;
    tvkLayerUtil::ensureLayerVisibility(layer);
    // Checked after the layer is set up, so a call without a position still leaves the layer
    // present and visible.
    if (!position) return;
    // Reads three doubles, so position must point to at least that many.
    const AcGePoint3d at(position[0], position[1], position[2]);
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) return;
    // Plain file names only: a report drawing comes from the block data.
    const AcDbObjectId block = BlockDefLoadFrom(TvkAppDbx::Get(8), name);
    if (block.isNull()) return;
    // Inserted unrotated at 100 times the block's size, and into model space whichever space is
    // current.
    TorvekInsert(block, layer, at, 0.0, AcGeScale3d(100.0), AcGeVector3d::kZAxis, CString(u"*Model_Space"));
}
