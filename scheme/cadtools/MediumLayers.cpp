/*
 * Moves entities between layers by the name of the layer they lie on, with a few helpers for block
 * references, lines and angles. AssignMediumLayers and AssignMediumLayersInBlock pick the
 * entities, each by its own test of the layer name, and pass them open for write to
 * MoveToFrameworkLayer. That asks GetTradeOfMediumCode for the trade and takes the target layer
 * from the framework. Entities are opened one at a time and closed in the same pass; one that does
 * not open is skipped.
 */
#include "scheme/cadtools/MediumLayers.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/netkit/CMediumGroups.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Null without a working database or when its layer table does not open; callers compare ids, so
// they then find no entity on layer "0".
AcDbObjectId LayerZero()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* table = nullptr;
    if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    table->getAt(u"0", id);
    table->close();
    return id;
}

bool Contains(const AcDbObjectIdArray& ids, const AcDbObjectId& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Steps 3 to 6: the entity (open for write) on the framework layer of its
// medium-code layer's trade.
void MoveToFrameworkLayer(AcDbEntity* entity, const CString& code, AcDbObjectIdArray& replaced)
{
    const CString trade = GetTradeOfMediumCode(code);
    // Without a trade the entity stays on its layer, and that layer is not listed.
    if (trade.IsEmpty()) return;
    // Noted before setLayer, after which layerId() would give the new layer; the check keeps a
    // layer from being listed twice.
    if (!Contains(replaced, entity->layerId())) replaced.append(entity->layerId());
    const char16_t* component = u"ZEICHNEN";
    // Block references count as symbols except two kinds that stay with the drawn lines: "Dose" in
    // any case, and names starting with exactly "FIT_".
    if (const auto* ref = AcDbBlockReference::cast(entity)) {
        const CString name = getBlockname(ref);
        if (name.CompareNoCase(CString(u"Dose")) != 0 && name.Left(4) != u"FIT_") component = u"SYMBOLE";
    }
    const AcDbObjectId layer = FrameworkHelpers::GetLayerId(trade.GetString(), component, code.GetString(), TRUE);
    if (!layer.isNull()) entity->setLayer(layer, true);
}

// Whether the segment meets the box (x and y): clipping the segment's
// parameter range to each slab of the box.
bool SegmentMeetsBox(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& lo, const AcGePoint3d& hi)
{
    // The part of the segment still inside, as a + t * (b - a). From (0,0) to (10,10) with the box
    // (4,-1) to (6,1), x leaves 0.4 to 0.6 and y allows -0.1 to 0.1, so t0 = 0.4 exceeds t1 = 0.1:
    // no hit.
    double t0 = 0.0;
    double t1 = 1.0;
    const double start[2] = {a.x, a.y};
    const double delta[2] = {b.x - a.x, b.y - a.y};
    const double low[2] = {lo.x, lo.y};
    const double high[2] = {hi.x, hi.y};
    for (int k = 0; k < 2; ++k) {
        // Parallel to this slab there is no crossing to divide for: the start lies within it or
        // the whole segment misses.
        if (delta[k] == 0.0) {
            if (start[k] < low[k] || start[k] > high[k]) return false;
            continue;
        }
        double ta = (low[k] - start[k]) / delta[k];
        double tb = (high[k] - start[k]) / delta[k];
        // A segment running towards lower coordinates meets the high side first.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // Strictly greater, so a segment that only touches an edge or corner still meets the box.
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace

// A group that is found but has no trade falls through to the fixed table. The table's comparisons
// are case-sensitive.
CString GetTradeOfMediumCode(const CString& code)
{
    CString group;
    CString trade;
    if (CMediumGroups::GetInstance().FindGroup(group, CString(), code) && CMediumGroups::GetInstance().GetTrade(group, trade) &&
        !trade.IsEmpty())
        return trade;
    for (const char16_t* c : {u"TWK", u"TWW", u"TWZ", u"TWKE", u"TWKR"})
        if (code == c) return CString(u"S");
    if (code == u"VL" || code == u"RL") return CString(u"H");
    if (code == u"VLK" || code == u"RLK") return CString(u"K");
    if (code == u"GAS") return CString(u"G");
    // The answer follows the trade currently selected, so it can differ from one call to the next.
    if (code == u"OB") {
        tvkGewerkeManager* trades = tvkGewerkeManager::instance();
        return trades->getLayerkuerzel(trades->getActSelection());
    }
    return CString();
}

void MoveEntitiesFromLayerZero(const AcDbObjectIdArray& ids, const AcDbObjectId& layer)
{
    const AcDbObjectId zero = LayerZero();
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        // Opened for read first, so only entities that really change layer are upgraded to write.
        if (e->layerId() == zero && e->upgradeOpen() == Acad::eOk) e->setLayer(layer, true, false);
        e->close();
    }
}

void AssignMediumLayers(const AcDbObjectIdArray& ids, const AcDbObjectId& layerForZero,
                        AcDbObjectIdArray& replaced)
{
    replaced.setLogicalLength(0);
    replaced.setGrowLength(3);
    const AcDbObjectId zero = LayerZero();
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        if (e->layerId() == zero) {
            e->setLayer(layerForZero, true, false);
        } else {
            const CString code = tvkLayerUtil::getLayername(e->layerId());
            // "TWKE" has a trade in the table but is too long here and stays; the block variant
            // below would move it.
            if (code.GetLength() <= 3) MoveToFrameworkLayer(e, code, replaced);
        }
        e->close();
    }
}

void AssignMediumLayersInBlock(const CString& blockName, AcDbObjectIdArray& replaced)
{
    AcDbBlockTableRecord* block = nullptr;
    // When the block does not open, `replaced` keeps what the caller had in it, as it is emptied
    // only after this.
    if (acdbOpenObject(block, getBlockDefId(blockName), AcDb::kForRead) != Acad::eOk) return;
    replaced.setLogicalLength(0);
    replaced.setGrowLength(3);
    // The ids are gathered first, so that the block is closed and the iteration over before any
    // entity is opened for write.
    AcDbObjectIdArray entities;
    AcDbBlockTableRecordIterator* raw = nullptr;
    block->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) entities.append(id);
    }
    block->close();
    for (int i = 0; i < entities.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, entities[i], AcDb::kForWrite) != Acad::eOk) continue;
        const CString code = tvkLayerUtil::getLayername(e->layerId());
        if (code != u"0" && code.Find(u'_') < 0 && code != u"FITTINGS" && code != u"ASHADE")
            MoveToFrameworkLayer(e, code, replaced);
        e->close();
    }
}

int EnsureSymbolComponent(const CString& code, AcDbDatabase* database)
{
    tvkKomponentenManager* components = tvkKomponentenManager::instance();
    // An existing component is left as it is, whatever its settings.
    if (!components->getAtDictkuerzel(code, database).isNull()) return 1;
    tvkKomponenteRecord record;
    tvkKomponenteRecord symbols;
    // When "SYMBOLE" cannot be opened, the new record keeps its default properties and is still
    // added.
    if (symbols.open(components->getAtDictkuerzel(CString(u"SYMBOLE"), database), AcDb::kForRead) == Acad::eOk) {
        record.setBezeichnung(symbols.getBezeichnung());
        record.setColorIndex(symbols.getColorIndex());
        record.setLineWeight(symbols.getLineWeight());
        record.setLinetype(symbols.getLinetype());
        record.setActive(symbols.isActive());
        record.setSecondFlag(symbols.getSecondFlag());
        symbols.close();
    }
    record.setLayerkuerzel(code);
    // The rest of the code tells the copies apart: "SYTWK" appends " (TWK)" to the copied
    // description.
    if (code.Left(2) == u"SY")
        record.setBezeichnung(record.getBezeichnung() + CString(u" (") + code.Mid(2) + CString(u")"));
    record.setDictKuerzel(code);
    return components->addRecord(record, database).isNull() ? 0 : 1;
}

int ExplodeWithoutAttDefs(const AcDbObjectId& blockRef, AcDbObjectIdArray& ids)
{
    // Ids the caller already had in the list lie before this index and are not touched.
    const int first = ids.length();
    if (!explodeBlockRef(blockRef, ids)) return 0;
    // Backwards, so that removeAt does not shift entries still to be visited.
    for (int i = ids.length() - 1; i >= first; --i) {
        AcDbAttributeDefinition* def = nullptr;
        // The typed open is the filter: it fails for entities of other classes, which stay in the
        // list.
        if (acdbOpenObject(def, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        def->erase();
        def->close();
        ids.removeAt(i);
    }
    return 1;
}

int GetLineAngleAtPoint(const AcGePoint3d& point, double& angle)
{
    const double u = TORVEKVARS().getDouble(CString(u"ZEICHNUNGSEINHEIT"), kVarSaveAsDeclared, 1.0);
    const AcGePoint3d lo(point.x - u, point.y - u, 0);
    const AcGePoint3d hi(point.x + u, point.y + u, 0);
    RESBUFCLASS filter;
    filter.Add(0, u"LINE");
    AcDbObjectIdArray lines;
    CollectObjectsByFilter(lines, filter);
    int found = 0;
    AcGeVector3d d;
    // A second hit already makes the answer ambiguous, so the search ends there.
    for (int i = 0; i < lines.length() && found < 2; ++i) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, lines[i], AcDb::kForRead) != Acad::eOk) continue;
        if (SegmentMeetsBox(line->startPoint(), line->endPoint(), lo, hi)) {
            ++found;
            d = line->endPoint() - line->startPoint();
        }
        line->close();
    }
    // A line of zero length has no direction. `angle` is left unchanged on failure.
    if (found != 1 || d.length() == 0.0) return 0;
    // Measured against the nearer half of the X axis, so the drawing direction does not matter:
    // (1,1) and (-1,-1) both give pi/4. The sign of the slope is lost too, as (1,-1) also gives
    // pi/4.
    angle = d.x > 0 ? d.angleTo(AcGeVector3d::kXAxis) : d.angleTo(-AcGeVector3d::kXAxis);
    return 1;
}

bool AnglesEqualModPi(double a, double b, double tolerance)
{
    if (std::fabs(a - b) <= tolerance) return true;
    const double l = std::min(a, b);
    const double h = std::max(a, b);
    // Also turns away NaN, for which the comparison is false, and infinite differences.
    if (!(l < h) || !std::isfinite(h - l)) return false;
    // The smaller angle is stepped by pi until it reaches the larger; only
    // the last two steps can come near it, so they are taken directly (a
    // loop would not end for angles far apart or too large to step).
    const double last = std::ceil((h - l) / M_PI);
    // At least one step, as zero steps were tested above. A difference of 3.2 gives last = 2; one
    // step of pi leaves about 0.058, equal for a tolerance of 0.1. A difference of 3.1 gives last
    // = 1 and leaves about 0.042.
    for (const double n : {std::max(1.0, last - 1), last})
        if (std::fabs(l + n * M_PI - h) <= tolerance) return true;
    return false;
}
