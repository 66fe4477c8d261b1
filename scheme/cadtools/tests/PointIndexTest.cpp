// The point hash, the point indexes and their build from model space.
#include "scheme/cadtools/SymbolClasses.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/arx/AcDbPolyline.h"

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

class PointHash : public ::testing::Test {
protected:
    void TearDown() override { SetPointIndexGrid(1.0); }
};

TEST_F(PointHash, ValuesOnTheGrid)
{
    const struct {
        AcGePoint3d p;
        double grid;
        std::uint32_t hash;
    } cases[] = {
        {{1, 2, 3}, 1, 48020},        {{-1, 0, 0}, 1, 4294966185u}, {{1, 2, 3}, 10, 4802},
        {{0.5, 0, 0}, 1, 555},        {{78.125, 0, 0}, 1, 86796},   {{600, 0, 0}, 1, 666600},
        {{-3.125, 0, 0}, 25, 4294967158u}, {{0, 0, 0}, 1, 0},
    };
    for (const auto& c : cases) {
        SetPointIndexGrid(c.grid);
        EXPECT_EQ(PointIndexHash(c.p), c.hash) << c.p.x << "," << c.p.y << "," << c.p.z << " grid " << c.grid;
    }
    SetPointIndexGrid(4.0);
    EXPECT_DOUBLE_EQ(PointIndexTolerance(), 2.0);
}

TEST_F(PointHash, ValuesWithoutAnIntegerHashToZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const AcGePoint3d& p : {AcGePoint3d(1e20, 0, 0), AcGePoint3d(-1e20, 0, 0), AcGePoint3d(0, inf, 0),
                                 AcGePoint3d(0, 0, nan), AcGePoint3d(-inf, 0, 0)})
        EXPECT_EQ(PointIndexHash(p), 0u) << p.x << "," << p.y << "," << p.z;
    SetPointIndexGrid(0.0);
    EXPECT_EQ(PointIndexHash(AcGePoint3d(1, 0, 0)), 0u) << "a zero grid";
}

TEST_F(PointHash, KeysWithinTheToleranceAndEqualHashAreOne)
{
    SetPointIndexGrid(1.0);
    PointIndex index(43);
    AcDbObjectId first(reinterpret_cast<AcDbStub*>(0x10));
    AcDbObjectId second(reinterpret_cast<AcDbStub*>(0x20));
    index.Insert(AcGePoint3d(10, 10, 0), first);
    index.Insert(AcGePoint3d(10, 10, 0), second);
    EXPECT_EQ(index.Size(), 1u);
    AcDbObjectId found;
    ASSERT_TRUE(index.Find(AcGePoint3d(10, 10, 0), found));
    EXPECT_EQ(found, second) << "the point entered last keeps its id";
    EXPECT_FALSE(index.Find(AcGePoint3d(11, 10, 0), found));
    index.Insert(AcGePoint3d(1e20, 0, 0), first);
    EXPECT_TRUE(index.Find(AcGePoint3d(1e20, 0, 0), found));
    EXPECT_EQ(index.BucketCount(), 43u);
}

// The index answers as a walk through the point's bucket would, and
// visits its entries in the same order, for many points in few buckets:
// points repeated, points a tolerance apart, points whose hashes share
// a bucket or are equal while the points lie apart.
TEST_F(PointHash, AnswersAndOrderAreThoseOfABucketWalk)
{
    SetPointIndexGrid(2.0);
    struct Kept {
        AcGePoint3d point;
        std::uint32_t hash;
        AcDbObjectId id;
    };
    std::vector<std::vector<Kept>> walk(43);
    auto walkFind = [&](const AcGePoint3d& p) -> Kept* {
        const std::uint32_t hash = PointIndexHash(p);
        for (Kept& k : walk[hash % walk.size()])
            if (k.hash == hash && k.point.distanceTo(p) <= PointIndexTolerance()) return &k;
        return nullptr;
    };
    PointIndex index(43);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> coordinate(0, 400);
    std::vector<AcGePoint3d> entered;
    for (int i = 0; i < 20000; ++i) {
        AcGePoint3d p(coordinate(random) * 0.75, coordinate(random) * 1.5, i % 7 == 0 ? 1.0 : 0.0);
        if (i % 5 == 0 && !entered.empty()) p = entered[random() % entered.size()] + AcGeVector3d(0.4, 0, 0);
        const AcDbObjectId id(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(16 * (i + 1))));
        if (Kept* k = walkFind(p)) k->id = id;
        else walk[PointIndexHash(p) % walk.size()].push_back({p, PointIndexHash(p), id});
        index.Insert(p, id);
        entered.push_back(p);
    }
    std::vector<std::pair<AcGePoint3d, AcDbObjectId>> expected, visited;
    for (const auto& bucket : walk)
        for (const Kept& k : bucket) expected.emplace_back(k.point, k.id);
    index.ForEach([&](const AcGePoint3d& p, const AcDbObjectId& id) { visited.emplace_back(p, id); });
    ASSERT_EQ(visited, expected);
    for (int q = 0; q < 20000; ++q) {
        const AcGePoint3d p(coordinate(random) * 0.75 + (q % 3) * 0.5, coordinate(random) * 1.5, 0);
        AcDbObjectId found;
        const Kept* k = walkFind(p);
        ASSERT_EQ(index.Find(p, found), k != nullptr) << p.x << "," << p.y;
        if (k) {
            ASSERT_EQ(found, k->id);
        }
    }
}

using PointIndexBuild = CadtoolsFixture;

TEST_F(PointIndexBuild, PipeEndsConnectionPositionsAndBlockNames)
{
    AcDbObjectId first;
    AcDbObjectId second;
    auto* a = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    auto* b = new AcDbLine(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 50, 0));
    first = InsertEntity(a);
    second = InsertEntity(b);
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(200, 0));
    pl->addVertexAt(1, AcGePoint2d(250, 0));
    pl->addVertexAt(2, AcGePoint2d(250, 80));
    const AcDbObjectId poly = InsertEntity(pl);
    const AcDbObjectId ref = symbol(u"S_VALVE", {{u"P1", u"", {-3.125, 0, 0}}, {u"P2", u"", {3.125, 0, 0}}},
                                    {500, 0, 0});
    pc.BuildPointIndex();

    AcDbObjectId pipe;
    ASSERT_TRUE(pc.FindPipeAtPoint(AcGePoint3d(100, 0, 0), pipe));
    EXPECT_EQ(pipe, second) << "two lines meet: the one entered last";
    ASSERT_TRUE(pc.FindPipeAtPoint(AcGePoint3d(0, 0, 0), pipe));
    EXPECT_EQ(pipe, first);
    ASSERT_TRUE(pc.FindPipeAtPoint(AcGePoint3d(250, 80, 0), pipe));
    EXPECT_EQ(pipe, poly) << "a polyline's last vertex";
    EXPECT_FALSE(pc.FindPipeAtPoint(AcGePoint3d(250, 0, 0), pipe)) << "inner vertices are not ends";
    EXPECT_EQ(pc.PipeEnds.Size(), 5u);

    AcDbObjectId owner;
    AcDbObjectId attribute;
    ASSERT_TRUE(pc.FindConnectionAtPoint(AcGePoint3d(503.125, 0, 0), owner, attribute));
    EXPECT_EQ(owner, ref);
    EXPECT_EQ(GetAttributeOwner(attribute), ref);
    EXPECT_FALSE(pc.FindConnectionAtPoint(AcGePoint3d(510, 0, 0), owner, attribute));
    ASSERT_EQ(pc.BlockNames.count(ref), 1u);
    EXPECT_EQ(pc.BlockNames.at(ref), "S_VALVE");
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
