// The building for the calculation side: rooms from contour areas with
// their air terminals and room stamps, stamps written back, storeys.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/model3d/tvkDbContourArea.h"
#include "platform/model3d/tvkFrameworkManager.h"

#include <map>
#include <memory>
#include <vector>

namespace {

CString Handle(AcDbObjectId id) { return handleStringFromObjId(id); }

// Draws contour areas, storeys and stamps, lets the adapter collect rooms from them and reads the
// resulting nodes by area handle. The nodes from CollectRooms belong to the caller, so the fixture
// keeps them until the next collect or the tear-down.
class Rooms : public AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        TORVEKVARS store(db.get());
        // The mask has to be stored in the drawing before storeyLayer composes a name, since the
        // layer names follow from it.
        ASSERT_EQ(store.make("MODB_LAYERMASKE", CString("<<EE>>_<<GG>>_<<KKKKKKKK>>"), 0), 2);
        FrameworkHelpers::appendGewerk(CString("Architektur"), CString("A"), CString("A"), CString());
        FrameworkHelpers::appendKomponente(CString("Raumkontur"), CString("RAUMKONT"), CString("RK"), 7, -3);
    }
    void TearDown() override
    {
        // The map holds plain pointers, so the nodes of the last collect are freed here.
        for (auto& [handle, node] : owned) delete node;
        AdapterTest::TearDown();
    }
    void addStorey(const char* key, const char* name, int number, double height)
    {
        tvkGeschossRecord record;
        record.setDictKuerzel(key);
        record.setBezeichnung(name);
        record.Height = height;
        // The storey number is passed beside the record and not set in it. Storeys may be added in
        // any order of numbers.
        ASSERT_FALSE(tvkGeschossManager::instance()->appendRec(record, number).isNull());
    }
    AcDbObjectId storeyLayer(const char* key)
    {
        // An area belongs to a storey through its layer. The name is composed from the storey key
        // and the trade A and component RK that SetUp registered.
        return tvkLayerUtil::getLayerId(tvkFrameworkManager::instance()->composeLayername(
            CString(key), CString(), CString("A"), CString(), CString("RK"), CString(), false));
    }
    AcDbObjectId area(std::initializer_list<AcGePoint3d> points, int type = 1, AcDbObjectId stamp = {},
                      AcDbObjectId layer = {}, double unitsPerMm = 1.0)
    {
        auto* a = new tvkDbContourArea;
        AcGePoint3dArray contour;
        // The contour is given without repeating the first point at the end.
        for (const AcGePoint3d& p : points) contour.append(p);
        a->setKontur(contour);
        a->setTypeNumber(type);
        a->setRaumstempelId(stamp);
        // Scale of the drawing in units per millimetre: at 0.1 a side of 400 units is 4000 mm
        // long.
        a->setObjZeinh(unitsPerMm);
        const AcDbObjectId id = append(a);
        // Without a layer the area stays where append put it and so belongs to no storey.
        if (!layer.isNull()) {
            EXPECT_TRUE(tvkLayerUtil::setLayerId(id, layer));
        }
        return id;
    }
    static AcDbObjectId rect(Rooms& t, double x0, double y0, double x1, double y1, double z = 0, int type = 1,
                             AcDbObjectId stamp = {}, AcDbObjectId layer = {})
    {
        return t.area({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, type, stamp, layer);
    }
    // Collects and keeps the nodes for the tear-down.
    int collect(CADWrapper::AirTerminalMap& terminals)
    {
        // Nodes of an earlier collect are freed first, as clear() alone would drop the pointers
        // and leak them.
        for (auto& [handle, node] : owned) delete node;
        owned.clear();
        CADWrapper::RoomMap rooms;
        const int n = cad->CollectRooms(terminals, rooms);
        POSITION pos = rooms.GetStartPosition();
        // GetNextAssoc moves pos on and sets it to null after the last pair. The order of a CMap
        // is not defined, hence the copy into an ordered map looked up by handle.
        while (pos) {
            CString key;
            CNode* node = nullptr;
            rooms.GetNextAssoc(pos, key, node);
            owned[key] = node;
        }
        return n;
    }
    CString leaf(AcDbObjectId areaId, const char* key) const
    {
        // Two marker texts keep three cases apart: no room for this area, a room without this
        // leaf, and a leaf that is there but empty, as airTerminalIds is for a room without
        // terminals.
        const auto found = owned.find(Handle(areaId));
        if (found == owned.end()) return CString("<kein Raum>");
        const CLeaf* l = found->second->FindLeaf(CString(key));
        return l ? l->GetValue() : CString("<fehlt>");
    }
    AcDbObjectId terminal(CADWrapper::AirTerminalMap& map, const AcGePoint3d& at)
    {
        // A terminal needs both a real object in the drawing and an entry under its handle,
        // because an entry without an object is not assigned.
        const AcDbObjectId id = append(new AcDbPoint(at));
        map.SetAt(Handle(id), tvkBasePoint3d(at.x, at.y, at.z));
        return id;
    }
    // Room nodes by the handle of their area. The map owns them, so an entry must not be removed
    // without deleting its node.
    std::map<CString, CNode*> owned;
};

TEST_F(Rooms, RoomsFromContourAreasOfTypeOne)
{
    const AcDbObjectId rectangle = rect(*this, 0, 0, 4000, 5000);
    // Two rectangles joined: 4 m by 2 m and 2 m by 3 m give 8 + 6 = 14 square metres.
    const AcDbObjectId lShape =
        area({{10000, 0, 0}, {14000, 0, 0}, {14000, 2000, 0}, {12000, 2000, 0}, {12000, 5000, 0}, {10000, 5000, 0}});
    // Areas of type 2 are no rooms, so five areas are drawn and three collected.
    const AcDbObjectId other1 = rect(*this, 0, 0, 10, 10, 0, 2);
    const AcDbObjectId other2 = rect(*this, 0, 0, 10, 10, 0, 2);
    // 400 by 500 units at 0.1 units per millimetre are 4000 by 5000 mm, so the area must equal
    // that of the first rectangle.
    const AcDbObjectId inCm = area({{0, 0, 0}, {400, 0, 0}, {400, 500, 0}, {0, 500, 0}}, 1, {}, {}, 0.1);
    CADWrapper::AirTerminalMap none;
    EXPECT_EQ(collect(none), 3);
    EXPECT_EQ(leaf(other1, "roomArea"), CString("<kein Raum>"));
    EXPECT_EQ(leaf(other2, "roomArea"), CString("<kein Raum>"));

    EXPECT_EQ(leaf(rectangle, "roomFromContour"), CString("1"));
    EXPECT_EQ(leaf(rectangle, "elementId"), Handle(rectangle));
    EXPECT_EQ(leaf(rectangle, "roomArea"), CString("20.000000"));
    // Length is the side along the first edge and not the longer one: 4 m here against a width of
    // 5 m. The values are in metres with six decimals.
    EXPECT_EQ(leaf(rectangle, "roomLength"), CString("4.000000"));
    EXPECT_EQ(leaf(rectangle, "roomWidth"), CString("5.000000"));
    EXPECT_EQ(leaf(rectangle, "airTerminalIds"), CString());
    EXPECT_EQ(leaf(lShape, "roomArea"), CString("14.000000"));
    EXPECT_EQ(leaf(lShape, "roomLength"), CString("<fehlt>")) << "not rectangular";
    EXPECT_EQ(leaf(lShape, "roomWidth"), CString("<fehlt>"));
    EXPECT_EQ(leaf(inCm, "roomArea"), CString("20.000000")) << "drawn at 0.1 units per millimetre";
}

// Places terminals inside two rooms, above a room, outside all rooms and without an object, and
// checks both sides of the result: the ids in the rooms and what is left in the caller's map.
TEST_F(Rooms, TerminalsGoToTheFirstRoomThatHoldsThem)
{
    addStorey("OG", "Obergeschoss", 1, -2800); // a negative height counts by its size
    const AcDbObjectId upper = storeyLayer("OG");
    ASSERT_FALSE(upper.isNull());
    const AcDbObjectId first = rect(*this, 0, 0, 4000, 4000);
    const AcDbObjectId overlapping = rect(*this, 2000, 0, 6000, 4000);
    // The floor lies at 3000 and the storey is 2800 high, so the room reaches up to 5800. The
    // terminal at 5000 is inside, the one at 6000 is above it.
    const AcDbObjectId raised = rect(*this, 10000, 0, 14000, 4000, 3000, 1, {}, upper);
    CADWrapper::AirTerminalMap terminals;
    // x = 3000 lies in both overlapping rooms, 0 to 4000 and 2000 to 6000. The first one drawn
    // gets it.
    const AcDbObjectId shared = terminal(terminals, {3000, 2000, 100});
    const AcDbObjectId high = terminal(terminals, {1000, 1000, 99999}); // z 0 room: any height
    const AcDbObjectId inReach = terminal(terminals, {11000, 1000, 5000});
    const AcDbObjectId above = terminal(terminals, {12000, 1000, 6000});
    const AcDbObjectId outside = terminal(terminals, {50000, 50000, 0});
    // Its point lies within the first room, so it is the missing object that keeps it from being
    // assigned.
    terminals.SetAt(CString("FFFFF"), tvkBasePoint3d(1000, 1000, 0)); // no object
    EXPECT_EQ(collect(terminals), 3);
    // Several ids are joined with a colon in one leaf.
    EXPECT_EQ(leaf(first, "airTerminalIds"), Handle(shared) + ":" + Handle(high));
    EXPECT_EQ(leaf(overlapping, "airTerminalIds"), CString()) << "given to one room only";
    EXPECT_EQ(leaf(raised, "airTerminalIds"), Handle(inReach));
    // Six entries went in and three were assigned. The one too high, the one outside and the one
    // without an object remain for the caller.
    EXPECT_EQ(terminals.GetCount(), 3) << "assigned terminals leave the map";
    tvkBasePoint3d kept;
    EXPECT_TRUE(terminals.Lookup(Handle(above), kept));
    EXPECT_TRUE(terminals.Lookup(Handle(outside), kept));
}

// Adds room stamps, block references whose attributes carry room data. An area is tied to its
// stamp by the object id given to rect or area.
class RoomStamps : public Rooms {
protected:
    AcDbObjectId stamp(std::initializer_list<std::pair<const char*, const char*>> attributes, AcDbObjectId layer = {})
    {
        const AcDbObjectId id = blockReference("RAUMSTEMPEL", AcGePoint3d(0, 0, 0), attributes);
        if (!layer.isNull()) {
            EXPECT_TRUE(tvkLayerUtil::setLayerId(id, layer));
        }
        return id;
    }
};

TEST_F(RoomStamps, StampsAreReadIntoTheRoom)
{
    addStorey("EG", "Erdgeschoss", 0, 2800);
    const AcDbObjectId ground = storeyLayer("EG");
    // Tags are matched without regard to case, as rnr shows, and an unknown tag such as SONST
    // leaves no leaf. RHEATLOAD is converted from 1.5 to 1500, while RCOOLLOAD+ keeps its 1500.
    const AcDbObjectId s = stamp({{"RNAME", "Küche"},
                                  {"rnr", "0.01"},
                                  {"TI", "20"},
                                  {"RHEATLOAD", "1.5"},
                                  {"RCOOLLOAD+", "1500"},
                                  {"REXAIR+", "120"},
                                  {"SONST", "x"}},
                                 ground);
    const AcDbObjectId room = rect(*this, 0, 0, 4000, 5000, 0, 1, s, ground);
    CADWrapper::AirTerminalMap none;
    ASSERT_EQ(collect(none), 1);
    // The first three rows come from the storey record found through the area's layer, the others
    // from the stamp. The room height stays in millimetres, unlike length and width.
    const struct {
        const char* key;
        const char* value;
    } rows[] = {{"floorName", "Erdgeschoss"},   {"floorNr", "0"},         {"roomHeight", "2800.000000"},
                {"roomName", "Küche"},          {"roomNumber", "0.01"},   {"roomHeatingTemperature", "20"},
                {"roomHeatingLoad", "1500"},    {"roomCoolingLoad", "1500"}, {"roomDesignExhaustAir", "120"},
                {"SONST", "<fehlt>"}};
    for (const auto& row : rows) EXPECT_EQ(leaf(room, row.key), CString(row.value)) << row.key;

    CNode* node = nullptr;
    EXPECT_FALSE(cad->ReadRoomStamp(Handle(s), node)) << "no node";
    CNode fresh("room");
    // The method takes the pointer by reference, so it needs a variable. A null pointer is refused
    // and no node is made for it.
    CNode* into = &fresh;
    // Reading needs the handle of the stamp itself. Writing, in the next test, also accepts the
    // area and follows its link.
    EXPECT_FALSE(cad->ReadRoomStamp(Handle(room), into)) << "a contour area is no stamp";
    EXPECT_TRUE(cad->ReadRoomStamp(Handle(s), into));
    EXPECT_EQ(fresh.GetStrValue("roomHeatingLoad"), CString("1500"));
}

// The leaves in the node decide what is written: an attribute changes if its leaf exists and keeps
// its text otherwise. Values gain a unit on the way into the stamp.
TEST_F(RoomStamps, StampsAreWrittenFromTheNode)
{
    const AcDbObjectId s = stamp({{"RNAME", "alt"},
                                  {"TI", "alt"},
                                  {"RHEATLOAD", "alt"},
                                  {"RSUPAIR+", "alt"},
                                  {"RNR", "bleibt"}});
    const AcDbObjectId room = rect(*this, 0, 0, 10, 10, 0, 1, s);
    CNode node("room");
    node.SetStrLeafValue(CString(), "roomHeatingTemperature", "21");
    node.SetStrLeafValue(CString(), "roomHeatingLoad", "2.4");
    // Has a second decimal so that rounding shows: 120.26 is written as 120.3 with its unit.
    node.SetStrLeafValue(CString(), "roomDesignSupplyAir", "120.26");
    EXPECT_TRUE(cad->WriteRoomStamp(Handle(room), &node)) << "through the area";
    const std::map<CString, CString> texts = attributes(s);
    EXPECT_EQ(texts.at("RNAME"), CString("alt")) << "no roomName: unchanged";
    // The degree sign follows the number without a space, while kW and m³/h are set off by one.
    EXPECT_EQ(texts.at("TI"), CString("21°C"));
    EXPECT_EQ(texts.at("RHEATLOAD"), CString("2.4 kW"));
    EXPECT_EQ(texts.at("RSUPAIR+"), CString("120.3 m³/h"));
    EXPECT_EQ(texts.at("RNR"), CString("bleibt"));

    node.SetStrLeafValue(CString(), "roomName", "Bad");
    EXPECT_TRUE(cad->WriteRoomStamp(Handle(s), &node)) << "the stamp itself";
    EXPECT_EQ(attributes(s).at("RNAME"), CString("Bad"));
    // False stands for no handle, no node, and a node with no leaf that fits the stamp.
    EXPECT_FALSE(cad->WriteRoomStamp(CString(), &node));
    EXPECT_FALSE(cad->WriteRoomStamp(Handle(s), nullptr));
    CNode empty("room");
    EXPECT_FALSE(cad->WriteRoomStamp(Handle(s), &empty)) << "nothing to write";
}

// Checks an empty drawing first, then storeys added out of order and with a gap in their numbers.
TEST_F(Rooms, StoreysByNumberWithAndWithoutRecords)
{
    CStringArray names;
    names.Add("alt");
    // Without storeys the result is false, and the old entry is cleared all the same.
    EXPECT_FALSE(cad->GetStoreyNames(names));
    EXPECT_EQ(names.GetSize(), 0);

    addStorey("DG", "Dachgeschoss", 3, 2500);
    addStorey("EG", "Erdgeschoss", 0, 2800);
    addStorey("OG", "Obergeschoss", 1, 2800); // number 2 is left out
    // Names come out by storey number 0, 1, 3, not in the order they were added.
    ASSERT_TRUE(cad->GetStoreyNames(names));
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], CString("Erdgeschoss"));
    EXPECT_EQ(names[1], CString("Obergeschoss"));
    // The gap at number 2 leaves no empty entry, so an index in this list is not the storey
    // number: index 2 holds storey 3.
    EXPECT_EQ(names[2], CString("Dachgeschoss")) << "the highest storey after a gap";
}

} // namespace
