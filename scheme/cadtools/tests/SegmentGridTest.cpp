// The fittings engine's segment grid: a query must return every record
// whose segment comes near its box, in order and once, also when the table
// of cells has grown many times and records came in after queries.
#include "scheme/cadtools/FittingsIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
