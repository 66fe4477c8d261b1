// The building for the calculation side: rooms from the contour areas of
// type 1 with the air terminals inside them and their room stamps, room
// stamps written back, and the storeys of the drawing.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/ObjectAccess.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/ResBuf.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/basekit/FormatText.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/DbSelection.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/model3d/tvkDbContourArea.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Adapter::Opened;

// Holds copies of the record's values, so they stay usable after the record is closed.
struct StoreyInfo {
    CString name;
    int number = 0;
    double height = 0.0;
};

// The storey record named by the storey part of the layer.
std::optional<StoreyInfo> StoreyOfLayer(AcDbObjectId layerId)
{
    // Part 0 of a layer name is the storey. A layer without one has no storey record, and callers
    // then go on without storey data.
    const CString part = FrameworkHelpers::DecomposeLayerPart(tvkLayerUtil::getLayername(layerId), 0);
    if (part.IsEmpty()) return std::nullopt;
    tvkGeschossRecord record;
    if (record.open(tvkGeschossManager::instance()->getAtLayerkuerzel(part), AcDb::kForRead) != Acad::eOk)
        return std::nullopt;
    StoreyInfo info{record.getBezeichnung(), record.getNummer(), record.Height};
    record.close();
    return info;
}

// How a stamp attribute goes into the node and back.
enum class StampValue { Text, Load, Temperature, LoadText, AirFlow };

// Links an attribute tag of the stamp block to the node's leaf key and to the way the value is
// converted. One table serves both directions, so a new row takes effect in reading and in
// writing.
struct StampTag {
    const char* tag;
    const char* key;
    StampValue value;
};

// Several tags may share a key. TIKUEHL and TK both read into roomCoolingTemperature, and on
// writing each of them found in the stamp gets that value.
constexpr StampTag kStampTags[] = {
    {"RNAME", "roomName", StampValue::Text},
    {"RNR", "roomNumber", StampValue::Text},
    {"TI", "roomHeatingTemperature", StampValue::Temperature},
    {"TIKUEHL", "roomCoolingTemperature", StampValue::Temperature},
    {"TK", "roomCoolingTemperature", StampValue::Temperature},
    {"RHEATLOAD+", "roomHeatingLoad", StampValue::Load},
    {"RHEATLOAD", "roomHeatingLoad", StampValue::Load},
    {"RHEATLOAD_W", "roomHeatingLoad", StampValue::LoadText},
    {"RCOOLLOAD+", "roomCoolingLoad", StampValue::Load},
    {"RCOOLLOAD", "roomCoolingLoad", StampValue::Load},
    {"RCOOLLOAD_W", "roomCoolingLoad", StampValue::LoadText},
    {"APARTNAME", "apartmentName", StampValue::Text},
    {"REXAIR+", "roomDesignExhaustAir", StampValue::AirFlow},
    {"RSUPAIR+", "roomDesignSupplyAir", StampValue::AirFlow},
};

// Compares the whole tag without regard to case, so "RHEATLOAD" does not match "RHEATLOAD+" and
// the order of the rows does not matter. An unknown tag gives null, and both callers skip it.
const StampTag* TagOf(const CString& tag)
{
    for (const StampTag& t : kStampTags)
        if (tag.CompareNoCase(CString(t.tag)) == 0) return &t;
    return nullptr;
}

// The text a stamp attribute shows for the node's value.
CString StampText(StampValue kind, const CString& value)
{
    switch (kind) {
    case StampValue::Text: return value;
    case StampValue::Temperature: return FormatText("1!%s°C", value);
    case StampValue::Load:
    case StampValue::LoadText: return FormatText("1!%s kW", value);
    // The one kind that is parsed as a number: "120" is shown with one decimal as 120.0, and text
    // that does not begin with a number counts as 0.
    case StampValue::AirFlow: return FormatText("1!%.1f m³/h", _wtof(value));
    }
    return value;
}

// The air terminals as they are during the call: opened once each.
struct Terminal {
    CString handle;
    AcGePoint3d point;
    AcDbExtents extents;
};

std::vector<Terminal> OpenableTerminals(const CADWrapper::AirTerminalMap& terminals)
{
    std::vector<Terminal> out;
    POSITION pos = terminals.GetStartPosition();
    while (pos) {
        CString handle;
        tvkBasePoint3d point;
        terminals.GetNextAssoc(pos, handle, point);
        Opened<AcDbEntity> entity(handle, AcDb::kForRead);
        // A terminal that can't be opened goes into no room and so stays in the caller's map.
        if (!entity) continue;
        Terminal t{handle, AcGePoint3d(point.x, point.y, point.z), AcDbExtents()};
        // Without extents the terminal shrinks to its point, which Overlaps can still test.
        if (entity->getGeomExtents(t.extents) != Acad::eOk) t.extents.set(t.point, t.point);
        out.push_back(t);
    }
    return out;
}

// Compares the boxes first in plan, then in height. Boxes that merely touch count as overlapping.
bool Overlaps(const AcDbExtents& terminal, const AcDbExtents& room)
{
    const AcGePoint3d& a0 = terminal.minPoint();
    const AcGePoint3d& a1 = terminal.maxPoint();
    const AcGePoint3d& b0 = room.minPoint();
    const AcGePoint3d& b1 = room.maxPoint();
    if (!(b0.x <= a1.x && b0.y <= a1.y && a0.x <= b1.x && a0.y <= b1.y)) return false;
    // A room drawn at z 0 takes every height.
    if (b0.z == 0.0) return true;
    return b0.z <= a1.z && a0.z <= b1.z;
}

} // namespace

// Builds one node for each contour area of type 1, keyed by the area's handle, and returns their
// number. Terminals placed in a room are removed from terminals, so afterwards the map holds those
// that belong to no room.
int CadWrapperImpl::CollectRooms(AirTerminalMap& terminals, RoomMap& rooms)
{
    rooms.RemoveAll(); // the nodes are the caller's
    resbuf* filter = acutBuildList(RTDXF0, u"tvkDbContourArea", 0);
    AcDbObjectIdArray areas;
    const int found = DbSsGet(CString("_X"), nullptr, nullptr, filter, areas);
    acutRelRb(filter);
    if (found != RTNORM) return 0;

    // Copying the terminals first means each is opened once instead of once for each room, and the
    // walk through the map is over before keys are removed from it below.
    std::vector<Terminal> open = OpenableTerminals(terminals);
    for (int i = 0; i < areas.length(); ++i) {
        // These outlive the inner block: the area is closed at its end, and the stamp is read
        // after that.
        AcDbObjectId stamp;
        CNode* node = nullptr;
        CString elementId;
        {
            Opened<tvkDbContourArea> area(areas[i], AcDb::kForRead);
            // Tested before the node is created, so skipped areas leave no node behind.
            if (!area || area->getTypeNumber() != 1) continue;
            node = new CNode("room");
            node->SetIntLeafValue(CString(), "roomFromContour", 1);
            elementId = Adapter::ToText(areas[i]);
            node->SetStrLeafValue(CString(), "elementId", elementId);
            const std::optional<StoreyInfo> storey = StoreyOfLayer(area->layerId());
            // Taken as an absolute value, so the room reaches upwards below. Without a storey the
            // height is 0 and the room stays as flat as its contour.
            const double h = storey ? std::fabs(storey->height) : 0.0;

            const double f = area->objZeinh();
            const tvkFlaecheMitPunkten& outline = area->getFlaeche();
            // The factor f scales drawing units to millimetres, squared for an area. A room of
            // 4000 by 5000 with f = 1 gives 20 square metres, and so does one of 4 by 5 with f =
            // 0.001.
            const double squareMetres = outline.getArea(true) / 1000.0 / 1000.0 / f / f;
            node->SetDblLeafValue(CString(), "roomArea", squareMetres);
            AcDbExtents extents;
            if (area->getGeomExtents(extents) == Acad::eOk) {
                const double length = (extents.maxPoint().x - extents.minPoint().x) / 1000.0 / f;
                const double width = (extents.maxPoint().y - extents.minPoint().y) / 1000.0 / f;
                // Length and width come from the bounding box and hold just for a rectangle along
                // the axes. A box of 5 by 4 m fits an area of 20; an L-shaped room of 17 in the
                // same box differs by 3 and gets neither value.
                if (std::fabs(length * width - squareMetres) <= 0.5) {
                    node->SetDblLeafValue(CString(), "roomLength", length);
                    node->SetDblLeafValue(CString(), "roomWidth", width);
                }
                const AcGePoint3d first = outline.getKonturPoint(0);
                AcDbExtents reach = extents;
                // Raises the flat contour to the height of the storey: a contour at z 3000 with
                // height 2500 reaches from 3000 to 5500.
                reach.addPoint(first + AcGeVector3d::kZAxis * h);
                CString ids;
                for (auto it = open.begin(); it != open.end();) {
                    // The terminal is moved to the height of the contour, so the inside test works
                    // in plan; Overlaps then checks the real heights.
                    const AcGePoint3d probe(it->point.x, it->point.y, first.z);
                    if (outline.isPointInside(probe, false, true, true) && Overlaps(it->extents, reach)) {
                        if (!ids.IsEmpty()) ids += ":";
                        ids += it->handle;
                        terminals.RemoveKey(it->handle);
                        // The call to erase returns the next terminal, so the iterator is not
                        // advanced here.
                        it = open.erase(it); // one room only
                    } else {
                        ++it;
                    }
                }
                // Written even when empty, as in the branch below, so each room node has this
                // leaf.
                node->SetStrLeafValue(CString(), "airTerminalIds", ids);
            } else {
                node->SetStrLeafValue(CString(), "airTerminalIds", CString());
            }
            stamp = area->getRaumstempelId();
        }
        // The result is ignored on purpose of the flow: a room whose stamp can't be read keeps the
        // values from its contour.
        if (!stamp.isNull()) ReadRoomStamp(Adapter::ToText(stamp), node);
        CNode* previous = nullptr;
        // The map holds plain pointers, so a node about to be replaced under the same handle has
        // to be deleted first.
        if (rooms.Lookup(elementId, previous) && previous != node) delete previous;
        rooms.SetAt(elementId, node);
    }
    return static_cast<int>(rooms.GetCount());
}

// Fills an existing node with the storey of the stamp's layer and the known attributes; it creates
// no node itself. True needs at least one value written and the last write to have succeeded.
bool CadWrapperImpl::ReadRoomStamp(const CString& handle, CNode*& node)
{
    if (!node) return false;
    AcDbObjectIdArray attributes;
    std::optional<StoreyInfo> storey;
    {
        Opened<AcDbBlockReference> ref(handle, AcDb::kForRead);
        if (!ref) return false;
        // The storey comes from the layer of the stamp, which need not be that of the contour
        // area.
        storey = StoreyOfLayer(ref->layerId());
    }
    attributes = Adapter::AttributeIds(handle);
    bool written = false;
    bool last = false;
    if (storey) {
        node->SetStrLeafValue(CString(), "floorName", storey->name);
        node->SetIntLeafValue(CString(), "floorNr", storey->number);
        // Each later write replaces this flag, so the result reflects the final write and not the
        // earlier ones.
        last = node->SetDblLeafValue(CString(), "roomHeight", storey->height) != FALSE;
        written = true;
    }
    for (int i = 0; i < attributes.length(); ++i) {
        Opened<AcDbAttribute> attribute(attributes[i], AcDb::kForRead);
        if (!attribute) continue;
        const StampTag* tag = TagOf(CString(attribute->tagConst()));
        if (!tag) continue;
        CString value(attribute->textStringConst());
        if (tag->value == StampValue::Load) {
            double watts = _wtof(value);
            // Numbers below 50 are taken as kilowatts: 3.5 becomes 3500, while 50 and 1200 stay as
            // they are.
            if (watts < 50.0) watts *= 1000.0; // given in kW
            value = FormatText("1!%.0f", watts);
        }
        last = node->SetStrLeafValue(CString(), CString(tag->key), value) != FALSE;
        written = true;
    }
    return written && last;
}

// Accepts the handle of a contour area or of the stamp itself. Unlike in reading, one attribute
// set is enough for true.
bool CadWrapperImpl::WriteRoomStamp(const CString& handle, CNode* node)
{
    if (handle.IsEmpty() || !node) return false;
    CString stampHandle = handle;
    {
        Opened<tvkDbContourArea> area(handle, AcDb::kForRead);
        // For an area the handle of its stamp takes over; otherwise the given handle is kept and
        // must name a block reference.
        if (area) stampHandle = Adapter::ToText(area->getRaumstempelId());
    }
    {
        // Opened just to check the kind of object, and closed again before the attributes are
        // opened for writing.
        Opened<AcDbBlockReference> ref(stampHandle, AcDb::kForRead);
        if (!ref) return false;
    }
    bool written = false;
    const AcDbObjectIdArray attributes = Adapter::AttributeIds(stampHandle);
    for (int i = 0; i < attributes.length(); ++i) {
        Opened<AcDbAttribute> attribute(attributes[i], AcDb::kForWrite);
        if (!attribute) continue;
        const StampTag* tag = TagOf(CString(attribute->tagConst()));
        if (!tag) continue;
        const CLeaf* leaf = node->FindLeaf(CString(tag->key));
        // A value missing from the node leaves the stamp's text as it was.
        if (!leaf) continue;
        const CString text = StampText(tag->value, leaf->GetOnlyValue(u':'));
        if (attribute->setTextString(text.GetString()) == Acad::eOk) written = true;
    }
    return written;
}

bool CadWrapperImpl::GetStoreyNames(CStringArray& names)
{
    names.RemoveAll();
    // The storeys in the order of their numbers; a number left out (the
    // scheme's storey records may skip one) leaves no empty name and
    // loses no storey above it.
    const tvkGeschossManager* storeys = tvkGeschossManager::instance();
    std::vector<std::pair<int, AcDbObjectId>> numbered;
    const AcDbObjectIdArray ids = storeys->getObjectIds();
    for (int i = 0; i < ids.length(); ++i) {
        tvkGeschossRecord record;
        if (record.open(ids[i], AcDb::kForRead) != Acad::eOk) continue;
        numbered.emplace_back(record.getNummer(), ids[i]);
        record.close();
    }
    // Storeys with the same number keep the order in which the manager lists them; numbers 2, -1,
    // 0 come out as -1, 0, 2.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, id] : numbered) names.Add(storeys->getBezeichnung(id));
    return names.GetSize() > 0;
}
