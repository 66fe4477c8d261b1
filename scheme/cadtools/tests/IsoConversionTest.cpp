// Isometric conversion: the oblique transformation, the names of isometric
// blocks and symbol files, a small drawing made isometric at 30 and 45
// degrees (saved and audited), references turned into isometric copies
// with their attribute texts, and radiators drawn in isometric drawings.
#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/cadtools/IsoConversion.h"
#include "scheme/cadtools/RadiatorDrawing.h"
#include "scheme/cadtools/tests/FittingsFixture.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbArc.h"
#include "platform/arx/AcDbEllipse.h"
#include "platform/arx/AcDbHatch.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyFaceMesh.h"
#include "platform/arx/AcDbSolid.h"
#include "platform/arx/AcDbSpline.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/AcDbTrace.h"
#include "platform/arx/AcDbVertex.h"
#include "platform/cadkit/BlockDefs.h"

#include <cmath>
#include <map>

namespace {

// Converts drawings to isometric form and compares the results with coordinates worked out by hand
// or by tIsoTransform itself. The first tests pin down that transformation and the naming of
// isometric copies; the later ones rely on both while converting single entities, block references
// with attributes, and radiators. Drawing tests read results back by object id, because conversion
// can put a new object in place of the old. Several end by checking that no object is still open,
// so each one opened on the way has to be closed again.
constexpr double kPi = 3.14159265358979323846;
const double k30 = kPi / 6.0, k45 = kPi / 4.0, k90 = kPi / 2.0;

// The default tolerance suits expected values written with three decimals, such as -606.218;
// comparisons with computed values pass 1e-9 instead.
bool Near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-3) { return a.distanceTo(b) <= tol; }

TEST(IsoTables, TheObliqueTransformation)
{
    struct Case {
        double Alpha;
        AcGePoint3d In, Out;
    };
    const double c30 = std::cos(k30) * 10, s30 = std::sin(k30) * 10, c45 = std::cos(k45) * 10;
    // In formulas, x' = x cos(alpha) and y' = y + z + x sin(alpha). At 30 degrees (10, 0, 0)
    // becomes (8.660, 5, 0). Y and z both end up pointing straight up, so (0, 10, 0) and (0, 0,
    // 10) fall on the same point. At 45 degrees sine and cosine are equal, which is why c45 serves
    // for both coordinates.
    const Case cases[] = {
        {k30, {10, 0, 0}, {c30, s30, 0}}, {k30, {0, 10, 0}, {0, 10, 0}}, {k30, {0, 0, 10}, {0, 10, 0}},
        {k45, {10, 0, 0}, {c45, c45, 0}}, {k45, {0, 10, 0}, {0, 10, 0}}, {k45, {0, 0, 10}, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        tIsoTransform t(c.Alpha, k90);
        // Compute comes after the parameters are given and before the first Apply.
        t.Compute();
        EXPECT_TRUE(Near(t.Apply(c.In), c.Out, 1e-9)) << c.In.x << " " << c.In.y << " " << c.In.z;
    }
    tIsoTransform moved(k30, k90, {100, 100, 0}, {200, 50, 5});
    moved.Compute();
    // The first point is subtracted before the transformation and the second added after it: (110,
    // 100, 0) leaves (10, 0, 0), which becomes (8.660, 5, 0) and then (208.660, 55, 5). The
    // target's z is thus kept and not folded into y.
    EXPECT_TRUE(Near(moved.Apply({110, 100, 0}), AcGePoint3d(200 + c30, 50 + s30, 5), 1e-9)) << "displaced, target z";
    EXPECT_DOUBLE_EQ(moved.Skew, -k30);
    tIsoTransform straight(0.0, k90);
    straight.Compute();
    EXPECT_EQ(straight.Skew, 0.0);
}

TEST(IsoTables, BlockNames)
{
    EXPECT_EQ(IsoBlockName(CString(u"Pump"), k45, 0.0, AcGeVector3d::kZAxis, AcGeScale3d(1)), u"Pump_ISO45");
    // Each departure from the plain case adds its own part to the name: R with the rotation in
    // degrees, S with the three scale factors run together (-1, 1, 1 gives -111), N with the
    // normal (0, 0, -1 gives 00-1). References in different positions therefore get separate
    // definitions.
    EXPECT_EQ(IsoBlockName(CString(u"Pump"), k45, k90, AcGeVector3d::kZAxis, AcGeScale3d(1)), u"Pump_ISO45R90");
    EXPECT_EQ(IsoBlockName(CString(u"Pump"), k45, k90, AcGeVector3d::kZAxis, AcGeScale3d(-1, 1, 1)),
              u"Pump_ISO45R90S-111");
    EXPECT_EQ(IsoBlockName(CString(u"Pump"), k30, 0.0, -AcGeVector3d::kZAxis, AcGeScale3d(1)), u"Pump_ISO30N00-1");
}

using IsoDrawing = FittingsFixture;

TEST_F(IsoDrawing, PreparedSymbolFiles)
{
    struct Case {
        int Type;
        const char16_t* Name;
    };
    // With no file given just the name changes, by drawing type: 1 leaves it alone, 3 adds _ISO30R
    // and 4 adds _ISO45.
    for (const Case& c : {Case{1, u"Pumpe"}, Case{3, u"Pumpe_ISO30R"}, Case{4, u"Pumpe_ISO45"}}) {
        setDrawingType(c.Type);
        CString name(u"Pumpe"), file;
        GetIsoSymbolName(name, file);
        EXPECT_EQ(name, c.Name) << c.Type;
        EXPECT_TRUE(file.IsEmpty());
    }
    // A variant file that does not exist keeps name and path.
    setDrawingType(4);
    CString name(u"Pumpe"), file = path("Pumpe.dwg");
    const CString before = file;
    GetIsoSymbolName(name, file);
    EXPECT_EQ(name, u"Pumpe");
    EXPECT_EQ(file, before);
}

// The small drawing, converted entity by entity at the angle.
void ConvertModelSpace(double alpha)
{
    tIsoTransform t(alpha, k90);
    t.Compute();
    AcDbObjectIdArray ids;
    // The ids are gathered before anything is converted, so polylines that replace circles during
    // the loop are not in the list and are not slanted a second time.
    CollectObjectsOfClass(ids, AcDbEntity::desc());
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        AcDbEntity* replacement = nullptr;
        // A curve that cannot keep its class comes back through replacement. Just the original is
        // closed here; the open count checked by the caller would reveal a replacement left open.
        ConvertEntityToIso(e, t, nullptr, replacement);
        e->close();
    }
}

TEST_F(IsoDrawing, ASmallDrawingAt30And45Degrees)
{
    for (const double alpha : {k30, k45}) {
        SCOPED_TRACE(alpha);
        // The framework calls SetUp once per test, so the second angle gets its empty drawing by
        // hand. Without this the polyline count below would include those of the first angle.
        TearDown();
        SetUp();
        const double c = std::cos(alpha), s = std::sin(alpha);
        const AcDbObjectId line = InsertEntity(new AcDbLine({0, 0, 0}, {100, 0, 0}));
        const AcDbObjectId point = InsertEntity(new AcDbPoint({0, 0, 10}));
        // A slanted circle is no longer a circle, so circle, arc and ellipse have to become
        // polylines. The same holds for the bulged polyline below, whose bulge of 1 stands for a
        // half circle.
        InsertEntity(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 10));
        InsertEntity(new AcDbArc({0, 0, 0}, 10, 0, kPi / 2));
        InsertEntity(new AcDbEllipse({50, 50, 0}, AcGeVector3d::kZAxis, {20, 0, 0}, 0.5));
        auto* bulged = new AcDbPolyline;
        bulged->addVertexAt(0, {0, 0}, 1.0);
        bulged->addVertexAt(1, {20, 0});
        InsertEntity(bulged);
        const AcDbObjectId text = InsertEntity(new AcDbText({10, 0, 0}, u"Text"));
        const AcDbObjectId solid = InsertEntity(new AcDbSolid({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}));
        const AcDbObjectId trace = InsertEntity(new AcDbTrace);
        AcGePoint3dArray control;
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(20, 10, 0), AcGePoint3d(30, 0, 0)})
            control.append(p);
        AcGeDoubleArray knots;
        // Four control points of degree 3 need 4 + 3 + 1 = 8 knots; repeating each end four times
        // makes the curve start and end on its outer control points. The weights stay empty
        // because the spline is not rational.
        for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
        AcGeDoubleArray weights;
        const AcDbObjectId spline = InsertEntity(new AcDbSpline(3, false, false, false, control, knots, weights));
        auto* hatch = new AcDbHatch;
        AcGePoint2dArray loop;
        for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10)}) loop.append(p);
        hatch->appendLoop(AcDbHatch::kPolyline, loop, AcGeDoubleArray());
        const AcDbObjectId hatchId = InsertEntity(hatch);
        auto* mesh = new AcDbPolyFaceMesh;
        const AcDbObjectId meshId = InsertEntity(mesh);
        {
            AcDbPolyFaceMesh* m = nullptr;
            ASSERT_EQ(acdbOpenObject(m, meshId, AcDb::kForWrite), Acad::eOk);
            auto* vertex = new AcDbPolyFaceMeshVertex({10, 0, 0});
            ASSERT_EQ(m->appendVertex(vertex), Acad::eOk);
            // appendVertex leaves the new vertex open, so it needs a close of its own besides that
            // of the mesh.
            vertex->close();
            m->close();
        }

        ConvertModelSpace(alpha);
        AcDbLine* l = nullptr;
        ASSERT_EQ(acdbOpenObject(l, line, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(Near(l->endPoint(), AcGePoint3d(100 * c, 100 * s, 0)));
        l->close();
        AcDbPoint* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, point, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(Near(p->position(), AcGePoint3d(0, 10, 0))) << "10 up";
        p->close();
        EXPECT_TRUE(circles().empty()) << "the circle is a polyline now";
        AcDbObjectIdArray polylines;
        CollectObjectsOfClass(polylines, AcDbPolyline::desc());
        ASSERT_EQ(polylines.length(), 4) << "circle, arc, ellipse and the bulged polyline";
        std::vector<size_t> counts;
        for (int i = 0; i < polylines.length(); ++i) counts.push_back(vertices(polylines[i]).size());
        // Sorted because the order in which the polylines are collected does not matter; the
        // circle and the whole ellipse have to be the two largest, each with 360 / 10 = 36
        // vertices.
        std::sort(counts.begin(), counts.end());
        EXPECT_EQ(counts.back(), 36u) << "the circle";
        EXPECT_EQ(counts[counts.size() - 2], 36u) << "the whole ellipse, every 10 degrees of its parameter";
        tIsoTransform t(alpha, k90);
        t.Compute();
        bool circleFound = false;
        for (int i = 0; i < polylines.length(); ++i) {
            const auto v = vertices(polylines[i]);
            // Circle and ellipse both have 36 vertices, so the first vertex tells them apart: the
            // ellipse spans x from 30 to 70 before conversion and cannot start at T(10, 0, 0).
            if (v.size() == 36) circleFound = circleFound || Near(v[0], t.Apply({10, 0, 0}), 1e-9);
            for (const AcGePoint3d& q : v) EXPECT_NEAR(q.z, 0.0, 1e-12);
        }
        EXPECT_TRUE(circleFound) << "vertex 0 is T(centre + (r, 0))";
        AcDbText* tx = nullptr;
        ASSERT_EQ(acdbOpenObject(tx, text, AcDb::kForRead), Acad::eOk);
        // The text lay along x, so it turns by the full angle to follow the slanted axis.
        EXPECT_NEAR(tx->rotation(), alpha, 1e-9);
        EXPECT_TRUE(Near(tx->position(), t.Apply({10, 0, 0}), 1e-9));
        tx->close();
        AcDbSolid* so = nullptr;
        ASSERT_EQ(acdbOpenObject(so, solid, AcDb::kForRead), Acad::eOk);
        AcGePoint3d corner;
        so->getPointAt(3, corner);
        // The corner opposite the origin shows both axes at once: at 30 degrees (10, 10, 0)
        // becomes (8.660, 15, 0).
        EXPECT_TRUE(Near(corner, t.Apply({10, 10, 0}), 1e-9));
        so->close();
        AcDbSpline* sp = nullptr;
        ASSERT_EQ(acdbOpenObject(sp, spline, AcDb::kForRead), Acad::eOk);
        AcGePoint3d cp;
        sp->getControlPointAt(2, cp);
        // The transformation is affine, so moving the control points moves the whole curve with
        // them.
        EXPECT_TRUE(Near(cp, t.Apply({20, 10, 0}), 1e-9));
        sp->close();
        AcDbHatch* h = nullptr;
        ASSERT_EQ(acdbOpenObject(h, hatchId, AcDb::kForRead), Acad::eOk);
        Adesk::Int32 type = 0;
        AcGePoint2dArray back;
        AcGeDoubleArray bulges;
        ASSERT_EQ(h->getLoopAt(0, type, back, bulges), Acad::eOk);
        // Hatch loops are stored as 2D points; z = 0 is added just for the comparison.
        EXPECT_TRUE(Near(AcGePoint3d(back[1].x, back[1].y, 0), t.Apply({10, 0, 0}), 1e-9));
        h->close();
        AcDbPolyFaceMesh* m = nullptr;
        ASSERT_EQ(acdbOpenObject(m, meshId, AcDb::kForRead), Acad::eOk);
        std::unique_ptr<AcDbObjectIterator> it(m->vertexIterator());
        ASSERT_NE(AcDbVertex::cast(it->entity()), nullptr);
        EXPECT_TRUE(Near(AcDbVertex::cast(it->entity())->position(), t.Apply({10, 0, 0}), 1e-9));
        m->close();
        (void)trace;
        EXPECT_EQ(acdbOpenObjectCount(), 0);
        const CString file = auditPath(alpha == k30 ? "iso30.dxf" : "iso45.dxf");
        ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
        // The script prints the number of errors ezdxf finds in the saved file, hence the
        // comparison with the text "0".
        EXPECT_EQ(ezdxf(file, "print(len(ezdxf.readfile(path).audit().errors))\n"), "0");
    }
}

TEST_F(IsoDrawing, ReferencesGetIsometricCopies)
{
    const AcDbObjectId pump = symbolBlock(u"Pump", {});
    AcDbObjectId plain = insert(pump, {0, 0, 0});
    // The id is passed by reference and afterwards names the isometric reference, so the checks
    // that follow look at the new object.
    ASSERT_EQ(ConvertBlockRefToIso45(plain), 1);
    EXPECT_EQ(getBlockname(plain), u"Pump_ISO45");
    EXPECT_TRUE(IsIso45Block(plain));
    AcDbBlockTableRecord* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, getBlockDefId("Pump_ISO45"), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* raw = nullptr;
    def->newIterator(raw);
    // newIterator hands the iterator to the caller, who has to delete it; the smart pointer does
    // so even when an ASSERT leaves the test early.
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    AcDbEntity* first = nullptr;
    ASSERT_EQ(it->getEntity(first, AcDb::kForRead), Acad::eOk);
    // The pump's line is (-1, 0)-(1, 0) here; at 45 degrees it runs along
    // the diagonal.
    ASSERT_NE(AcDbLine::cast(first), nullptr);
    // Rotation is 0 here, so the copied line shows the bare transformation: (-1, 0, 0) becomes
    // (-0.707, -0.707, 0).
    EXPECT_TRUE(Near(AcDbLine::cast(first)->startPoint(), AcGePoint3d(-std::cos(k45), -std::sin(k45), 0), 1e-9));
    first->close();
    def->close();
    AcDbObjectId turned = insert(pump, {50, 0, 0}, 1.0, k90);
    ASSERT_EQ(ConvertBlockRefToIso45(turned), 1);
    EXPECT_EQ(getBlockname(turned), u"Pump_ISO45R90");
    AcDbObjectId again = insert(pump, {80, 0, 0}, 1.0, k90);
    ASSERT_EQ(ConvertBlockRefToIso45(again), 1);
    EXPECT_EQ(getBlockname(again), u"Pump_ISO45R90") << "the copy is reused";
    AcDbObjectId mirrored = TorvekInsert(pump, AcDbObjectId::kNull, {100, 0, 0}, k90, AcGeScale3d(-1, 1, 1));
    ASSERT_EQ(ConvertBlockRefToIso45(mirrored), 1);
    EXPECT_EQ(getBlockname(mirrored), u"Pump_ISO45R90S-111");
    AcDbObjectId gone;
    // A null id converts nothing and returns 0, where the successful calls above return 1.
    EXPECT_EQ(ConvertBlockRefToIso45(gone), 0);
    EXPECT_FALSE(IsIso45Block(insert(pump, {0, 0, 0})));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// Tag -> position of a reference's attributes.
std::map<CString, AcGePoint3d> attributePositions(AcDbObjectId refId)
{
    std::map<CString, AcGePoint3d> out;
    AcDbBlockReference* ref = nullptr;
    // A reference that cannot be opened gives an empty map, which the callers' size check or at()
    // then reports.
    if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return out;
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; it && !it->done(); it->step()) {
        AcDbAttribute* a = nullptr;
        if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        out[CString(a->tagConst())] = a->position();
        a->close();
    }
    ref->close();
    return out;
}

// The isometric copy of a reference takes the attributes of the copied
// definition, with the old reference's texts by tag; a tag the old one
// lacks (the definition gained it after the insertion) keeps its default,
// a constant one makes no attribute.
TEST_F(IsoDrawing, AnIsometricReferenceKeepsItsAttributeTextsByTag)
{
    const AcDbObjectId valve = symbolBlock(u"Ventil", {{u"P1", u"XW", {-5, 0, 0}}, {u"NR", u"0", {0, 5, 0}}});
    const AcDbObjectId old = insert(valve, {100, 0, 0});
    ASSERT_EQ(SetAttributeText(old, u"P1", u"VL"), TRUE);
    ASSERT_EQ(SetAttributeText(old, u"NR", u"12"), TRUE);
    // Added after the insertion, so the old reference has no NAME attribute; the count of 2 below
    // confirms that the definition's change did not reach it.
    appendAcDbEntity(new AcDbAttributeDefinition({5, 0, 0}, u"Ventil", u"NAME", u"NAME"), valve);
    auto* fixed = new AcDbAttributeDefinition({0, -5, 0}, u"fest", u"FEST", u"FEST");
    fixed->setConstant(true);
    appendAcDbEntity(fixed, valve);
    ASSERT_EQ(attributes(old).size(), 2u);

    // A copy of the id, because the conversion overwrites its argument and old is still needed for
    // the comparison.
    AcDbObjectId converted = old;
    ASSERT_EQ(ConvertBlockRefToIso45(converted), 1);
    ASSERT_NE(converted, old);
    EXPECT_EQ(getBlockname(converted), u"Ventil_ISO45");
    // P1 and NR carry the texts set on the old reference, not their defaults XW and 0; NAME brings
    // its default, and the constant FEST must not appear.
    const std::map<CString, CString> texts = {
        {CString(u"P1"), CString(u"VL")}, {CString(u"NR"), CString(u"12")}, {CString(u"NAME"), CString(u"Ventil")}};
    EXPECT_EQ(attributes(converted), texts);
    // Where the slanted definition puts them: x runs along the diagonal,
    // y stays upright.
    const double c = 5.0 * std::cos(k45);
    // Worked out for P1: (-5, 0, 0) slants to (-3.536, -3.536, 0), and the insertion point (100,
    // 0, 0) is added unslanted. NR lies on the y axis and keeps its offset of 5.
    const std::map<CString, AcGePoint3d> at = {{CString(u"P1"), {100 - c, -c, 0}},
                                               {CString(u"NR"), {100, 5, 0}},
                                               {CString(u"NAME"), {100 + c, c, 0}}};
    const auto positions = attributePositions(converted);
    // Equal sizes rule out extra attributes; a missing tag would make at() below throw.
    ASSERT_EQ(positions.size(), at.size());
    for (const auto& [tag, p] : at) EXPECT_TRUE(Near(positions.at(tag), p, 1e-9)) << tag.ToUtf8();
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// Without an old reference every attribute gets its default; no new
// reference, nothing to fill.
TEST_F(IsoDrawing, AttributesWithoutAnOldReferenceKeepTheirDefaults)
{
    const AcDbObjectId valve = symbolBlock(u"Ventil", {{u"P1", u"XW", {-5, 0, 0}}, {u"NR", u"0", {0, 5, 0}}});
    // Built directly instead of through the insert helper, so the reference starts without
    // attributes and all that are found later come from AttributeEinfuegen.
    auto* ref = new AcDbBlockReference({10, 10, 0}, valve);
    const AcDbObjectId id = InsertEntity(ref);
    ASSERT_EQ(attributes(id).size(), 0u);
    // The reference is reopened for writing because attributes are going to be added to it; the
    // function leaves it open and the test closes it.
    ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(AttributeEinfuegen(ref, nullptr), TRUE);
    ref->close();
    const std::map<CString, CString> defaults = {{CString(u"P1"), CString(u"XW")}, {CString(u"NR"), CString(u"0")}};
    EXPECT_EQ(attributes(id), defaults);
    // The definition's offset (-5, 0, 0) is added to the insertion point (10, 10, 0).
    EXPECT_EQ(attributePositions(id).at(CString(u"P1")), AcGePoint3d(5, 10, 0));
    EXPECT_EQ(AttributeEinfuegen(nullptr, nullptr), FALSE);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(IsoDrawing, ADimensionStaysAndIsNamed)
{
    const CString file = path("dimension.dxf");
    // render() also creates the block with the dimension's lines and text, so the file holds a
    // complete dimension for the reading.
    ezdxf(file, R"(
doc = ezdxf.new()
msp = doc.modelspace()
msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()
doc.saveas(path)
)");
    readBack(file);
    AcDbObjectIdArray ids;
    CollectObjectsOfClass(ids, AcDbEntity::desc());
    // The dimension as read (its clone would not keep the class it was read
    // as).
    std::vector<AcDbEntity*> list;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        // The entity is recognised by its DXF name rather than by a cast, since the class it was
        // read as is not a dimension class here. It stays open for writing in the list; the others
        // are closed at once.
        if (e->dxfTypeName() == "DIMENSION") list.push_back(e);
        else e->close();
    }
    ASSERT_EQ(list.size(), 1u);
    // Drops earlier output, so the comparison below sees just what the conversion prints.
    arxClearPrintedText();
    tIsoTransform t(k30, k90);
    t.Compute();
    ConvertEntitiesToIso(list, t);
    EXPECT_EQ(CString(arxPrintedText()),
              u"\nElement DIMENSION konnte nicht transformiert werden. Lösen Sie es ggf. vorher in Ursprung auf!");
    ASSERT_EQ(list.size(), 1u) << "it stays";
    // The entity was neither replaced nor closed by the conversion, so closing it is left to the
    // test.
    list[0]->close();
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(IsoDrawing, RadiatorsOfIsometricDrawings)
{
    struct Case {
        int Type;
        const char16_t* Name;
        AcGePoint3d Supply;
    };
    // Both supply points come from (-700, 560, 0) in the flat drawing: at 30 degrees -700 * 0.866
    // = -606.218 and 560 - 350 = 210, at 45 degrees -700 * 0.7071 = -494.975 and 560 - 494.975 =
    // 65.025.
    for (const Case& c : {Case{3, u"V_HK_0600_1200_100_ABU_ISO30R", {-606.218, 210, 0}},
                          Case{4, u"V_HK_0600_1200_100_ABU_ISO45", {-494.975, 65.025, 0}}}) {
        SCOPED_TRACE(c.Type);
        TearDown();
        SetUp();
        setDrawingType(c.Type);
        // Created after the drawing type is set; types 3 and 4 must both give a plan radiator
        // (DrawingType 1) with the isometric flag on, without the test setting either.
        tRadiatorDrawParams p;
        EXPECT_EQ(p.DrawingType, 1);
        EXPECT_EQ(p.Isometric, 1);
        p.Record.Height = 600;
        p.Record.Length = 1200;
        p.Record.Depth = 100;
        RadiatorRecord::Set(p.Record, RadiatorRecord::ConnectionCode, CString(u"ABU"), 4);
        AcDbObjectId radiator;
        ASSERT_FALSE(DrawRadiator(p, radiator, {0, 0, 0}, 0.0, CString(), nullptr).isNull());
        EXPECT_EQ(getBlockname(radiator), c.Name);
        AcDbBlockTableRecord* def = nullptr;
        ASSERT_EQ(acdbOpenObject(def, getBlockDefId(CString(c.Name)), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* raw = nullptr;
        def->newIterator(raw);
        std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
        std::vector<AcGePoint3d> outline;
        AcGePoint3d supply;
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            // Vertices of all polylines go into one list, so the count of 4 below also says that
            // the radiator has a single outline and no further polyline.
            if (auto* pl = AcDbPolyline::cast(e))
                for (unsigned int i = 0; i < pl->numVerts(); ++i) {
                    AcGePoint3d v;
                    pl->getPointAt(i, v);
                    outline.push_back(v);
                }
            if (auto* d = AcDbAttributeDefinition::cast(e))
                if (CString(d->tagConst()) == u"VL_____K") supply = d->position();
            e->close();
        }
        def->close();
        EXPECT_TRUE(Near(supply, c.Supply)) << supply.x << " " << supply.y;
        if (c.Type == 3) {
            ASSERT_EQ(outline.size(), 4u);
            // These are the corners of a 1200 by 600 rectangle centred on x: (-600, 0) becomes
            // (-519.615, -300) and (600, 600) becomes (519.615, 300 + 600).
            const AcGePoint3d expected[] = {{-519.615, -300, 0}, {519.615, 300, 0}, {519.615, 900, 0}, {-519.615, 300, 0}};
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(outline[i], expected[i])) << i;
        }
    }
}

TEST_F(IsoDrawing, TheValveOfARadiatorAt30DegreesStaysInsideItsBlock)
{
    TORVEKVARS vars;
    g_pVarStore = &vars;
    vars.make_set(CString(u"HK_VALVE_BLOCK"), CString(u"HkVentil"), kVarSaveApplication);
    setDrawingType(3);
    tRadiatorDrawParams p;
    p.Record.Height = 600;
    p.Record.Length = 1200;
    p.Record.Depth = 100;
    RadiatorRecord::Set(p.Record, RadiatorRecord::ConnectionCode, CString(u"ABU"), 4);
    p.DrawValve = 1;
    AcDbObjectId radiator;
    const AcDbObjectId drawn = DrawRadiator(p, radiator, {0, 0, 0}, 0.0, CString(), nullptr);
    // Reset before the first ASSERT, which could leave the test early and would then leave the
    // global pointing to the destroyed local vars.
    g_pVarStore = nullptr;
    ASSERT_FALSE(drawn.isNull());
    const CString name = getBlockname(radiator);
    EXPECT_EQ(name, u"V_HK_0600_1200_100_ABU_V687_ISO30R");

    AcDbBlockTableRecord* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, getBlockDefId(name), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* raw = nullptr;
    def->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    AcDbExtents radiatorBox, valveBox;
    int valves = 0;
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents own;
        // Inside the radiator's definition a block reference is the valve, and everything else
        // drawn counts as the radiator. Attribute definitions are left out of both boxes, since
        // their text would widen the radiator's and make the containment check too easy.
        if (AcDbBlockReference::cast(e)) {
            ++valves;
            if (e->getGeomExtents(own) == Acad::eOk) valveBox.addExt(own);
        } else if (!AcDbAttributeDefinition::cast(e) && e->getGeomExtents(own) == Acad::eOk) {
            radiatorBox.addExt(own);
        }
        e->close();
    }
    def->close();
    // The supply stub runs from the outline at T(-600, 560) to the supply
    // point at T(-700, 560): the valve lies on it, within the radiator.
    ASSERT_EQ(valves, 1);
    const double c30 = std::cos(k30), s30 = std::sin(k30);
    // In numbers the stub runs from (-519.615, 260) down to (-606.218, 210), so its end has the
    // smaller x and the valve's left edge is checked against stubEnd.
    const AcGePoint3d stubStart(-600 * c30, 560 - 600 * s30, 0), stubEnd(-700 * c30, 560 - 700 * s30, 0);
    const AcGePoint3d lo = valveBox.minPoint(), hi = valveBox.maxPoint();
    EXPECT_GE(lo.x, radiatorBox.minPoint().x - 1e-9);
    EXPECT_GE(lo.y, radiatorBox.minPoint().y - 1e-9);
    EXPECT_LE(hi.x, radiatorBox.maxPoint().x + 1e-9);
    EXPECT_LE(hi.y, radiatorBox.maxPoint().y + 1e-9);
    EXPECT_GE(lo.x, stubEnd.x - 1e-6) << "not beyond the supply point";
    EXPECT_LE(hi.x, stubStart.x + 1e-6) << "not into the radiator's face";
    const AcGePoint3d centre(0.5 * (lo.x + hi.x), 0.5 * (lo.y + hi.y), 0);
    // The share of the stub's length at which the valve's centre lies, 0 at the outline and 1 at
    // the supply point. Halfway, the stub is at y = 235, and the centre may differ from it by up
    // to 1.
    const double t = (centre.x - stubStart.x) / (stubEnd.x - stubStart.x);
    EXPECT_NEAR(centre.y, stubStart.y + t * (stubEnd.y - stubStart.y), 1.0) << "on the slanted stub";
    // A part lying along the stub is at least tan(30) = 0.577 times as high as it is wide; a long
    // flat valve left unturned would fall below that.
    EXPECT_GT(hi.y - lo.y, (hi.x - lo.x) * s30 / c30 - 1e-6) << "turned with the stub";
    AcDbObjectIdArray references;
    CollectObjectsOfClass(references, AcDbBlockReference::desc());
    // The valve has to be placed in the definition alone; a second reference here would be one
    // left behind in model space.
    EXPECT_EQ(references.length(), 1) << "model space holds the radiator alone";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(IsoDrawing, APlanDrawingConvertsNothing)
{
    setDrawingType(1);
    const AcDbObjectId block = symbolBlock(u"Plain", {});
    ConvertSymbolToIso(CString(u"Plain"));
    AcDbBlockTableRecord* def = nullptr;
    ASSERT_EQ(acdbOpenObject(def, block, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* raw = nullptr;
    def->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(it->getEntity(e, AcDb::kForRead), Acad::eOk);
    // Read from the same definition by its id: at 30 or 45 degrees this start point would have
    // gained a negative y, so the unchanged (-1, 0, 0) shows that the call left the block as it
    // was.
    EXPECT_EQ(AcDbLine::cast(e)->startPoint(), AcGePoint3d(-1, 0, 0));
    e->close();
    def->close();
}

} // namespace
