// Reading and classifying the connection points of symbols, and the used
// state of points within a run.
#include "scheme/cadtools/CPipeConnector.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCurve.h"
#include "platform/cadkit/tLineSeg.h"
#include "platform/model3d/ConnectedObjects.h"

#include <string_view>

namespace {

// Reads the connection points of a symbol from its block attributes, or from a connected object's
// own connections, and gives each a bit mask of media. GetConnectionPoints returns the points that
// match a mask; CollectFree then exchanges points for those of their junctions and leaves out the
// ones in UsedPoints. The nearest-point searches pick from such lists by index. The type caches,
// Junctions and UsedPoints belong to the connector and outlive a call, so results depend on what
// earlier calls recorded.
constexpr ConnTypes::EPipeType kUniversal = 1024;
// Bits 0, 1, 16 and 17 together (0x30003). A text that yields exactly this value names no
// particular medium for a universal point.
constexpr ConnTypes::EPipeType kAnyLine = 196611;
constexpr UINT kHeatingAndDrinkingWater = 127;
constexpr UINT kAllMedia = 0xFFFFF;

// Calls read(id) for each attribute of a block reference, in order,
// skipping erased ones as the reference's attribute iterator does; false
// when the id opens no block reference. The attributes are read from the
// open reference's own list: asked for every symbol a drawing joins, so no
// iterator and no list of ids is made for it.
template <typename Read>
bool ForEachAttributeOf(const AcDbObjectId& object, Read&& read)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, object, AcDb::kForRead) != Acad::eOk) return false;
    // The list belongs to the open reference, so the reference stays open until the last callback
    // has returned.
    for (AcDbStub* stub : ref->attributeStubs()) {
        const AcDbObjectId id(stub);
        if (!id.isErased()) read(id);
    }
    ref->close();
    // True also for a reference without attributes. Callers use false alone as the sign to try the
    // object as a connected object.
    return true;
}

// The tag is copied before the attribute is closed. An id that cannot be opened, such as the null
// id of a connected object's point, gives an empty string.
CString TagOf(const AcDbObjectId& attributeId)
{
    AcDbAttribute* att = nullptr;
    if (acdbOpenObject(att, attributeId, AcDb::kForRead) != Acad::eOk) return CString();
    CString tag(att->tagConst());
    att->close();
    return tag;
}

} // namespace

ConnTypes::EPipeType CPipeConnector::GetPipeTypeOfAttribute(const AcDbAttribute* attribute)
{
    if (!attribute) return 0;
    const ConnTypes::EPipeType t = GetPipeTypeOfAttributeTag(attribute->tagConst());
    // A tag with a medium of its own settles the type; the text is consulted only for a tag of
    // exactly 1024.
    if (t != kUniversal) return t;
    // A universal point may name its medium in its text.
    const ConnTypes::EPipeType named = GetPipeTypeOfAttributeTag(attribute->textStringConst());
    // The universal bit is kept beside the named medium: a text of type 16 gives 1040. Text that
    // yields 0 or kAnyLine leaves plain 1024.
    return named != 0 && named != kAnyLine ? (named | kUniversal) : kUniversal;
}

ConnTypes::EPipeType CPipeConnector::GetPipeTypeOfConnection(const TvkAnschluss* connection)
{
    if (!connection) return 0;
    const TvkAnschlussBauteilData& data = connection->getBauteilData();
    return GetPipeTypeOfConnection(data.getBerechnungsTyp(), data.getVerwendung());
}

ConnTypes::EPipeType CPipeConnector::GetPipeTypeOfConnection(const CString& calculationType, const CString& usage)
{
    // Must come before the lookup by the first two characters, which would otherwise see only
    // "UD".
    if (calculationType == u"UDF") return usage == u"SWP" ? 0 : kUniversal;
    if (!calculationType.IsEmpty()) {
        // Only a nonzero type ends the search here; an unknown calculation type falls through to
        // the usage text.
        if (const ConnTypes::EPipeType t = GetPipeTypeOfAttributeTag(calculationType.Left(2).GetString())) return t;
    }
    // Matches anywhere in the text and is case-sensitive. A usage that holds both words yields 1,
    // since this test comes first.
    if (usage.Find(CString(u"Eingang")) >= 0) return 1;
    if (usage.Find(CString(u"Ausgang")) >= 0) return 2;
    return 0;
}

bool CPipeConnector::ReadConnectionAttribute(const AcDbObjectId& attributeId, ConnTypes::tAttrData& out) const
{
    AcDbAttribute* att = nullptr;
    if (acdbOpenObject(att, attributeId, AcDb::kForRead) != Acad::eOk) return false;
    // Clears whatever the caller's struct held, so Connection is null and Group is 1 for every
    // attribute point.
    out = ConnTypes::tAttrData();
    out.AttributeId = attributeId;
    // The cache is filled by GetPipeTypeMask, not here. Once an attribute has an entry, a later
    // change of its tag or text no longer alters the medium reported.
    const auto cached = AttributeTypeCache.find(attributeId);
    out.Medium = cached != AttributeTypeCache.end() ? cached->second : GetPipeTypeOfAttribute(att);
    // Read in place: asked for every connection of every symbol drawn.
    const std::u16string_view tag = att->tagConst() ? std::u16string_view(att->tagConst()) : std::u16string_view();
    // The third character decides: "KWA" gives 1, "KW1" gives 0. The length test keeps shorter
    // tags from being indexed past their end.
    out.NeedsJunction = tag.size() > 2 && tag[2] == u'A' ? 1 : 0;
    out.Position = att->position();
    att->close();
    return true;
}

// Returns the number of matching points, or -1 when the object is neither a block reference nor a
// connected object. The list is emptied first, so it holds no old points on failure.
int CPipeConnector::GetConnectionPoints(const AcDbObjectId& object, UINT mask, BOOL acceptUniversal,
                                        CArrayEx<ConnTypes::tAttrData>& out)
{
    out.RemoveAll();
    out.SetGrowBy(3);
    const bool isReference = ForEachAttributeOf(object, [&](const AcDbObjectId& id) {
        ConnTypes::tAttrData point;
        if (ReadConnectionAttribute(id, point) && MatchPipeType(mask, point.Medium, acceptUniversal, TRUE))
            out.Add(point);
    });
    if (isReference) return static_cast<int>(out.GetSize());
    tvkDbConnectedObject* connected = nullptr;
    if (acdbOpenObject(connected, object, AcDb::kForRead) != Acad::eOk) return -1;
    for (int i = 0; i < connected->getAnschlussCount(); ++i) {
        const TvkAnschluss* connection = connected->getAnschluss(i);
        if (!connection) continue;
        // Such a point keeps a null AttributeId and NeedsJunction 0, so MarkConnected ignores it
        // and DrawConnection uses its position directly.
        ConnTypes::tAttrData point;
        point.Medium = GetPipeTypeOfConnection(connection);
        point.Position = connection->getPosition();
        point.Connection = connection;
        // A connection at the origin has no place in the drawing yet.
        if (point.Position.isEqualTo(AcGePoint3d::kOrigin)) continue;
        if (MatchPipeType(mask, point.Medium, acceptUniversal, TRUE)) out.Add(point);
    }
    connected->close();
    return static_cast<int>(out.GetSize());
}

// Joins the types of all points into one mask, for example 8 and 16 to 24, and remembers it by
// object id. A replaced manifold has a new id and is therefore read anew.
int CPipeConnector::GetPipeTypeMask(const AcDbObjectId& object)
{
    if (const auto it = TypeMaskCache.find(object); it != TypeMaskCache.end()) return it->second;
    int mask = 0;
    const bool isReference = ForEachAttributeOf(object, [&](const AcDbObjectId& id) {
        AcDbAttribute* att = nullptr;
        if (acdbOpenObject(att, id, AcDb::kForRead) != Acad::eOk) return;
        const ConnTypes::EPipeType t = GetPipeTypeOfAttribute(att);
        att->close();
        // Saves ReadConnectionAttribute from working out the same type again.
        AttributeTypeCache[id] = t;
        mask |= static_cast<int>(t);
    });
    if (!isReference) {
        tvkDbConnectedObject* connected = nullptr;
        // This 0 is not cached, so a later call tries the object again; a 0 from an object that
        // was read is cached.
        if (acdbOpenObject(connected, object, AcDb::kForRead) != Acad::eOk) return 0;
        for (int i = 0; i < connected->getAnschlussCount(); ++i)
            mask |= static_cast<int>(GetPipeTypeOfConnection(connected->getAnschluss(i)));
        connected->close();
    }
    TypeMaskCache[object] = mask;
    return mask;
}

BOOL CPipeConnector::IsUniversalSymbol(const AcDbObjectId& object)
{
    // Every typed point must be plainly universal. One point of type 1040 makes the mask 1040 and
    // the answer FALSE.
    return GetPipeTypeMask(object) == static_cast<int>(kUniversal);
}

int CPipeConnector::CollectFree(const AcDbObjectId& object, UINT mask, BOOL acceptUniversal,
                                CArrayEx<ConnTypes::tAttrData>& out)
{
    out.RemoveAll();
    CArrayEx<ConnTypes::tAttrData> points;
    if (GetConnectionPoints(object, mask, acceptUniversal, points) > 0) {
        for (INT_PTR i = 0; i < points.GetSize(); ++i) {
            const ConnTypes::tAttrData& p = points[i];
            const auto junction = Junctions.find(p.AttributeId);
            // A point with a junction is no longer offered itself; the junction's matching points
            // stand in for it, each with its own used state.
            if (junction != Junctions.end()) {
                CArrayEx<ConnTypes::tAttrData> atJunction;
                GetConnectionPoints(junction->second, mask, FALSE, atJunction);
                for (INT_PTR j = 0; j < atJunction.GetSize(); ++j)
                    if (!UsedPoints.Contains(atJunction[j].AttributeId)) out.Add(atJunction[j]);
            } else if (!UsedPoints.Contains(p.AttributeId)) {
                out.Add(p);
            }
        }
        // Returns here even with 0 when matching points exist but all are used. The fallbacks
        // below apply only if the object has no matching point at all.
        return static_cast<int>(out.GetSize());
    }
    // Circulation falls back to the warm-water points.
    if (mask == 32) return CollectFree(object, 16, acceptUniversal, out);
    // The object may be a single attribute.
    AcDbAttribute* att = nullptr;
    if (acdbOpenObject(att, object, AcDb::kForRead) != Acad::eOk) return 0;
    att->close();
    // An attribute that already has a junction is answered by the junction block's free points.
    if (const auto junction = Junctions.find(object); junction != Junctions.end())
        return CollectFree(junction->second, mask, acceptUniversal, out);
    ConnTypes::tAttrData point;
    // A lone attribute is offered as it is; neither the mask nor UsedPoints is consulted for it.
    if (ReadConnectionAttribute(object, point)) out.Add(point);
    return static_cast<int>(out.GetSize());
}

// Only the exact mask 4 is widened, to 24 (8 + 16). A combined mask such as 5 is passed on
// unchanged.
int CPipeConnector::CollectFreeConnectionPoints(const AcDbObjectId& object, UINT mask, BOOL acceptUniversal,
                                                CArrayEx<ConnTypes::tAttrData>& out)
{
    // A ring line takes cold or warm water.
    return CollectFree(object, mask == 4 ? 24 : mask, acceptUniversal, out);
}

void CPipeConnector::MarkConnected(ConnTypes::tAttrData& point, BOOL connected)
{
    // Points of connected objects have no attribute id and so no key for a used state.
    if (point.AttributeId.isNull()) return;
    if (connected) {
        UsedPoints.Set(point.AttributeId, 1);
        return;
    }
    // A released point stays known as used within the run.
    if (int* used = UsedPoints.Find(point.AttributeId)) *used = 0;
    // Releasing reaches on to the points of the junction set at this point, while marking as
    // connected touches the given point alone.
    if (!point.NeedsJunction) return;
    const auto junction = Junctions.find(point.AttributeId);
    if (junction == Junctions.end()) return;
    CArrayEx<ConnTypes::tAttrData> atJunction;
    GetConnectionPoints(junction->second, kHeatingAndDrinkingWater, FALSE, atJunction);
    for (INT_PTR i = 0; i < atJunction.GetSize(); ++i) MarkConnected(atJunction[i], FALSE);
}

// Drops the UsedPoints entry of the symbol's first point that lies at either end of the curve.
// MarkConnected with FALSE differs in that it keeps the entry and sets it to 0. A curve that
// cannot be read changes nothing.
void CPipeConnector::MarkUsedConnectionPoint(const AcDbObjectId& symbol, const AcDbObjectId& curve)
{
    tCurve ends;
    if (!ends.Read(curve)) return;
    CArrayEx<ConnTypes::tAttrData> points;
    GetConnectionPoints(symbol, kAllMedia, TRUE, points);
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        // A copy, not a reference: the Add below can move the array's storage while p is still
        // needed.
        const ConnTypes::tAttrData p = points[i];
        if (p.NeedsJunction) {
            if (const auto junction = Junctions.find(p.AttributeId); junction != Junctions.end()) {
                CArrayEx<ConnTypes::tAttrData> atJunction;
                GetConnectionPoints(junction->second, kHeatingAndDrinkingWater, FALSE, atJunction);
                // The junction's points join the list being walked, so the same loop compares them
                // with the curve's ends later on.
                for (INT_PTR j = 0; j < atJunction.GetSize(); ++j) points.Add(atJunction[j]);
            }
        }
        if (p.Position.isEqualTo(ends.start) || p.Position.isEqualTo(ends.end)) {
            UsedPoints.Erase(p.AttributeId);
            return;
        }
    }
}

// Gives -1 for an empty list. Of points equally far away the one with the lowest index wins,
// because only a smaller distance replaces the best.
int CPipeConnector::GetNearestConnectionPoint(const CArrayEx<ConnTypes::tAttrData>& list, const AcGePoint3d& p)
{
    if (list.GetSize() <= 1) return list.GetSize() == 1 ? 0 : -1;
    int best = 0;
    double bestDistance = list[0].Position.distanceTo(p);
    for (INT_PTR i = 1; i < list.GetSize(); ++i) {
        const double d = list[i].Position.distanceTo(p);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Compares every point of one list with every point of the other. An empty list on either side
// leaves both indexes at -1 and returns FALSE, which callers rely on when a junction could not be
// set.
BOOL CPipeConnector::FindNearestPair(const CArrayEx<ConnTypes::tAttrData>& listA,
                                     const CArrayEx<ConnTypes::tAttrData>& listB, int& indexA, int& indexB)
{
    indexA = indexB = -1;
    double bestDistance = 0.0;
    for (INT_PTR i = 0; i < listA.GetSize(); ++i) {
        for (INT_PTR j = 0; j < listB.GetSize(); ++j) {
            const double d = listA[i].Position.distanceTo(listB[j].Position);
            // The index test accepts the first pair whatever its distance, so the 0.0 start value
            // is never compared.
            if (indexA < 0 || d < bestDistance) {
                bestDistance = d;
                indexA = static_cast<int>(i);
                indexB = static_cast<int>(j);
            }
        }
    }
    return indexA >= 0;
}

// Both index and closest are left as they were if the curve cannot be opened; closest is also
// untouched when no point yields a result.
BOOL CPipeConnector::FindNearestPointOnCurve(const CArrayEx<ConnTypes::tAttrData>& list, const AcDbObjectId& curve,
                                             int& index, AcGePoint3d& closest)
{
    AcDbCurve* c = nullptr;
    if (acdbOpenObject(c, curve, AcDb::kForRead) != Acad::eOk) return FALSE;
    index = -1;
    double bestDistance = 0.0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        AcGePoint3d onCurve;
        // With false the curve is not extended, so a point beyond its end is measured to the end
        // itself. Points for which the query fails are skipped.
        if (c->getClosestPointTo(list[i].Position, onCurve, false) != Acad::eOk) continue;
        const double d = onCurve.distanceTo(list[i].Position);
        if (index < 0 || d < bestDistance) {
            bestDistance = d;
            index = static_cast<int>(i);
            closest = onCurve;
        }
    }
    c->close();
    return index >= 0;
}

BOOL CPipeConnector::FindConnectionPointByTag(const AcDbObjectId& symbol, const ACHAR* tag,
                                              ConnTypes::tAttrData& out)
{
    CArrayEx<ConnTypes::tAttrData> points;
    GetConnectionPoints(symbol, 0, TRUE, points);
    const CString wanted(tag);
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        // Case-sensitive, unlike FindConnectionPointIndexByTag. The first match is copied to out;
        // without a match out keeps its value.
        if (TagOf(points[i].AttributeId) == wanted) {
            out = points[i];
            return TRUE;
        }
    }
    return FALSE;
}

// Searches a list that has already been read and ignores case, so "kw1" finds "KW1". The result is
// the first matching index, or -1.
int FindConnectionPointIndexByTag(const CArrayEx<ConnTypes::tAttrData>& list, const ACHAR* tag)
{
    const CString wanted(tag);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (TagOf(list[i].AttributeId).CompareNoCase(wanted) == 0) return static_cast<int>(i);
    return -1;
}
