// The fittings engine's segment grid: a query must return every record
// whose segment comes near its box, in order and once, also when the table
// of cells has grown many times and records came in after queries.
#include "scheme/cadtools/FittingsIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace {

struct Piece {
    size_t Order;
    AcGePoint3d A, B;
};

// Whether the boxes of the piece and of the query (grown by the margin) meet.
bool Near(const Piece& p, const AcGePoint3d& a, const AcGePoint3d& b, double margin)
{
    return std::max(p.A.x, p.B.x) >= std::min(a.x, b.x) - margin &&
           std::min(p.A.x, p.B.x) <= std::max(a.x, b.x) + margin &&
           std::max(p.A.y, p.B.y) >= std::min(a.y, b.y) - margin &&
           std::min(p.A.y, p.B.y) <= std::max(a.y, b.y) + margin;
}

} // namespace

TEST(SegmentGrid, AQueryFindsEveryNearSegmentOnceAndInOrderAfterTheCellsGrew)
{
    std::mt19937 random(39);
    std::uniform_real_distribution<double> where(-5000.0, 5000.0), length(0.0, 400.0);
    std::vector<Piece> pieces(6000);
    Fittings::SegmentGrid<Piece> grid;
    grid.Reset(25.0); // small cells: the table of cells grows many times
    const auto order = [](const Piece* p) { return p->Order; };
    std::vector<Piece*> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        p.Order = i;
        p.A = AcGePoint3d(where(random), where(random), 0.0);
        // Horizontal, vertical and slanted pieces, a few of them points.
        const double len = i % 50 == 0 ? 0.0 : length(random);
        p.B = i % 3 == 0 ? AcGePoint3d(p.A.x + len, p.A.y, 0.0)
              : i % 3 == 1 ? AcGePoint3d(p.A.x, p.A.y - len, 0.0)
                           : AcGePoint3d(p.A.x + len, p.A.y + len / 2.0, 0.0);
        grid.Add(&p, p.Order, p.A, p.B);
        if (i % 500 != 499) continue;
        // Queries between the additions, from the start and from a later order.
        for (int q = 0; q < 40; ++q) {
            const AcGePoint3d a(where(random), where(random), 0.0);
            const AcGePoint3d b(a.x + length(random), a.y + length(random) / 4.0, 0.0);
            const size_t from = q % 2 == 0 ? 0 : i / 2;
            ASSERT_TRUE(grid.Query(a, b, 2.0, from, order, out));
            ASSERT_TRUE(std::is_sorted(out.begin(), out.end(), [](Piece* x, Piece* y) { return x->Order < y->Order; }));
            ASSERT_EQ(std::adjacent_find(out.begin(), out.end()), out.end()) << "a record comes back twice";
            for (size_t k = 0; k <= i; ++k) {
                const bool found = std::binary_search(out.begin(), out.end(), &pieces[k],
                                                      [](Piece* x, Piece* y) { return x->Order < y->Order; });
                if (k < from) {
                    EXPECT_FALSE(found) << "record " << k << " lies before the order asked for";
                } else if (Near(pieces[k], a, b, 2.0)) {
                    EXPECT_TRUE(found) << "record " << k << " near the box is missing";
                }
            }
        }
    }
}

TEST(SegmentGrid, ARecordTooLargeForTheGridIsACandidateOfEveryQuery)
{
    Fittings::SegmentGrid<Piece> grid;
    grid.Reset(1.0);
    Piece huge{0, AcGePoint3d(-1e9, 0.0, 0.0), AcGePoint3d(1e9, 0.0, 0.0)};
    Piece small{1, AcGePoint3d(100.0, 100.0, 0.0), AcGePoint3d(101.0, 100.0, 0.0)};
    grid.Add(&huge, huge.Order, huge.A, huge.B);
    grid.Add(&small, small.Order, small.A, small.B);
    std::vector<Piece*> out;
    const auto order = [](const Piece* p) { return p->Order; };
    ASSERT_TRUE(grid.Query(AcGePoint3d(500.0, 500.0, 0.0), AcGePoint3d(501.0, 501.0, 0.0), 0.5, 0, order, out));
    EXPECT_EQ(out, std::vector<Piece*>{&huge});
    ASSERT_TRUE(grid.Query(AcGePoint3d(100.5, 100.0, 0.0), AcGePoint3d(100.5, 100.0, 0.0), 0.5, 0, order, out));
    EXPECT_EQ(out, (std::vector<Piece*>{&huge, &small}));
    // A box too large for the grid leaves the caller to walk the whole list.
    EXPECT_FALSE(grid.Query(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1e8, 1e8, 0.0), 0.5, 0, order, out));
}

// A query over several boxes (a line's two ends) returns what the queries
// of each box return together: every record near any of them, once, in
// order, also where the boxes share cells.
TEST(SegmentGrid, AQueryOverSeveralBoxesFindsWhatEachBoxFinds)
{
    std::mt19937 random(40);
    std::uniform_real_distribution<double> where(-3000.0, 3000.0), length(0.0, 900.0);
    std::vector<Piece> pieces(3000);
    Fittings::SegmentGrid<Piece> grid;
    grid.Reset(100.0);
    const auto order = [](const Piece* p) { return p->Order; };
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        p.Order = i;
        p.A = AcGePoint3d(where(random), where(random), 0.0);
        const double len = length(random);
        p.B = i % 2 ? AcGePoint3d(p.A.x + len, p.A.y, 0.0) : AcGePoint3d(p.A.x, p.A.y + len, 0.0);
        grid.Add(&p, p.Order, p.A, p.B);
    }
    std::vector<Piece*> out, one;
    int overlapping = 0;
    for (int q = 0; q < 400; ++q) {
        // Up to four point boxes: far apart, in one cell, or the same point.
        Fittings::QueryBox boxes[Fittings::SegmentGrid<Piece>::kMaxBoxes];
        const size_t count = 1 + q % 4;
        for (size_t i = 0; i < count; ++i) {
            const AcGePoint3d p(where(random), where(random), 0.0);
            const AcGePoint3d near = i > 0 && q % 3 == 0 ? boxes[i - 1].A + AcGeVector3d(length(random) / 20.0, 0, 0) : p;
            boxes[i] = {near, near};
        }
        overlapping += q % 3 == 0 && count > 1;
        const size_t from = q % 2 ? 0 : pieces.size() / 3;
        ASSERT_TRUE(grid.Query(boxes, count, 5.0, from, order, out));
        ASSERT_TRUE(std::is_sorted(out.begin(), out.end(), [](Piece* x, Piece* y) { return x->Order < y->Order; }));
        ASSERT_EQ(std::adjacent_find(out.begin(), out.end()), out.end()) << "a record comes back twice";
        std::vector<Piece*> together;
        for (size_t i = 0; i < count; ++i) {
            ASSERT_TRUE(grid.Query(boxes[i].A, boxes[i].B, 5.0, from, order, one));
            together.insert(together.end(), one.begin(), one.end());
            for (const Piece& p : pieces)
                if (p.Order >= from && Near(p, boxes[i].A, boxes[i].B, 5.0)) {
                    EXPECT_TRUE(std::find(out.begin(), out.end(), &p) != out.end()) << "record " << p.Order << " is missing";
                }
        }
        std::sort(together.begin(), together.end(), [](Piece* x, Piece* y) { return x->Order < y->Order; });
        together.erase(std::unique(together.begin(), together.end()), together.end());
        EXPECT_EQ(out, together);
    }
    EXPECT_GT(overlapping, 50);
    // More boxes than a query takes leave the caller to walk the whole list.
    Fittings::QueryBox many[Fittings::SegmentGrid<Piece>::kMaxBoxes + 1] = {};
    EXPECT_FALSE(grid.Query(many, Fittings::SegmentGrid<Piece>::kMaxBoxes + 1, 5.0, 0, order, out));
}

// Records cut in two again and again (a riser split at every storey, its
// pieces split further): every record whose current segment comes near a
// query is found, once and in order, whether the cells went over from the
// record cut or were given to the piece anew, also for cut points a hair
// off the segment and for records added again or too large for the grid.
TEST(SegmentGrid, CutRecordsAndTheirPiecesAreFoundWhereTheyNowLie)
{
    std::mt19937 random(43);
    std::uniform_real_distribution<double> where(-2000.0, 2000.0), length(0.0, 3000.0), share(0.0, 1.0);
    std::deque<Piece> pieces;
    Fittings::SegmentGrid<Piece> grid;
    grid.Reset(50.0);
    const auto order = [](const Piece* p) { return p->Order; };
    auto add = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        pieces.push_back({pieces.size(), a, b});
        grid.Add(&pieces.back(), pieces.back().Order, a, b);
    };
    for (int i = 0; i < 600; ++i) {
        const AcGePoint3d a(where(random), where(random), 0.0);
        const double len = length(random);
        add(a, i % 3 == 0 ? a + AcGeVector3d(0, len, 0) : (i % 3 == 1 ? a + AcGeVector3d(len, 0, 0) : a + AcGeVector3d(len, -len / 3, 0)));
    }
    add(AcGePoint3d(-1e12, 0, 0), AcGePoint3d(1e12, 0, 0)); // too large for the cells
    std::vector<Piece*> out;
    int cuts = 0;
    for (int round = 0; round < 30; ++round) {
        for (int c = 0; c < 80; ++c) {
            Piece& cut = pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
            if (c % 17 == 0) {
                // Grown and added again: its old cells stay, the new ones count.
                cut.B = cut.B + (cut.B - cut.A) * 0.5;
                grid.Add(&cut, cut.Order, cut.A, cut.B);
                continue;
            }
            const double u = share(random);
            const AcGePoint3d at = cut.A + (cut.B - cut.A) * u + AcGeVector3d(c % 2 ? 1e-9 : 0.0, c % 3 ? -1e-9 : 0.0, 0.0);
            const AcGePoint3d end = cut.B;
            pieces.push_back({pieces.size(), at, end});
            Piece& piece = pieces.back();
            cut.B = at;
            grid.Split(&cut, cut.Order, cut.A, cut.B, &piece, piece.Order, piece.A, piece.B);
            ++cuts;
        }
        for (int q = 0; q < 30; ++q) {
            const AcGePoint3d a(where(random), where(random), 0.0);
            const AcGePoint3d b = q % 2 ? a : a + AcGeVector3d(length(random) / 10.0, 0, 0);
            const size_t from = q % 3 == 0 ? pieces.size() / 2 : 0;
            ASSERT_TRUE(grid.Query(a, b, 1.0, from, order, out));
            ASSERT_TRUE(std::is_sorted(out.begin(), out.end(), [](Piece* x, Piece* y) { return x->Order < y->Order; }));
            ASSERT_EQ(std::adjacent_find(out.begin(), out.end()), out.end()) << "a record comes back twice";
            for (const Piece& p : pieces) {
                const bool found = std::find(out.begin(), out.end(), &p) != out.end();
                if (p.Order < from) {
                    EXPECT_FALSE(found) << "record " << p.Order << " lies before the order asked for";
                } else if (Near(p, a, b, 1.0)) {
                    EXPECT_TRUE(found) << "record " << p.Order << " near the box is missing";
                }
            }
        }
    }
    EXPECT_GT(cuts, 2000);
}

// Room made at once (for records alone, or for records and their cells, too
// few or many) changes no answer, and room asked for once records are in
// keeps them.
TEST(SegmentGrid, RoomMadeAtOnceChangesNoAnswer)
{
    std::mt19937 random(44);
    std::uniform_real_distribution<double> where(-3000.0, 3000.0), length(0.0, 500.0);
    std::vector<Piece> pieces(2500);
    const struct {
        size_t Records, Entries;
    } rooms[] = {{0, 0}, {100, 0}, {pieces.size(), 0}, {size_t(1) << 18, 0}, {pieces.size(), pieces.size() / 2},
                 {pieces.size(), 6 * pieces.size()}};
    for (const auto& [room, entries] : rooms) {
        Fittings::SegmentGrid<Piece> grown, reserved;
        grown.Reset(40.0);
        reserved.Reset(40.0);
        reserved.Reserve(room, entries);
        for (size_t i = 0; i < pieces.size(); ++i) {
            Piece& p = pieces[i];
            p.Order = i;
            p.A = AcGePoint3d(where(random), where(random), 0.0);
            p.B = p.A + AcGeVector3d(length(random), i % 2 ? length(random) : 0.0, 0.0);
            grown.Add(&p, p.Order, p.A, p.B);
            reserved.Add(&p, p.Order, p.A, p.B);
            if (i == pieces.size() / 2) reserved.Reserve(8 * room + 4096);
        }
        const auto order = [](const Piece* p) { return p->Order; };
        std::vector<Piece*> a, b;
        size_t found = 0;
        for (int q = 0; q < 300; ++q) {
            const AcGePoint3d p(where(random), where(random), 0.0);
            const AcGePoint3d e = p + AcGeVector3d(length(random) / 5.0, 0, 0);
            ASSERT_TRUE(grown.Query(p, e, 2.0, 0, order, a));
            ASSERT_TRUE(reserved.Query(p, e, 2.0, 0, order, b));
            EXPECT_EQ(a, b) << room << ' ' << q;
            found += a.size();
        }
        EXPECT_GT(found, 300u);
    }
}

// A query of one or two cells merges the cells' chains straight into its
// answer, unless a record too large for the grid is in it (every query then
// collects and sorts): both ways answer alike, after cuts that hand pieces
// entries in mid-chain and additions again that leave a record twice in a
// cell, for single points, points whose margin reaches a second cell, and
// two points at once.
TEST(SegmentGrid, AQueryOfFewCellsAnswersAsTheCollectingQuery)
{
    std::mt19937 random(45);
    std::uniform_real_distribution<double> where(-1000.0, 1000.0), length(0.0, 300.0), share(0.0, 1.0);
    std::deque<Piece> pieces;
    Fittings::SegmentGrid<Piece> merged, collected;
    merged.Reset(60.0);
    collected.Reset(60.0);
    Piece huge{size_t(1) << 30, AcGePoint3d(-1e12, 0, 0), AcGePoint3d(1e12, 0, 0)};
    collected.Add(&huge, huge.Order, huge.A, huge.B);
    const auto add = [&](Piece& p) {
        merged.Add(&p, p.Order, p.A, p.B);
        collected.Add(&p, p.Order, p.A, p.B);
    };
    for (int i = 0; i < 1500; ++i) {
        const AcGePoint3d a(where(random), where(random), 0.0);
        pieces.push_back({pieces.size(), a, a + AcGeVector3d(i % 2 ? length(random) : 0.0, i % 2 ? 0.0 : length(random), 0.0)});
        add(pieces.back());
    }
    const auto order = [](const Piece* p) { return p->Order; };
    std::vector<Piece*> a, b;
    size_t found = 0;
    for (int round = 0; round < 20; ++round) {
        for (int c = 0; c < 60; ++c) {
            Piece& cut = pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
            if (c % 7 == 0) {
                add(cut); // the same cells again: the record twice in each
                continue;
            }
            const AcGePoint3d at = cut.A + (cut.B - cut.A) * share(random);
            pieces.push_back({pieces.size(), at, cut.B});
            Piece& piece = pieces.back();
            cut.B = at;
            merged.Split(&cut, cut.Order, cut.A, cut.B, &piece, piece.Order, piece.A, piece.B);
            collected.Split(&cut, cut.Order, cut.A, cut.B, &piece, piece.Order, piece.A, piece.B);
        }
        for (int q = 0; q < 200; ++q) {
            // A point, one on a cell's edge (its margin reaches the next
            // cell), or two points.
            AcGePoint3d p(where(random), where(random), 0.0);
            if (q % 3 == 1) p.x = 60.0 * std::floor(p.x / 60.0);
            Fittings::QueryBox boxes[2] = {{p, p}, {p, p}};
            const AcGePoint3d o = q % 6 == 2 ? p + AcGeVector3d(share(random) * 50.0, 0, 0)
                                             : AcGePoint3d(where(random), where(random), 0.0);
            boxes[1] = {o, o};
            const size_t count = q % 3 == 2 ? 2 : 1;
            const size_t from = q % 4 == 0 ? pieces.size() / 2 : 0;
            ASSERT_TRUE(merged.Query(boxes, count, 2.0, from, order, a));
            ASSERT_TRUE(collected.Query(boxes, count, 2.0, from, order, b));
            ASSERT_FALSE(b.empty());
            EXPECT_EQ(b.back(), &huge);
            b.pop_back();
            EXPECT_EQ(a, b) << round << ' ' << q;
            found += a.size();
        }
    }
    EXPECT_GT(found, 2000u);
}
