// Fitting markers: circles over the fitting blocks that keep them visible,
// told apart from drawn circles by their per-object variable "Marker".
#include "scheme/cadtools/CAutoFittings.h"

#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcApDocManager.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/cadkit/tvkLineTypeUtil.h"

#include <cmath>
#include <map>

// Draws one circle per block reference, on the block's layer and in its plane. Model space must be
// open already, otherwise nothing happens; references that do not open are skipped.
void CAutoFittings::AddFittingMarkers(const AcDbObjectIdArray& ids)
{
    if (!ModelSpace) return;
    // Remembers each layer's state for this call, so that blocks sharing a layer open its record
    // only once.
    std::map<AcDbObjectId, bool> hidden;
    auto isHidden = [&](const AcDbObjectId& layer) {
        const auto known = hidden.find(layer);
        if (known != hidden.end()) return known->second;
        bool h = false;
        AcDbLayerTableRecord* record = nullptr;
        // A layer whose record does not open counts as visible.
        if (acdbOpenObject(record, layer, AcDb::kForRead) == Acad::eOk) {
            h = record->isFrozen() || record->isOff();
            record->close();
        }
        hidden[layer] = h;
        return h;
    };
    const AcDbObjectId continuous = tvkLineTypeUtil::getTypeId(CString(u"Continuous"), Database);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const CString name = getBlockname(ref);
        if (name == u"FIT_R90K" || name == u"DOSE" || isHidden(ref->layerId())) {
            ref->close();
            continue;
        }
        // A mirrored block has a negative x scale, and a radius must be positive: a scale of -2.5
        // gives a radius of 2.5.
        auto* marker = new AcDbCircle(ref->position(), ref->normal(), std::fabs(ref->scaleFactors().sx));
        marker->setDatabaseDefaults(Database);
        marker->setLayer(ref->layerId());
        marker->setColorIndex(7);
        if (!continuous.isNull()) marker->setLinetype(continuous);
        ref->close();
        AcDbObjectId id;
        // A marker that was not appended is still owned here and is deleted; an appended one is
        // closed below.
        if (ModelSpace->appendAcDbEntity(id, marker) != Acad::eOk) {
            delete marker;
            continue;
        }
        // Written while the marker is still open. The value is the position in ids, but
        // RefreshFittingMarkers tests only whether the variable is there.
        Store->make(CString(u"Marker"), i, marker);
        marker->close();
    }
}

// Old markers are erased before new ones are drawn, so repeated calls do not stack circles; with
// markFittings FALSE it only clears.
void CAutoFittings::RefreshFittingMarkers(BOOL markFittings, BOOL teesOnly)
{
    AcApDocument* doc = acDocManager->curDocument();
    if (acDocManager->lockDocument(doc) != Acad::eOk) return;
    // A failure to open model space skips the work but still reaches the unlock at the end.
    if (OpenModelSpace()) {
        AcDbObjectIdArray circles;
        // The ids are gathered first, so erasing does not disturb a running iteration.
        CollectObjectsOfClass(circles, AcDbCircle::desc(), ModelSpace);
        const AcDbObjectId fittingsLayer = tvkLayerUtil::getLayerId(CString(u"FITTINGS"), 257, Database);
        for (int i = 0; i < circles.length(); ++i) {
            AcDbCircle* circle = nullptr;
            if (acdbOpenObject(circle, circles[i], AcDb::kForWrite) != Acad::eOk) continue;
            int marker = 0;
            // On the FITTINGS layer every circle goes, with or without the variable; on other
            // layers only circles that carry it.
            if ((!fittingsLayer.isNull() && circle->layerId() == fittingsLayer) ||
                Store->get(CString(u"Marker"), marker, circle))
                circle->erase();
            circle->close();
        }
        if (markFittings) {
            AcDbObjectIdArray refs;
            CollectObjectsOfClass(refs, AcDbBlockReference::desc(), ModelSpace);
            FilterBlockRefsByName(refs, CString(u"FIT_*"));
            // Narrows the list already filtered, leaving the FIT_T names among the FIT_ ones.
            if (teesOnly) FilterBlockRefsByName(refs, CString(u"FIT_T*"));
            AddFittingMarkers(refs);
        }
    }
    acDocManager->unlockDocument(doc);
}

// Marks a single fitting through an engine of its own and erases no earlier markers. A stored
// FITSTATE of 0 switches it off.
void CAutoFittings::MarkFitting(const AcDbObjectId& id)
{
    CAutoFittings engine(nullptr, nullptr, nullptr);
    if (engine.Store->getInt(CString(u"FITSTATE"), kVarSaveAsDeclared, 1) == 0) return;
    if (!engine.OpenModelSpace()) return;
    AcDbObjectIdArray ids;
    ids.append(id);
    engine.AddFittingMarkers(ids);
}
