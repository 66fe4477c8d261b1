// The point hash, the point indexes and their build from model space.
#include "scheme/cadtools/SymbolClasses.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbPolyline.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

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

// The hash as its rule states it, with the library's floor: the index's own
// rounding must give the same hash for every point, whole, halfway, negative,
// tiny or huge.
std::uint32_t HashByTheRule(const AcGePoint3d& point)
{
    const double s = (point.y * 73.79 + point.x * 11.11) + point.z * 107.17;
    const double v = s * 100.0 / PointIndexGrid();
    const double r = std::floor(v * 100 + 0.5) / 100;
    if (!std::isfinite(r) || r < -0x1p63 || r >= 0x1p63) return 0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(r)));
}

TEST_F(PointHash, RoundingIsTheLibraryFloorsForEveryPoint)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<AcGePoint3d> points = {
        {0, 0, 0}, {-0.0, -0.0, -0.0}, {-1e-300, 0, 0}, {1e-300, 0, 0}, {-0.0045, 0, 0}, {0.0045, 0, 0},
        // v * 100 + 0.5 exactly whole, and one step either side of it
        {-0.5 / 11.11 / 10000, 0, 0}, {1.5 / 11.11 / 10000, 0, 0}, {std::nextafter(-0.5 / 1111100, 0.0), 0, 0},
        // around 2^52 and 2^63 of v * 100, and beyond
        {0x1p52 / 111100, 0, 0}, {-0x1p52 / 111100, 0, 0}, {0x1p53 / 111100, 0, 0}, {-0x1p53 / 111100, 0, 0},
        {0x1p63 / 111100, 0, 0}, {-0x1p63 / 111100, 0, 0}, {1e20, 0, 0}, {-1e20, 0, 0},
        {inf, 0, 0}, {-inf, 0, 0}, {nan, 0, 0}, {0, 0, nan}};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // magnitudes from 1e-6 to 1e16, both signs, and values on grids
        const double scale = std::pow(10.0, std::uniform_real_distribution<double>(-6, 16)(random));
        std::uniform_real_distribution<double> u(-scale, scale);
        points.push_back({u(random), u(random), i % 4 == 0 ? u(random) : 0.0});
        points.push_back({std::round(u(random)) * 0.125, std::round(u(random)) * 0.5, 0.0});
    }
    for (const double grid : {1.0, 0.1, 25.0, 1e-9}) {
        SetPointIndexGrid(grid);
        int wrong = 0;
        for (const AcGePoint3d& p : points)
            if (PointIndexHash(p) != HashByTheRule(p) && ++wrong <= 5)
                ADD_FAILURE() << p.x << "," << p.y << "," << p.z << " grid " << grid;
        EXPECT_EQ(wrong, 0) << "grid " << grid;
    }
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

// An index emptied and filled again holds and visits what a new one filled
// the same way does: nothing of the first filling is left, with the same
// number of buckets (which keep their room) and with another; so does one
// given room beforehand.
TEST_F(PointHash, AnIndexFilledAgainIsANewOne)
{
    SetPointIndexGrid(1.0);
    auto fill = [](PointIndex& index, int from, int count) {
        for (int i = from; i < from + count; ++i)
            index.Insert(AcGePoint3d(i * 7.0, i * 3.0, 0),
                         AcDbObjectId(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(16 * (i + 1)))));
    };
    auto visited = [](const PointIndex& index) {
        std::vector<std::pair<AcGePoint3d, AcDbObjectId>> out;
        index.ForEach([&](const AcGePoint3d& p, const AcDbObjectId& id) { out.emplace_back(p, id); });
        return out;
    };
    for (const std::size_t buckets : {std::size_t{43}, std::size_t{7}}) {
        SCOPED_TRACE(buckets);
        PointIndex reused(43);
        fill(reused, 0, 3000);
        reused.Reset(buckets);
        EXPECT_EQ(reused.Size(), 0u);
        EXPECT_TRUE(visited(reused).empty());
        fill(reused, 5000, 200);
        PointIndex fresh(buckets);
        fill(fresh, 5000, 200);
        EXPECT_EQ(reused.BucketCount(), buckets);
        EXPECT_EQ(reused.Size(), 200u);
        EXPECT_EQ(visited(reused), visited(fresh));
        AcDbObjectId found;
        EXPECT_FALSE(reused.Find(AcGePoint3d(7.0, 3.0, 0), found)) << "a point of the first filling";
    }
    // Room made before the entries, or between them, changes nothing either.
    PointIndex reserved(43);
    reserved.Reserve(5000);
    fill(reserved, 0, 100);
    reserved.Reserve(100000);
    fill(reserved, 100, 3000);
    reserved.Reserve(10);
    PointIndex grown(43);
    fill(grown, 0, 3100);
    EXPECT_EQ(visited(reserved), visited(grown));
    for (int i = 0; i < 3100; i += 97) {
        AcDbObjectId a, b;
        ASSERT_TRUE(reserved.Find(AcGePoint3d(i * 7.0, i * 3.0, 0), a)) << i;
        ASSERT_TRUE(grown.Find(AcGePoint3d(i * 7.0, i * 3.0, 0), b)) << i;
        EXPECT_EQ(a, b);
    }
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
    std::vector<std::pair<std::size_t, std::size_t>> madeAt; // bucket, place: the walk's entries as made
    for (int i = 0; i < 20000; ++i) {
        AcGePoint3d p(coordinate(random) * 0.75, coordinate(random) * 1.5, i % 7 == 0 ? 1.0 : 0.0);
        if (i % 5 == 0 && !entered.empty()) p = entered[random() % entered.size()] + AcGeVector3d(0.4, 0, 0);
        const AcDbObjectId id(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(16 * (i + 1))));
        if (Kept* k = walkFind(p)) {
            k->id = id;
        } else {
            std::vector<Kept>& bucket = walk[PointIndexHash(p) % walk.size()];
            madeAt.emplace_back(PointIndexHash(p) % walk.size(), bucket.size());
            bucket.push_back({p, PointIndexHash(p), id});
        }
        index.Insert(p, id);
        entered.push_back(p);
    }
    std::vector<std::pair<AcGePoint3d, AcDbObjectId>> expected, visited;
    for (const auto& bucket : walk)
        for (const Kept& k : bucket) expected.emplace_back(k.point, k.id);
    index.ForEach([&](const AcGePoint3d& p, const AcDbObjectId& id) { visited.emplace_back(p, id); });
    ASSERT_EQ(visited, expected);
    // With their hashes, in the same order; and in the order entered, as the
    // walk's entries were first made.
    std::vector<std::pair<AcGePoint3d, AcDbObjectId>> keyed, inOrder, made;
    index.ForEachKey([&](const AcGePoint3d& p, std::uint32_t hash, const AcDbObjectId& id) {
        EXPECT_EQ(hash, PointIndexHash(p));
        keyed.emplace_back(p, id);
    });
    EXPECT_EQ(keyed, expected);
    index.ForEachEntered([&](const AcGePoint3d& p, const AcDbObjectId& id) { inOrder.emplace_back(p, id); });
    for (const auto& [bucket, place] : madeAt) made.emplace_back(walk[bucket][place].point, walk[bucket][place].id);
    EXPECT_EQ(inOrder, made);
    // Entered through a batch, into a table that grows meanwhile, the index
    // is the same; so for a batch of fewer points than it holds back, as
    // many and one more, flushed twice and used again after a flush.
    auto contents = [](const PointIndex& i) {
        std::vector<std::pair<AcGePoint3d, AcDbObjectId>> out;
        i.ForEach([&](const AcGePoint3d& p, const AcDbObjectId& id) { out.emplace_back(p, id); });
        return out;
    };
    for (const std::size_t n : {entered.size(), std::size_t{5}, std::size_t{16}, std::size_t{17}, std::size_t{40}}) {
        SCOPED_TRACE(n);
        PointIndex one(43), batched(43);
        PointIndex::Batch batch(batched);
        for (std::size_t i = 0; i < n; ++i) {
            const AcDbObjectId id(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(16 * (i + 1))));
            one.Insert(entered[i], id);
            batch.Insert(entered[i], id);
            if (i == n / 2 && n < 100) {
                batch.Flush();
                ASSERT_EQ(contents(batched), contents(one));
            }
        }
        batch.Flush();
        batch.Flush();
        ASSERT_EQ(batched.Size(), one.Size());
        ASSERT_EQ(contents(batched), contents(one));
    }
    std::vector<AcGePoint3d> queries;
    for (int q = 0; q < 20000; ++q) {
        const AcGePoint3d p(coordinate(random) * 0.75 + (q % 3) * 0.5, coordinate(random) * 1.5, 0);
        AcDbObjectId found;
        const Kept* k = walkFind(p);
        ASSERT_EQ(index.Find(p, found), k != nullptr) << p.x << "," << p.y;
        if (k) {
            ASSERT_EQ(found, k->id);
        }
        queries.push_back(p);
    }
    // Many points at once answer as each alone, and so do fewer than the
    // look-ups ask ahead, one and none, and an empty index.
    queries.insert(queries.end(), entered.begin(), entered.begin() + 3000);
    for (const std::size_t n : {queries.size(), std::size_t{20}, std::size_t{9}, std::size_t{1}, std::size_t{0}}) {
        const std::vector<AcGePoint3d> some(queries.begin(), queries.begin() + static_cast<std::ptrdiff_t>(n));
        const std::vector<bool> found = index.FindEach(some);
        ASSERT_EQ(found.size(), n);
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(found[i], walkFind(some[i]) != nullptr) << "point " << i << " of " << n;
        // Given the hashes, the same answers.
        std::vector<std::uint32_t> hashes;
        for (const AcGePoint3d& p : some) hashes.push_back(PointIndexHash(p));
        ASSERT_EQ(index.FindEach(some, hashes), found) << n;
    }
    EXPECT_EQ(PointIndex(43).FindEach(queries), std::vector<bool>(queries.size(), false));
    // The entries of another index on the grid that this one does not find
    // are handed on in the order entered, with their hashes; an empty index
    // finds none of them, and an index finds all its own.
    using Missing = std::tuple<AcGePoint3d, std::uint32_t, AcDbObjectId>;
    PointIndex other(43);
    for (std::size_t q = 0; q < queries.size(); ++q)
        other.Insert(queries[q], AcDbObjectId(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(16 * (q + 1)))));
    std::vector<Missing> all, expectedMissing;
    other.ForEachEnteredKey([&](const AcGePoint3d& p, std::uint32_t hash, const AcDbObjectId& id) {
        all.emplace_back(p, hash, id);
        if (!walkFind(p)) expectedMissing.emplace_back(p, hash, id);
    });
    ASSERT_FALSE(expectedMissing.empty());
    ASSERT_LT(expectedMissing.size(), all.size());
    auto missingFrom = [&](const PointIndex& searched) {
        std::vector<Missing> out;
        searched.ForEachMissing(other, [&](const AcGePoint3d& p, std::uint32_t hash, const AcDbObjectId& id) {
            out.emplace_back(p, hash, id);
        });
        return out;
    };
    EXPECT_EQ(missingFrom(index), expectedMissing);
    EXPECT_EQ(missingFrom(PointIndex(43)), all);
    EXPECT_TRUE(missingFrom(other).empty());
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
    // A reference of no block is read too: its name is its own.
    const AcDbObjectId blockless = InsertEntity(new AcDbBlockReference);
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
    ASSERT_NE(pc.BlockNameOf(ref), nullptr);
    EXPECT_EQ(*pc.BlockNameOf(ref), "S_VALVE");
    EXPECT_EQ(pc.BlockNameOf(first), nullptr) << "a line has no block name";
    ASSERT_NE(pc.BlockNameOf(blockless), nullptr);
    EXPECT_EQ(*pc.BlockNameOf(blockless), "");
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The three indexes as text, in their visiting order (the block names
// sorted), to compare one build with another.
std::string IndexText(const CPipeConnector& pc)
{
    std::string out;
    auto point = [&](const char* what, const AcGePoint3d& p, const AcDbObjectId& id) {
        out += what + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + " " +
               std::to_string(id.handle().value()) + "\n";
    };
    pc.PipeEnds.ForEach([&](const AcGePoint3d& p, const AcDbObjectId& id) { point("pipe ", p, id); });
    pc.ConnectionPositions.ForEach([&](const AcGePoint3d& p, const AcDbObjectId& id) { point("attribute ", p, id); });
    std::vector<std::string> names;
    pc.ForEachBlockName([&](const AcDbObjectId& ref, const CString& name) {
        names.push_back(std::to_string(ref.handle().value()) + " " + name.ToUtf8());
    });
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) out += "block " + n + "\n";
    return out;
}

// The indexes as kept equal those a build from model space gives now.
void ExpectAFreshBuildGivesTheSame(CPipeConnector& pc)
{
    const std::string kept = IndexText(pc);
    PointIndexRecord::SetReuse(false);
    pc.BuildPointIndex();
    PointIndexRecord::SetReuse(true);
    EXPECT_EQ(kept, IndexText(pc));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

template <typename T>
void Change(AcDbObjectId id, const std::function<void(T*)>& f)
{
    T* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
    f(object);
    object->close();
}

// An erased attribute is no connection position; the reference's other
// attributes keep theirs, and a later build that finds one erased since reads
// model space again.
TEST_F(PointIndexBuild, AnErasedAttributeIsNoConnectionPosition)
{
    const AcDbObjectId ref = symbol(
        u"S_VALVE", {{u"P1", u"", {-3.125, 0, 0}}, {u"P2", u"", {0, 4, 0}}, {u"P3", u"", {3.125, 0, 0}}}, {500, 0, 0});
    std::vector<AcDbObjectId> atts;
    {
        AcDbBlockReference* r = nullptr;
        ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForRead), Acad::eOk);
        for (std::unique_ptr<AcDbObjectIterator> it(r->attributeIterator()); !it->done(); it->step())
            atts.push_back(it->objectId());
        r->close();
    }
    ASSERT_EQ(atts.size(), 3u);
    const AcGePoint3d at[] = {{496.875, 0, 0}, {500, 4, 0}, {503.125, 0, 0}};
    auto expectFound = [&](const std::vector<bool>& found) {
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            AcDbObjectId owner, attribute;
            ASSERT_EQ(pc.FindConnectionAtPoint(at[i], owner, attribute) == TRUE, found[i]);
            if (found[i]) {
                EXPECT_EQ(attribute, atts[i]);
                EXPECT_EQ(owner, ref);
            }
        }
    };
    pc.BuildPointIndex();
    expectFound({true, true, true});
    Change<AcDbAttribute>(atts[1], [](AcDbAttribute* a) { a->erase(); });
    const long before = PointIndexRecord::ModelSpaceReads();
    pc.BuildPointIndex();
    EXPECT_EQ(PointIndexRecord::ModelSpaceReads() - before, 1);
    expectFound({true, false, true});
    EXPECT_EQ(pc.ConnectionPositions.Size(), 2u);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The indexes are kept while the drawing has not changed what they were read
// from, and read anew after any change that could alter them: after each
// change the kept indexes equal what a fresh build gives.
TEST_F(PointIndexBuild, KeptIndexesAreThoseOfAFreshBuildAfterEveryChange)
{
    const AcDbObjectId a = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
    const AcDbObjectId b = InsertEntity(new AcDbLine(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 50, 0)));
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(200, 0));
    pl->addVertexAt(1, AcGePoint2d(250, 0));
    const AcDbObjectId poly = InsertEntity(pl);
    const AcDbObjectId ref = symbol(u"S_VALVE", {{u"P1", u"", {-3.125, 0, 0}}, {u"P2", u"", {3.125, 0, 0}}},
                                    {500, 0, 0});
    AcDbObjectId attribute;
    {
        AcDbBlockReference* r = nullptr;
        ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForRead), Acad::eOk);
        std::unique_ptr<AcDbObjectIterator> it(r->attributeIterator());
        attribute = it->objectId();
        r->close();
    }
    std::unique_ptr<AcDbDatabase> other;

    const struct {
        const char* what;
        bool reads; // whether the change makes the build read model space
        std::function<void()> change;
    } steps[] = {
        {"the first build", true, [] {}},
        {"nothing changed", false, [] {}},
        {"a line's colour", false, [&] { Change<AcDbLine>(a, [](AcDbLine* l) { l->setColorIndex(3); }); }},
        {"a circle added", false, [] { InsertEntity(new AcDbCircle(AcGePoint3d(7, 7, 0), AcGeVector3d::kZAxis, 2)); }},
        {"a line opened for write and closed", false, [&] { Change<AcDbLine>(b, [](AcDbLine*) {}); }},
        {"a line's end moved", true,
         [&] { Change<AcDbLine>(b, [](AcDbLine* l) { l->setEndPoint(AcGePoint3d(100, 60, 0)); }); }},
        {"a line split in two", true,
         [&] {
             Change<AcDbLine>(a, [](AcDbLine* l) { l->setEndPoint(AcGePoint3d(40, 0, 0)); });
             InsertEntity(new AcDbLine(AcGePoint3d(60, 0, 0), AcGePoint3d(100, 0, 0)));
         }},
        {"a line reversed", true,
         [&] {
             Change<AcDbLine>(a, [](AcDbLine* l) {
                 l->setStartPoint(AcGePoint3d(40, 0, 0));
                 l->setEndPoint(AcGePoint3d(0, 0, 0));
             });
         }},
        {"a vertex added to the polyline", true,
         [&] { Change<AcDbPolyline>(poly, [](AcDbPolyline* p) { p->addVertexAt(2, AcGePoint2d(250, 80)); }); }},
        {"the reference moved with its attributes", true,
         [&] {
             Change<AcDbBlockReference>(ref, [](AcDbBlockReference* r) {
                 r->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 20, 0)));
             });
         }},
        {"an attribute moved alone", true,
         [&] {
             Change<AcDbAttribute>(attribute, [](AcDbAttribute* t) { t->setPosition(AcGePoint3d(1, 2, 3)); });
         }},
        {"the block renamed", true,
         [&] {
             AcDbBlockReference* r = nullptr;
             ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForRead), Acad::eOk);
             const AcDbObjectId block = r->blockTableRecord();
             r->close();
             Change<AcDbBlockTableRecord>(block, [](AcDbBlockTableRecord* t) { t->setName(u"S_VALVE2"); });
         }},
        {"a line erased", true, [&] { Change<AcDbLine>(b, [](AcDbLine* l) { l->erase(); }); }},
        {"the drawing unit changed", true, [&] { pc.DrawingUnit = 2.0; }},
        {"another working drawing", true,
         [&] {
             other = std::make_unique<AcDbDatabase>(true, true);
             acdbHostApplicationServices()->setWorkingDatabase(other.get());
             InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
         }},
        {"the first drawing again", true, [&] { acdbHostApplicationServices()->setWorkingDatabase(db.get()); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const long before = PointIndexRecord::ModelSpaceReads();
        pc.BuildPointIndex();
        EXPECT_EQ(PointIndexRecord::ModelSpaceReads() - before, step.reads ? 1 : 0);
        ExpectAFreshBuildGivesTheSame(pc);
    }
    pc.DrawingUnit = 1.0;
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

// Builds the indexes: model space read whole or not, the appended entities
// read alone or not, as expected.
void BuildReading(CPipeConnector& pc, bool whole, bool appended)
{
    const long reads = PointIndexRecord::ModelSpaceReads();
    const long appendedReads = PointIndexRecord::AppendedReads();
    pc.BuildPointIndex();
    EXPECT_EQ(PointIndexRecord::ModelSpaceReads() - reads, whole ? 1 : 0);
    EXPECT_EQ(PointIndexRecord::AppendedReads() - appendedReads, appended ? 1 : 0);
}

// Entities appended to model space after a build are added to the kept
// indexes: the result is what a fresh build gives, though a fresh build enters
// all lines before any polyline (a line appended last meets a polyline's end).
// Any other change still reads model space whole.
TEST_F(PointIndexBuild, AppendedEntitiesGiveTheIndexesOfAFreshBuild)
{
    InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(200, 0));
    pl->addVertexAt(1, AcGePoint2d(250, 0));
    InsertEntity(pl);
    const AcDbObjectId valve = symbol(u"S_VALVE", {{u"P1", u"", {-3.125, 0, 0}}, {u"P2", u"", {3.125, 0, 0}}},
                                      {500, 0, 0});
    AcDbObjectId appended;

    const struct {
        const char* what;
        bool reads;    // model space read whole
        bool appended; // only the appended entities read
        std::function<void()> change;
    } steps[] = {
        {"the first build", true, false, [] {}},
        {"a line appended that meets the polyline's end", false, true,
         [&] { appended = InsertEntity(new AcDbLine(AcGePoint3d(250, 0, 0), AcGePoint3d(300, 0, 0))); }},
        {"a line meeting that line, and a polyline", false, true,
         [&] {
             InsertEntity(new AcDbLine(AcGePoint3d(300, 0, 0), AcGePoint3d(300, 40, 0)));
             auto* p = new AcDbPolyline;
             p->addVertexAt(0, AcGePoint2d(300, 40));
             p->addVertexAt(1, AcGePoint2d(100, 0));
             InsertEntity(p);
         }},
        // (Past as many changes as the build read objects, the log gives up.)
        {"a reference of the same block", false, true,
         [&] {
             AcDbBlockReference* r = nullptr;
             ASSERT_EQ(acdbOpenObject(r, valve, AcDb::kForRead), Acad::eOk);
             const AcDbObjectId block = r->blockTableRecord();
             r->close();
             insert(block, {600, 0, 0});
         }},
        {"a reference of another block", false, true,
         [&] { symbol(u"S_PUMP", {{u"P1", u"", {-5, 0, 0}}}, {0, 0, 0}); }},
        {"a circle appended", false, false,
         [] { InsertEntity(new AcDbCircle(AcGePoint3d(7, 7, 0), AcGeVector3d::kZAxis, 2)); }},
        {"a line appended and erased", false, false,
         [&] {
             const AcDbObjectId gone = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 9, 0)));
             Change<AcDbLine>(gone, [](AcDbLine* l) { l->erase(); });
         }},
        {"a line appended and an appended one moved", true, false,
         [&] {
             InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -9, 0)));
             Change<AcDbLine>(appended, [](AcDbLine* l) { l->setEndPoint(AcGePoint3d(310, 0, 0)); });
         }},
        {"a line appended and the first reference moved", true, false,
         [&] {
             InsertEntity(new AcDbLine(AcGePoint3d(0, -9, 0), AcGePoint3d(9, -9, 0)));
             Change<AcDbBlockReference>(valve, [](AcDbBlockReference* r) {
                 r->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 20, 0)));
             });
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        BuildReading(pc, step.reads, step.appended);
        ExpectAFreshBuildGivesTheSame(pc);
    }
}

// A drawing of lines only keeps no copy of its pipe ends: appends go on from
// the index itself until the first polyline comes, and from the copy after
// it. Lines that end where a polyline ends give way to it, as in a fresh
// build, which enters every line first; after each step the kept indexes
// are those of a fresh build.
TEST_F(PointIndexBuild, AppendsToADrawingOfLinesOnlyAndThenWithPolylines)
{
    InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
    InsertEntity(new AcDbLine(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 50, 0)));
    auto polyline = [](std::initializer_list<AcGePoint2d> vertices) {
        auto* pl = new AcDbPolyline;
        unsigned int i = 0;
        for (const AcGePoint2d& v : vertices) pl->addVertexAt(i++, v);
        return InsertEntity(pl);
    };
    AcDbObjectId poly;
    const struct {
        const char* what;
        bool reads;    // model space read whole
        bool appended; // only the appended entities read
        std::function<void()> change;
        AcGePoint3d at; // a pipe end whose pipe the step decides
        std::function<AcDbObjectId()> pipeThere;
    } steps[] = {
        {"the first build, lines only", true, false, [] {}, {100, 0, 0}, nullptr},
        {"a line appended to lines only", false, true,
         [] { InsertEntity(new AcDbLine(AcGePoint3d(100, 50, 0), AcGePoint3d(0, 50, 0))); }, {0, 50, 0}, nullptr},
        {"the first polyline, ending where lines end", false, true,
         [&] { poly = polyline({{0, 50}, {-40, 50}, {-40, 0}, {0, 0}}); }, {0, 0, 0}, [&] { return poly; }},
        {"a line ending where the polyline ends", false, true,
         [] { InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, -30, 0))); }, {0, 0, 0},
         [&] { return poly; }},
        {"another line there and one beyond", false, true,
         [] {
             InsertEntity(new AcDbLine(AcGePoint3d(0, -30, 0), AcGePoint3d(0, 50, 0)));
             InsertEntity(new AcDbLine(AcGePoint3d(0, -30, 0), AcGePoint3d(20, -30, 0)));
         },
         {0, 50, 0}, [&] { return poly; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        BuildReading(pc, step.reads, step.appended);
        AcDbObjectId pipe;
        EXPECT_TRUE(pc.FindPipeAtPoint(step.at, pipe));
        if (step.pipeThere) {
            EXPECT_EQ(pipe, step.pipeThere());
        }
        ExpectAFreshBuildGivesTheSame(pc);
    }
}

// Rounds of lines and polylines appended to a drawing of many, whose ends
// share points and buckets: after each round the kept indexes are those of
// a fresh build, which enters every line before any polyline, though only
// the appended entities were read.
TEST_F(PointIndexBuild, RoundsOfAppendedLinesAmongManyGiveAFreshBuildsIndexes)
{
    auto polyline = [](std::initializer_list<AcGePoint2d> vertices) {
        auto* pl = new AcDbPolyline;
        unsigned int i = 0;
        for (const AcGePoint2d& v : vertices) pl->addVertexAt(i++, v);
        return InsertEntity(pl);
    };
    // A grid of lines; every third cell has a polyline from corner to corner.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            InsertEntity(new AcDbLine(AcGePoint3d(x * 10, y * 10, 0), AcGePoint3d(x * 10 + 10, y * 10, 0)));
            if ((x + y) % 3 == 0) polyline({{x * 10.0, y * 10.0}, {x * 10.0, y * 10.0 + 5}, {x * 10.0 + 10, y * 10.0 + 10}});
        }
    pc.BuildPointIndex();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Lines that meet the polylines' and the grid's ends, and a polyline.
        for (int k = 0; k < 6; ++k) {
            const double x = 10.0 * (3 * k + round), y = 10.0 * (2 * k + round);
            InsertEntity(new AcDbLine(AcGePoint3d(x, y + 5, 0), AcGePoint3d(x + 10, y + 10, 0)));
        }
        polyline({{10.0 * round, 0}, {10.0 * round + 10, 10}});
        const long reads = PointIndexRecord::ModelSpaceReads();
        const long appendedReads = PointIndexRecord::AppendedReads();
        pc.BuildPointIndex();
        EXPECT_EQ(PointIndexRecord::ModelSpaceReads() - reads, 0);
        EXPECT_EQ(PointIndexRecord::AppendedReads() - appendedReads, 1);
        // Every second round after one that also only added: a fresh build
        // reads anew, and the round after it goes on from that.
        if (round % 2 == 1) ExpectAFreshBuildGivesTheSame(pc);
    }
}

// The pipes a build hands on are what a pipe segment reads from each entity
// of model space, in its order: a closed polyline ends where it starts, an
// arc's end is the curve's, polylines of fewer than two vertices and other
// entities are none. After a build that only added the appended entities too.
TEST_F(PointIndexBuild, ThePipesHandedOnAreThoseAPipeSegmentReads)
{
    auto polyline = [](std::initializer_list<std::pair<AcGePoint2d, double>> vertices, bool closed) {
        auto* pl = new AcDbPolyline;
        unsigned int i = 0;
        for (const auto& [at, bulge] : vertices) pl->addVertexAt(i++, at, bulge);
        pl->setClosed(closed);
        return InsertEntity(pl);
    };
    auto add = [&](int round) {
        const double y = 1000.0 * round;
        InsertEntity(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(100, y, 0)));
        polyline({{{0.1, y + 0.3}, 0.0}, {{100.7, y + 0.3}, 0.0}, {{100.7, y + 50.9}, 0.0}}, true);
        InsertEntity(new AcDbCircle(AcGePoint3d(7, y + 7, 0), AcGeVector3d::kZAxis, 2));
        polyline({{{200, y}, 0.0}, {{300.3, y + 10.1}, 0.7}}, false);
        polyline({{{400, y}, 0.0}}, false);
        polyline({}, false);
        InsertEntity(new AcDbLine(AcGePoint3d(500, y, 0), AcGePoint3d(500, y + 80, 0)));
        // (Past as many notes as the build read objects, the write log gives
        // up: the build reads two rounds, then one more is appended.)
        if (round == 0) symbol(u"S_VALVE", {{u"P1", u"", {-3.125, 0, 0}}}, {600, y, 0});
    };
    auto expectTheSegmentsOfModelSpace = [&](std::size_t pipes) {
        std::vector<std::tuple<AcDbObjectId, AcGePoint3d, AcGePoint3d>> expected, handed;
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* raw = nullptr;
        space->newIterator(raw);
        std::vector<AcDbObjectId> ids;
        for (std::unique_ptr<AcDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
        }
        space->close();
        for (const AcDbObjectId& id : ids) {
            tLineSeg seg;
            if (seg.Read(id)) expected.emplace_back(id, seg.start, seg.end);
        }
        pc.ForEachPipe([&](const AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end) {
            handed.emplace_back(id, start, end);
        });
        EXPECT_EQ(handed, expected);
        EXPECT_EQ(expected.size(), pipes) << "two lines and two polylines a round";
    };
    add(0);
    add(2);
    pc.BuildPointIndex();
    expectTheSegmentsOfModelSpace(8);
    add(1);
    const long appendedReads = PointIndexRecord::AppendedReads();
    pc.BuildPointIndex();
    EXPECT_EQ(PointIndexRecord::AppendedReads() - appendedReads, 1);
    expectTheSegmentsOfModelSpace(12);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
