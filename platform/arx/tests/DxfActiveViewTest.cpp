// A saved drawing tells other programs where its content is: the header's
// extents are the model-space extents, and the active viewport is a plan
// view that shows them whole with a small margin. A drawing without
// extents keeps what it had.
#include "ArxDxfSupport.h"
#include "ArxTestSupport.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbDatabaseState.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbRawObject.h"
#include "platform/arx/AcDbStub.h"
#include "platform/arx/DxfNumbers.h"
#include "platform/arx/DxfReader.h"
#include "platform/arx/DxfWriter.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {

// Draws into a database, saves it as DXF, reads the file into a second database and compares the
// header extents and the active viewport found there with what was drawn. The first test expects
// both to be computed from the visible model-space content; the second expects the earlier values
// to survive when there is nothing usable to compute from. The helpers work on raw group lists of
// code and text, so a value that is absent or does not parse comes back as nullopt and not as
// zero.
std::optional<double> groupValue(const AcDbRawGroups& groups, int code)
{
    for (const auto& [c, text] : groups) {
        double v = 0.0;
        if (c == code && dxfParseReal(text, v)) return v;
    }
    return std::nullopt;
}

// The point of a header variable as read back; nullopt when the file has none.
std::optional<AcGePoint3d> headerPoint(const AcDbDatabase& db, const char* name)
{
    for (const AcDbRawHeaderVariable& v : db.state().extraHeader)
        if (v.name == name) {
            const auto x = groupValue(v.groups, 10), y = groupValue(v.groups, 20), z = groupValue(v.groups, 30);
            if (x && y && z) return AcGePoint3d(*x, *y, *z);
        }
    return std::nullopt;
}

// Gives a reference into the database, so the database must outlive it. A missing table, a missing
// *Active record and a record that is not kept as raw groups all give the same empty list.
const AcDbRawGroups& activeViewport(const AcDbDatabase& db)
{
    // Static because a reference to it is returned; a local list would be gone by the time the
    // caller reads it.
    static const AcDbRawGroups none;
    const AcDbStub* table = db.state().vportTable.stub();
    if (!table || !table->object) return none;
    const AcDbStub* rec = static_cast<const AcDbSymbolTable*>(table->object)->findByName(u"*Active");
    auto* raw = rec ? dynamic_cast<const AcDbRawSymbolTableRecord*>(rec->object) : nullptr;
    return raw ? raw->groups() : none;
}

std::unique_ptr<AcDbDatabase> saveAndRead(AcDbDatabase& db, const std::string& name)
{
    const std::string path = arxTestDxfPath(name);
    std::string error;
    EXPECT_EQ(dxfWriteFile(db, path, error), Acad::eOk) << error;
    // Built without the default drawing, so the extents and the viewport found in it come from the
    // file.
    auto back = std::make_unique<AcDbDatabase>(false);
    DxfReadReport report;
    EXPECT_EQ(dxfReadFile(*back, path, report), Acad::eOk) << report.error;
    return back;
}

void expectNear(const AcGePoint3d& got, const AcGePoint3d& want)
{
    // The tolerance grows with the size of the coordinates, since far from the origin doubles are
    // coarser. For (7, 8, 9) it is 2.5e-8, for (100000, 50000, -3) about 1.5e-4.
    const double tol = 1e-9 * (1.0 + std::fabs(want.x) + std::fabs(want.y) + std::fabs(want.z));
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

} // namespace

class DxfActiveView : public ArxDbTest {
protected:
    // Makes a named block holding the one entity and returns its id for a reference to use. The
    // entity passes to the block and is closed here, so the caller must not go on using the
    // pointer.
    AcDbObjectId blockWith(const ACHAR* name, AcDbEntity* ent)
    {
        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(bt->add(id, btr), Acad::eOk);
        bt->close();
        EXPECT_EQ(btr->appendAcDbEntity(ent), Acad::eOk);
        ent->close();
        btr->close();
        return id;
    }
};

TEST_F(DxfActiveView, ExtentsAndActiveViewportShowWhatModelSpaceHolds)
{
    struct Case {
        const char* name;
        std::function<void()> draw;
        AcGePoint3d min, max;
    };
    // The lambdas reach db through the fixture when they are called, not when the table is built,
    // so each draws into the database that is current after SetUp in the loop.
    const Case cases[] = {
        {"wide_lines_far_from_the_origin",
         [&] {
             // The first line sets the extents in x and y; the second lies inside it there but
             // runs from z = -3 to 12 and so sets the z range.
             append(new AcDbLine(AcGePoint3d(100000, 50000, 0), AcGePoint3d(100400, 50100, 0)));
             append(new AcDbLine(AcGePoint3d(100100, 50050, -3), AcGePoint3d(100200, 50060, 12)));
             // Hidden entities are not what a user wants to see.
             auto* hidden = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
             // If it were counted, the minimum would drop to x = 0 and y = 0.
             hidden->setVisibility(AcDb::kInvisible);
             append(hidden);
         },
         {100000, 50000, -3}, {100400, 50100, 12}},
        {"tall_circle_below_the_origin", [&] { append(new AcDbCircle(AcGePoint3d(-20000, -30000, 5), AcGeVector3d::kZAxis, 50)); },
         {-20050, -30050, 5}, {-19950, -29950, 5}},
        {"block_reference_through_its_block",
         [&] {
             // The line of length 10 is doubled to 20 and turned by 90 degrees, so it runs up from
             // y = -200000 to -199980 at x = 500000.
             const AcDbObjectId b = blockWith(u"STAB", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
             auto* ref = new AcDbBlockReference(AcGePoint3d(500000, -200000, 0), b);
             ref->setScaleFactors(AcGeScale3d(2.0));
             ref->setRotation(std::numbers::pi / 2);
             append(ref);
         },
         {500000, -200000, 0}, {500000, -199980, 0}},
        {"one_point", [&] { append(new AcDbPoint(AcGePoint3d(7, 8, 9))); }, {7, 8, 9}, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected extents belong to one case alone, so every case needs a model space without
        // the entities of the case before.
        SetUp();
        c.draw();
        const std::unique_ptr<AcDbDatabase> back = saveAndRead(*db, std::string("view_") + c.name);
        const auto min = headerPoint(*back, "$EXTMIN"), max = headerPoint(*back, "$EXTMAX");
        ASSERT_TRUE(min && max);
        expectNear(*min, c.min);
        expectNear(*max, c.max);

        const AcDbRawGroups& vp = activeViewport(*back);
        // In a viewport record 12 and 22 are the view centre, 40 is the view height and 41 the
        // ratio of width to height.
        const auto cx = groupValue(vp, 12), cy = groupValue(vp, 22), h = groupValue(vp, 40), aspect = groupValue(vp, 41);
        ASSERT_TRUE(cx && cy && h && aspect);
        EXPECT_NEAR(*cx, (c.min.x + c.max.x) / 2, 1e-6);
        EXPECT_NEAR(*cy, (c.min.y + c.max.y) / 2, 1e-6);
        // Everything is in view, with a margin, and the view is not much larger.
        const double fit = std::max(c.max.y - c.min.y, (c.max.x - c.min.x) / *aspect);
        // fit is the least height that shows everything, with the width turned into a height by
        // the aspect. The wide lines measure 400 by 100: at an aspect of 2 that needs max(100,
        // 200) = 200, so the height must lie between 204 and 250. A single point has no size and
        // only needs a positive height.
        if (fit > 0) {
            EXPECT_GT(*h, fit * 1.02);
            EXPECT_LT(*h, fit * 1.25);
        } else {
            EXPECT_GT(*h, 0.0);
        }
        // Seen from above, untwisted, so that the centre is in world coordinates.
        EXPECT_EQ(groupValue(vp, 36), 1.0);
        // The view centre is measured from the target point, so the target must stay at zero. A
        // missing group fails as well, because nullopt does not equal 0.0.
        EXPECT_EQ(groupValue(vp, 17), 0.0);
        EXPECT_EQ(groupValue(vp, 51), 0.0);
        TearDown();
    }
}

TEST_F(DxfActiveView, DrawingsWithoutUsableExtentsKeepTheirView)
{
    // A drawing read with extents and a view of its own, but nothing drawn.
    const std::string foreign =
        "  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n-5.0\n 20\n-6.0\n 30\n0.0\n  9\n$EXTMAX\n 10\n5.0\n 20\n"
        "6.0\n 30\n0.0\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n  5\n8\n 70\n1\n  0\nVPORT\n"
        "  5\n29\n100\nAcDbSymbolTableRecord\n100\nAcDbViewportTableRecord\n  2\n*Active\n 70\n0\n 12\n3.5\n 22\n"
        "-4.5\n 40\n77.0\n 41\n2.0\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"empty", [] {}},
        {"read_without_entities",
         [&] {
             DxfReadReport report;
             // A failed ASSERT in a lambda leaves only the lambda; the loop below would still go
             // on with this case.
             ASSERT_EQ(dxfReadFromString(*db, foreign, report), Acad::eOk) << report.error;
         }},
        // Extents whose size is no number: the view cannot be computed.
        {"beyond_numbers",
         [&] {
             // Both ends are finite, but the width of 2e308 is beyond the largest double, about
             // 1.8e308, and becomes infinite.
             append(new AcDbLine(AcGePoint3d(-1e308, 0, 0), AcGePoint3d(1e308, 0, 0)));
         }},
        {"only_hidden_entities",
         [&] {
             auto* hidden = new AcDbLine(AcGePoint3d(100, 100, 0), AcGePoint3d(200, 200, 0));
             hidden->setVisibility(AcDb::kInvisible);
             append(hidden);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.draw();
        const std::optional<AcGePoint3d> min = headerPoint(*db, "$EXTMIN");
        // A copy, not a reference, so that it holds the values from before the write.
        const AcDbRawGroups view = activeViewport(*db);
        // Without this check two missing viewports would compare as equal and the case would prove
        // nothing.
        ASSERT_FALSE(view.empty());
        const std::unique_ptr<AcDbDatabase> back = saveAndRead(*db, std::string("view_kept_") + c.name);
        // Extents must neither appear nor vanish through saving; their values are compared only if
        // there were any before.
        EXPECT_EQ(headerPoint(*back, "$EXTMIN").has_value(), min.has_value());
        if (min) expectNear(*headerPoint(*back, "$EXTMIN"), *min);
        for (const int code : {12, 22, 40, 41}) EXPECT_EQ(groupValue(activeViewport(*back), code), groupValue(view, code)) << code;
        TearDown();
    }
}
