// Where the 3D net objects connect: connection positions across reducers
// and connection gaps, which ports count per class and in which order,
// pipe vertices and cross-section texts.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/cadkit/HandleUtils.h"
#include "platform/model3d/NetObjectClasses.h"
#include "platform/model3d/tvkDbContourArea.h"
#include "platform/netkit/tvkNetAnschluss.h"

#include <map>
#include <vector>

namespace {

using Topology = AdapterTest;

// Builds small networks of 3D objects from hand-made ports and checks what the adapter reports for
// them: connection records, cross-section texts and vertices. Port makes one connection end,
// Object puts ports into a new entity and appends it, and Link joins two ports by index once both
// objects have ids. Positions and Texts then query cad by handle text and copy the results into
// standard containers that compare directly. The records that GetConnections hands out belong to
// the caller, so the tests delete them after reading.
CString Handle(AcDbObjectId id) { return handleStringFromObjId(id); }

// The defaults, dn 20 and type 1, read back as "Rund" in the cross-section texts. Ports of types
// 13, 31 and 32 are made with dn 0, and the caller sets width and height where the size matters.
TvkAnschluss Port(const AcGePoint3d& at, int dn = 20, int type = 1)
{
    TvkAnschluss p;
    p.setPosition(at);
    p.setDn(dn);
    p.setVerbindungsTyp(type);
    return p;
}

// Links port a of one object with port b of another, both ways.
void Link(AcDbObjectId one, int a, AcDbObjectId other, int b)
{
    // Two passes with the ends swapped, so that each object stores the other's id and port index.
    // Each object is closed before the next is opened.
    for (const auto& [id, port, to, toPort] : {std::tuple{one, a, other, b}, std::tuple{other, b, one, a}}) {
        tvkDbConnectedObject* o = nullptr;
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
        // The port is copied, changed and written back as a whole, which keeps its position, size
        // and tolerance while the connection is replaced.
        TvkAnschluss p = *o->getAnschluss(port);
        p.setConnection(to, toPort);
        o->setAnschluss(port, p);
        o->close();
    }
}

// Returns the record positions in the order the adapter reports them, so callers can index the
// result or compare the whole sequence.
std::vector<tvkBasePoint3d> Positions(const CString& handle, CADWrapper* cad)
{
    CArray<tvkNetAnschluss*> records;
    EXPECT_TRUE(cad->GetConnections(handle, "*", 0, records));
    std::vector<tvkBasePoint3d> out;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        // The position is copied out before its record is deleted.
        out.push_back(records[i]->position);
        delete records[i];
    }
    return out;
}

// Appends a new T with the given ports. The list order fixes the port indexes that Link uses, and
// from here on the object is reached through the returned id.
template <typename T>
AcDbObjectId Object(Topology& t, std::initializer_list<TvkAnschluss> ports, bool fitting = false)
{
    auto* o = new T;
    for (const TvkAnschluss& p : ports) o->addAnschluss(p);
    o->setFitting(fitting);
    return t.appendEntity(o);
}

TEST_F(Topology, ConnectionPositionsAcrossReducersAndGaps)
{
    // The ports meet end to end: the pipe runs from x 0 to 100, the reducer from 100 to 120 and
    // the second pipe from 120 to 300.
    const AcDbObjectId pipe = Object<tvkDbRohr>(*this, {Port({0, 0, 0}), Port({100, 0, 0})});
    const AcDbObjectId reducer = Object<tvkDbUebergang>(*this, {Port({100, 0, 0}), Port({120, 0, 0}, 15)});
    const AcDbObjectId second = Object<tvkDbRohr>(*this, {Port({120, 0, 0}, 15), Port({300, 0, 0}, 15)});
    Link(pipe, 1, reducer, 0);
    Link(reducer, 1, second, 0);
    EXPECT_EQ(Positions(Handle(pipe), cad), (std::vector<tvkBasePoint3d>{{0, 0, 0}, {110, 0, 0}}))
        << "the middle between the pipe's port and the reducer's far port";
    // Seen from the other side, the port at 120 and the reducer's far port at 100 again give 110,
    // so both pipes report the same point.
    EXPECT_EQ(Positions(Handle(second), cad), (std::vector<tvkBasePoint3d>{{110, 0, 0}, {300, 0, 0}}));
    CArray<tvkNetAnschluss*> none;
    // The call still succeeds: true with an empty array means a connected object without records
    // of its own.
    EXPECT_TRUE(cad->GetConnections(Handle(reducer), "*", 0, none)) << "a reducer reports no records";
    EXPECT_EQ(none.GetSize(), 0);

    // A chain of transitions ending open: the far port itself.
    const AcDbObjectId lone = Object<tvkDbRohr>(*this, {Port({0, 50, 0}), Port({100, 50, 0})});
    const AcDbObjectId t1 = Object<tvkDbUebergang>(*this, {Port({100, 50, 0}), Port({110, 50, 0})});
    const AcDbObjectId t2 = Object<tvkDbFlansch>(*this, {Port({110, 50, 0}), Port({115, 50, 0})});
    Link(lone, 1, t1, 0);
    Link(t1, 1, t2, 0);
    // The search passes through both t1 and the flange t2, whose port 1 has no partner, and takes
    // that port at x 115 as it is. Averaging with the pipe's port at 100 would give 107.5.
    EXPECT_EQ(Positions(Handle(lone), cad)[1], tvkBasePoint3d(115, 50, 0));

    // Ports 10 apart with a gap tolerance: the midpoint; a partner without one: its port.
    TvkAnschluss gapA = Port({0, 100, 0}), gapB = Port({10, 100, 0});
    // Both sides allow 20 and the ports lie 10 apart, so each pipe reports the middle, (0 + 10) /
    // 2 = 5.
    gapA.setConnectionDistanceTolerance(20);
    gapB.setConnectionDistanceTolerance(20);
    const AcDbObjectId a = Object<tvkDbRohr>(*this, {Port({-100, 100, 0}), gapA});
    const AcDbObjectId b = Object<tvkDbRohr>(*this, {gapB, Port({100, 100, 0})});
    Link(a, 1, b, 0);
    EXPECT_EQ(Positions(Handle(a), cad)[1], tvkBasePoint3d(5, 100, 0));
    EXPECT_EQ(Positions(Handle(b), cad)[0], tvkBasePoint3d(5, 100, 0));
    TvkAnschluss gapC = Port({0, 200, 0});
    gapC.setConnectionDistanceTolerance(20);
    const AcDbObjectId c = Object<tvkDbRohr>(*this, {Port({-100, 200, 0}), gapC});
    const AcDbObjectId d = Object<tvkDbRohr>(*this, {Port({10, 200, 0}), Port({100, 200, 0})});
    Link(c, 1, d, 0);
    // Only c has a tolerance; the result is d's port at x 10, not the middle at 5.
    EXPECT_EQ(Positions(Handle(c), cad)[1], tvkBasePoint3d(10, 200, 0));
}

TEST_F(Topology, PortsThatCountPerClass)
{
    // Each port has its own x value, which identifies it in the expected lists below.
    const TvkAnschluss p0 = Port({0, 0, 0}), p1 = Port({1, 0, 0}), p2 = Port({2, 0, 0}), p3 = Port({3, 0, 0});
    TvkAnschluss excluded = Port({9, 0, 0});
    // A null partner with port number -3 marks the port as left out; the pipe area and net
    // component rows expect it to be missing.
    excluded.setConnection(AcDbObjectId::kNull, -3);
    TvkAnschluss noSize = Port({8, 0, 0}, 0);
    TvkAnschluss swp = Port({7, 0, 0});
    swp.setVerwendung("SWP");
    TvkAnschluss negativeSwp = Port({6, 0, 0});
    negativeSwp.setSwpNr(-1);
    // Has dn 0 like noSize, but type 13. It is the only port the straight duct row expects, while
    // the round p0 next to it is not reported.
    TvkAnschluss duct = Port({5, 0, 0}, 0, 13);
    // The objects are appended while the table is being initialised. A tee reports its ports only
    // with the fitting flag, a bend also without it. Duct fittings report the third port before
    // the second: ports at x 0, 1, 2 come back as 0, 2, 1, and a fourth stays last.
    const struct {
        const char* what;
        AcDbObjectId id;
        std::vector<double> xs;
    } rows[] = {
        {"tee without fitting flag", Object<tvkDbTStueck>(*this, {p0, p1, p2}), {}},
        {"tee fitting", Object<tvkDbTStueck>(*this, {p0, p1, p2}, true), {0, 1, 2}},
        {"bend", Object<tvkDbBogen>(*this, {p0, p1}), {0, 1}},
        {"duct fitting of three", Object<tvkDbDuct>(*this, {p0, p1, p2}, true), {0, 2, 1}},
        {"duct fitting of four", Object<tvkDbDuct>(*this, {p0, p1, p2, p3}, true), {0, 2, 1, 3}},
        {"straight duct", Object<tvkDbDuct>(*this, {p0, duct, negativeSwp}), {5}},
        {"pipe area", Object<tvkDbPipeArea>(*this, {p0, excluded, noSize, negativeSwp, p1}), {0, 1}},
        {"net component", Object<tvkDbNetComponent>(*this, {p0, excluded, noSize, swp, p2}), {0, 2}},
        {"flange", Object<tvkDbFlansch>(*this, {p0, p1}), {}},
        {"bare connected object", Object<tvkDbConnectedObject>(*this, {p0}), {}},
    };
    for (const auto& row : rows) {
        std::vector<double> xs;
        for (const tvkBasePoint3d& p : Positions(Handle(row.id), cad)) xs.push_back(p.x);
        // Comparing whole vectors checks the number of ports and their order together.
        EXPECT_EQ(xs, row.xs) << row.what;
    }
}

TEST_F(Topology, NetComponentsWithStationDataNameTheirPorts)
{
    TvkAnschluss in = Port({0, 0, 0}), out = Port({1, 0, 0}), cold = Port({2, 0, 0}), off = Port({3, 0, 0});
    in.setVerwendung("Eingang");
    // Lower case on purpose: "vl" must still be recognised and give medium 0 below.
    in.setBerechnungsTyp("vl");
    out.setBerechnungsTyp("RL");
    cold.setBerechnungsTyp("KW");
    off.setIncluded(false);
    const AcDbObjectId station = Object<tvkDbNetComponent>(*this, {in, out, cold, off});
    CArray<tvkNetAnschluss*> plain;
    ASSERT_TRUE(cad->GetConnections(Handle(station), "*", 0, plain));
    EXPECT_EQ(plain.GetSize(), 4) << "without station data every port counts";
    for (INT_PTR i = 0; i < plain.GetSize(); ++i) {
        // The calculation types are already set on three of the ports, yet without station data
        // they are not turned into a medium.
        EXPECT_EQ(plain[i]->medium, -1);
        delete plain[i];
    }
    // Storing WOST_DATEN on the object is what switches the behaviour: the same query on the same
    // ports now drops the excluded one and fills in the medium. The result 2 means the variable
    // was newly created.
    ASSERT_EQ(cad->MakeSetEntityVarString(0, "WOST_DATEN", "1", kVarSaveObject, Handle(station)), 2);
    CArray<tvkNetAnschluss*> records;
    ASSERT_TRUE(cad->GetConnections(Handle(station), "*", 0, records));
    ASSERT_EQ(records.GetSize(), 3) << "the port left out is dropped";
    EXPECT_EQ(records[0]->text, CString("Eingang"));
    // The medium follows from the calculation type: "vl" gives 0, "RL" gives 1 and "KW" gives 2.
    EXPECT_EQ(records[0]->medium, 0);
    EXPECT_EQ(records[1]->medium, 1);
    EXPECT_EQ(records[2]->medium, 2);
    for (INT_PTR i = 0; i < records.GetSize(); ++i) delete records[i];
}

TEST_F(Topology, RecordsCarryShapeAxesAndAirUse)
{
    TvkAnschluss round = Port({0, 0, 0}, 20, 1);
    // An explicit diameter takes precedence over the dn of 20: the record's first dimension is
    // 26.9.
    round.setDurchmesser(26.9);
    round.setBerechnungsTyp("ZUL");
    round.setAxes(AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1));
    round.setNormal(AcGeVector3d(1, 0, 0));
    TvkAnschluss rect = Port({1, 0, 0}, 0, 13);
    rect.setBreite(200);
    rect.setHoehe(100);
    rect.setBerechnungsTyp("ABL");
    // The three connection types map to the record's shape as 1 to 0, 13 to 2 and 32 to 1.
    TvkAnschluss oval = Port({2, 0, 0}, 0, 32);
    oval.setBreite(300);
    oval.setHoehe(150);
    oval.setBerechnungsTyp("FOL");
    const AcDbObjectId bend = Object<tvkDbBogen>(*this, {round, rect, oval});
    CArray<tvkNetAnschluss*> records;
    ASSERT_TRUE(cad->GetConnections(Handle(bend), "*", 0, records));
    ASSERT_EQ(records.GetSize(), 3);
    EXPECT_EQ(records[0]->shape, 0);
    EXPECT_TRUE(records[0]->dimensionsKnown);
    // Compared exactly, so the diameter has to arrive without rounding; the cross-section text of
    // a valve does round it.
    EXPECT_EQ(records[0]->firstDim, 26.9);
    EXPECT_FALSE(records[0]->firstDimFixed);
    // The air use comes from the calculation type: "ZUL" gives 1, "ABL" gives 2 and "FOL" gives 0.
    EXPECT_EQ(records[0]->airUse, 1);
    EXPECT_EQ(records[0]->xVector, tvkBasePoint3d(0, 1, 0));
    EXPECT_EQ(records[0]->normal, tvkBasePoint3d(1, 0, 0));
    EXPECT_EQ(records[1]->shape, 2);
    EXPECT_EQ(records[1]->firstDim, 200);
    EXPECT_EQ(records[1]->secondDim, 100);
    EXPECT_TRUE(records[1]->secondDimFixed);
    EXPECT_EQ(records[1]->airUse, 2);
    EXPECT_EQ(records[2]->shape, 1);
    EXPECT_EQ(records[2]->airUse, 0);
    for (INT_PTR i = 0; i < records.GetSize(); ++i) delete records[i];

    CArray<tvkBasePoint3d> points;
    // Points are returned by value, so unlike the records there is nothing to delete.
    EXPECT_TRUE(cad->GetConnectionPoints(Handle(bend), "*", 0, points));
    EXPECT_EQ(points.GetSize(), 3);
}

// Checks the return value against expected and copies the texts into an ordered map, since a CMap
// has no defined order. It uses EXPECT because a failing ASSERT cannot leave a function that
// returns a value.
std::map<int, CString> Texts(const CString& handle, CADWrapper* cad, bool expected)
{
    CMap<int, int, CString, const CString&> texts;
    EXPECT_EQ(cad->GetCrossSection(handle, 0, 0, texts), expected) << handle.ToUtf8();
    std::map<int, CString> out;
    POSITION pos = texts.GetStartPosition();
    while (pos) {
        int key = 0;
        CString value;
        // Moves pos on to the next entry and sets it to null after the last, which ends the loop.
        texts.GetNextAssoc(pos, key, value);
        out[key] = value;
    }
    return out;
}

TEST_F(Topology, CrossSectionsAndPipeVertices)
{
    const CString bend = Handle(Object<tvkDbBogen>(*this, {Port({0, 0, 0}), Port({1, 0, 0})}));
    // For fittings, key 0 holds the shape and key 1 the port sizes joined by '-'.
    EXPECT_EQ(Texts(bend, cad, true), (std::map<int, CString>{{0, "Rund"}, {1, "20-20"}}));
    TvkAnschluss rect = Port({1, 0, 0}, 0, 13);
    rect.setBreite(200);
    rect.setHoehe(100);
    const CString transition = Handle(Object<tvkDbUebergang>(*this, {Port({0, 0, 0}), rect}));
    // Differing shapes are both named, and a rectangular end is written as width/height: 20 and
    // 200 by 100 give "20-200/100".
    EXPECT_EQ(Texts(transition, cad, true), (std::map<int, CString>{{0, "Rund-Rechteckig"}, {1, "20-200/100"}}));
    const CString tee =
        Handle(Object<tvkDbTStueck>(*this, {Port({0, 0, 0}), Port({1, 0, 0}), Port({2, 0, 0}, 15)}, true));
    // Key 1 lists all three ports, key 2 only the two of size 20.
    EXPECT_EQ(Texts(tee, cad, true), (std::map<int, CString>{{0, "Rund"}, {1, "20-20-15"}, {2, "20-20"}}));
    const CString pipe = Handle(Object<tvkDbRohr>(*this, {Port({0, 0, 0}, 25), Port({500, 0, 0}, 25)}));
    // A straight pipe has no shape text under key 0, and its size is written with two decimals.
    EXPECT_EQ(Texts(pipe, cad, true), (std::map<int, CString>{{1, "25.00"}}));
    TvkAnschluss ductPort = Port({0, 0, 0}, 0, 31);
    ductPort.setBreite(400);
    ductPort.setHoehe(250);
    const CString duct = Handle(Object<tvkDbDuct>(*this, {ductPort, Port({900, 0, 0}, 0, 31)}));
    // Only the first port has a width and height, so the texts come from that one. A straight duct
    // gives them under separate keys, not as "400/250".
    EXPECT_EQ(Texts(duct, cad, true), (std::map<int, CString>{{0, "Rechteckig"}, {1, "400"}, {2, "250"}}));
    TvkAnschluss valvePort = Port({0, 0, 0});
    valvePort.setDurchmesser(26.9);
    const CString valve = Handle(Object<tvkDbNetComponent>(*this, {Port({0, 0, 0}), valvePort}));
    // The diameter 26.9 is rounded to a whole number. It comes from the second port, as the first
    // has only its dn of 20.
    EXPECT_EQ(Texts(valve, cad, true), (std::map<int, CString>{{1, "27"}}));
    EXPECT_TRUE(Texts(Handle(Object<tvkDbFlansch>(*this, {Port({0, 0, 0})})), cad, false).empty());
    const CString line = Handle(lwpolyline({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)}));
    EXPECT_TRUE(Texts(line, cad, false).empty());

    // A contour area is no connected object: nothing connects to it.
    const CString area = Handle(appendEntity(new tvkDbContourArea));
    CArray<tvkNetAnschluss*> noRecords;
    // False here, whereas the reducer gave true with no records: the result tells an object that
    // cannot connect from one that reports nothing.
    EXPECT_FALSE(cad->GetConnections(area, "*", 0, noRecords));
    CArray<tvkBasePoint3d> noPoints;
    EXPECT_FALSE(cad->GetConnectionPoints(area, "*", 0, noPoints));
    EXPECT_FALSE(cad->IsConnectedObject(area));
    EXPECT_EQ(cad->GetEntityTypeName(area), CString("tvkDbContourArea"));

    CArray<tvkBasePoint3d> points;
    EXPECT_EQ(cad->GetVertices(pipe, points), 2);
    EXPECT_EQ(points[1], tvkBasePoint3d(500, 0, 0));
    EXPECT_EQ(cad->GetVertices(duct, points), 2);
    // A bend has two ports but no vertices; the pipe and the duct above return their two ends.
    EXPECT_EQ(cad->GetVertices(bend, points), 0);
}

} // namespace
