// What an entity is and where it connects: layer, type and insert names,
// insertion points, vertices, connection records and points.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDb3dPolyline.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/netkit/tvkNetAnschluss.h"

#include <memory>
#include <vector>

namespace {

using Entities = AdapterTest;

CString Handle(AcDbObjectId id) { return handleStringFromObjId(id); }

std::vector<tvkBasePoint3d> Points(const CArray<tvkBasePoint3d>& points)
{
    // Copying into a vector lets a whole result be compared in one expectation, with length and
    // order included.
    std::vector<tvkBasePoint3d> out;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) out.push_back(points[i]);
    return out;
}

AcGePoint3dArray Vertices(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray out;
    for (const AcGePoint3d& p : points) out.append(p);
    return out;
}

// The texts of the records, which the test then deletes.
std::vector<CString> TextsAndDelete(CArray<tvkNetAnschluss*>& records)
{
    std::vector<CString> out;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        // The text is copied out before its record is deleted, so the returned strings do not
        // depend on the records.
        out.push_back(records[i]->text);
        delete records[i];
    }
    // The pointers are dropped along with the records, so a test can hand the same array to the
    // next call without meeting deleted ones.
    records.RemoveAll();
    return out;
}

TEST_F(Entities, TypeInsertNameAndInsertionPointPerKind)
{
    const CString ref = Handle(onLayer(blockReference("H_701", AcGePoint3d(5, 6, 0), {}, 0.5), "HZ_SYMBOL"));
    const CString point = Handle(append(new AcDbPoint(AcGePoint3d(1, 2, 3))));
    const CString text = Handle(append(new AcDbText(AcGePoint3d(7, 7, 0), u"Hallo")));
    // The handle is taken while the line exists and used after it is erased. An erased entity must
    // then answer just like a handle that was not given out.
    const CString erased = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    ASSERT_TRUE(cad->EraseEntity(erased));

    // The expected point and angle tell two failures apart. The text opens but has no insertion
    // point here, so the outputs are set to zero. With an erased or unknown handle nothing opens,
    // and the -1 values put in beforehand stay.
    const struct {
        CString handle;
        const char* type;
        const char* layer;
        const char* insertName;
        bool placed;
        tvkBasePoint3d point;
        double angle;
    } cases[] = {
        {ref, "INSERT", "HZ_SYMBOL", "H_701", true, {5, 6, 0}, 0.5},
        {point, "POINT", "0", "", true, {1, 2, 3}, 0.0},
        {text, "TEXT", "0", "", false, {0, 0, 0}, 0.0},
        {erased, "", "", "", false, {-1, -1, -1}, -1.0},
        {CString("FFFFFF"), "", "", "", false, {-1, -1, -1}, -1.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cad->GetEntityTypeName(c.handle), c.type) << c.type;
        EXPECT_EQ(cad->GetLayerName(c.handle), c.layer) << c.type;
        EXPECT_EQ(cad->GetInsertNameOf(c.handle), c.insertName) << c.type;
        EXPECT_EQ(cad->GetInsertNameOfEx(c.handle, 1, 2), c.insertName) << c.type;
        CString name("alt");
        // Dereferencing insertName reads its first character, which is zero for an empty string.
        // The call must therefore succeed exactly where a name is expected.
        EXPECT_EQ(cad->GetInsertName(1, c.handle, name), *c.insertName != 0) << c.type;
        EXPECT_EQ(name, *c.insertName ? CString(c.insertName) : CString("alt")) << "untouched otherwise";
        tvkBasePoint3d at(-1, -1, -1);
        double angle = -1.0;
        EXPECT_EQ(cad->GetInsertionPointAndRotation(c.handle, at, angle), c.placed) << c.type;
        EXPECT_EQ(at, c.point) << c.type;
        EXPECT_DOUBLE_EQ(angle, c.angle) << c.type;
        // The variant without the rotation has to give the same result and point, and must leave
        // the same marker values alone.
        tvkBasePoint3d only(-1, -1, -1);
        EXPECT_EQ(cad->GetInsertionPoint(c.handle, only), c.placed);
        EXPECT_EQ(only, c.point);
    }
}

TEST_F(Entities, VerticesPerCurveKind)
{
    const CString line = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))));
    const CString light = Handle(lwpolyline({AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 5, 0)}));
    const CString empty = Handle(lwpolyline({}));
    // The vertices are given with z 0 and the polyline with elevation 3, so they are expected back
    // at z 3. The 3D polyline below keeps a z of its own for each vertex.
    const CString heavy2d = Handle(append(new AcDb2dPolyline(
        AcDb::k2dSimplePoly, Vertices({AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)}), 3.0)));
    const CString heavy3d = Handle(append(new AcDb3dPolyline(
        AcDb::k3dSimplePoly, Vertices({AcGePoint3d(0, 0, 1), AcGePoint3d(0, 0, 2), AcGePoint3d(1, 0, 3)}))));
    const CString point = Handle(append(new AcDbPoint(AcGePoint3d(1, 2, 3))));

    const struct {
        CString handle;
        const char* type;
        std::vector<tvkBasePoint3d> vertices;
    } cases[] = {
        {line, "LINE", {{0, 0, 0}, {10, 0, 0}}},
        {light, "LWPOLYLINE", {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}},
        {empty, "LWPOLYLINE", {}},
        {heavy2d, "POLYLINE", {{1, 1, 3}, {2, 1, 3}}},
        {heavy3d, "POLYLINE", {{0, 0, 1}, {0, 0, 2}, {1, 0, 3}}},
        {point, "POINT", {}},
        {CString("0"), "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cad->GetEntityTypeName(c.handle), c.type);
        CArray<tvkBasePoint3d> points;
        // The array starts with a foreign point. It must be gone after the call, even where there
        // are no vertices to deliver, as for the point and the handle 0.
        points.Add(tvkBasePoint3d(9, 9, 9));
        EXPECT_EQ(cad->GetVertices(c.handle, points), static_cast<int>(c.vertices.size())) << c.type;
        EXPECT_EQ(Points(points), c.vertices) << c.type;
    }
}

TEST_F(Entities, BlockConnectionsInTagNumberOrder)
{
    // Each attribute's text equals its tag, so the texts of the returned records show the order
    // directly. Tags with a number come first by that number: P2 and P1 come back as P1 and P2,
    // ahead of X and Y.
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> attributes;
        std::vector<CString> order;
    } cases[] = {
        {{{"P2", "P2"}, {"P1", "P1"}, {"X", "X"}, {"Y", "Y"}}, {"P1", "P2", "X", "Y"}},
        // The exchange sort swaps P1 with X and so reverses the two tags
        // without number.
        {{{"X", "X"}, {"Y", "Y"}, {"P1", "P1"}}, {"P1", "Y", "X"}},
    };
    for (const auto& c : cases) {
        const CString ref = Handle(blockReference("S_415", AcGePoint3d(0, 0, 0), c.attributes));
        CArray<tvkNetAnschluss*> records;
        ASSERT_TRUE(cad->GetConnections(ref, CString("*"), 0, records));
        EXPECT_EQ(TextsAndDelete(records), c.order);
    }

    // P1 has an empty text and still counts as a connection, since the tag decides. The pattern P#
    // takes a P followed by one digit, which leaves DN out.
    const CString ref = Handle(blockReference("S_415", AcGePoint3d(0, 0, 0), {{"P1", ""}, {"P2", "Ausgang"}, {"DN", "20"}}));
    CArray<tvkNetAnschluss*> records;
    // One record is in the array beforehand. Two tags match, so three records afterwards show that
    // the call adds to the array and does not clear it.
    records.Add(new tvkNetAnschluss);
    ASSERT_TRUE(cad->GetConnections(ref, CString("P#"), 0, records));
    ASSERT_EQ(records.GetSize(), 3) << "appended to what the array held";
    EXPECT_EQ(records[1]->position, tvkBasePoint3d(0, 0, 0)) << "the attribute's position";
    EXPECT_EQ(records[2]->position, tvkBasePoint3d(1, 0, 0));
    // The first empty text belongs to the record added beforehand, the second to P1.
    EXPECT_EQ(TextsAndDelete(records), (std::vector<CString>{"", "", "Ausgang"}));

    // The array was emptied by the helper just before, so its size of 0 shows that a pattern
    // without a match adds no record.
    EXPECT_FALSE(cad->GetConnections(ref, CString("Q*"), 0, records)) << "no tag matches";
    EXPECT_EQ(records.GetSize(), 0);
    CArray<tvkBasePoint3d> points;
    EXPECT_TRUE(cad->GetConnectionPoints(ref, CString("P*"), 0, points));
    EXPECT_EQ(Points(points), (std::vector<tvkBasePoint3d>{{0, 0, 0}, {1, 0, 0}}));
    // Here the two calls differ: without a matching tag GetConnections answers false, but this one
    // answers true. A caller has to look at the number of points. The two points from the call
    // before are cleared.
    EXPECT_TRUE(cad->GetConnectionPoints(ref, CString("Q*"), 0, points)) << "a block reference answers true";
    EXPECT_TRUE(points.GetSize() == 0);
}

TEST_F(Entities, ConnectionPointsOfCurvesAndTheRest)
{
    const CString line = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))));
    const CString light = Handle(lwpolyline({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)}));
    // The last vertex repeats the first, so the polyline has no free ends and no connection is
    // expected.
    const CString closed = Handle(lwpolyline({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0)}));
    const CString dot = Handle(append(new AcDbLine(AcGePoint3d(3, 3, 0), AcGePoint3d(3, 3, 0))));
    const CString text = Handle(append(new AcDbText(AcGePoint3d(7, 7, 0), u"Hallo")));

    // The order of the ends depends on the kind of curve: a line gives its start first, a
    // lightweight polyline its end first. Code that uses the points must not take the first one
    // for the start.
    const struct {
        CString handle;
        bool found;
        std::vector<tvkBasePoint3d> points;
    } cases[] = {
        {line, true, {{0, 0, 0}, {10, 0, 0}}},
        {light, true, {{10, 0, 0}, {0, 0, 0}}},
        {closed, false, {}},
        {dot, false, {}},
        {text, false, {}},
        {CString("FFFFFF"), false, {}},
    };
    for (const auto& c : cases) {
        CArray<tvkBasePoint3d> points;
        // Unlike the record array, the point array is replaced: this point must disappear whether
        // or not the call succeeds.
        points.Add(tvkBasePoint3d(9, 9, 9));
        EXPECT_EQ(cad->GetConnectionPoints(c.handle, CString("*"), 0, points), c.found) << c.handle;
        EXPECT_EQ(Points(points), c.points) << c.handle;

        CArray<tvkNetAnschluss*> records;
        EXPECT_EQ(cad->GetConnections(c.handle, CString("*"), 0, records), c.found) << c.handle;
        std::vector<tvkBasePoint3d> positions;
        // The positions are copied first, because the helper on the next line deletes the records.
        // Its returned texts are of no interest here.
        for (INT_PTR i = 0; i < records.GetSize(); ++i) positions.push_back(records[i]->position);
        TextsAndDelete(records);
        // The records must agree with the points in number, order and position, so the two calls
        // can be used side by side.
        EXPECT_EQ(positions, c.points) << c.handle;
    }

    CMap<int, int, CString, const CString&> texts;
    EXPECT_FALSE(cad->GetCrossSection(line, 0, 0, texts)) << "no connected object";
}

} // namespace
