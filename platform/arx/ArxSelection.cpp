/*
 * Walks the entities of model and paper space, tests each against a chain of resbuf groups and
 * keeps the ids of those that pass in a map of selection sets shared by the process. The filter is
 * evaluated recursively: evaluate and evaluateOne move one cursor along the chain, and
 * matchesGroup compares a group with the values that valuesOf finds for the entity. A set is known
 * by the number in ss[0] and stays in the map until acedSSFree erases it. The map and its counter
 * are touched only with g_sets locked.
 */
#include "platform/arx/ArxSelection.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbSymbolTable.h"
#include "platform/arx/AcDbValueItem.h"
#include "platform/arx/ArxRecords.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/DxfMemoryFiler.h"
#include "platform/arx/DxfNumbers.h"
#include "platform/arx/base/AcutWcMatch.h"

#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// ---- selection sets

std::mutex g_sets;
std::map<Adesk::LongPtr, std::vector<AcDbObjectId>> g_selections;
// Only counts up, so the name of a freed set does not come to mean a later one. Starting at 1
// keeps the first set apart from a cleared name.
Adesk::LongPtr g_nextSet = 1;

// The caller holds g_sets, and goes on holding it while it uses the pointer: an erase in between
// would free the vector.
std::vector<AcDbObjectId>* setOf(const ads_name ss)
{
    const auto it = g_selections.find(ss[0]);
    return it == g_selections.end() ? nullptr : &it->second;
}

// ---- filter values of an entity

// One value of the entity for a group code: text, number or point.
struct Value {
    // Tells which field holds the value: text when true, number when false. A plain number uses
    // number[0] alone.
    bool isText = false;
    std::u16string text;
    double number[3] = {0, 0, 0};
    int dims = 1;
};

// The entity's values of a code, with the platform's implicit defaults for
// groups that are not written when they hold their default.
std::vector<Value> valuesOf(const AcDbEntity* ent, int code)
{
    // Stays empty when the entity has no such group; matchesGroup then fails whatever the
    // operator, "!=" and "*" included.
    std::vector<Value> out;
    Value v;
    switch (code) {
    case 0:
        v.isText = true;
        v.text = arxFromUtf8(ent->dxfTypeName());
        out.push_back(v);
        return out;
    case 8:
        v.isText = true;
        v.text = arxRecordName(ent->layerId(), u"0");
        out.push_back(v);
        return out;
    case 62:
        v.number[0] = ent->color().isByColor() ? ent->color().colorIndex() : ent->colorIndex();
        out.push_back(v);
        return out;
    case 6:
        v.isText = true;
        v.text = arxRecordName(ent->linetypeId(), u"ByLayer");
        out.push_back(v);
        return out;
    case 2:
        // A block reference answers with the name its block record has now; other entities go on
        // to what they write for group 2 themselves.
        if (const auto* ref = AcDbBlockReference::cast(ent)) {
            v.isText = true;
            v.text = arxRecordName(ref->blockTableRecord());
            out.push_back(v);
            return out;
        }
        break;
    case 67: {
        AcDbDatabase* db = ent->database();
        // An entity without a database counts as not in paper space.
        v.number[0] = db && ent->ownerId() == db->paperSpaceId() ? 1 : 0;
        out.push_back(v);
        return out;
    }
    case 370:
        v.number[0] = ent->lineWeight();
        out.push_back(v);
        return out;
    case 60:
        v.number[0] = ent->visibility() == AcDb::kInvisible ? 1 : 0;
        out.push_back(v);
        return out;
    default:
        break;
    }
    // Any other group: from the entity's own description.
    DxfMemoryFiler filer(ent->database(), AcDb::kFileFiler);
    // The entity writes out all its fields each time such a group is tested, which the cases above
    // avoid.
    ent->dxfOutFields(&filer);
    const auto& e = filer.entries();
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i].code != code) continue;
        Value found;
        const AcDbValueKind kind = acdbValueKindOf(code);
        if (kind == AcDbValueKind::kText) {
            found.isText = true;
            found.text = arxFromUtf8(e[i].text);
        } else if (kind == AcDbValueKind::kPoint) {
            found.dims = 0;
            // The coordinates of a point are separate entries with codes 10 apart: for code 10 the
            // entries 10, 20 and 30 are taken. The first one missing ends the loop and leaves the
            // rest at 0, so a 2D point has z = 0.
            for (int k = 0; k < 3 && i + static_cast<std::size_t>(k) < e.size() && e[i + k].code == code + 10 * k; ++k) {
                dxfParseReal(e[i + k].text, found.number[k]);
                ++found.dims;
            }
        } else {
            Adesk::Int64 n = 0;
            if (dxfParseInteger(e[i].text, n)) found.number[0] = static_cast<double>(n);
            else dxfParseReal(e[i].text, found.number[0]);
        }
        out.push_back(found);
    }
    return out;
}

// Reals are compared exactly, without a tolerance. An operator not listed here matches nothing.
bool compareNumber(const std::u16string& op, double have, double want)
{
    if (op == u"*") return true;
    if (op.empty() || op == u"=") return have == want;
    if (op == u"!=" || op == u"/=" || op == u"<>") return have != want;
    if (op == u"<") return have < want;
    if (op == u"<=") return have <= want;
    if (op == u">") return have > want;
    if (op == u">=") return have >= want;
    // The bit operators work on whole numbers, fractions cut off. "&" wants one common bit, "&="
    // all bits of want: with have 5 and want 6 the common part is 4, so "&" holds and "&=" does
    // not.
    const auto h = static_cast<Adesk::Int64>(have), w = static_cast<Adesk::Int64>(want);
    if (op == u"&") return (h & w) != 0;
    if (op == u"&=") return (h & w) == w;
    return false;
}

// The operator text of a relational group may hold one per coordinate ("<,>,*").
std::u16string opPart(const std::u16string& op, int index)
{
    // For "<,>,*" and index 1 start moves to 2 and the part is ">". A text without commas comes
    // back whole and so serves all three coordinates.
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t comma = op.find(u',', start);
        if (comma == std::u16string::npos) return op;
        start = comma + 1;
    }
    const std::size_t comma = op.find(u',', start);
    return op.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
}

bool matchesGroup(const AcDbEntity* ent, const resbuf* rb, const std::u16string& op)
{
    // Lists built with acutBuildList name group 0 as RTDXF0 (0 ends the list).
    const int code = rb->restype == RTDXF0 ? 0 : rb->restype;
    const std::vector<Value> values = valuesOf(ent, code);
    const AcDbValueKind kind = acdbValueKindOf(code);
    // One passing value is enough. An entity that writes a code several times therefore passes
    // "!=" as soon as one of its values differs.
    for (const Value& v : values) {
        if (kind == AcDbValueKind::kText || v.isText) {
            if (!rb->resval.rstring) return false;
            const bool eq = acutWcMatch(v.text.c_str(), rb->resval.rstring) == RTNORM;
            // Text has no order here: apart from "*" and the three forms of not equal, an operator
            // is taken as a plain wildcard match.
            const bool negate = op == u"!=" || op == u"/=" || op == u"<>";
            if (op == u"*" || eq != negate) return true;
            continue;
        }
        if (kind == AcDbValueKind::kPoint) {
            bool all = true;
            for (int k = 0; k < 3 && all; ++k) all = compareNumber(opPart(op, k), v.number[k], rb->resval.rpoint[k]);
            if (all) return true;
            continue;
        }
        double want = 0;
        // resval is a union, so the member read has to be the one that belongs to the group code's
        // kind.
        switch (kind) {
        case AcDbValueKind::kReal: want = rb->resval.rreal; break;
        case AcDbValueKind::kInt16:
        case AcDbValueKind::kBool: want = rb->resval.rint; break;
        case AcDbValueKind::kInt32: want = rb->resval.rlong; break;
        case AcDbValueKind::kInt64: want = static_cast<double>(rb->resval.mnInt64); break;
        default: return false;
        }
        if (compareNumber(op, v.number[0], want)) return true;
    }
    return false;
}

bool hasXDataOf(const AcDbEntity* ent, const resbuf*& rb)
{
    // -3 is followed by the application names wanted (1001 groups).
    bool all = true;
    // Keeps a -3 without any names from passing, as all starts out true.
    bool any = false;
    // Looks one node ahead, so that rb ends on the last name and the step in evaluate's loop goes
    // to the group after it.
    while (rb && rb->rbnext && rb->rbnext->restype == 1001) {
        rb = rb->rbnext;
        any = true;
        bool found = false;
        if (const auto* recs = ent->xdataRecords())
            for (const AcDbXDataRecord& r : *recs)
                if (rb->resval.rstring &&
                    acutWcMatch(arxRecordName(r.regAppId).c_str(), rb->resval.rstring) == RTNORM)
                    found = true;
        all = all && found;
    }
    return any && all;
}

// Evaluates groups from rb up to the end or to the closing operator of the
// current group; rb is left on the closing operator.
std::optional<bool> evaluate(const AcDbEntity* ent, const resbuf*& rb, const std::u16string& kind);

// No value means a malformed filter and is handed up through all levels, whereas false is a normal
// result that an enclosing OR or NOT can still turn into true. On success rb rests on the last
// node of the term, and evaluate steps past it.
std::optional<bool> evaluateOne(const AcDbEntity* ent, const resbuf*& rb)
{
    if (rb->restype == -4) {
        if (!rb->resval.rstring) return std::nullopt;
        const std::u16string op = rb->resval.rstring;
        // Only these four open a group. "<", "<=" and "<>" begin with the same character and go on
        // as relational operators.
        if (op.size() > 1 && op[0] == u'<' && (op == u"<AND" || op == u"<OR" || op == u"<XOR" || op == u"<NOT")) {
            const std::u16string kind = op.substr(1);
            rb = rb->rbnext;
            const std::optional<bool> r = evaluate(ent, rb, kind);
            // The group has to end with its own operator: "<AND" needs "AND>", and the end of the
            // chain or an "OR>" makes the filter malformed.
            if (!r || !rb || !rb->resval.rstring || rb->resval.rstring != kind + u">") return std::nullopt;
            return r;
        }
        // A relational operator for the next group.
        rb = rb->rbnext;
        // An operator needs a group to apply to; the end of the chain or a second operator in its
        // place is malformed.
        if (!rb || rb->restype == -4) return std::nullopt;
        return matchesGroup(ent, rb, op);
    }
    if (rb->restype == -3) return hasXDataOf(ent, rb);
    return matchesGroup(ent, rb, std::u16string());
}

std::optional<bool> evaluate(const AcDbEntity* ent, const resbuf*& rb, const std::u16string& kind)
{
    // Terms are evaluated to the last even when the result is already settled: rb has to reach the
    // closing operator, and a malformed term further on has to be noticed.
    std::vector<bool> results;
    for (; rb; rb = rb->rbnext) {
        if (rb->restype == -4 && rb->resval.rstring) {
            const std::u16string op = rb->resval.rstring;
            // The break leaves rb on the closing operator for evaluateOne to compare. Relational
            // operators that end in ">" are not closings.
            if (op.size() > 1 && op.back() == u'>' && op != u">" && op != u">=" && op != u"<>") break; // closing
        }
        const std::optional<bool> r = evaluateOne(ent, rb);
        if (!r) return std::nullopt;
        results.push_back(*r);
        if (!rb) break;
    }
    // The outermost level has an empty kind and counts as AND. Without terms AND passes and OR
    // fails.
    if (kind.empty() || kind == u"AND") {
        for (const bool r : results)
            if (!r) return false;
        return true;
    }
    if (kind == u"OR") {
        for (const bool r : results)
            if (r) return true;
        return false;
    }
    if (kind == u"XOR") {
        // XOR takes exactly two terms and NOT exactly one; another number makes the whole filter
        // malformed.
        if (results.size() != 2) return std::nullopt;
        return results[0] != results[1];
    }
    if (kind == u"NOT") {
        if (results.size() != 1) return std::nullopt;
        return !results[0];
    }
    return std::nullopt;
}

bool modeIs(const std::u16string& mode, const char16_t* name)
{
    return mode == name || mode == std::u16string(u"_") + name;
}

} // namespace

bool arxEntityMatchesFilter(const AcDbEntity* ent, const resbuf* filter)
{
    if (!ent) return false;
    if (!filter) return true;
    const resbuf* rb = filter;
    const std::optional<bool> r = evaluate(ent, rb, std::u16string());
    // A cursor that is not at the end has stopped on a closing operator that nothing opened; the
    // filter is then refused even if the terms before it passed.
    return r.value_or(false) && rb == nullptr;
}

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss)
{
    // Cleared before the first check, so that no failing return leaves an old set's name in ss.
    ads_name_clear(ss);
    const std::u16string mode = arxText(str);
    std::u16string upper;
    for (const char16_t c : mode) upper.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c);
    const bool all = modeIs(upper, u"X");
    const bool crossing = modeIs(upper, u"C");
    const bool window = modeIs(upper, u"W");
    if (!all && !crossing && !window) return RTCAN;
    if ((crossing || window) && (!pt1 || !pt2)) return RTERROR;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return RTERROR;
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    if (crossing || window) {
        const auto* a = static_cast<const ads_real*>(pt1);
        const auto* b = static_cast<const ads_real*>(pt2);
        for (int k = 0; k < 2; ++k) {
            // The corners may come in either order: (5,1) and (2,4) give lo (2,1) and hi (5,4).
            lo[k] = std::min(a[k], b[k]);
            hi[k] = std::max(a[k], b[k]);
        }
    }
    std::vector<AcDbObjectId> picked;
    for (const AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
        AcDbStub* s = space.stub();
        if (!s || !s->object) continue;
        for (AcDbStub* e : static_cast<AcDbBlockTableRecord*>(s->object)->entities()) {
            if (e->erased || !e->object) continue;
            auto* ent = static_cast<AcDbEntity*>(e->object);
            if (!arxEntityMatchesFilter(ent, filter)) continue;
            if (crossing || window) {
                AcDbExtents ext;
                // An entity that cannot tell its extents is left out of both box modes, but "X"
                // still finds it.
                if (ent->getGeomExtents(ext) != Acad::eOk || ext.isEmpty()) continue;
                const AcGePoint3d mn = ext.minPoint(), mx = ext.maxPoint();
                // With a box from 0 to 10, an entity reaching from x = 8 to 12 meets it but is not
                // inside. Touching edges count in both tests. Only the extents are compared, so a
                // crossing also takes a slanted line whose extents meet the box while the line
                // itself passes by.
                const bool inside = mn.x >= lo[0] && mx.x <= hi[0] && mn.y >= lo[1] && mx.y <= hi[1];
                const bool meets = mn.x <= hi[0] && mx.x >= lo[0] && mn.y <= hi[1] && mx.y >= lo[1];
                if (window ? !inside : !meets) continue;
            }
            picked.push_back(AcDbObjectId(e));
        }
    }
    // An empty result makes no set, so after RTERROR there is nothing to free.
    if (picked.empty()) return RTERROR;
    std::lock_guard lock(g_sets);
    ss[0] = g_nextSet++;
    ss[1] = 0;
    g_selections[ss[0]] = std::move(picked);
    return RTNORM;
}

int acedSSLength(const ads_name ss, Adesk::Int32* len)
{
    std::lock_guard lock(g_sets);
    const auto* set = setOf(ss);
    if (!set || !len) return RTERROR;
    *len = static_cast<Adesk::Int32>(set->size());
    return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres)
{
    std::lock_guard lock(g_sets);
    const auto* set = setOf(ss);
    // Entities erased since the set was made keep their place, so the indices do not shift.
    if (!set || i < 0 || static_cast<std::size_t>(i) >= set->size()) return RTERROR;
    acdbIdToName((*set)[static_cast<std::size_t>(i)], entres);
    return RTNORM;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result)
{
    std::lock_guard lock(g_sets);
    std::vector<AcDbObjectId> items;
    if (sname && !ads_name_nil(sname)) {
        const auto* set = setOf(sname);
        if (!set) return RTERROR;
        // Works on a copy; an unknown sname has returned before anything is changed.
        items = *set;
    }
    if (ename && !ads_name_nil(ename)) {
        const AcDbObjectId id = acdbNameToId(ename);
        bool there = false;
        // Goes through the whole set for each entity added, so filling a large set one by one
        // takes time with the square of its size.
        for (const AcDbObjectId& x : items) there = there || x == id;
        if (!there) items.push_back(id);
    }
    if (sname && !ads_name_nil(sname)) {
        // The set is replaced under its own number, so other holders of the name see the added
        // entity too.
        g_selections[sname[0]] = std::move(items);
        ads_name_set(sname, result);
    } else {
        // Without sname a new set is made, an empty one if ename is nil as well.
        result[0] = g_nextSet++;
        result[1] = 0;
        g_selections[result[0]] = std::move(items);
    }
    return RTNORM;
}

int acedSSFree(const ads_name sname)
{
    std::lock_guard lock(g_sets);
    // Freeing the same name a second time finds nothing to erase and gives RTERROR.
    return g_selections.erase(sname[0]) ? RTNORM : RTERROR;
}

int arxSelectionSetCount()
{
    std::lock_guard lock(g_sets);
    return static_cast<int>(g_selections.size());
}
