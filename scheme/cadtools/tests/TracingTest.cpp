// Tracing the drawn pipes of a section and finding open pipe ends.
#include "scheme/cadtools/tests/CadtoolsFixture.h"
#include "platform/cadkit/DbHelpers.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/base/AcGeLineSeg3d.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/XData.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

class Tracing : public CadtoolsFixture {
protected:
    static AcDbObjectId pipe(std::initializer_list<AcGePoint2d> vertices, AcDbObjectId layer = AcDbObjectId::kNull)
    {
        auto* pl = new AcDbPolyline;
        unsigned int i = 0;
        for (const AcGePoint2d& v : vertices) pl->addVertexAt(i++, v);
        const AcDbObjectId id = InsertEntity(pl);
        if (!layer.isNull()) setLayer(id, layer);
        return id;
    }

    static void setLayer(AcDbObjectId id, AcDbObjectId layer)
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        e->setLayer(layer);
        e->close();
    }

    // The two-point inline symbol of that name, its points 3.125 either side.
    AcDbObjectId inline2(const char16_t* name, const AcGePoint3d& at)
    {
        AcDbObjectId block;
        if (!getBlockDefId(CString(name)).isNull()) block = getBlockDefId(CString(name));
        else block = symbolBlock(name, {{u"P1", u"XW", {-3.125, 0, 0}}, {u"P2", u"XW", {3.125, 0, 0}}});
        return insert(block, at);
    }

    std::vector<AcDbObjectId> trace(AcDbObjectId first, int mode = 0)
    {
        SG::tSection section;
        section.RunTime.FirstCurve = ToRecordId(first);
        section.RunTime.TraceMode = mode;
        EXPECT_TRUE(pc.TraceSection(section));
        std::vector<AcDbObjectId> out;
        for (INT_PTR i = 0; i < section.RunTime.Curves.GetSize(); ++i)
            out.push_back(FromRecordId(section.RunTime.Curves[i]));
        return out;
    }
};

TEST_F(Tracing, StopsAtATeeAndPassesAValve)
{
    insert(symbolBlock(u"FIT_T", {{u"P1", u"", {-1, 0, 0}}, {u"P2", u"", {0, 1, 0}}, {u"P3", u"", {1, 0, 0}}}),
           {0, 0, 0});
    const AcDbObjectId a = pipe({{1, 0}, {100, 0}});
    inline2(u"S_VALVE", {103.125, 0, 0});
    const AcDbObjectId b = pipe({{106.25, 0}, {300, 0}});
    pc.BuildPointIndex();
    EXPECT_EQ(trace(a), (std::vector<AcDbObjectId>{a, b}));
    EXPECT_EQ(trace(b), (std::vector<AcDbObjectId>{a, b})) << "from the other side, inserted at the front";
    SG::tSection none;
    EXPECT_FALSE(pc.TraceSection(none));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(Tracing, AHeatGeneratorEndsASectionOnlyAsANetObject)
{
    ASSERT_EQ(DbRegApp(CString("TORVEK")), RTNORM);
    const struct {
        bool netObject;
        size_t curves;
    } cases[] = {{true, 1}, {false, 2}, {true, 1}};
    double y = 0;
    for (const auto& c : cases) {
        y += 100;
        const AcDbObjectId a = pipe({{0, y}, {100, y}});
        const AcDbObjectId generator = inline2(u"H_701", {103.125, y, 0});
        pipe({{106.25, y}, {300, y}});
        if (c.netObject) {
            RESBUFCLASS data;
            data.Add(1001, "TORVEK");
            data.Add(1000, "Kessel");
            ASSERT_TRUE(XData::SetXData(generator, data));
        }
        pc.BuildPointIndex();
        EXPECT_EQ(trace(a).size(), c.curves) << c.netObject;
    }
}

TEST_F(Tracing, NamesThatEndASection)
{
    const struct {
        const char16_t* name;
        BOOL boundary;
    } cases[] = {
        {u"FIT_T", TRUE},     {u"FIT_T45", TRUE},   {u"fit_t", FALSE},  {u"FIT_KT", TRUE},   {u"V_HK_22", TRUE},
        {u"FBHVVL_1", TRUE},  {u"x_therme1", TRUE}, {u"X_Kessel", TRUE}, {u"vv_r08", TRUE},  {u"H_WTe", TRUE},
        {u"H_WTE", FALSE},    {u"S_460", TRUE},     {u"S_4601", FALSE}, {u"DOSE", TRUE},     {u"PEX_STARR", TRUE},
        {u"S_VALVE", FALSE},  {u"G_HAE_TRF", TRUE}, {u"G_HAE", FALSE},  {u"FIT_DA45", TRUE}, {u"FIT_R90", FALSE},
    };
    for (const auto& c : cases) {
        // Block names ignore case: each name in a drawing of its own.
        auto fresh = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(fresh.get());
        db = std::move(fresh);
        const AcDbObjectId ref = insert(symbolBlock(c.name, {}), {0, 0, 0});
        pc.BuildPointIndex();
        EXPECT_EQ(pc.IsSectionBoundary(ref), c.boundary) << CString(c.name).ToUtf8();
        EXPECT_EQ(pc.IsSectionBoundary(ref), c.boundary) << "remembered: " << CString(c.name).ToUtf8();
    }
}

TEST_F(Tracing, ConsumersPassOnlyInTraceModeOne)
{
    const AcDbObjectId a = pipe({{0, 0}, {90, 0}});
    insert(symbolBlock(u"S_RADX", {{u"VL", u"", {-10, 0, 0}}, {u"RL", u"", {10, 0, 0}}}), {100, 0, 0});
    const AcDbObjectId b = pipe({{110, 0}, {300, 0}});
    pc.BuildPointIndex();
    EXPECT_EQ(trace(a, 1), (std::vector<AcDbObjectId>{a, b}));
    EXPECT_EQ(trace(a, 0), (std::vector<AcDbObjectId>{a}));
}

TEST_F(Tracing, APipeMeetingALineTakesItAndStops)
{
    insert(symbolBlock(u"S_X", {{u"P1", u"", {-1, 0, 0}}, {u"P2", u"", {1, 0, 0}}}), {-1, 0, 0});
    const AcDbObjectId a = pipe({{0, 0}, {100, 0}});
    inline2(u"S_VALVE", {103.125, 0, 0});
    const AcDbObjectId b = pipe({{106.25, 0}, {200, 0}});
    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(200, 0, 0), AcGePoint3d(200, 100, 0)));
    InsertEntity(new AcDbLine(AcGePoint3d(200, 100, 0), AcGePoint3d(300, 100, 0)));
    pc.BuildPointIndex();
    EXPECT_EQ(trace(a), (std::vector<AcDbObjectId>{a, b, line})) << "the next line only";
}

TEST_F(Tracing, AClosedRingEnds)
{
    const AcDbObjectId a = pipe({{3.125, 0}, {100, 0}});
    inline2(u"S_VALVE", {103.125, 0, 0});
    const AcDbObjectId b = pipe({{106.25, 0}, {106.25, 100}, {3.125, 100}});
    inline2(u"S_VALVE", {0, 100, 0});
    const AcDbObjectId c = pipe({{-3.125, 100}, {-20, 100}, {-20, 0}, {-3.125, 0}});
    inline2(u"S_VALVE", {0, 0, 0});
    pc.BuildPointIndex();
    const auto curves = trace(a);
    EXPECT_EQ(curves.size(), 3u);
    EXPECT_EQ(std::set<AcDbObjectId>(curves.begin(), curves.end()), (std::set<AcDbObjectId>{a, b, c}));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// Erases the entities, each opened for write.
void EraseAll(const AcDbObjectIdArray& ids)
{
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
    }
}

// The open ends by a walk over every entry, as the search is defined.
std::vector<AcGePoint3d> OpenEndsByFullSearch(CPipeConnector& pc, const AcDbObjectIdArray& layers)
{
    std::vector<AcGePoint3d> out;
    const double tol = PointIndexTolerance();
    // Every entity of model space, whether the point index kept it or not.
    std::vector<AcDbObjectId> all;
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForRead),
              Acad::eOk);
    AcDbBlockTableRecordIterator* raw = nullptr;
    if (space) space->newIterator(raw);
    for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); it && !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) all.push_back(id);
    }
    if (space) space->close();
    pc.PipeEnds.ForEach([&](const AcGePoint3d& p, const AcDbObjectId& id) {
        AcDbObjectId found;
        if (pc.ConnectionPositions.Find(p, found)) return;
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return;
        const AcDbObjectId layer = e->layerId();
        e->close();
        if (std::find(layers.begin(), layers.end(), layer) == layers.end()) return;
        bool near = false;
        pc.ConnectionPositions.ForEach(
            [&](const AcGePoint3d& q, const AcDbObjectId&) { near = near || q.distanceTo(p) <= tol; });
        for (const AcDbObjectId& other : all) {
            tLineSeg seg;
            if (other != id && seg.Read(other))
                near = near || seg.start.distanceTo(p) <= tol || seg.end.distanceTo(p) <= tol;
            // A polyline's end on a straight pipe of the same layer is
            // joined (a line's end there is a tee the engine missed: open).
            AcDbLine* line = nullptr;
            if (id.objectClass()->isDerivedFrom(AcDbLine::desc())) continue;
            if (other == id || acdbOpenObject(line, other, AcDb::kForRead) != Acad::eOk) continue;
            const AcGeLineSeg3d straight(line->startPoint(), line->endPoint());
            near = near || (line->layerId() == layer && straight.isOn(p, AcGeTol(tol, AcGeContext::gTol.equalVector())));
            line->close();
        }
        if (!near) out.push_back(p);
    });
    return out;
}

TEST_F(Tracing, OpenEnds)
{
    const AcDbObjectId kw = tvkLayerUtil::getLayerId("S_TWK", 3);
    const AcDbObjectId other = tvkLayerUtil::getLayerId("S_TWW", 1);
    const AcDbObjectId valve = inline2(u"S_VALVE", {103.125, 0, 0});
    (void)valve;
    pipe({{0, 0}, {100, 0}}, kw);               // open at (0, 0)
    pipe({{106.25, 0}, {200, 0}}, kw);          // meets the next polyline end to end
    pipe({{200, 0}, {200, 50}, {300, 50}}, kw); // open at (300, 50)
    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(300, 50.2, 0), AcGePoint3d(300, 200, 0)));
    setLayer(line, kw);                         // 0.2 off the polyline's end: within the tolerance 0.5
    pipe({{0, 500}, {100, 500}}, other);        // open, but on a layer not asked for
    auto straight = [&](AcGePoint3d a, AcGePoint3d b, AcDbObjectId layer) {
        setLayer(InsertEntity(new AcDbLine(a, b)), layer);
    };
    straight({500, 0, 0}, {500, 300, 0}, kw);   // a riser, open at both ends
    straight({500, 150, 0}, {600, 150, 0}, kw); // a line on the riser's middle: a tee missed, open at both ends
    pipe({{400, 250}, {500, 250}}, kw);          // a polyline ending on the riser: open only at (400, 250)
    straight({500, 200, 0}, {450, 200, 0}, other); // on the riser, but of another layer: open at both ends
    // A short piece drawn before its two neighbours: the point index keeps
    // the neighbours at both its ends; open only at (900, 0) and (1100, 300).
    straight({1000, 0, 0}, {1100, 100, 0}, kw);
    straight({1100, 100, 0}, {1100, 300, 0}, kw);
    straight({900, 0, 0}, {1000, 0, 0}, kw);
    pc.BuildPointIndex();
    AcDbObjectIdArray layers;
    layers.append(kw);
    AcGePoint3dArray points;
    pc.FindOpenLineEnds(layers, points);
    std::vector<AcGePoint3d> found(points.begin(), points.end());
    auto byXY = [](const AcGePoint3d& l, const AcGePoint3d& r) { return l.x != r.x ? l.x < r.x : l.y < r.y; };
    std::sort(found.begin(), found.end(), byXY);
    EXPECT_EQ(found, (std::vector<AcGePoint3d>{{0, 0, 0}, {300, 200, 0}, {400, 250, 0}, {500, 0, 0}, {500, 150, 0},
                                               {500, 300, 0}, {600, 150, 0}, {900, 0, 0}, {1100, 300, 0}}));
    auto reference = OpenEndsByFullSearch(pc, layers);
    std::sort(reference.begin(), reference.end(), byXY);
    EXPECT_EQ(found, reference) << "the ordered search answers as the full one";
    layers.append(other);
    points.setLogicalLength(0);
    pc.FindOpenLineEnds(layers, points);
    EXPECT_EQ(points.length(), 13);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace

// The search works on what the last build read: after each change of the
// drawing and a build, it answers as the full search over model space does.
// A change of layer or of a polyline's curve ends (closed: it ends where it
// starts) is one the build must not pass over as unchanged.
// The open ends come in the order of the pipe ends' index (ForEach's), which
// decides the order the markers are set in: many loose lines, their ends
// spread over the index's buckets, the first ones drawn last.
TEST_F(Tracing, OpenEndsComeInTheOrderOfThePipeEndsIndex)
{
    const AcDbObjectId kw = tvkLayerUtil::getLayerId("S_TWK", 3);
    for (int i = 59; i >= 0; --i) {
        const double x = 1000.0 * (i % 8), y = 700.0 * (i / 8) + 13.0 * i;
        setLayer(InsertEntity(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 300, y + 7 * i, 0))), kw);
    }
    pc.BuildPointIndex();
    AcDbObjectIdArray layers;
    layers.append(kw);
    AcGePoint3dArray points;
    pc.FindOpenLineEnds(layers, points);
    std::vector<AcGePoint3d> expected;
    pc.PipeEnds.ForEach([&](const AcGePoint3d& p, const AcDbObjectId&) { expected.push_back(p); });
    ASSERT_EQ(expected.size(), 120u);
    const std::vector<AcGePoint3d> found(points.begin(), points.end());
    EXPECT_EQ(found, expected);
    std::vector<AcGePoint3d> entered;
    pc.PipeEnds.ForEachEntered([&](const AcGePoint3d& p, const AcDbObjectId&) { entered.push_back(p); });
    EXPECT_NE(entered, expected) << "the buckets' order is not the order entered";
}

// A pipe whose one end lies at a valve's point: its other end is the only
// one at no symbol's point, and it is open.
TEST_F(Tracing, TheOnlyEndAtNoSymbolsPointIsOpen)
{
    const AcDbObjectId kw = tvkLayerUtil::getLayerId("S_TWK", 3);
    inline2(u"S_VALVE", {0, 0, 0});
    setLayer(InsertEntity(new AcDbLine(AcGePoint3d(3.125, 0, 0), AcGePoint3d(100, 0, 0))), kw);
    pc.BuildPointIndex();
    AcDbObjectIdArray layers;
    layers.append(kw);
    AcGePoint3dArray points;
    pc.FindOpenLineEnds(layers, points);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(100, 0, 0)));
}

// The search answers from what the last build read, also where the drawing
// changed since without a build: a pipe moved to another layer afterwards
// (closed again, or still open for write while the search runs) is searched
// on the layer read, and on its new one after the next build.
TEST_F(Tracing, OpenEndsAreThoseOfTheLastBuildUntilTheNext)
{
    const AcDbObjectId kw = tvkLayerUtil::getLayerId("S_TWK", 3);
    const AcDbObjectId other = tvkLayerUtil::getLayerId("S_TWW", 1);
    AcDbObjectIdArray layers;
    layers.append(kw);
    auto openEnds = [&] {
        AcGePoint3dArray points;
        pc.FindOpenLineEnds(layers, points);
        return points.length();
    };
    double y = 0;
    for (const bool heldOpen : {false, true}) {
        SCOPED_TRACE(heldOpen);
        // The lines of the cases before lie on the other layer by now.
        const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(100, y, 0)));
        setLayer(line, kw);
        y += 50;
        pc.BuildPointIndex();
        EXPECT_EQ(openEnds(), 2);
        AcDbLine* l = nullptr;
        ASSERT_EQ(acdbOpenObject(l, line, AcDb::kForWrite), Acad::eOk);
        l->setLayer(other);
        if (!heldOpen) l->close();
        EXPECT_EQ(openEnds(), 2);
        if (heldOpen) l->close();
        EXPECT_EQ(openEnds(), 2);
        pc.BuildPointIndex();
        EXPECT_EQ(openEnds(), 0);
    }
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(Tracing, OpenEndsFollowEachChangeOfTheDrawing)
{
    const AcDbObjectId kw = tvkLayerUtil::getLayerId("S_TWK", 3);
    const AcDbObjectId other = tvkLayerUtil::getLayerId("S_TWW", 1);
    const AcDbObjectId bent = pipe({{0, 0}, {100, 0}, {100, 50}}, kw);
    pipe({{100, 50}, {100, 200}}, kw); // meets the bent pipe's end
    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(500, 0, 0), AcGePoint3d(600, 0, 0)));
    setLayer(line, other);
    AcDbObjectIdArray layers;
    layers.append(kw);
    auto change = [](AcDbObjectId id, const std::function<void(AcDbEntity*)>& f) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        f(e);
        e->close();
    };
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<AcGePoint3d> open;
    } steps[] = {
        {"as drawn", [] {}, {{0, 0, 0}, {100, 200, 0}}},
        {"the line moved to the layer asked for", [&] { setLayer(line, kw); },
         {{0, 0, 0}, {100, 200, 0}, {500, 0, 0}, {600, 0, 0}}},
        {"the bent pipe closed: it no longer ends at (100, 50)",
         [&] { change(bent, [](AcDbEntity* e) { AcDbPolyline::cast(e)->setClosed(true); }); },
         {{0, 0, 0}, {100, 50, 0}, {100, 200, 0}, {500, 0, 0}, {600, 0, 0}}},
        {"a polyline of one vertex appended, no pipe", [&] { pipe({{700, 0}}, kw); },
         {{0, 0, 0}, {100, 50, 0}, {100, 200, 0}, {500, 0, 0}, {600, 0, 0}, {700, 0, 0}}},
        {"a line appended that closes the line's end", [&] {
             setLayer(InsertEntity(new AcDbLine(AcGePoint3d(600, 0, 0), AcGePoint3d(600, 90, 0))), kw);
         },
         {{0, 0, 0}, {100, 50, 0}, {100, 200, 0}, {500, 0, 0}, {600, 90, 0}, {700, 0, 0}}},
        // The ends of pipes of every layer join: (600, 0) stays closed.
        {"the line moved back to the other layer", [&] { setLayer(line, other); },
         {{0, 0, 0}, {100, 50, 0}, {100, 200, 0}, {600, 90, 0}, {700, 0, 0}}},
    };
    auto byXY = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        pc.BuildPointIndex();
        AcGePoint3dArray points;
        pc.FindOpenLineEnds(layers, points);
        std::vector<AcGePoint3d> found(points.begin(), points.end());
        std::sort(found.begin(), found.end(), byXY);
        EXPECT_EQ(found, step.open);
        auto reference = OpenEndsByFullSearch(pc, layers);
        std::sort(reference.begin(), reference.end(), byXY);
        EXPECT_EQ(found, reference);
        EXPECT_EQ(acdbOpenObjectCount(), 0);
    }
}

// Two pipes end a given distance apart, at places about the search's cells
// (their edges, far out, negative): joined within the tolerance (0.5), open
// beyond it, as the full search finds.
TEST_F(Tracing, EndsJustWithinAndBeyondTheToleranceAnywhere)
{
    const AcDbObjectId kw = tvkLayerUtil::getLayerId("S_TWK", 3);
    AcDbObjectIdArray layers;
    layers.append(kw);
    auto byXY = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    for (const double at : {0.0, -0.25, 0.99, 1.0, -1.0, 1e12 + 0.5, -3.7e8}) {
        // On a slant, and along x, where the whole gap lies in x. (Along x a
        // gap of exactly the tolerance is left out: there a polyline's end as
        // a curve gives it and its vertex differ in the last digit, and the
        // two ends of the gap do not see each other alike.)
        const struct {
            double along, across;
            std::vector<double> gaps;
        } directions[] = {{0.6, 0.8, {0.2, 0.45, 0.4999, 0.5, 0.5000001, 0.9}},
                          {1.0, 0.0, {0.2, 0.45, 0.4999, 0.5000001, 0.9}}};
        for (const auto& [along, across, gaps] : directions)
        for (const double gap : gaps) {
            SCOPED_TRACE(std::to_string(at) + " gap " + std::to_string(gap) + " along " + std::to_string(along));
            AcDbObjectIdArray drawn;
            // The first pipe ends at (at, 10), the second starts gap further on.
            drawn.append(pipe({{at - 100, 10}, {at, 10}}, kw));
            drawn.append(pipe({{at + gap * along, 10 + gap * across}, {at + 100, 300}}, kw));
            pc.BuildPointIndex();
            AcGePoint3dArray points;
            pc.FindOpenLineEnds(layers, points);
            std::vector<AcGePoint3d> found(points.begin(), points.end());
            std::sort(found.begin(), found.end(), byXY);
            auto reference = OpenEndsByFullSearch(pc, layers);
            std::sort(reference.begin(), reference.end(), byXY);
            EXPECT_EQ(found, reference);
            EXPECT_EQ(found.size(), AcGePoint3d(at, 10, 0).distanceTo(AcGePoint3d(at + gap * along, 10 + gap * across, 0)) <=
                                            PointIndexTolerance()
                                        ? 2u
                                        : 4u);
            EraseAll(drawn);
        }
    }
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// A pipe's end near the end of a pipe on a layer not searched: that end is
// no end of the search's own, yet it joins. The two ends lie in the same
// cell or in neighbouring ones on either side (0.99 + 0.2 crosses into the
// next cell, 0.0 - 0.2 into the one before), so each cell the near point can
// fall in is seen to be looked into.
TEST_F(Tracing, AnEndIsJoinedByAPipeOfAnotherLayerInANeighbouringCell)
{
    const AcDbObjectId kw = tvkLayerUtil::getLayerId("S_TWK", 3);
    const AcDbObjectId other = tvkLayerUtil::getLayerId("S_TWW", 1);
    AcDbObjectIdArray layers;
    layers.append(kw);
    const struct {
        double dx, dy;
    } directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const double at : {0.0, 0.99, 1.0, -0.25, -1.0, 1e12 + 0.5, -3.7e8})
        for (const auto& [dx, dy] : directions)
            for (const double gap : {0.2, 0.45, 0.9}) {
                SCOPED_TRACE(std::to_string(at) + " gap " + std::to_string(gap) + " towards " + std::to_string(dx) +
                             "," + std::to_string(dy));
                // The searched pipe ends at (at, 10); the other starts gap further on.
                AcDbObjectIdArray drawn;
                drawn.append(pipe({{at - 100 * dx, 10 - 100 * dy}, {at, 10}}, kw));
                drawn.append(pipe({{at + gap * dx, 10 + gap * dy}, {at + 100 * dx, 10 + 100 * dy}}, other));
                pc.BuildPointIndex();
                AcGePoint3dArray points;
                pc.FindOpenLineEnds(layers, points);
                const bool joined = AcGePoint3d(at, 10, 0).distanceTo(AcGePoint3d(at + gap * dx, 10 + gap * dy, 0)) <=
                                    PointIndexTolerance();
                // The far end is open always; the near one when the gap is too wide.
                ASSERT_EQ(points.length(), joined ? 1 : 2);
                EXPECT_EQ(std::count(points.begin(), points.end(), AcGePoint3d(at, 10, 0)), joined ? 0 : 1);
                auto reference = OpenEndsByFullSearch(pc, layers);
                EXPECT_EQ(reference.size(), static_cast<std::size_t>(points.length()));
                EraseAll(drawn);
            }
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}
