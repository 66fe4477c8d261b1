// The fittings pass: the engine runs over the net's layers and the riser
// pieces it leaves get the net's pipe record and their storeys' sections.
#include "scheme/drawing/CurveEnds.h"
#include "scheme/drawing/RiserJunctionPipes.h"
#include "scheme/drawing/tests/TestDrawing.h"

#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <cmath>
#include <initializer_list>
#include <random>
#include <tuple>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// A drinking-water riser (material of the net) and a pipe of material 3
// that meets its top, drawn before or after the riser and either way round.
struct tMeetingCase {
    bool towardsTheRiser; // the pipe ends at the riser rather than starting there
    bool drawnFirst;
};

void PrintTo(const tMeetingCase& c, std::ostream* os)
{
    *os << (c.towardsTheRiser ? "towards" : "away from") << " the riser, drawn " << (c.drawnFirst ? "first" : "last");
}

class FittingsPass : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        DbRegApp(u"TVK_AW_BT");
        doc.filer.New(3);
        for (int s = 0; s < 2; ++s) {
            doc.filer.InitStorey(s);
            SG::tStorey& storey = doc.filer.GetStorey(s);
            storey.RunTime.BaseLevel = 1500.0 + 2750.0 * s;
            storey.RunTime.TopLevel = storey.RunTime.BaseLevel + 2550.0;
        }
        doc.filer.AddStrang(0);
        doc.filer.GetStrang(0, 0).Section.Length = 2.0;
        doc.filer.GetStrang(1, 0).Section.Length = 3.0;
        drawing = std::make_unique<TestDrawing>(&doc.filer);
        CSgDrawing::tState& st = drawing->State();
        st.UsedStrangs.Add(0);
        st.MediumOrder.Add(static_cast<ConnTypes::EPipeType>(128));
    }

    // A riser line of the run, registered as its riser line group.
    AcDbObjectId riserLine(double y0, double y1)
    {
        const AcDbObjectId id = InsertEntity(new AcDbLine(AcGePoint3d(3000, y0, 0), AcGePoint3d(3000, y1, 0)));
        CSgDrawing::tState& st = drawing->State();
        SG::tStrangPipe& pipe = drawing->GetStrangGeometry(0).Pipes[0];
        pipe.Medium = 128;
        pipe.Segments.Add(tLineSeg(AcGePoint3d(3000, y0, 0), AcGePoint3d(3000, y1, 0), id));
        st.StrangLineIndex[id] = static_cast<int>(st.StrangLineGroups.size());
        st.StrangLineGroups.push_back(std::make_unique<AcDbObjectIdArray>());
        st.StrangLineGroups.back()->append(id);
        st.StrangLines.append(id);
        return id;
    }

    // The fittings pass run over the case's drawing: the transition blocks
    // it set; `riser` is the riser line.
    int transitionsWhereAPipeMeetsTheRiser(const tMeetingCase& c, AcDbObjectId& riser)
    {
        EXPECT_TRUE(WriteDrawingFile(path("H_426.dxf"), [] {
            appendAcDbEntity(new AcDbLine(AcGePoint3d(-2, 0, 0), AcGePoint3d(2, 0, 0)), CString());
        }));
        DbRegApp(u"TVK_TW_BT");
        doc.filer.NetType = SG::eNetDrinkingWater;
        drawing->State().SymbolFolder = path("") + u"/";
        drawing->State().MediumOrder.RemoveAll();
        drawing->State().MediumOrder.Add(static_cast<ConnTypes::EPipeType>(8));
        const AcGePoint3d atRiser(3000, 6800, 0), away(4000, 6800, 0);
        auto drawPipe = [&] {
            return InsertEntity(c.towardsTheRiser ? new AcDbLine(away, atRiser) : new AcDbLine(atRiser, away));
        };
        AcDbObjectId pipe = c.drawnFirst ? drawPipe() : AcDbObjectId();
        riser = riserLine(1400.0, 6800.0);
        drawing->GetStrangGeometry(0).Pipes[0].Medium = 8;
        if (!c.drawnFirst) pipe = drawPipe();
        SG::tSection own;
        own.UseDefaultMat = 0;
        own.MatInd = 3;
        EXPECT_TRUE(drawing->AddStrangSection(8, own, pipe, FALSE));
        drawing->RunAutoFittings();
        int transitions = 0;
        for (const AcDbObjectId& id : ModelSpaceIds()) transitions += getBlockname(id) == CString(u"H_426") ? 1 : 0;
        return transitions;
    }

    MemoryDocument doc;
    std::unique_ptr<TestDrawing> drawing;
};

TEST_F(FittingsPass, ARiserPieceCarriesTheSectionsOfTheStoreysItCovers)
{
    const AcDbObjectId whole = riserLine(1400.0, 6800.0);
    drawing->RunAutoFittings();
    EXPECT_TRUE(CSgDrawing::HasXData(whole, u"TVK_AW_BT"));
    const SG::tSection* section = drawing->FindSectionOfEntity(whole);
    ASSERT_NE(section, nullptr);
    EXPECT_DOUBLE_EQ(section->Length, 5.0) << "both storeys' riser sections";
    EXPECT_EQ(section->RunTime.Medium, 128u);
}

TEST_F(FittingsPass, AStoreySplitIntoTwoPiecesGivesEachHalfItsLength)
{
    // The fittings split the riser line at a tee in storey 0: the upper
    // piece joins the line's group, and the branch drawn there knows its
    // storey, which is how the lower piece finds that it ends in storey 0.
    const AcDbObjectId lower = riserLine(1400.0, 2990.0);
    const AcDbObjectId upper = InsertEntity(new AcDbLine(AcGePoint3d(3000, 3010, 0), AcGePoint3d(3000, 6800, 0)));
    drawing->State().StrangLineGroups.back()->append(upper);
    const AcDbObjectId branch = InsertEntity(new AcDbLine(AcGePoint3d(3010, 3000, 0), AcGePoint3d(4000, 3000, 0)));
    drawing->SetEntityStorey(branch, 0);
    auto* teeBlock = new AcDbBlockTableRecord;
    teeBlock->setName(u"S_T");
    const AcDbObjectId teeDef = InsertBlockDef(teeBlock);
    for (const auto& [tag, at] : {std::pair{u"P1", AcGePoint3d(0, -10, 0)}, std::pair{u"P2", AcGePoint3d(0, 10, 0)},
                                  std::pair{u"P3", AcGePoint3d(10, 0, 0)}})
        appendAcDbEntity(new AcDbAttributeDefinition(at, u"", tag, tag), teeDef);
    ASSERT_FALSE(TorvekInsert(teeDef, AcDbObjectId::kNull, AcGePoint3d(3000, 3000, 0), 0.0, AcGeScale3d(1.0)).isNull());

    drawing->RunAutoFittings();
    const SG::tSection* a = drawing->FindSectionOfEntity(lower);
    const SG::tSection* b = drawing->FindSectionOfEntity(upper);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(a->Length, 1.0) << "half of storey 0";
    EXPECT_DOUBLE_EQ(b->Length, 1.0 + 3.0) << "the other half and storey 1";
}

// A riser valve fitted beside a tee leaves a short piece between the two:
// below 200 u it is merged across the valve into the piece beyond, which
// then reaches down to the tee; a longer one stays a piece of its own.
struct tValveCase {
    double shortLength;
    bool merged;
    double lower, upper; // the expected lengths of the pieces below the tee and beyond the valve
};

void PrintTo(const tValveCase& c, std::ostream* os) { *os << "piece of " << c.shortLength << " u"; }

class FittingsPassValve : public FittingsPass, public ::testing::WithParamInterface<tValveCase> {
protected:
    // A block with connection points at the given offsets, inserted at p.
    void insertSymbol(const char16_t* name, std::initializer_list<std::pair<const char16_t*, AcGePoint3d>> points,
                      const AcGePoint3d& p)
    {
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        const AcDbObjectId def = InsertBlockDef(record);
        for (const auto& [tag, at] : points) appendAcDbEntity(new AcDbAttributeDefinition(at, u"", tag, tag), def);
        ASSERT_FALSE(TorvekInsert(def, AcDbObjectId::kNull, p, 0.0, AcGeScale3d(1.0)).isNull());
    }
};

TEST_P(FittingsPassValve, AShortPieceBetweenTeeAndValveJoinsThePieceBeyondTheValve)
{
    const tValveCase& c = GetParam();
    const double valveStart = 3010.0 + c.shortLength, valveEnd = valveStart + 100.0;
    const AcDbObjectId lower = riserLine(1400.0, 2990.0);
    const AcDbObjectId piece = InsertEntity(new AcDbLine(AcGePoint3d(3000, 3010, 0), AcGePoint3d(3000, valveStart, 0)));
    const AcDbObjectId upper = InsertEntity(new AcDbLine(AcGePoint3d(3000, valveEnd, 0), AcGePoint3d(3000, 6800, 0)));
    drawing->State().StrangLineGroups.back()->append(piece);
    drawing->State().StrangLineGroups.back()->append(upper);
    const AcDbObjectId branch = InsertEntity(new AcDbLine(AcGePoint3d(3010, 3000, 0), AcGePoint3d(4000, 3000, 0)));
    drawing->SetEntityStorey(branch, 0);
    insertSymbol(u"S_T", {{u"P1", AcGePoint3d(0, -10, 0)}, {u"P2", AcGePoint3d(0, 10, 0)}, {u"P3", AcGePoint3d(10, 0, 0)}},
                 AcGePoint3d(3000, 3000, 0));
    insertSymbol(u"S_V", {{u"P1", AcGePoint3d(0, -50, 0)}, {u"P2", AcGePoint3d(0, 50, 0)}},
                 AcGePoint3d(3000, valveStart + 50.0, 0));

    drawing->RunAutoFittings();
    const SG::tSection* a = drawing->FindSectionOfEntity(lower);
    const SG::tSection* b = drawing->FindSectionOfEntity(upper);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(a->Length, c.lower);
    EXPECT_DOUBLE_EQ(b->Length, c.upper);
    EXPECT_TRUE(CSgDrawing::HasXData(piece, u"TVK_AW_BT")) << "the short piece keeps a pipe record";
    EXPECT_EQ(drawing->FindSectionOfEntity(piece) == nullptr, c.merged) << "a merged piece has no section of its own";
}

// Storey 0 holds 2.0 m, storey 1 3.0 m. Merged: storey 0 is split into the
// piece below the tee and the merged piece, a half each. Not merged: three
// pieces share storey 0.
INSTANTIATE_TEST_SUITE_P(RiserValves, FittingsPassValve,
                         ::testing::Values(tValveCase{40.0, true, 1.0, 1.0 + 3.0},
                                           tValveCase{199.0, true, 1.0, 1.0 + 3.0},
                                           tValveCase{250.0, false, 2.0 / 3.0, 2.0 / 3.0 + 3.0}));

// A riser line split without a fitting: the free end of each piece is
// placed by the levels alone. Below every upper storey it lies in storey 0,
// above every lower one in the topmost; either way the piece shares its
// storey's length.
struct tSplitCase {
    double split;
    double lower, upper; // the pieces' expected lengths
};

void PrintTo(const tSplitCase& c, std::ostream* os) { *os << "split at " << c.split; }

class FittingsPassSplit : public FittingsPass, public ::testing::WithParamInterface<tSplitCase> {};

TEST_P(FittingsPassSplit, APieceWhollyInTheLowestOrTopmostStoreyTakesThatStorey)
{
    const tSplitCase& c = GetParam();
    const AcDbObjectId lower = riserLine(1400.0, c.split);
    const AcDbObjectId upper = InsertEntity(new AcDbLine(AcGePoint3d(3000, c.split, 0), AcGePoint3d(3000, 6800, 0)));
    drawing->State().StrangLineGroups.back()->append(upper);
    drawing->RunAutoFittings();
    const SG::tSection* a = drawing->FindSectionOfEntity(lower);
    const SG::tSection* b = drawing->FindSectionOfEntity(upper);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(CSgDrawing::HasXData(lower, u"TVK_AW_BT"));
    EXPECT_TRUE(CSgDrawing::HasXData(upper, u"TVK_AW_BT"));
    EXPECT_DOUBLE_EQ(a->Length, c.lower);
    EXPECT_DOUBLE_EQ(b->Length, c.upper);
}

INSTANTIATE_TEST_SUITE_P(FreeEnds, FittingsPassSplit,
                         ::testing::Values(tSplitCase{3000.0, 1.0, 1.0 + 3.0}, // lower piece in storey 0
                                           tSplitCase{5000.0, 2.0 + 1.5, 1.5})); // upper piece in storey 1

TEST_F(FittingsPass, ACellarPieceTakesTheCellarMaterial)
{
    doc.filer.Settings.KellerMaterial.UseDefaultMat = 0;
    doc.filer.Settings.KellerMaterial.MatInd = 6;
    const AcDbObjectId whole = riserLine(1400.0, 6800.0);
    drawing->RunAutoFittings();
    const SG::tSection* section = drawing->FindSectionOfEntity(whole);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->MatInd, 6);
    EXPECT_DOUBLE_EQ(section->Length, 5.0);
}

TEST_F(FittingsPass, WhereARiserPieceMeetsAPipeOfOtherMaterialATransitionIsSet)
{
    AcDbObjectId riser;
    EXPECT_EQ(transitionsWhereAPipeMeetsTheRiser({false, false}, riser), 1);
    EXPECT_NE(drawing->FindSectionOfEntity(riser), nullptr);
}

// The same whichever end of the pipe lies on the riser and whether it was
// drawn before or after the riser: its end at the riser may be the first
// or the last end of all that the pass reads.
class FittingsPassMeeting : public FittingsPass, public ::testing::WithParamInterface<tMeetingCase> {};

TEST_P(FittingsPassMeeting, ATransitionIsSetWhicheverWayThePipeRunsAndWhenItWasDrawn)
{
    AcDbObjectId riser;
    EXPECT_EQ(transitionsWhereAPipeMeetsTheRiser(GetParam(), riser), 1);
}

INSTANTIATE_TEST_SUITE_P(Meetings, FittingsPassMeeting,
                         ::testing::Values(tMeetingCase{false, false}, tMeetingCase{true, false},
                                           tMeetingCase{false, true}, tMeetingCase{true, true}));

// The transitions' look-ups made all at once answer as each made alone in
// the table of all ends: many ends crowd within the tolerance of each other
// across the cells, so the first of several in the nine cells' order is the
// answer; some points ask as no pipe's end (null) and some lie beyond the
// cells' range.
TEST_F(FittingsPass, EndsLookedUpAllAtOnceAnswerAsEachAlone)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-40, 40);
    std::uniform_real_distribution<double> jitter(-0.05, 0.05);
    auto point = [&] { return AcGePoint3d(step(random) * 0.35 + jitter(random), step(random) * 0.35 + jitter(random), 0); };
    std::vector<AcDbObjectId> pipes;
    for (int i = 0; i < 600; ++i) {
        if (i % 10 == 0) {
            auto* pl = new AcDbPolyline;
            const AcGePoint3d a = point(), b = point(), c = point();
            pl->addVertexAt(0, AcGePoint2d(a.x, a.y));
            pl->addVertexAt(1, AcGePoint2d(b.x, b.y));
            pl->addVertexAt(2, AcGePoint2d(c.x, c.y));
            pipes.push_back(InsertEntity(pl));
        } else {
            pipes.push_back(InsertEntity(new AcDbLine(point(), point())));
        }
    }
    for (const double far : {1e19, -1e19, 9.0e18})
        pipes.push_back(InsertEntity(new AcDbLine(AcGePoint3d(far, 0, 0), AcGePoint3d(0, far, 0))));
    CPipeConnector& pc = *CPipeConnector::GetInstance();
    pc.BuildPointIndex();
    const double tolerance = 1.0;
    std::vector<std::pair<AcGePoint3d, AcDbObjectId>> asked;
    pc.ForEachPipe([&](const AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end) {
        asked.emplace_back(start, id);
        asked.emplace_back(end, id);
    });
    for (int i = 0; i < 300; ++i) asked.emplace_back(point(), i % 2 ? AcDbObjectId::kNull : pipes[random() % pipes.size()]);
    asked.emplace_back(AcGePoint3d(1e19, 1e19, 0), AcDbObjectId::kNull);
    const CurveEnds all(tolerance, pc);
    CurveEndQueries queries(tolerance);
    for (const auto& [p, self] : asked) queries.Add(p, self);
    queries.Answer(pc);
    int answered = 0, notFirstRead = 0;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const auto& [p, self] = asked[i];
        const AcDbObjectId expected = all.Other(p, self);
        ASSERT_EQ(queries.Other(i), expected) << "point " << i << " at " << p.x << "," << p.y;
        answered += expected.isNull() ? 0 : 1;
        // The first pipe read with an end within the tolerance: not always
        // the answer, which the cells' order decides.
        AcDbObjectId first;
        pc.ForEachPipe([&](const AcDbObjectId& id, const AcGePoint3d& start, const AcGePoint3d& end) {
            if (first.isNull() && id != self && (start.distanceTo(p) <= tolerance || end.distanceTo(p) <= tolerance))
                first = id;
        });
        notFirstRead += first != expected ? 1 : 0;
    }
    EXPECT_GT(answered, 1000);
    EXPECT_GT(notFirstRead, 100) << "the cells' order is put to the test";
    CurveEndQueries none(tolerance);
    none.Answer(pc);
}

// Two riser pieces of the storeys' materials meet: the lower piece's
// transition cuts the upper one, whose start then is no longer the one
// looked up before the first transition. It is looked up where it stands
// now, among the pipes the index read: there a pipe of no section ends,
// which gets its transition.
TEST_F(FittingsPass, APieceCutByAnEarlierTransitionIsLookedUpWhereItEndsNow)
{
    ASSERT_TRUE(WriteDrawingFile(path("H_426.dxf"), [] {
        appendAcDbEntity(new AcDbLine(AcGePoint3d(-2, 0, 0), AcGePoint3d(2, 0, 0)), CString());
        for (const auto& [tag, x] : {std::pair{u"P1", -2.0}, std::pair{u"P2", 2.0}})
            appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(x, 0, 0), u"", tag, tag), CString());
    }));
    DbRegApp(u"TVK_TW_BT");
    doc.filer.NetType = SG::eNetDrinkingWater;
    drawing->State().SymbolFolder = path("") + u"/";
    drawing->State().MediumOrder.RemoveAll();
    drawing->State().MediumOrder.Add(static_cast<ConnTypes::EPipeType>(8));
    for (int s = 0; s < 2; ++s) {
        SG::tSection& section = doc.filer.GetStrang(s, 0).Section;
        section.UseDefaultMat = 0;
        section.MatInd = 3 + 2 * s;
    }
    riserLine(1400.0, 4150.0);
    const AcDbObjectId upper = InsertEntity(new AcDbLine(AcGePoint3d(3000, 4150, 0), AcGePoint3d(3000, 6800, 0)));
    drawing->State().StrangLineGroups.back()->append(upper);
    drawing->GetStrangGeometry(0).Pipes[0].Medium = 8;
    // A pipe of no section ends where the cut upper piece will start.
    InsertEntity(new AcDbLine(AcGePoint3d(3500, 4225, 0), AcGePoint3d(3000, 4225, 0)));
    drawing->RunAutoFittings();
    std::vector<AcGePoint3d> transitions;
    for (const AcDbObjectId& id : ModelSpaceIds()) {
        AcDbBlockReference* ref = nullptr;
        if (getBlockname(id) != CString(u"H_426") || acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
        transitions.push_back(ref->position());
        ref->close();
    }
    ASSERT_EQ(transitions.size(), 2u);
    EXPECT_TRUE(transitions[0].isEqualTo(AcGePoint3d(3000, 4200, 0))) << transitions[0].y << ": on the upper piece";
    EXPECT_TRUE(transitions[1].isEqualTo(AcGePoint3d(3050, 4225, 0)))
        << transitions[1].x << ": on the pipe where the upper piece starts now";
    tLineSeg cut;
    ASSERT_TRUE(cut.Read(upper));
    EXPECT_TRUE(cut.start.isEqualTo(AcGePoint3d(3000, 4225, 0))) << cut.start.y;
}

TEST_F(FittingsPass, ALineNotRegisteredAsRiserLineGetsNoSection)
{
    const AcDbObjectId loose = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5000, 0)));
    drawing->RunAutoFittings();
    EXPECT_EQ(drawing->FindSectionOfEntity(loose), nullptr);
    EXPECT_FALSE(CSgDrawing::HasXData(loose, u"TVK_AW_BT"));
}

TEST_F(FittingsPass, TheCrossTeePassTakesTheRiserLinesAndThePipesEndingOnThem)
{
    auto line = [](double x0, double y0, double x1, double y1) {
        return InsertEntity(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
    };
    const AcDbObjectId loose = line(0, 0, 500, 0);
    const AcDbObjectId riser = line(3000, 1000, 3000, 5000);
    const AcDbObjectId slanted = line(8000, 0, 8100, 4000);
    const AcDbObjectId onInterior = line(2000, 2000, 3000, 2000);
    const AcDbObjectId atTop = line(3000, 5000, 4000, 5000);
    const AcDbObjectId crossing = line(2500, 3000, 3500, 3000);
    const AcDbObjectId nearlyThere = line(2000, 4000, 3000 - 0.2, 4000);
    const AcDbObjectId withinTolerance = line(3000.05, 4500, 3500, 4500);
    const AcDbObjectId onSlanted = line(8050, 2000, 9000, 2000);
    const AcDbObjectId farOut = line(1e300, 1e300, 3000, 6000);
    const AcDbObjectId notFinite = line(std::nan(""), 0, 3000, 7000);
    AcDbObjectIdArray risers;
    risers.append(riser);
    risers.append(slanted);
    const AcDbObjectIdArray got = RiserLinesWithTheirPipes(risers, 0.1);
    const std::vector<AcDbObjectId> expected = {riser, slanted, onInterior, atTop, withinTolerance, onSlanted};
    ASSERT_EQ(got.length(), static_cast<int>(expected.size()));
    for (int i = 0; i < got.length(); ++i) EXPECT_EQ(got[i], expected[static_cast<size_t>(i)]) << i;
    for (const AcDbObjectId& left : {loose, crossing, nearlyThere, farOut, notFinite}) EXPECT_FALSE(got.contains(left));
    EXPECT_TRUE(RiserLinesWithTheirPipes(AcDbObjectIdArray(), 0.1).isEmpty());
}

TEST_F(FittingsPass, AnEntityPassWhoseMediumHasNoLayerFitsNothing)
{
    // Heating in connection mode 2 with the supply layer only: the return
    // pass has no layer and must not take the lines handed to it whatever
    // their layer. Two lines of layer "0" turn a corner on the riser; the
    // supply pass leaves them (not its layer), so they keep their ends.
    CSgDrawing::InitLayerFramework();
    doc.filer.NetType = SG::eNetHeating;
    doc.filer.Settings.StrangConnMode = 2;
    drawing->State().MediumOrder.RemoveAll();
    drawing->State().MediumOrder.Add(static_cast<ConnTypes::EPipeType>(1));
    const AcDbObjectId vl = drawing->GetMediumLayer(1, 0);
    ASSERT_FALSE(vl.isNull());
    ASSERT_TRUE(drawing->GetMediumLayer(2, 0, 1, FALSE).isNull()) << "no return layer";
    const AcDbObjectId riser = riserLine(1400.0, 6800.0);
    drawing->GetStrangGeometry(0).Pipes[0].Medium = 1;
    {
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, riser, AcDb::kForWrite), Acad::eOk);
        line->setLayer(vl);
        line->close();
    }
    const AcDbObjectId a = InsertEntity(new AcDbLine(AcGePoint3d(2000, 3000, 0), AcGePoint3d(3000, 3000, 0)));
    const AcDbObjectId b = InsertEntity(new AcDbLine(AcGePoint3d(3000, 3000, 0), AcGePoint3d(3500, 3500, 0)));
    drawing->RunAutoFittings();
    int fittings = 0;
    for (const AcDbObjectId& id : ModelSpaceIds()) fittings += getBlockname(id).Left(4) == u"FIT_" ? 1 : 0;
    EXPECT_EQ(fittings, 0);
    for (const auto& [id, start, end] : {std::tuple{a, AcGePoint3d(2000, 3000, 0), AcGePoint3d(3000, 3000, 0)},
                                         std::tuple{b, AcGePoint3d(3000, 3000, 0), AcGePoint3d(3500, 3500, 0)}}) {
        tLineSeg seg;
        ASSERT_TRUE(seg.Read(id));
        EXPECT_TRUE(seg.start.isEqualTo(start) && seg.end.isEqualTo(end)) << seg.start.x << ", " << seg.start.y;
    }
}

} // namespace
