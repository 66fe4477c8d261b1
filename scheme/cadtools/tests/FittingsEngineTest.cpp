// The fittings engine: its settings after construction, its passes over
// small drawings (clean-up, splits, fittings, the double branch, a line the
// veto keeps whole) and the fitting markers.
#include "scheme/cadtools/CAutoFittings.h"
#include "scheme/cadtools/tests/FittingsFixture.h"

#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using FittingsEngine = CadtoolsFixture;

// Two engines are built. The first gets null for all three arguments and shows the defaults; the
// second gets the drawing and a store that was filled beforehand. The values are read when the
// engine is constructed, so the variables have to be stored before that.
TEST_F(FittingsEngine, SettingsAfterConstruction)
{
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        // With null passed, the engine falls back to the fixture's drawing, and it finds a
        // variable store of its own rather than leaving the pointer null.
        EXPECT_EQ(engine.Database, db.get());
        EXPECT_EQ(engine.ModelSpace, nullptr);
        EXPECT_NE(engine.Store, nullptr);
        EXPECT_EQ(engine.CanSplit, nullptr);
        EXPECT_EQ(engine.LineSplit, nullptr);
        EXPECT_TRUE(engine.Layers.isEmpty());
        EXPECT_EQ(engine.CrossTees, 0);
        EXPECT_EQ(engine.CrossTeeDetectionOnly, 0);
        EXPECT_EQ(engine.Bends, 0);
        EXPECT_EQ(engine.CleanUp, 1);
        EXPECT_EQ(engine.PrintMessages, 1);
        EXPECT_EQ(engine.InsertFittings, 1);
        EXPECT_EQ(engine.UseMediumRules, 1);
        EXPECT_EQ(engine.Warnings, 0);
        EXPECT_EQ(engine.SpecialBendAngles, 0);
        EXPECT_EQ(engine.LayerManagement, 1) << "not declared: managed";
        EXPECT_DOUBLE_EQ(engine.DrawingUnit, 1.0);
        EXPECT_DOUBLE_EQ(engine.FittingSize, 20.0);
        // With a drawing unit u of 1 and a fitting size s of 20, the limit is min(20, 10 * 1) =
        // 10, so here the unit decides and not the size.
        EXPECT_DOUBLE_EQ(engine.PointTolerance, 10.0) << "min(s, 10 u)";
        EXPECT_EQ(engine.FittingsFolder, GetFittingsFolder());
        EXPECT_EQ(engine.ErrorPoints.growLength(), 8);
        EXPECT_EQ(engine.MediumPartInLayerNames, 0);
    }
    TORVEKVARS vars;
    // The unit is 10 and the scale 2, chosen so that their product is again a size of 20 while the
    // tolerance comes out differently from the defaults.
    ASSERT_GT(vars.make_set(CString(u"ZEICHNUNGSEINHEIT"), 10.0, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITSCALE"), 2.0, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITKREUZTSTUECKE"), 1, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITBOEGEN"), 1, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITWARNING"), 1, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"LAYERVERWALTUNG"), 0, kVarSaveDrawing), 0);
    CAutoFittings engine(db.get(), nullptr, &vars);
    // A store that is passed in is used as it is, so the settings below come from the very
    // variables set above.
    EXPECT_EQ(engine.Store, &vars);
    EXPECT_EQ(engine.CrossTees, 1);
    EXPECT_EQ(engine.Bends, 1);
    EXPECT_EQ(engine.Warnings, 1);
    EXPECT_EQ(engine.LayerManagement, 0);
    // The size is scale times unit: 2 * 10 = 20, the same as 20 * 1 in the default case.
    EXPECT_DOUBLE_EQ(engine.FittingSize, 20.0);
    // Now min(20, 10 * 10) = 20, so the size is the smaller of the two and caps the tolerance.
    EXPECT_DOUBLE_EQ(engine.PointTolerance, 20.0) << "s below 10 u";
}

constexpr double kPi = 3.14159265358979323846;

// The point at a distance from another in the xy plane, the angle counted counterclockwise from
// the x axis. From (100, 0, 0) at 80 degrees and length 100 it gives about (117.365, 98.481, 0).
AcGePoint3d polar(const AcGePoint3d& from, double degrees, double length)
{
    const double a = degrees * kPi / 180.0;
    return from + AcGeVector3d(std::cos(a), std::sin(a), 0) * length;
}

// The members are public because the lambdas in the tables of drawings reach them through a
// FittingsPass reference. Protected access from the class gtest derives for a test does not extend
// to a reference of the base type.
class FittingsPass : public FittingsFixture {
public:
    using CadtoolsFixture::insert;
    using CadtoolsFixture::symbolBlock;
    // Also called by hand between the cases of a table, after TearDown, so all that depends on the
    // drawing has to be set again here. The variables come before any engine, which takes its size
    // of 20 and its bends setting from them.
    void SetUp() override
    {
        FittingsFixture::SetUp();
        setVar(u"ZEICHNUNGSEINHEIT", 1.0);
        setVar(u"FITSCALE", 20.0);
        setVar(u"FITBOEGEN", 1);
        vl = layer(u"VL");
    }
    // One pass over the VL layer.
    void run(int cleanUp, int crossTees)
    {
        // The engine lives only for this call, so its destructor has run before the caller counts
        // open objects. The clean-up flag is always set, as it is on by default; bends come from
        // the stored variable.
        CAutoFittings engine(nullptr, nullptr, nullptr);
        engine.CleanUp = cleanUp;
        engine.CrossTees = crossTees;
        AcDbObjectIdArray layers;
        layers.append(vl);
        engine.AddLayers(layers);
        engine.ProcessLayers();
    }
    // Takes a copy and orders it by name, duplicates kept, so two lists compare equal when they
    // hold the same names equally often, in whatever order the blocks were inserted.
    static std::vector<CString> sorted(std::vector<CString> v)
    {
        std::sort(v.begin(), v.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
        return v;
    }
    // Valid for the current drawing only; each SetUp renews it.
    AcDbObjectId vl;
};

// Each row draws into an empty drawing, runs one pass and compares the block names and the number
// of lines left, before a check of its own looks at the details.
TEST_F(FittingsPass, SmallDrawings)
{
    struct Case {
        const char* Name;
        int CleanUp;
        int CrossTees;
        std::function<void(FittingsPass&)> Draw;
        // The names of all block references left in the drawing, not only of fittings: the last
        // row expects a plain symbol here.
        std::vector<CString> Blocks;
        // The lines left after the pass. A split adds one and a merge or an erased line takes one
        // away, so a tee drawn with two lines leaves three.
        size_t Lines;
        // Runs after the pass on the same drawing, for positions, scales and printed messages that
        // the name and line counts do not cover.
        std::function<void(FittingsPass&)> Check;
    };
    auto none = [](FittingsPass&) {};
    const std::vector<Case> cases = {
        {"aligned touching lines merged by the clean-up", 1, 0,
         [](FittingsPass& f) {
             // The two lines share the point (100, 0, 0) and the same direction, so the clean-up
             // leaves one line from 0 to 200 and reports one line as deleted.
             f.line(f.vl, {0, 0, 0}, {100, 0, 0});
             f.line(f.vl, {100, 0, 0}, {200, 0, 0});
         },
         {}, 1,
         [](FittingsPass& f) {
             EXPECT_EQ(f.lines()[0], std::make_pair(AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0)));
             EXPECT_NE(f.printed().find(u"\n1 sich überdeckende Linien wurden gelöscht"), std::u16string::npos);
         }},
        {"aligned touching lines without clean-up", 0, 0,
         [](FittingsPass& f) {
             // The same drawing with the clean-up off: a straight joint needs no fitting, so both
             // lines stay and nothing is inserted.
             f.line(f.vl, {0, 0, 0}, {100, 0, 0});
             f.line(f.vl, {100, 0, 0}, {200, 0, 0});
         },
         {}, 2, none},
        {"crossing lines without cross tees", 0, 0,
         [](FittingsPass& f) {
             // The lines cross at (100, 0, 0), where neither has an end. Without cross tees that
             // splits nothing, hence two lines and no block.
             f.line(f.vl, {0, 0, 0}, {200, 0, 0});
             f.line(f.vl, {100, -100, 0}, {100, 100, 0});
         },
         {}, 2, none},
        {"a line ending on another's middle", 0, 0,
         [](FittingsPass& f) {
             // The branch starts on the interior of the first line, which is split there into two.
             // All three ends at the point are then cut back by the fitting size of 20, to (80,
             // 0), (120, 0) and (100, 20).
             f.line(f.vl, {0, 0, 0}, {200, 0, 0});
             f.line(f.vl, {100, 0, 0}, {100, 100, 0});
         },
         {CString(u"FIT_T")}, 3,
         [](FittingsPass& f) {
             for (const AcGePoint3d& p : {AcGePoint3d(80, 0, 0), AcGePoint3d(120, 0, 0), AcGePoint3d(100, 20, 0)})
                 EXPECT_TRUE(f.hasLineEnd(p)) << p.x << " " << p.y;
             EXPECT_EQ(f.fittingRefs()[0].Position, AcGePoint3d(100, 0, 0));
         }},
        // The split looks at the end, the start lying outside the other's box.
        {"a line drawn to end on another's middle", 0, 0,
         [](FittingsPass& f) {
             f.line(f.vl, {0, 0, 0}, {200, 0, 0});
             f.line(f.vl, {100, 100, 0}, {100, 0, 0});
         },
         {CString(u"FIT_T")}, 3,
         [](FittingsPass& f) {
             for (const AcGePoint3d& p : {AcGePoint3d(80, 0, 0), AcGePoint3d(120, 0, 0), AcGePoint3d(100, 20, 0)})
                 EXPECT_TRUE(f.hasLineEnd(p)) << p.x << " " << p.y;
             EXPECT_EQ(f.fittingRefs()[0].Position, AcGePoint3d(100, 0, 0));
         }},
        // Without the clean-up, the erase after the splits looks at the
        // lines collected short and the split parts only.
        {"a zero-length line erased after a split without clean-up", 0, 0,
         [](FittingsPass& f) {
             // Three lines are drawn, the split adds a fourth and the line without length is
             // erased, which leaves three again.
             f.line(f.vl, {0, 0, 0}, {200, 0, 0});
             f.line(f.vl, {300, 300, 0}, {300, 300, 0});
             f.line(f.vl, {100, 0, 0}, {100, 100, 0});
         },
         {CString(u"FIT_T")}, 3,
         [](FittingsPass& f) {
             for (const auto& [s, e] : f.lines()) EXPECT_GT(s.distanceTo(e), 0.0);
         }},
        {"an 80 degree branch re-aimed to 90", 0, 0,
         [](FittingsPass& f) {
             // Cut back along its own direction, the branch would end at about (103.473, 19.696).
             // The end expected at (100, 20) shows that it was turned upright to match the leg of
             // the tee.
             f.line(f.vl, {0, 0, 0}, {200, 0, 0});
             f.line(f.vl, {100, 0, 0}, polar({100, 0, 0}, 80, 100));
         },
         {CString(u"FIT_T")}, 3, [](FittingsPass& f) { EXPECT_TRUE(f.hasLineEnd({100, 20, 0})); }},
        {"three lines at 120 degrees: no tee, the first two bend", 0, 0,
         [](FittingsPass& f) {
             // No two of the three directions are opposite, so there is no straight run for a tee
             // to sit on. One bend joins a pair of them and the third line is left without a
             // fitting.
             for (double a : {90.0, 210.0, 330.0}) f.line(f.vl, {0, 0, 0}, polar({0, 0, 0}, a, 100));
         },
         {CString(u"FIT_R120")}, 3, none},
        {"a circle of colour 7 is no connection circle", 0, 0,
         [](FittingsPass& f) {
             // The line starts on the rim of the circle, at radius 10 from its centre. Only the
             // colour differs from the next row, so the colour alone keeps the circle from being
             // taken as a connection.
             f.line(f.vl, {10, 0, 0}, {100, 0, 0});
             auto* c = new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 10);
             c->setLayer(f.vl);
             c->setColorIndex(7);
             InsertEntity(c);
         },
         {}, 1, [](FittingsPass& f) { EXPECT_EQ(f.circles().size(), 1u); }},
        {"a circle of colour 1 becomes an elbow of its radius", 0, 0,
         [](FittingsPass& f) {
             // The elbow takes the place of the circle at its centre, and its scale is the
             // circle's radius of 10 instead of the fitting size of 20 used for the other
             // fittings.
             f.line(f.vl, {10, 0, 0}, {100, 0, 0});
             auto* c = new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 10);
             c->setLayer(f.vl);
             c->setColorIndex(1);
             InsertEntity(c);
         },
         {CString(u"FIT_R90K")}, 1,
         [](FittingsPass& f) {
             EXPECT_TRUE(f.circles().empty()) << "the circle is erased";
             EXPECT_DOUBLE_EQ(f.fittingRefs()[0].Scale, 10.0);
             EXPECT_EQ(f.fittingRefs()[0].Position, AcGePoint3d(0, 0, 0));
         }},
        {"a four-way crossing at 60 degrees", 0, 1,
         [](FittingsPass& f) {
             // The lines form two straight runs through the origin that meet at 60 degrees. Even
             // with cross tees on, this gets no block, and no tee or bend is put there in its
             // place.
             for (double a : {0.0, 60.0, 180.0, 240.0}) f.line(f.vl, {0, 0, 0}, polar({0, 0, 0}, a, 100));
         },
         {}, 4, none},
        {"overlaps, zero-length lines, duplicate circles and blocks", 1, 0,
         [](FittingsPass& f) {
             // The first two lines overlap between 50 and 100 and become one from 0 to 150. Each
             // of the other pairs below lies twice on the same spot and must come down to one.
             f.line(f.vl, {0, 0, 0}, {100, 0, 0});
             f.line(f.vl, {50, 0, 0}, {150, 0, 0});
             f.line(f.vl, {300, 300, 0}, {300, 300, 0});
             for (int i = 0; i < 2; ++i) {
                 // Of the two circles one survives the clean-up. It has the colour of a connection
                 // circle, but no line ends on it, so it stays a circle and gives no elbow.
                 auto* c = new AcDbCircle({500, 500, 0}, AcGeVector3d::kZAxis, 5);
                 c->setLayer(f.vl);
                 c->setColorIndex(1);
                 InsertEntity(c);
             }
             const AcDbObjectId block = f.symbolBlock(u"Symbol", {});
             for (int i = 0; i < 2; ++i) {
                 const AcDbObjectId ref = f.insert(block, {700, 700, 0});
                 // The pass works on the entities of its layers, so the references have to lie on
                 // VL for the clean-up to see them as duplicates.
                 tvkLayerUtil::setLayerId(ref, f.vl);
             }
         },
         {CString(u"Symbol")}, 1,
         [](FittingsPass& f) {
             EXPECT_EQ(f.lines()[0], std::make_pair(AcGePoint3d(0, 0, 0), AcGePoint3d(150, 0, 0)));
             EXPECT_EQ(f.circles().size(), 1u);
             EXPECT_NE(f.printed().find(u"\n1 Linien der Länge 0 wurden gelöscht"), std::u16string::npos);
             EXPECT_NE(f.printed().find(u"\n1 sich überdeckende Linien wurden gelöscht"), std::u16string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Ends the drawing that gtest's own SetUp or the row before left behind. Without a fresh
        // one, the lines and blocks of earlier rows would count in this one.
        TearDown();
        SetUp();
        c.Draw(*this);
        run(c.CleanUp, c.CrossTees);
        EXPECT_EQ(sorted(fittingNames()), sorted(c.Blocks));
        EXPECT_EQ(lines().size(), c.Lines);
        c.Check(*this);
        // The engine is gone by now, so an object still open here was left open by the pass or by
        // the row's check.
        EXPECT_EQ(acdbOpenObjectCount(), 0);
        // Every fitting's legs end on line ends.
        for (const FittingRef& ref : fittingRefs()) {
            // The plain symbol is no fitting, so it has no legs to look for.
            if (ref.Name.Left(4) != u"FIT_") continue;
            for (const AcGePoint3d& leg : legEnds(ref)) EXPECT_TRUE(hasLineEnd(leg, 1e-9)) << ref.Name.ToUtf8();
        }
    }
}

// However its lines are drawn, a tee is the same: the detection finds it
// from either line's end, measuring the ends near the other line and passing
// a far end by its box.
TEST_F(FittingsPass, ATeeIsTheSameHoweverItsLinesAreDrawn)
{
    // The same tee as one main line with a branch or as three lines that already meet in its
    // point. The last drawing needs no split, so it compares a tee made with a split to one made
    // without.
    struct Drawing {
        const char* Name;
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Lines;
    };
    const std::vector<Drawing> drawings = {
        {"a branch drawn away from the main line", {{{0, 0, 0}, {200, 0, 0}}, {{100, 0, 0}, {100, 100, 0}}}},
        {"a branch drawn towards the main line", {{{0, 0, 0}, {200, 0, 0}}, {{100, 100, 0}, {100, 0, 0}}}},
        {"three lines drawn from the tee's point",
         {{{100, 0, 0}, {0, 0, 0}}, {{100, 0, 0}, {200, 0, 0}}, {{100, 0, 0}, {100, 100, 0}}}},
    };
    std::vector<FittingRef> tees;
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.Name);
        TearDown();
        SetUp();
        for (const auto& [s, e] : d.Lines) line(vl, s, e);
        run(0, 0);
        ASSERT_EQ(fittingRefs().size(), 1u);
        const FittingRef tee = fittingRefs()[0];
        EXPECT_EQ(tee.Name, CString(u"FIT_T"));
        // The first drawing sets the measure for the others. Position, transform and normal are
        // kept as values, so they can still be compared after that drawing has been torn down.
        if (!tees.empty()) {
            EXPECT_EQ(tee.Position, tees[0].Position);
            EXPECT_TRUE(tee.Transform.isEqualTo(tees[0].Transform));
            EXPECT_EQ(tee.Normal, tees[0].Normal);
        }
        tees.push_back(tee);
    }
}

// The layer pass selects the entities of its layers in the drawing's order
// and collects them as it walks: the tee between the lines of its layer is
// made, the line of another layer that meets them is left alone.
TEST_F(FittingsPass, TheLayerPassSelectsTheEntitiesOfItsLayersInTheDrawingsOrder)
{
    const AcDbObjectId other = layer(u"RL");
    // The local name hides the fixture's run method, so the engine is set up by hand below. That
    // is needed in any case, as its selection is read after the pass.
    const AcDbObjectId run = line(vl, {0, 0, 0}, {200, 0, 0});
    // Drawn from the tee's point to the side opposite the branch. Were it taken into the pass,
    // four lines would meet there and this one would be trimmed as well.
    const AcDbObjectId foreign = line(other, {100, 0, 0}, {100, -100, 0});
    // Drawn between the two lines to show that the selection mixes kinds of entity in one order.
    // No line ends on it, so it becomes no elbow.
    auto* c = new AcDbCircle({1000, 0, 0}, AcGeVector3d::kZAxis, 10);
    c->setLayer(vl);
    c->setColorIndex(1);
    const AcDbObjectId circle = InsertEntity(c);
    const AcDbObjectId branch = line(vl, {100, 0, 0}, {100, 100, 0});
    CAutoFittings engine(nullptr, nullptr, nullptr);
    AcDbObjectIdArray layers;
    layers.append(vl);
    engine.AddLayers(layers);
    engine.ProcessLayers();
    // Has to come before the count below, since the engine holds the model space open after a
    // pass.
    engine.CloseModelSpace();
    EXPECT_EQ(db->openObjectCount(), 0) << "every line the insertion held is closed";
    std::vector<AcDbObjectId> selected;
    for (int i = 0; i < engine.Selected.length(); ++i) selected.push_back(engine.Selected[i]);
    // The selection is what the pass collected before it changed the drawing: the piece made by
    // the split and the new tee are not in it, nor is the line on RL.
    EXPECT_EQ(selected, (std::vector<AcDbObjectId>{run, circle, branch}));
    EXPECT_EQ(fittingNames(), std::vector<CString>{CString(u"FIT_T")});
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, foreign, AcDb::kForRead), Acad::eOk);
    // Still at the tee's point. A line served by the tee would start 20 away from it.
    EXPECT_TRUE(l->startPoint().isEqualTo({100, 0, 0}));
    l->close();

    // A pass over a layer without entities selects nothing and changes nothing.
    AcDbObjectIdArray none;
    // The layer is fetched before the objects are counted, so that a layer record added for it
    // cannot show up as a change made by the pass.
    none.append(layer(u"KW"));
    const int before = db->numberOfObjects();
    CAutoFittings empty(nullptr, nullptr, nullptr);
    empty.AddLayers(none);
    empty.ProcessLayers();
    empty.CloseModelSpace();
    EXPECT_TRUE(empty.Selected.isEmpty());
    EXPECT_EQ(db->numberOfObjects(), before);
}

// A walk that notes the next pass's layers hands that pass their entities:
// it selects what a walk of its own would, those erased meanwhile left out
// and those appended since taken in the drawing's order; a pass over other
// layers than noted, or one with no note, walks the drawing.
TEST_F(FittingsPass, APassAfterANoteSelectsWhatItsOwnWalkWould)
{
    // The lines of the two layers are drawn in turn, so the expected order within a layer can only
    // come from the order of the drawing.
    const AcDbObjectId rl = layer(u"RL");
    const AcDbObjectId run = line(rl, {0, 500, 0}, {200, 500, 0});
    const AcDbObjectId vlRun = line(vl, {0, 0, 0}, {200, 0, 0});
    const AcDbObjectId gone = line(rl, {500, 500, 0}, {600, 500, 0});
    const AcDbObjectId vlBranch = line(vl, {100, 0, 0}, {100, 100, 0});
    AcDbObjectIdArray vlOnly, rlOnly;
    vlOnly.append(vl);
    rlOnly.append(rl);
    const auto selected = [](const CAutoFittings& engine) {
        std::vector<AcDbObjectId> ids;
        for (int i = 0; i < engine.Selected.length(); ++i) ids.push_back(engine.Selected[i]);
        return ids;
    };
    // One engine serves all the passes, because the note one pass takes is kept in the engine for
    // the next.
    CAutoFittings engine(nullptr, nullptr, nullptr);
    const auto pass = [&](const AcDbObjectIdArray& layers, const AcDbObjectIdArray& next) {
        // AddLayers adds to the layers already there, so without the clearing a pass would also
        // cover those of the pass before.
        engine.ClearLayers();
        engine.AddLayers(layers);
        // Set before the pass starts, since the entities of these layers are noted during the same
        // walk that selects its own.
        engine.NextLayers = next;
        engine.ProcessLayers();
    };
    pass(vlOnly, rlOnly);
    EXPECT_EQ(selected(engine), (std::vector<AcDbObjectId>{vlRun, vlBranch}));
    // Between the passes one line of the noted layer goes, the branch of its
    // tee comes (the engine holds the model space open).
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, gone, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
    auto* branchLine = new AcDbLine({100, 500, 0}, {100, 600, 0});
    // The layer is set before the line is appended, so the engine meets it as a line of RL from
    // the start.
    branchLine->setLayer(rl);
    AcDbObjectId branch;
    ASSERT_EQ(engine.ModelSpace->appendAcDbEntity(branch, branchLine), Acad::eOk);
    // Once appended, the line belongs to the drawing, so it is closed and not deleted.
    branchLine->close();
    // This pass uses the note for RL. The erased line is missing from the result and the appended
    // branch is in it, so the note is brought up to date with the drawing before it is used.
    pass(rlOnly, vlOnly);
    EXPECT_EQ(selected(engine), (std::vector<AcDbObjectId>{run, branch}));
    // The pass read from a note and made none: the next walks the drawing
    // (the piece the split of the run appended and the tee follow the
    // branch) and notes VL.
    pass(rlOnly, vlOnly);
    const std::vector<AcDbObjectId> all = selected(engine);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], run);
    EXPECT_EQ(all[1], branch);
    // Noted for VL, a pass over RL walks the drawing too.
    pass(rlOnly, AcDbObjectIdArray());
    // The same four entities as before: the tee already serves the ends, so the repeated passes
    // over RL added nothing.
    EXPECT_EQ(selected(engine), all);
    // And one with no note: the run, the branch, then the run's piece and
    // the tee.
    pass(vlOnly, AcDbObjectIdArray());
    // The first pass over VL selected two lines, then split the run and inserted a tee, so a fresh
    // walk now finds four entities.
    ASSERT_EQ(selected(engine).size(), 4u);
    EXPECT_EQ(selected(engine)[0], vlRun);
    EXPECT_EQ(selected(engine)[1], vlBranch);
    engine.CloseModelSpace();
    EXPECT_EQ(fittingNames(), (std::vector<CString>{CString(u"FIT_T"), CString(u"FIT_T")})) << "a tee on either layer";
}

TEST_F(FittingsPass, ABlockThatCannotBeFoundLeavesItsLinesAlone)
{
    // A tee at 97.5 degrees would be FIT_T; a fittings folder without it
    // leaves the lines as the split made them.
    line(vl, {0, 0, 0}, {200, 0, 0});
    // A right-angled branch on the middle of the run, the drawing that gives a tee in the other
    // tests; only the folder differs.
    line(vl, {100, 0, 0}, {100, 100, 0});
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        // Changed after construction, which fills in the usual folder, and before the pass that
        // looks for the blocks in it.
        engine.FittingsFolder = path("nothing-here/");
        AcDbObjectIdArray layers;
        layers.append(vl);
        engine.AddLayers(layers);
        engine.ProcessLayers();
        EXPECT_EQ(engine.TeeCount, 0) << "the lists are cleared after the run";
    }
    EXPECT_TRUE(fittingRefs().empty());
    EXPECT_EQ(lines().size(), 3u) << "split";
    EXPECT_TRUE(hasLineEnd({100, 0, 0}));
    // The split has been done but no end was cut back: lines are trimmed only for a block that is
    // there to fill the gap.
    EXPECT_FALSE(hasLineEnd({80, 0, 0}));
}

// The drawing gets one fitting of each kind that matters for markers: a tee at (100, 0), a bend at
// (400, 0), an elbow in place of a circle, and later a tee on a frozen layer.
TEST_F(FittingsPass, MarkersGoOverTeesOnly)
{
    line(vl, {0, 0, 0}, {200, 0, 0});
    line(vl, {100, 0, 0}, {100, 100, 0});
    line(vl, {300, 0, 0}, {400, 0, 0});
    line(vl, {400, 0, 0}, {400, 100, 0});
    auto* c = new AcDbCircle({1000, 0, 0}, AcGeVector3d::kZAxis, 10);
    c->setLayer(vl);
    c->setColorIndex(1);
    InsertEntity(c);
    line(vl, {1010, 0, 0}, {1100, 0, 0});
    run(0, 0);
    ASSERT_EQ(sorted(fittingNames()), sorted({CString(u"FIT_T"), CString(u"FIT_R90"), CString(u"FIT_R90K")}));
    // A circle on "FITTINGS" and one frozen tee.
    auto* stray = new AcDbCircle({5000, 0, 0}, AcGeVector3d::kZAxis, 3);
    // A circle on the markers' layer without the variable that a marker carries. The refresh must
    // clear it all the same, as it empties the layer of circles before it draws.
    stray->setLayer(tvkLayerUtil::getLayerId("FITTINGS", 1));
    InsertEntity(stray);
    const AcDbObjectId frozen = tvkLayerUtil::addLayer("Frozen", "", -3, 2, tvkLayerUtil::kFrozen);
    // Inserted at scale 5, so a marker wrongly made for it would stand out by its radius as well
    // as by its place.
    const AcDbObjectId hiddenTee = insert(getBlockDefId("FIT_T"), {3000, 0, 0}, 5);
    tvkLayerUtil::setLayerId(hiddenTee, frozen);

    // Reads all circles in the drawing and checks on the way that each carries the marker
    // variable, colour 7 and a continuous linetype. A stray circle that survived a refresh would
    // fail here.
    auto markers = [&] {
        std::vector<std::tuple<AcGePoint3d, double, int>> out;
        TORVEKVARS vars;
        for (const AcDbObjectId& id : circles()) {
            AcDbCircle* m = nullptr;
            EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
            int marker = -1;
            EXPECT_TRUE(vars.get(CString(u"Marker"), marker, m)) << "every circle left is a marker";
            EXPECT_EQ(m->colorIndex(), 7);
            ACHAR* linetype = m->linetype(); // the caller frees the copy
            EXPECT_EQ(CString(linetype), u"Continuous");
            acutDelString(linetype);
            out.emplace_back(m->center(), m->radius(), marker);
            m->close();
        }
        return out;
    };
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        // The first argument decides whether markers are drawn, the second whether only tees get
        // one. With both off, the call just clears the layer.
        engine.RefreshFittingMarkers(FALSE, FALSE);
        engine.CloseModelSpace();
        EXPECT_TRUE(circles().empty()) << "no marker, no circle on FITTINGS";
        engine.RefreshFittingMarkers(TRUE, TRUE);
        engine.CloseModelSpace();
        const auto first = markers();
        ASSERT_EQ(first.size(), 1u) << "the tee; the bend, the elbow and the frozen tee are left out";
        EXPECT_EQ(std::get<0>(first[0]), AcGePoint3d(100, 0, 0));
        // The radius of a marker is the scale of its fitting, here the fitting size of 20.
        EXPECT_DOUBLE_EQ(std::get<1>(first[0]), 20.0);
        engine.RefreshFittingMarkers(TRUE, TRUE);
        engine.CloseModelSpace();
        EXPECT_EQ(markers().size(), 1u) << "a second refresh gives the same set";
        EXPECT_EQ(std::get<0>(markers()[0]), AcGePoint3d(100, 0, 0));
        engine.RefreshFittingMarkers(TRUE, FALSE);
        engine.CloseModelSpace();
        // The tee and the bend. The elbow gets none even with the choice of all fittings, and the
        // frozen tee stays out as before.
        EXPECT_EQ(markers().size(), 2u) << "all fittings but the elbow";
    }
    EXPECT_EQ(acdbOpenObjectCount(), 0);
    EXPECT_EQ(fittingNames().size(), 4u) << "no fitting block is erased";

    // A marker adds nothing the next pass takes as a connection circle.
    run(0, 0);
    // The markers have colour 7, and a circle of that colour is no connection circle, so the count
    // stays at the two tees, the bend and the elbow.
    EXPECT_EQ(fittingNames().size(), 4u);
}

TEST_F(FittingsPass, IdsThatDoNotOpenOrOtherClassesAreSkipped)
{
    // Together with the next line this would give a right-angled bend at (100, 0, 0), so a fitting
    // here would mean that the erased line was still used.
    const AcDbObjectId kept = line(vl, {0, 0, 0}, {100, 0, 0});
    const AcDbObjectId erased = line(vl, {100, 0, 0}, {100, 100, 0});
    EraseObject(erased);
    auto* text = new AcDbText({50, 0, 0}, u"T");
    text->setLayer(vl);
    const AcDbObjectId other = InsertEntity(text);
    AcDbObjectIdArray ids;
    // The ids go straight to the engine without a layer walk, which would not hand over an erased
    // or a null id. One line that can be used comes first, so the skipped ids do not end the pass
    // for the rest.
    for (const AcDbObjectId& id : {kept, erased, other, AcDbObjectId::kNull}) ids.append(id);
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        engine.ProcessEntities(ids);
        // An empty list is accepted too and leaves the drawing as it is.
        engine.ProcessEntities(AcDbObjectIdArray());
    }
    EXPECT_TRUE(fittingRefs().empty()) << "no bend with the erased line";
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The method is static and needs no engine; it looks up the variable at each call, so changing it
// between two calls on the same tee changes the result.
TEST_F(FittingsPass, MarkFittingFollowsFitstate)
{
    const AcDbObjectId tee = insert(libraryBlock(u"FIT_TF"), {0, 0, 0}, 20);
    setVar(u"FITSTATE", 0);
    CAutoFittings::MarkFitting(tee);
    EXPECT_TRUE(circles().empty());
    setVar(u"FITSTATE", 1);
    CAutoFittings::MarkFitting(tee);
    ASSERT_EQ(circles().size(), 1u);
    AcDbCircle* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, circles()[0], AcDb::kForRead), Acad::eOk);
    // The scale the tee was inserted with, as for the markers of a refresh.
    EXPECT_DOUBLE_EQ(m->radius(), 20.0);
    m->close();
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}


// A double branch: a straight run with a branch at the same angle on either
// side of it, the third line on a layer of its own medium.
class DoubleBranch : public FittingsPass {
public:
    void SetUp() override
    {
        FittingsPass::SetUp();
        // Renewed together with the drawing, like the VL layer. It differs from that one so that a
        // test can tell which line gave the block its layer.
        branchLayer = FrameworkHelpers::GetLayerId(u"H", u"HEIZKP", u"VL", TRUE);
    }
    // The run along x through the origin (its second line as given), the
    // branches at the angles.
    void draw(const AcGePoint3d& runStart, const AcGePoint3d& runEnd, double third, double fourth)
    {
        // The first line always runs from the origin to (100, 0, 0), and the order of the four
        // calls is the order of the lines in the drawing. Only the third goes on the branch layer.
        line(vl, {0, 0, 0}, {100, 0, 0});
        line(vl, runStart, runEnd);
        line(branchLayer, {0, 0, 0}, polar({0, 0, 0}, third, 100));
        line(vl, {0, 0, 0}, polar({0, 0, 0}, fourth, 100));
    }
    // Hides the fixture's run with two arguments. Both layers have to be passed, or the third line
    // would not be selected and only three lines would meet at the origin.
    void run()
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        engine.CleanUp = 0;
        engine.CrossTees = 1;
        AcDbObjectIdArray layers;
        layers.append(vl);
        layers.append(branchLayer);
        engine.AddLayers(layers);
        engine.ProcessLayers();
    }
    AcDbObjectId branchLayer;
};

TEST_F(DoubleBranch, BranchesAt45Or135DegreesGetTheirBlock)
{
    struct Case {
        const char* Name;
        double Third, Fourth;
        // It points along the half of the run that the branches lean away from. Branches at 45 and
        // 315 degrees lean towards +x, so the axis is -x; those at 135 and 225 lean the other way.
        AcGeVector3d X; // the fitting's x axis
    };
    const Case cases[] = {
        {"branches at 45 degrees to the first line: x along the second", 45, 315, {-1, 0, 0}},
        {"branches at 135 degrees to the first line: x along the first", 135, 225, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        draw({0, 0, 0}, {-100, 0, 0}, c.Third, c.Fourth);
        run();
        const std::vector<FittingRef> refs = fittingRefs();
        ASSERT_EQ(refs.size(), 1u);
        const FittingRef& f = refs[0];
        EXPECT_EQ(f.Name, u"FIT_DA45");
        EXPECT_EQ(f.Position, AcGePoint3d(0, 0, 0));
        EXPECT_DOUBLE_EQ(f.Scale, 20.0);
        // The transform carries the scale of 20, so the axes are brought back to unit length
        // before they are compared. The constant axis is copied first, because transformBy changes
        // the vector it is called on.
        const AcGeVector3d x = AcGeVector3d(AcGeVector3d::kXAxis).transformBy(f.Transform).normal();
        const AcGeVector3d y = AcGeVector3d(AcGeVector3d::kYAxis).transformBy(f.Transform).normal();
        EXPECT_TRUE(x.isEqualTo(c.X, AcGeTol())) << x.x << " " << x.y << " " << x.z;
        AcGeVector3d expectedY = c.X;
        // A quarter turn counterclockwise from x. This and the normal along +z show that the block
        // is turned and not mirrored.
        expectedY.rotateBy(kPi / 2.0, AcGeVector3d::kZAxis);
        EXPECT_TRUE(y.isEqualTo(expectedY, AcGeTol())) << y.x << " " << y.y;
        EXPECT_TRUE(f.Normal.isEqualTo(AcGeVector3d::kZAxis));
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, f.Id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(tvkLayerUtil::getLayername(e->layerId()), tvkLayerUtil::getLayername(branchLayer))
            << "the block lies on the third line's layer";
        e->close();
        // All four lines trimmed by the size along their directions.
        EXPECT_EQ(lines().size(), 4u);
        EXPECT_FALSE(hasLineEnd({0, 0, 0}, 1e-6));
        // Each of the four ends lies 20 from the origin in its line's own direction; for the
        // branch at 45 degrees that is about (14.142, 14.142).
        for (const AcGePoint3d& p : {AcGePoint3d(20, 0, 0), AcGePoint3d(-20, 0, 0), polar({0, 0, 0}, c.Third, 20),
                                     polar({0, 0, 0}, c.Fourth, 20)})
            EXPECT_TRUE(hasLineEnd(p, 1e-9)) << p.x << " " << p.y;
        const std::vector<AcGePoint3d> legs = legEnds(f);
        EXPECT_EQ(legs.size(), 4u);
        for (const AcGePoint3d& leg : legs) EXPECT_TRUE(hasLineEnd(leg, 1e-9)) << leg.x << " " << leg.y;
        // A double branch is counted among the cross tees in the printed message.
        EXPECT_NE(printed().find(u"\n1 Kreuz-T-Stücke werden eingesetzt"), std::u16string::npos);
        EXPECT_EQ(acdbOpenObjectCount(), 0);
    }
}

TEST_F(DoubleBranch, ACandidateThatFailsItsTestGetsNothing)
{
    // What a double branch that fits prints: the failed ones print the same.
    draw({0, 0, 0}, {-100, 0, 0}, 45, 315);
    run();
    ASSERT_EQ(fittingNames(), std::vector<CString>{CString(u"FIT_DA45")});
    // Read before the loop below replaces the drawing for its first case.
    const std::u16string fitted = printed();

    struct Case {
        const char* Name;
        AcGePoint3d RunStart, RunEnd;
        double Third, Fourth;
    };
    // The bent run stays within the aligned lines' angle but leaves the
    // first line's infinite line by 0.003.
    const Case cases[] = {
        {"both branches on one side", {0, 0, 0}, {-100, 0, 0}, 45, 135},
        {"branches at 50 degrees", {0, 0, 0}, {-100, 0, 0}, 50, 310},
        {"a run that is not straight", {-100, 0.003, 0}, {0, 0, 0}, 45, 315},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        draw(c.RunStart, c.RunEnd, c.Third, c.Fourth);
        // Taken before the pass, so the comparison after it catches a split or a trimmed end as
        // well as a moved line.
        const auto before = lines();
        run();
        EXPECT_TRUE(fittingRefs().empty()) << "no block, nor a tee or bend at the served ends";
        EXPECT_EQ(lines(), before) << "every line as it was drawn";
        // The printed count therefore stands for the candidates found at the ends, not for the
        // blocks inserted.
        EXPECT_EQ(printed(), fitted) << "no message of its own";
        EXPECT_EQ(acdbOpenObjectCount(), 0);
    }
}

// Lines the veto keeps whole: the split pieces and the lines asked about.
std::vector<AcDbObjectId> g_asked, g_split;
AcDbObjectId g_kept;
// The engine takes a plain function pointer, which can carry no state, so the line to keep and the
// record of questions are globals. Returning 0 refuses the split, 1 allows it.
int KeepWhole(AcDbObjectId line)
{
    g_asked.push_back(line);
    return line == g_kept ? 0 : 1;
}
// Told of a split with the line that was cut and the new piece; only the first is noted, as the
// test asks which lines were cut.
void NoteSplit(AcDbObjectId line, AcDbObjectId) { g_split.push_back(line); }

TEST_F(FittingsPass, AVetoedLineIsNotSplitButTrimmedAtItsOwnEnd)
{
    g_asked.clear();
    g_split.clear();
    // The kept line: a line ends on its middle, a bend at its right end.
    g_kept = line(vl, {0, 300, 0}, {200, 300, 0});
    // Ends on the middle of the kept line, where a split and a tee would follow if the line could
    // be cut.
    line(vl, {100, 300, 0}, {100, 400, 0});
    line(vl, {200, 300, 0}, {200, 500, 0});
    // A line that may be split, with a branch at its middle.
    const AcDbObjectId run = line(vl, {0, 0, 0}, {200, 0, 0});
    // The same meeting on a line that may be cut, so the test also shows that the veto holds for
    // one line only.
    line(vl, {100, 0, 0}, {100, 100, 0});
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        engine.CleanUp = 0;
        engine.CanSplit = &KeepWhole;
        engine.LineSplit = &NoteSplit;
        AcDbObjectIdArray layers;
        layers.append(vl);
        engine.AddLayers(layers);
        engine.ProcessLayers();
    }
    // Asked before a split only: about the two lines something ends on.
    std::sort(g_asked.begin(), g_asked.end());
    // A line may be asked about more than once and in any order, so both lists are sorted and
    // repeats dropped. What counts is that the three lines on which nothing ends were never asked
    // about.
    g_asked.erase(std::unique(g_asked.begin(), g_asked.end()), g_asked.end());
    std::vector<AcDbObjectId> splitCandidates = {g_kept, run};
    std::sort(splitCandidates.begin(), splitCandidates.end());
    EXPECT_EQ(g_asked, splitCandidates);
    EXPECT_EQ(g_split, std::vector<AcDbObjectId>{run});
    AcDbLine* kept = nullptr;
    ASSERT_EQ(acdbOpenObject(kept, g_kept, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(kept->startPoint(), AcGePoint3d(0, 300, 0)) << "whole";
    // The bend at (200, 300) takes 20 off the line's own right end. The veto stops a cut in the
    // middle, not the trimming of an end.
    EXPECT_EQ(kept->endPoint(), AcGePoint3d(180, 300, 0)) << "trimmed to the bend's leg";
    kept->close();
    EXPECT_TRUE(hasLineEnd({100, 300, 0})) << "the line ending on it has no tee";
    EXPECT_TRUE(hasLineEnd({200, 320, 0}));
    EXPECT_EQ(sorted(fittingNames()), sorted({CString(u"FIT_R90"), CString(u"FIT_T")}));
    for (const FittingRef& f : fittingRefs()) {
        // One fitting of each name is expected by now, so the name alone tells which of the two
        // places it belongs to.
        EXPECT_EQ(f.Position, f.Name == u"FIT_T" ? AcGePoint3d(100, 0, 0) : AcGePoint3d(200, 300, 0));
        for (const AcGePoint3d& leg : legEnds(f)) EXPECT_TRUE(hasLineEnd(leg, 1e-9)) << f.Name.ToUtf8();
    }
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
