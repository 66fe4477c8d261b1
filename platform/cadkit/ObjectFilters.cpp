/*
 * Walks the entities of a block, or a list of ids, and keeps those that pass a test given as a
 * function. The collecting functions append to the caller's array and return how many they added,
 * while the filtering ones shrink the array in place and return what is left. A filter chain is
 * evaluated afresh for every entity by a recursive reader that moves one cursor through conditions
 * and nested operator groups.
 */
#include "platform/cadkit/ObjectFilters.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbCurve.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/ResBuf.h"
#include "platform/arx/base/AcutWcMatch.h"
#include "platform/cadkit/EntityUtils.h"

#include <functional>
#include <memory>

namespace {

bool wild(const CString& value, const resbuf* rb)
{
    // A condition without text matches nothing.
    return rb->resval.rstring && acutWcMatch(value.GetString(), rb->resval.rstring) == RTNORM;
}

CString recordName(AcDbObjectId id)
{
    // A record that cannot be opened gives an empty name, which then goes through the same pattern
    // match.
    AcDbSymbolTableRecord* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return CString();
    const CString name(record->name());
    record->close();
    return name;
}

// One condition of the filter on an open entity; `rb` is moved past it.
bool condition(const AcDbEntity* ent, const resbuf*& rb)
{
    // `c` stays on the condition while `rb` already points behind it, so every return below leaves
    // the cursor in the right place.
    const resbuf* c = rb;
    rb = rb->rbnext;
    switch (c->restype) {
    case 0:
    case RTDXF0: // group 0 as lists built with acutBuildList name it
        return wild(CString(ent->isA()->dxfName()), c);
    case 8: return wild(recordName(ent->layerId()), c);
    case 6: return wild(recordName(ent->linetypeId()), c);
    case 2: {
        const AcDbBlockReference* ref = AcDbBlockReference::cast(ent);
        return ref && wild(getBlockname(ref), c);
    }
    case 62: return ent->colorIndex() == c->resval.rint;
    // Takes in all the 1001 groups that follow, and the entity needs data for each of them. The
    // loop goes on after a miss, so that no 1001 group is left to be read as a condition. With no
    // 1001 group behind it, the -3 is met by any entity.
    case -3: {
        bool all = true;
        for (; rb && rb->restype == 1001; rb = rb->rbnext) {
            resbuf* x = ent->xData(rb->resval.rstring);
            all = all && x != nullptr;
            if (x) acutRelRb(x);
        }
        return all;
    }
    // An unknown group is a condition that fails, not a malformed filter: inside an OR another
    // condition can still match, and inside a NOT the failure counts in favour.
    default: return false;
    }
}

bool isOperator(const resbuf* rb, const char16_t* op)
{
    return rb && rb->restype == -4 && rb->resval.rstring && arxText(rb->resval.rstring) == op;
}

// Evaluates conditions until the closing text (none at the top level).
// False in `wellFormed` when the groups do not close.
bool evaluate(const AcDbEntity* ent, const resbuf*& rb, const char16_t* closing, char16_t kind, bool& wellFormed)
{
    // Counts conditions and matches and decides at the end of the group. Nothing is cut short,
    // because each condition must be read to bring the cursor to the closing text. Take <OR, 0
    // "LINE", 0 "CIRCLE", OR>, 8 "WALL" and a circle on layer WALL: the inner group has 1 match of
    // 2 and is true, so the outer level has 2 of 2 and the circle passes.
    int matches = 0;
    int count = 0;
    while (rb) {
        if (closing && isOperator(rb, closing)) {
            rb = rb->rbnext;
            switch (kind) {
            case u'A': return matches == count;
            case u'O': return matches > 0;
            // NOT holds when none of its conditions match, so an empty NOT is true, as an empty
            // AND is, while an empty OR is false.
            case u'N': return matches == 0;
            // Exactly one match is asked for, so two true conditions out of three give false.
            default: return matches == 1; // XOR
            }
        }
        bool value = false;
        if (rb->restype == -4) {
            const std::u16string op = rb->resval.rstring ? arxText(rb->resval.rstring) : std::u16string();
            rb = rb->rbnext;
            if (op == u"<AND") value = evaluate(ent, rb, u"AND>", u'A', wellFormed);
            else if (op == u"<OR") value = evaluate(ent, rb, u"OR>", u'O', wellFormed);
            else if (op == u"<NOT") value = evaluate(ent, rb, u"NOT>", u'N', wellFormed);
            else if (op == u"<XOR") value = evaluate(ent, rb, u"XOR>", u'X', wellFormed);
            else {
                // Reached by an unknown operator and also by a closing text that does not belong
                // to the group being read.
                wellFormed = false;
                return false;
            }
            if (!wellFormed) return false;
        } else {
            value = condition(ent, rb);
        }
        ++count;
        if (value) ++matches;
    }
    // The chain ended inside an open group. At the top level the end is the normal way out, and
    // with no conditions at all 0 == 0 lets every entity pass.
    if (closing) wellFormed = false;
    return matches == count;
}

AcDbObjectId ownerOrModelSpace(AcDbObjectId ownerId)
{
    if (!ownerId.isNull()) return ownerId;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db ? db->modelSpaceId() : AcDbObjectId::kNull;
}

int collectOpen(AcDbObjectIdArray& ids, const AcDbBlockTableRecord* block,
                const std::function<bool(const AcDbEntity*)>& keep)
{
    if (!block) return 0;
    AcDbBlockTableRecordIterator* raw = nullptr;
    block->newIterator(raw);
    // The iterator is handed over to the caller of newIterator, so it is owned here and freed on
    // return.
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    int n = 0;
    for (; it && !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        // An entity that cannot be opened is skipped and not counted.
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        if (keep(ent)) {
            ids.append(ent->objectId());
            ++n;
        }
        ent->close();
    }
    return n;
}

int collect(AcDbObjectIdArray& ids, AcDbObjectId ownerId, const std::function<bool(const AcDbEntity*)>& keep)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, ownerOrModelSpace(ownerId), AcDb::kForRead) != Acad::eOk) return 0;
    const int n = collectOpen(ids, block, keep);
    block->close();
    return n;
}

int keepIf(AcDbObjectIdArray& ids, const std::function<bool(const AcDbEntity*)>& keep)
{
    AcDbObjectIdArray kept;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* ent = nullptr;
        // An id that cannot be opened is dropped from the list, whatever the test would say. Order
        // and duplicates of the kept ids stay as they were.
        if (acdbOpenObject(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        if (keep(ent)) kept.append(ids[i]);
        ent->close();
    }
    ids = kept;
    return ids.length();
}

bool atPoint(const AcDbEntity* ent, const AcGePoint3d& p, double tol)
{
    // A curve is found by its two ends, not by points along it: a line from (0,0) to (10,0) is not
    // at (5,0) with tolerance 1. A distance equal to the tolerance still counts.
    if (const AcDbCurve* curve = AcDbCurve::cast(ent)) {
        AcGePoint3d s;
        AcGePoint3d e;
        return (curve->getStartPoint(s) == Acad::eOk && s.distanceTo(p) <= tol) ||
               (curve->getEndPoint(e) == Acad::eOk && e.distanceTo(p) <= tol);
    }
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(ent)) return ref->position().distanceTo(p) <= tol;
    if (const AcDbText* text = AcDbText::cast(ent)) return text->position().distanceTo(p) <= tol;
    if (const AcDbPoint* point = AcDbPoint::cast(ent)) return point->position().distanceTo(p) <= tol;
    return false;
}

} // namespace

namespace {

template <class Collect>
int collectByFilter(AcDbObjectIdArray& ids, const resbuf* filter, Collect&& walk)
{
    // The filter is checked once on its own, so a malformed one selects
    // nothing at all rather than what its first part matched.
    AcDbObjectIdArray found;
    // Shared by all entities of the walk and not set back to true, so one malformed evaluation
    // discards the whole result.
    bool wellFormed = true;
    const int n = walk(found, [&](const AcDbEntity* ent) {
        // Each entity needs its own cursor at the head of the chain, because evaluate moves it.
        const resbuf* rb = filter;
        return evaluate(ent, rb, nullptr, u'A', wellFormed) && wellFormed;
    });
    if (!wellFormed) return 0;
    ids.append(found);
    return n;
}

} // namespace

int CollectObjectsByFilter(AcDbObjectIdArray& ids, const resbuf* filter, AcDbObjectId ownerId)
{
    // The block is opened for the walk and closed after it; a null owner means model space of the
    // working drawing.
    return collectByFilter(ids, filter, [&](AcDbObjectIdArray& found, const std::function<bool(const AcDbEntity*)>& keep) {
        return collect(found, ownerId, keep);
    });
}

int CollectObjectsByFilter(AcDbObjectIdArray& ids, const resbuf* filter, const AcDbBlockTableRecord* openSpace)
{
    // For a caller that already holds the block open: it is neither opened nor closed here, and a
    // null block gives 0.
    return collectByFilter(ids, filter, [&](AcDbObjectIdArray& found, const std::function<bool(const AcDbEntity*)>& keep) {
        return collectOpen(found, openSpace, keep);
    });
}

int CollectObjectsOfClass(AcDbObjectIdArray& ids, const AcRxClass* pClass, const AcDbBlockTableRecord* openSpace)
{
    if (!pClass) return 0;
    return collectOpen(ids, openSpace, [&](const AcDbEntity* ent) { return ent->isKindOf(pClass); });
}

int CollectObjectsOfClass(AcDbObjectIdArray& ids, const AcRxClass* pClass, AcDbObjectId ownerId)
{
    if (!pClass) return 0;
    return collect(ids, ownerId, [&](const AcDbEntity* ent) { return ent->isKindOf(pClass); });
}

int FilterObjectsOfClass(AcDbObjectIdArray& ids, const AcRxClass* pClass)
{
    // A null class keeps nothing and so empties the list, whereas the collecting functions leave
    // the array alone.
    return keepIf(ids, [&](const AcDbEntity* ent) { return pClass && ent->isKindOf(pClass); });
}

int FilterObjectsAtPoint(AcDbObjectIdArray& ids, const AcGePoint3d& point, double tolerance)
{
    return keepIf(ids, [&](const AcDbEntity* ent) { return atPoint(ent, point, tolerance); });
}

int FilterBlockRefsByName(AcDbObjectIdArray& ids, const CString& pattern)
{
    return keepIf(ids, [&](const AcDbEntity* ent) {
        const AcDbBlockReference* ref = AcDbBlockReference::cast(ent);
        // Entities that are no block references are dropped along with the names that do not
        // match.
        return ref && acutWcMatch(getBlockname(ref).GetString(), pattern.GetString()) == RTNORM;
    });
}

AcDbObjectId FilterSingleObjectAtPoint(const AcDbObjectIdArray& ids, const AcGePoint3d& point, double tolerance)
{
    // The filter overwrites its list, so it works on a copy. Two entities at the point give the
    // null id just as none do, since there is no single answer.
    AcDbObjectIdArray copy = ids;
    return FilterObjectsAtPoint(copy, point, tolerance) == 1 ? copy[0] : AcDbObjectId::kNull;
}
