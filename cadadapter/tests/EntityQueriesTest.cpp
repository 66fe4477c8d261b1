// Single properties through the CAD interface: component values and
// catalogue data, entity variables, colours, highlighting, extents, a
// block's polyline points, moving, placement and plane axes.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDb2dPolyline.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/ConnectedObjects.h"
#include "platform/model3d/tvkDbContourArea.h"

#include <cmath>
#include <vector>

namespace {

using EntityQueries = AdapterTest;

CString Handle(AcDbObjectId id) { return handleStringFromObjId(id); }

AcGePoint3dArray Vertices(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray out;
    for (const AcGePoint3d& p : points) out.append(p);
    return out;
}

// The smaller corner comes first and the larger second, so an expected box can be written in the
// tables as six plain numbers.
struct Box {
    double x0, y0, z0, x1, y1, z1;
};

std::vector<Box> Boxes(const CArray<tvkBaseExtents>& parts)
{
    std::vector<Box> out;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        const tvkBasePoint3d& a = parts[i].minPoint();
        const tvkBasePoint3d& b = parts[i].maxPoint();
        out.push_back({a.x, a.y, a.z, b.x, b.y, b.z});
    }
    return out;
}

bool operator==(const Box& a, const Box& b)
{
    // Exact comparison works here because the expected coordinates are small whole numbers, which
    // a double holds without rounding.
    return a.x0 == b.x0 && a.y0 == b.y0 && a.z0 == b.z0 && a.x1 == b.x1 && a.y1 == b.y1 && a.z1 == b.z1;
}

// GoogleTest finds this function through the argument's type and uses it to print boxes in a
// failed comparison. Nothing in the test code calls it by name, hence the attribute.
[[maybe_unused]] void PrintTo(const Box& b, std::ostream* os)
{
    *os << "(" << b.x0 << "," << b.y0 << "," << b.z0 << ")-(" << b.x1 << "," << b.y1 << "," << b.z1 << ")";
}

TEST_F(EntityQueries, ExtentsPerEntityKind)
{
    // Three vertices and the closed flag make three sides, but two boxes are expected: the closing
    // side from (4, 3) back to (0, 0) gets none. The elevation of 7 is flattened to z 0.
    AcDbPolyline* closed = new AcDbPolyline;
    closed->addVertexAt(0, AcGePoint2d(0, 0));
    closed->addVertexAt(1, AcGePoint2d(4, 0));
    closed->addVertexAt(2, AcGePoint2d(4, 3));
    closed->setClosed(true);
    closed->setElevation(7);
    const CString light = Handle(append(closed));
    // Each segment yields a box of its own, so four vertices in a row give three boxes and not a
    // single one from 0 to 30.
    const CString heavy = Handle(append(new AcDb2dPolyline(
        AcDb::k2dSimplePoly, Vertices({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}))));
    const CString line = Handle(append(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 9))));
    // A line without length opens and is answered with true, but adds no box and leaves the total
    // empty.
    const CString zero = Handle(append(new AcDbLine(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1))));
    const CString point = Handle(append(new AcDbPoint(AcGePoint3d(1, 2, 3))));
    // A block with one line, placed at (100, 0, 5): flattened.
    auto* record = new AcDbBlockTableRecord;
    record->setName(u"STRICH");
    const AcDbObjectId block = InsertBlockDef(record);
    // The block is opened again by the id that InsertBlockDef returned, so that its line can be
    // appended.
    AcDbBlockTableRecord* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, block, AcDb::kForWrite), Acad::eOk);
    // The line ends at (10, 2, 1). With the insertion at (100, 0, 5) its box runs from 100 to 110
    // in x and from 0 to 2 in y. Both heights, the line's and the insertion's, are dropped.
    auto* inner = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 2, 1));
    open->appendAcDbEntity(inner);
    inner->close();
    open->close();
    const CString ref = Handle(append(new AcDbBlockReference(AcGePoint3d(100, 0, 5), block)));
    const CString empty = Handle(blockReference("LEER", AcGePoint3d(0, 0, 0)));
    // The contour area is the exception to flattening: its outline lies at z 3000 and the box
    // keeps that height. It also gives one box for the whole outline, not one for each side.
    auto* contour = new tvkDbContourArea;
    AcGePoint3dArray outline;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 3000), AcGePoint3d(400, 0, 3000), AcGePoint3d(400, 300, 3000)})
        outline.append(p);
    contour->setKontur(outline);
    const CString area = Handle(append(contour));

    // The column opens is the expected return value. It tells an entity without extents, such as a
    // point, from a handle that finds nothing; both give an empty list of parts.
    const struct {
        const char* what;
        CString handle;
        bool opens;
        std::vector<Box> parts;
    } rows[] = {
        {"closed lightweight polyline", light, true, {{0, 0, 0, 4, 0, 0}, {4, 0, 0, 4, 3, 0}}},
        {"2D polyline", heavy, true, {{0, 0, 0, 10, 0, 0}, {10, 0, 0, 20, 0, 0}, {20, 0, 0, 30, 0, 0}}},
        {"line", line, true, {{1, 2, 0, 4, 6, 0}}},
        {"zero-length line", zero, true, {}},
        {"point", point, true, {}},
        {"block reference", ref, true, {{100, 0, 0, 110, 2, 0}}},
        {"empty block", empty, true, {}},
        {"contour area, not flattened", area, true, {{0, 0, 3000, 400, 300, 3000}}},
        {"stale handle", CString("FFFFF"), false, {}},
    };
    for (const auto& row : rows) {
        tvkBaseExtents total;
        CArray<tvkBaseExtents> parts;
        for (bool plain : {false, true}) {
            // Both outputs must be cleared for each pass, because GetExtents adds to them. Without
            // this, the second pass would find the boxes of the first one as well.
            total.reset();
            parts.RemoveAll();
            EXPECT_EQ(cad->GetExtents(row.handle, total, parts, plain), row.opens) << row.what;
            EXPECT_EQ(Boxes(parts), row.parts) << row.what << (plain ? " plain" : "");
        }
        if (row.parts.empty()) {
            EXPECT_TRUE(total.isEmpty()) << row.what;
        }
    }
    tvkBaseExtents total;
    CArray<tvkBaseExtents> parts;
    ASSERT_TRUE(cad->GetExtents(heavy, total, parts, false));
    EXPECT_EQ(total.minPoint(), tvkBasePoint3d(0, 0, 0));
    EXPECT_EQ(total.maxPoint(), tvkBasePoint3d(30, 0, 0));
    // A second entity widens the total and appends its own.
    ASSERT_TRUE(cad->GetExtents(line, total, parts, false));
    // Three boxes of the polyline and one of the line make four. The total takes x 30 from the
    // polyline and y 6 from the line, and z stays 0 although the line reaches 9.
    EXPECT_EQ(parts.GetSize(), 4);
    EXPECT_EQ(total.maxPoint(), tvkBasePoint3d(30, 6, 0));
}

TEST_F(EntityQueries, ColoursByLayerByBlockAndExplicit)
{
    // The layer's colour is 5, which is what an entity coloured by layer must show as its
    // effective colour.
    tvkLayerUtil::addLayer(CString("BLAU"), CString(), -3, 5);
    const CString byLayer = Handle(onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "BLAU"));
    const CString explicitRed = Handle(onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "BLAU"));
    const CString byBlock = Handle(onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "BLAU"));
    // Colour 1 is an explicit one, while 0 stands for by block. The first line is left alone and
    // keeps its by-layer colour.
    for (const auto& [handle, index] : {std::pair{explicitRed, 1}, std::pair{byBlock, 0}}) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, objIdFromHandleString(handle, nullptr, nullptr, false), AcDb::kForWrite), Acad::eOk);
        e->setColorIndex(static_cast<Adesk::UInt16>(index));
        e->close();
    }

    // Index 256 means by layer and is resolved to the layer's 5. Index 0 is handed back as it is,
    // since the entity is not looked at through a block insertion here.
    const struct {
        CString handle;
        int own;
        int effective;
    } rows[] = {{byLayer, 256, 5}, {explicitRed, 1, 1}, {byBlock, 0, 0}};
    for (const auto& row : rows) {
        int index = -1;
        EXPECT_TRUE(cad->GetColorIndex(row.handle, index));
        EXPECT_EQ(index, row.own);
        EXPECT_EQ(cad->GetEffectiveColorIndex(row.handle), row.effective);
    }
    // An odd start value shows that a failed call does not write to the output.
    int untouched = -7;
    EXPECT_FALSE(cad->GetColorIndex(CString("0"), untouched));
    EXPECT_EQ(untouched, -7);
    EXPECT_EQ(cad->GetEffectiveColorIndex(CString("FFFFF")), 256) << "a fresh colour when nothing opens";

    // The colour is passed by address, so a null pointer can stand for no colour and is refused.
    // After the change the entity has its own colour 3, and the layer's 5 no longer shows.
    const unsigned short green = 3;
    EXPECT_TRUE(cad->SetColorIndex(byLayer, &green));
    EXPECT_EQ(cad->GetEffectiveColorIndex(byLayer), 3);
    EXPECT_FALSE(cad->SetColorIndex(byLayer, nullptr));
    EXPECT_FALSE(cad->SetColorIndex(CString("FFFFF"), &green));
}

TEST_F(EntityQueries, HighlightingCountsHandlesAndSucceedsWithoutAScreen)
{
    const CString line = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    EXPECT_EQ(cad->HighlightEntity(line), 0);
    EXPECT_EQ(cad->UnhighlightEntity(line), 0);
    EXPECT_NE(cad->HighlightEntity(CString("FFFFF")), 0) << "the failed open's status";
    // The array holds an empty handle and a real one, and both calls answer 2. The result
    // therefore counts the entries passed in and does not tell how many entities were found.
    CStringArray handles;
    handles.Add(CString());
    handles.Add(line);
    EXPECT_EQ(cad->HighlightEntities(handles, true), 2);
    EXPECT_EQ(cad->UnhighlightEntities(handles), 2);
    EXPECT_TRUE(cad->HasEntries(0, handles));
    EXPECT_FALSE(cad->HasEntries(0, CStringArray()));
}

TEST_F(EntityQueries, BlockPolylinePointsAndMoving)
{
    // A block whose first entity is a closed polyline repeating its first vertex.
    auto* record = new AcDbBlockTableRecord;
    record->setName(u"UMRISS");
    const AcDbObjectId block = InsertBlockDef(record);
    AcDbBlockTableRecord* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, block, AcDb::kForWrite), Acad::eOk);
    auto* outline = new AcDbPolyline;
    // The fifth corner repeats the first although the polyline is also flagged as closed. The
    // later expectation of four points depends on this duplicate.
    const AcGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
    for (unsigned int i = 0; i < 5; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    open->appendAcDbEntity(outline);
    outline->close();
    open->close();
    const CString ref = Handle(append(new AcDbBlockReference(AcGePoint3d(100, 0, 0), block)));

    CArray<tvkBasePoint3d> points;
    // This point must be gone after the call, as the result replaces what the array held.
    points.Add(tvkBasePoint3d(9, 9, 9));
    ASSERT_TRUE(cad->GetBlockPolylinePoints(ref, points, true, 50, 200));
    // With the flag set, two points come back instead of the outline. The first is the first
    // corner at (100, 0, 0) lowered by 50, the second lies 200 further along x, at 300.
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_EQ(points[0], tvkBasePoint3d(100, 0, -50));
    EXPECT_EQ(points[1], tvkBasePoint3d(300, 0, -50));

    ASSERT_TRUE(cad->GetBlockPolylinePoints(ref, points, false, 0, 0));
    // Without the flag the corners come back in drawing coordinates, shifted by the insertion at x
    // 100. The repeated fifth vertex is left out.
    const std::vector<tvkBasePoint3d> expected = {{100, 0, 0}, {110, 0, 0}, {110, 5, 0}, {100, 5, 0}};
    ASSERT_EQ(points.GetSize(), 4) << "each corner once";
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(points[static_cast<INT_PTR>(i)], expected[i]);
    const CString empty = Handle(blockReference("NICHTS", AcGePoint3d(0, 0, 0)));
    EXPECT_FALSE(cad->GetBlockPolylinePoints(empty, points, false, 0, 0));
    // The block has no entities, so there is no polyline to read. The four points from the call
    // before are cleared.
    EXPECT_EQ(points.GetSize(), 0);

    const double by[3] = {1, 2, 3};
    // The vector is added to the insertion point: (100, 0, 0) and (1, 2, 3) give (101, 2, 3). The
    // answer 0 means success.
    EXPECT_EQ(cad->MoveEntity(ref, by), 0);
    tvkBasePoint3d at;
    ASSERT_TRUE(cad->GetInsertionPoint(ref, at));
    EXPECT_EQ(at, tvkBasePoint3d(101, 2, 3));
    const AcDbObjectId lineId = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // A line is refused with a status other than 0. Its start point is read afterwards to show
    // that it was not moved either.
    EXPECT_NE(cad->MoveEntity(Handle(lineId), by), 0);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 0, 0)) << "a line stays where it is";
    line->close();
}

TEST_F(EntityQueries, ComponentsAnswerValuesCatalogueDataAndPlacement)
{
    auto* component = new tvkDbNetComponent;
    // The reference gives the component its place and direction, and GetPlacement must return both
    // unchanged.
    component->setReference(AcGePoint3d(5, 6, 7), AcGeVector3d(0, 1, 0));
    component->setBauteildaten(15, tvkBauteildaten("Hersteller AG", "A-100", "Ventil DN 20"));
    const CString handle = Handle(append(component));
    const CString line = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    EXPECT_TRUE(cad->IsConnectedObject(handle));
    EXPECT_FALSE(cad->IsConnectedObject(line));
    EXPECT_FALSE(cad->IsConnectedObject(CString("FFFFF")));

    EXPECT_EQ(cad->GetManufacturer(handle), CString("Hersteller AG"));
    EXPECT_EQ(cad->GetArticleNumber(handle), CString("A-100"));
    EXPECT_EQ(cad->GetShortText(handle), CString("Ventil DN 20"));
    EXPECT_EQ(cad->GetManufacturer(line), CString());
    EXPECT_EQ(cad->GetManufacturer(CString()), CString());
    // A plain connected object without catalogue data answers with an empty text, just as a line
    // or an empty handle does. A caller cannot tell these cases apart by the text.
    const CString bare = Handle(append(new tvkDbConnectedObject));
    EXPECT_EQ(cad->GetShortText(bare), CString()) << "no catalogue data set";

    // Values typed by id; the setter opens the component for write itself.
    double dn = 20.0;
    // The value travels by address, and the variable's type has to fit the id: a double for 200, a
    // CString for 1 and an int for 400.
    EXPECT_TRUE(cad->SetComponentValue(handle, 200, &dn));
    CString text("Vorlauf");
    EXPECT_TRUE(cad->SetComponentValue(handle, 1, &text));
    int count = 3;
    EXPECT_TRUE(cad->SetComponentValue(handle, 400, &count));
    EXPECT_FALSE(cad->SetComponentValue(handle, 999, &count)) << "an id the object does not know";
    EXPECT_FALSE(cad->SetComponentValue(line, 200, &dn));
    // The variables for reading start at zero or empty, so the values checked below must come from
    // the component.
    double readDn = 0;
    CString readText;
    int readCount = 0;
    EXPECT_TRUE(cad->GetComponentValue(handle, 200, &readDn));
    EXPECT_DOUBLE_EQ(readDn, 20.0);
    EXPECT_TRUE(cad->GetComponentValue(handle, 1, &readText));
    EXPECT_EQ(readText, CString("Vorlauf"));
    EXPECT_TRUE(cad->GetComponentValue(handle, 400, &readCount));
    EXPECT_EQ(readCount, 3);
    // Id 201 was not set on this component. The read fails and leaves the variable at -1, so a
    // caller may put a default in it beforehand.
    double missing = -1;
    EXPECT_FALSE(cad->GetComponentValue(handle, 201, &missing)) << "a value the object lacks";
    EXPECT_EQ(missing, -1);
    EXPECT_FALSE(cad->GetComponentValue(handle, 200, nullptr));

    tvkBasePoint3d position, direction;
    double angle = -1;
    ASSERT_TRUE(cad->GetPlacement(handle, position, direction, angle));
    EXPECT_EQ(position, tvkBasePoint3d(5, 6, 7));
    EXPECT_EQ(direction, tvkBasePoint3d(0, 1, 0));
    // A component expresses its orientation through the direction alone, so the angle is set to 0
    // and does not stay at -1.
    EXPECT_EQ(angle, 0.0);
    const CString ref = Handle(blockReference("SITZ", AcGePoint3d(1, 2, 3), {}, 0.25));
    ASSERT_TRUE(cad->GetPlacement(ref, position, direction, angle));
    EXPECT_EQ(position, tvkBasePoint3d(1, 2, 3));
    // For a block reference the direction is the z axis and the rotation of 0.25 is given as the
    // angle. The two kinds therefore use the same outputs differently.
    EXPECT_EQ(direction, tvkBasePoint3d(0, 0, 1));
    EXPECT_DOUBLE_EQ(angle, 0.25);
    tvkBasePoint3d untouched(9, 9, 9);
    EXPECT_FALSE(cad->GetPlacement(line, untouched, direction, angle));
    EXPECT_EQ(untouched, tvkBasePoint3d(9, 9, 9));
}

// The lookup goes from the component to its body block. The value is set on the block first and on
// the component afterwards, so both the fallback and the precedence are seen with the same name.
TEST_F(EntityQueries, EntityVariablesFallBackToTheBodyBlock)
{
    auto* body = new AcDbBlockTableRecord;
    body->setName(u"KOERPER");
    const AcDbObjectId bodyId = InsertBlockDef(body);
    auto* component = new tvkDbNetComponent;
    component->setKoerperDetailBtrId(bodyId);
    const CString handle = Handle(append(component));
    // The variable is stored on the block definition, addressed by its handle like an entity. The
    // component has no ART of its own at this point.
    ASSERT_EQ(cad->MakeSetEntityVarString(0, "ART", "Pumpe", kVarSaveObject, Handle(bodyId)), 2);
    EXPECT_EQ(cad->GetEntityVariable(0, handle, "ART"), CString("Pumpe")) << "from the body block";
    ASSERT_NE(cad->MakeSetEntityVarString(0, "ART", "Eigene", kVarSaveObject, handle), 0);
    EXPECT_EQ(cad->GetEntityVariable(0, handle, "ART"), CString("Eigene")) << "the entity's own first";
    // Neither the component nor its body block has this name, so the answer is an empty string. A
    // line, which has no body block to fall back on, answers the same way for ART.
    EXPECT_EQ(cad->GetEntityVariable(0, handle, "FEHLT"), CString());
    EXPECT_EQ(cad->GetEntityVariable(0, CString(), "ART"), CString());
    const CString line = Handle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    EXPECT_EQ(cad->GetEntityVariable(0, line, "ART"), CString());
}

TEST_F(EntityQueries, RotatedXAxisFollowsTheArbitraryAxisRule)
{
    // The origin is well away from zero, yet the results have length 1 and start from no offset:
    // the call returns a direction, not a point in the plane.
    const double origin[3] = {10, 20, 30};
    const double up[3] = {0, 0, 1};
    const double quarter = M_PI / 2;
    double result[3] = {9, 9, 9};
    // A null angle means no rotation, so for a plane facing up the result is the world x axis.
    ASSERT_TRUE(cad->GetRotatedXAxis(origin, up, nullptr, result));
    EXPECT_NEAR(result[0], 1, 1e-12);
    EXPECT_NEAR(result[1], 0, 1e-12);
    EXPECT_NEAR(result[2], 0, 1e-12);
    // A quarter turn about z carries (1, 0, 0) to (0, 1, 0). The tolerance is needed because the
    // cosine of a rounded half pi is not exactly 0.
    ASSERT_TRUE(cad->GetRotatedXAxis(origin, up, &quarter, result));
    EXPECT_NEAR(result[0], 0, 1e-12);
    EXPECT_NEAR(result[1], 1, 1e-12);
    // A plane facing x: the rule gives the world y axis as its x axis.
    const double side[3] = {1, 0, 0};
    // By the arbitrary axis rule the x axis is the cross product of world z and the normal, unless
    // the normal is close to world z. Here (0, 0, 1) and (1, 0, 0) give (0, 1, 0).
    ASSERT_TRUE(cad->GetRotatedXAxis(origin, side, nullptr, result));
    EXPECT_NEAR(result[0], 0, 1e-12);
    EXPECT_NEAR(result[1], 1, 1e-12);
    EXPECT_NEAR(result[2], 0, 1e-12);
    // A normal of length zero defines no plane, so the call refuses it and the result array keeps
    // its sevens.
    const double none[3] = {0, 0, 0};
    double kept[3] = {7, 7, 7};
    EXPECT_FALSE(cad->GetRotatedXAxis(origin, none, nullptr, kept));
    EXPECT_EQ(kept[0], 7);
    EXPECT_FALSE(cad->GetRotatedXAxis(nullptr, up, nullptr, kept));
    // The array starts with fives, so the 0 and the 1 checked below must have been written by the
    // call.
    double z[3] = {5, 5, 5};
    cad->GetZAxis(z);
    EXPECT_EQ(z[2], 1.0);
    EXPECT_EQ(z[0], 0.0);
}

} // namespace
