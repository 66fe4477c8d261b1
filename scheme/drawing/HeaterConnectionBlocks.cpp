// Blocks whose parts carry their pipe connections: a heater connection's
// lines to its connection points, the gas meter's two connections and the
// main shut-off's connections. The inserted reference is exploded into the
// symbol's draw data and the connections read from the parts; the caller
// erases the reference.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <cmath>
#include <map>

namespace {

constexpr int kGas = 8192;

// The tag and position of an attribute definition; false for any other entity.
bool ReadDefinition(const AcDbObjectId& id, CString& tag, AcGePoint3d& at)
{
    // Opening with a typed pointer fails for an entity of another class, so the open itself is the
    // type test. The other helpers here use it the same way.
    AcDbAttributeDefinition* def = nullptr;
    if (acdbOpenObject(def, id, AcDb::kForRead) != Acad::eOk) return false;
    // The tag is copied before the close, because the pointer belongs to the open object.
    tag = CString(def->tagConst());
    at = def->position();
    def->close();
    return true;
}

// Erases an attribute definition; false when it cannot be opened for that.
bool EraseDefinition(const AcDbObjectId& id)
{
    AcDbAttributeDefinition* def = nullptr;
    // Callers drop the id from their part list only on true, so a definition that could not be
    // erased stays listed among the symbol's entities.
    if (acdbOpenObject(def, id, AcDb::kForWrite) != Acad::eOk) return false;
    def->erase();
    def->close();
    return true;
}

bool IsBlockReference(const AcDbObjectId& id)
{
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return false;
    ref->close();
    return true;
}

AcDbObjectIdArray LinesOf(const AcDbObjectIdArray& parts)
{
    AcDbObjectIdArray lines;
    for (int i = 0; i < parts.length(); ++i) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, parts[i], AcDb::kForRead) != Acad::eOk) continue;
        line->close();
        lines.append(parts[i]);
    }
    return lines;
}

void ToList(const AcDbObjectIdArray& parts, SG::tObjectIdList& list)
{
    // Replaces the old content, so ids from an earlier drawing do not mix with the new parts.
    list.RemoveAll();
    for (int i = 0; i < parts.length(); ++i) list.Add(ToIdValue(parts[i]));
}

ConnTypes::tAttrData GasPoint(const AcGePoint3d& at)
{
    ConnTypes::tAttrData d;
    d.Medium = kGas;
    d.Position = at;
    return d;
}

} // namespace

// Looks for connections in two ways. Attribute definitions come first, each paired with the line
// at its position; if no pair is found, line geometry, layers and block attributes are used. On
// FALSE the caller keeps the reference as the drawn entity.
BOOL CSgDrawing::ReadHeaterConnection(const AcDbObjectId& reference, SgDraw::tHeaterConn& data, AcDbObjectId& entity)
{
    tState& st = *m_state;
    data.Entities.RemoveAll();
    AcDbObjectIdArray parts;
    if (!explodeBlockRef(reference, parts)) return FALSE;
    const double tolerance = st.DrawingUnit * 0.1;

    bool filled = false;
    const AcDbObjectIdArray lines = LinesOf(parts);
    // Runs backwards because parts are removed on the way: removing index 3 of 5 moves only index
    // 4, which has already been visited. It also means that the last suitable block in the list
    // becomes the entity.
    for (int i = parts.length() - 1; i >= 0; --i) {
        CString tag;
        AcGePoint3d at;
        if (ReadDefinition(parts[i], tag, at)) {
            const int slot = SgDraw::tHeaterConn::GetSlot(static_cast<int>(CPipeConnector::GetPipeTypeOfAttributeTag(tag)));
            // A definition whose tag has no slot, or that has no line at its position, is passed
            // over without being erased and stays in the list.
            if (slot < 0) continue;
            const AcDbObjectId line = FilterSingleObjectAtPoint(lines, at, tolerance);
            if (line.isNull()) continue;
            data.Lines[slot] = line;
            data.Points[slot] = at;
            filled = true;
            if (EraseDefinition(parts[i])) parts.removeAt(i);
            continue;
        }
        if (entity.isNull() && IsBlockReference(parts[i]) && st.PipeConnector) {
            // Any of media 1 to 64 makes the part the symbol's entity.
            CArrayEx<ConnTypes::tAttrData> points;
            if (st.PipeConnector->GetConnectionPoints(parts[i], 127, FALSE, points) > 0) entity = parts[i];
        }
    }
    // Stored after the erasures, so the list names no erased definition, and before the fallback,
    // which only reads the parts.
    ToList(parts, data.Entities);
    if (filled) return TRUE;

    // No definitions: the vertical lines on the net's medium layers that end
    // at the block's top (or bottom) are its connections.
    AcDbExtents extents;
    // The box comes from the unexploded reference, so it must not be erased before this method
    // returns.
    if (!GetEntityExtents(reference, extents)) return FALSE;
    std::map<AcDbObjectId, int> slotOfLayer;
    const CString prefix = m_filer->GetSymbolPrefix();
    auto map = [&](const char16_t* medium, int m) {
        const AcDbObjectId layer = FrameworkHelpers::GetLayerId(prefix.GetString(), u"ZEICHNEN", medium, FALSE);
        // A layer missing from the drawing gets no entry, so no line can match it.
        if (!layer.isNull()) slotOfLayer[layer] = SgDraw::tHeaterConn::GetSlot(m);
    };
    // The net type decides which layers count. For other nets the map stays empty, no line gets a
    // slot, and only the attribute scan below can add anything.
    switch (m_filer->NetType) {
    case SG::eNetDrinkingWater: map(u"TWK", 8); map(u"TWW", 16); map(u"TWZ", 32); break;
    case SG::eNetHeating: map(u"VL", 1); map(u"RL", 2); break;
    case SG::eNetGas: map(u"GAS", kGas); break;
    default: break;
    }
    for (int i = 0; i < parts.length(); ++i) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, parts[i], AcDb::kForRead) == Acad::eOk) {
            const AcGePoint3d a = line->startPoint();
            const AcGePoint3d b = line->endPoint();
            const AcDbObjectId layer = line->layerId();
            line->close();
            // Only lines with equal x at both ends count, and those without length are dropped,
            // since they have no direction.
            if (std::fabs(a.x - b.x) > 1e-10 || a.isEqualTo(b)) continue;
            // The end on the block's edge is the connection, and the top is tried first. In a box
            // from 0 to 10, a line from 4 to 10 connects at 10, one from 0 to 6 at 0, one from 0
            // to 10 at 10, and one from 4 to 6 not at all.
            const AcGePoint3d* end = nullptr;
            for (const AcGePoint3d* p : {&a, &b})
                if (std::fabs(p->y - extents.maxPoint().y) <= 1e-10) end = p;
            if (!end)
                for (const AcGePoint3d* p : {&a, &b})
                    if (std::fabs(p->y - extents.minPoint().y) <= 1e-10) end = p;
            const auto slot = slotOfLayer.find(layer);
            if (!end || slot == slotOfLayer.end() || slot->second < 0) continue;
            const int s = slot->second;
            // The first matching line fills an empty slot; a later one for the same medium
            // replaces it only if the filter finds a line at its end.
            if (data.Lines[s].isNull() || !FilterSingleObjectAtPoint(lines, *end, tolerance).isNull()) {
                data.Lines[s] = parts[i];
                data.Points[s] = *end;
            }
            continue;
        }
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, parts[i], AcDb::kForRead) != Acad::eOk) continue;
        // The iterator belongs to the caller and is deleted below once the attributes are read.
        AcDbObjectIterator* it = ref->attributeIterator();
        for (it->start(); !it->done(); it->step()) {
            AcDbAttribute* attribute = nullptr;
            if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
            const CString tag(attribute->tagConst());
            // A block with a "KW" or "RL" tag becomes the entity even if one was already chosen. A
            // "G_" tag supplies only the gas point, without a line.
            if (tag.Left(2) == u"KW" || tag.Left(2) == u"RL") entity = parts[i];
            else if (tag.Left(2) == u"G_") data.Points[SgDraw::tHeaterConn::GetSlot(kGas)] = attribute->position();
            attribute->close();
        }
        delete it;
        ref->close();
    }
    return TRUE;
}

// Explodes the meter block into the armature's entities and fills two gas connections, from the
// definitions if there are any, otherwise from the connection points of the meter and valve
// blocks.
BOOL CSgDrawing::ExplodeGasMeter(const AcDbObjectId& reference, SgDraw::tArmature& armature, AcDbObjectId& meter)
{
    AcDbObjectIdArray parts;
    if (!explodeBlockRef(reference, parts)) return FALSE;
    SgDraw::tArmature::tMedium& r = *armature.GetMedium(kGas, TRUE);
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(r);
    // Both connections are created before any position is known, so their order is fixed whatever
    // the order of the parts: first the "P1" one, then the other.
    SG::tAttrConn* first = conns.Add(GasPoint(AcGePoint3d::kOrigin));
    SG::tAttrConn* second = conns.Add(GasPoint(AcGePoint3d::kOrigin));

    bool defined = false;
    // Here the index moves on only if nothing was removed: after removing index 2, the former
    // index 3 stands at 2 and must still be read.
    for (int i = 0; i < parts.length();) {
        CString tag;
        AcGePoint3d at;
        if (!ReadDefinition(parts[i], tag, at)) {
            ++i;
            continue;
        }
        (tag == u"P1" ? first : second)->Position = at;
        // One definition is enough to skip the fallback below.
        defined = true;
        if (EraseDefinition(parts[i])) parts.removeAt(i);
        else ++i;
    }
    for (int i = 0; i < parts.length(); ++i) {
        const CString name = getBlockname(parts[i]);
        // These are the two meter blocks that CSgGasMeter::Draw inserts; the first one found
        // becomes both the record's block and the returned meter.
        if (name == u"G_GZE" || name == u"G_GZZ") {
            r.Block = meter = parts[i];
            break;
        }
    }
    ToList(parts, armature.Entities);
    if (defined || !m_state->PipeConnector) return TRUE;

    // Without definitions the meter's own points and the valve part's give them.
    CArrayEx<ConnTypes::tAttrData> points;
    // The second of the meter's points is used, so at least two are required before index 1 is
    // read.
    if (!r.Block.isNull() && m_state->PipeConnector->GetConnectionPoints(r.Block, 0x400, TRUE, points) >= 2)
        second->Position = points[1].Position;
    for (int i = 0; i < parts.length(); ++i) {
        const CString name = getBlockname(parts[i]);
        // Comparing only the start covers the names InsertShutOffValve builds, with or without a
        // fitting: "G_AH_GS" matches by four characters, "G_AEH_TAE" by five.
        if (name.Left(4) != u"G_AH" && name.Left(5) != u"G_AEH") continue;
        CArrayEx<ConnTypes::tAttrData> valve;
        // The search does not stop at a hit, so with several valves the last one that has a
        // connection sets the position.
        if (m_state->PipeConnector->GetConnectionPoints(parts[i], 0x400, TRUE, valve) > 0) first->Position = valve[0].Position;
    }
    return TRUE;
}

BOOL CSgDrawing::ExplodeMainShutOff(const AcDbObjectId& reference, SgDraw::tArmature& armature, AcDbObjectId& valve)
{
    AcDbObjectIdArray parts;
    if (!explodeBlockRef(reference, parts)) return FALSE;
    SgDraw::tArmature::tMedium& r = *armature.GetMedium(kGas, TRUE);
    for (int i = parts.length() - 1; i >= 0; --i) {
        CString tag;
        AcGePoint3d at;
        if (ReadDefinition(parts[i], tag, at)) {
            // Each definition becomes a gas connection whatever its tag, and the backward loop
            // adds them in reverse order of the parts.
            SgDraw::ConnectionsOf(r).Add(GasPoint(at));
            if (EraseDefinition(parts[i])) parts.removeAt(i);
            continue;
        }
        // Takes the last matching part, and only if the caller passed a null id, as
        // DrawMainShutOff does.
        if (valve.isNull() && getBlockname(parts[i]).Left(5) == u"G_HAE") r.Block = valve = parts[i];
    }
    ToList(parts, armature.Entities);
    return TRUE;
}
