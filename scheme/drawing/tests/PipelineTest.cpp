// The drawing object of each net and one run's pipeline on a small drawing:
// what is erased, what is stored, what a failed start leaves untouched.
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SchemeExtentsRecord.h"
#include "scheme/drawing/ScopeTimer.h"
#include "scheme/drawing/tests/DrawingFixture.h"
#include "scheme/model/module/CJozUiModule.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/model3d/HmVersion.h"

#include <QtGlobal>

#include <vector>

namespace {

// Turns the media order into plain integers, so a test can compare it with a literal list.
std::vector<int> Order(const CSgDrawing& drawing)
{
    std::vector<int> out;
    for (ConnTypes::EPipeType m : drawing.State().MediumOrder) out.push_back(static_cast<int>(m));
    return out;
}

// Debug lines written while it lives.
struct DebugLines {
    // Static because the Qt handler is a plain function pointer: the lambda can capture nothing
    // and so cannot reach an instance. Each new object empties the list, so two of them must not
    // be alive at once.
    static inline std::vector<QString> Lines;
    QtMessageHandler previous;
    DebugLines()
    {
        Lines.clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            Lines.push_back(text);
        });
    }
    // Puts back the handler found at construction. Until then messages go into the list and are
    // not passed on.
    ~DebugLines() { qInstallMessageHandler(previous); }
};

} // namespace

class Pipeline : public DrawingFixture {
protected:
    // The smallest scheme the net's check accepts: its source in storey 0
    // on the left, one consumer on the right.
    void Smallest(int net)
    {
        // Both tables are indexed by the net's number, so their order has to follow the net
        // constants. They hold four entries; eNetNone must not be passed.
        static const char16_t* const sources[] = {u"HouseConnection", u"X_KESSELKomponente_V", u"G_HAE", u"S_98"};
        static const char16_t* const consumers[] = {u"S_461", u"H_VERBRAUCHER", u"G_GS", u"S_WT"};
        Scheme(net, 1, 1);
        if (net == SG::eNetDrinkingWater) doc.zeq.Strangs[0].TW.MaxPipeType = 8;
        // The first argument is the storey and the third the side: 0 is left, 1 is right.
        Put(0, 0, 0, 0, sources[net]);
        Put(0, 0, 1, 0, consumers[net]);
    }
    // Opening an erased entity fails, and any failure to open counts as erased here. An entity
    // that does open must be closed again, or later opens for writing would be refused.
    static bool Erased(const AcDbObjectId& id)
    {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
            e->close();
            return false;
        }
        return true;
    }
};

TEST_F(Pipeline, FactoryMakesTheDrawingOfTheNetWithItsMediaOrder)
{
    Scheme(SG::eNetHeating, 1, 1);
    EXPECT_NE(dynamic_cast<CSgDrawingHeating*>(&Drawing()), nullptr);
    EXPECT_EQ(Order(Drawing()), (std::vector<int>{1, 2}));
    Scheme(SG::eNetGas, 1, 1);
    EXPECT_NE(dynamic_cast<CSgDrawingGas*>(&Drawing()), nullptr);
    EXPECT_EQ(Order(Drawing()), (std::vector<int>{8192}));
    Scheme(SG::eNetWasteWater, 1, 1);
    EXPECT_NE(dynamic_cast<CSgDrawingSewerage*>(&Drawing()), nullptr);
    EXPECT_EQ(Order(Drawing()), (std::vector<int>{128}));
    Scheme(SG::eNetNone, 1, 1);
    // Choosing no net leaves the document without a drawing object. Other tests use this to get a
    // fresh one between two cases.
    EXPECT_EQ(doc.filer.GetDrawing(), nullptr);
}

TEST_F(Pipeline, DrinkingWaterMediaOrderFollowsTheEdition)
{
    // The first two cases and the last share version 5 but expect different orders, so the version
    // alone does not decide.
    struct Case {
        const char16_t* edition;
        int hmVersion;
        std::vector<int> order;
    } cases[] = {
        {u"TorvekPlan", 5, {16, 32, 8}}, {u"MorvanaSmart", 5, {16, 32, 8}}, {u"Fremd", 0, {32, 16, 8}},
        {u"", 0, {16, 32, 8}},           {u"", 2, {16, 32, 8}},             {u"", 5, {32, 16, 8}},
    };
    for (const Case& c : cases) {
        // Version and edition are set before Scheme, which provides the drawing whose order is
        // then read.
        HmVersion::SetCurrent(c.hmVersion);
        doc.filer.EditionName = CString(c.edition);
        Scheme(SG::eNetDrinkingWater, 1, 1);
        ASSERT_NE(dynamic_cast<CSgDrawingSanitary*>(&Drawing()), nullptr);
        EXPECT_EQ(Order(Drawing()), c.order) << CString(c.edition).ToUtf8() << " " << c.hmVersion;
        // Drops the drawing, so that the next case cannot be handed the object, and the order, of
        // this one.
        doc.filer.SetNetType(SG::eNetNone);
    }
    // The version is global state; later tests must not inherit the 5 of the last case.
    HmVersion::SetCurrent(0);
}

TEST_F(Pipeline, WithoutStoreysOrRisersNothingIsTouched)
{
    const AcDbObjectId line = Line();
    // The first pair has a riser but no storey, the second two storeys but no riser; either lack
    // alone must stop the run.
    for (auto [storeys, strangs] : {std::pair{0, 1}, std::pair{2, 0}}) {
        Scheme(SG::eNetHeating, storeys, strangs);
        // Created inside the loop so that the lines of the first pair are gone when the second is
        // checked.
        DebugLines trace;
        EXPECT_FALSE(Drawing().Draw(SG::tSchemeDrawParams(0)));
        ASSERT_FALSE(DebugLines::Lines.empty());
        // The timing line comes last even when Draw gives up, so the timer covers the early return
        // too.
        EXPECT_TRUE(DebugLines::Lines.back().startsWith(QStringLiteral("Time for 'Draw': ")))
            << DebugLines::Lines.back().toStdString();
    }
    // The one entity is the line inserted at the start: nothing was erased and nothing added.
    EXPECT_EQ(ModelSpaceCount(), 1);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForRead), Acad::eOk);
    entity->close();
    SG::tSchemeExtents none;
    SchemeExtentsRecord record(none);
    // A run that did not start must leave no extents behind either, since a stored record affects
    // what the next run erases.
    EXPECT_FALSE(DrawingVars().get(CString(u"SchemeExtents_H"), record, kVarSaveDrawing));
}

TEST_F(Pipeline, TraceLineFormat)
{
    EXPECT_EQ(ScopeTimer::TraceLine("Draw", 12), CString(u"Time for 'Draw': 12 msec\n"));
    std::map<CString, unsigned> totals;
    { ScopeTimer t("Pass", &totals); }
    { ScopeTimer t("Pass", &totals); }
    // Two timers of the same name add to one entry. The time itself is not checked, because so
    // short a scope may well measure 0.
    EXPECT_EQ(totals.size(), 1u);
    EXPECT_TRUE(totals.count(CString(u"Pass")));
}

namespace {
// Stores a box 10 wide and 10 high whose left edge is minX. Callers pass different values, so a
// test can tell which record was read back.
void StoreExtents(const char16_t* key, double minX)
{
    SG::tSchemeExtents e;
    e.Extents.Min = {minX, 0, 0};
    e.Extents.Max = {minX + 10, 10, 0};
    SchemeExtentsRecord record(e);
    ASSERT_EQ(DrawingVars().set(CString(key), record, kVarSaveDrawing), 1);
}
} // namespace

TEST_F(Pipeline, AnotherNetsSchemeAloneStays)
{
    const AcDbObjectId other = Line();
    // Only the gas net has a record, so the existing line counts as the other net's scheme and a
    // first heating run has to leave it alone.
    StoreExtents(u"SchemeExtents_G", 5);
    Smallest(SG::eNetHeating);
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_FALSE(Erased(other));
}

TEST_F(Pipeline, OwnAndAnotherNetsRecordsEraseModelSpace)
{
    const AcDbObjectId a = Line(), b = Line();
    StoreExtents(u"SchemeExtents_G", 5);
    // Now the net being drawn has a record too. Its old scheme must go, and the erasing takes the
    // whole model space: neither line survives, although gas has a record as well.
    StoreExtents(u"SchemeExtents_H", 7);
    Smallest(SG::eNetHeating);
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_TRUE(Erased(a));
    EXPECT_TRUE(Erased(b));
}

TEST_F(Pipeline, NoRecordAtAllErasesModelSpace)
{
    const AcDbObjectId a = Line();
    Smallest(SG::eNetGas);
    // With no extents stored for any net, the run clears the model space as well; what saves
    // existing entities is another net's record standing alone.
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_TRUE(Erased(a));
}

TEST_F(Pipeline, QuietFailingCheckLeavesTheDrawingUntouched)
{
    const AcDbObjectId a = Line();
    Scheme(SG::eNetHeating, 1, 1);
    Put(0, 0, 1, 0, u"H_VERBRAUCHER"); // no heat generator
    // No extents are stored, so a run that got past the check would have erased the line, as in
    // the test above. Its survival shows that the check comes before the erasing.
    EXPECT_FALSE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_FALSE(Erased(a));
    EXPECT_EQ(ModelSpaceCount(), 1);
}

TEST_F(Pipeline, ExtentsAndProfileStoredPerNet)
{
    struct Case {
        int net;
        const char16_t* key;
        const char16_t* profile;
    } cases[] = {
        {SG::eNetDrinkingWater, u"SchemeExtents_S", u"Schemaplanung Trinkwasser"},
        {SG::eNetHeating, u"SchemeExtents_H", u"Schemaplanung Heizung"},
        {SG::eNetGas, u"SchemeExtents_G", u"Schemaplanung Gas"},
        {SG::eNetWasteWater, u"SchemeExtents_A", u"Schemaplanung Abwasser"},
    };
    for (const Case& c : cases) {
        Smallest(c.net);
        ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
        // Recognisable values are put into the state after the run, so that FinishDrawing has
        // something to store that the run itself would not produce.
        State().SchemeExtents.Text = CString(u"kept");
        State().SchemeExtents.Flag = 1;
        State().SchemeExtents.Point = {2000, 1500, 0};
        Drawing().FinishDrawing();
        SG::tSchemeExtents back;
        EXPECT_TRUE(Drawing().ReadSchemeExtents(c.net, back)) << CString(c.key).ToUtf8();
        EXPECT_EQ(back.Text, CString(u"kept"));
        EXPECT_EQ(back.Flag, 1);
        EXPECT_EQ(back.Point, (SG::tPoint3{2000, 1500, 0}));
        SchemeExtentsRecord record(back);
        // Reads the literal key directly, because ReadSchemeExtents may also answer from the plain
        // key and would hide a record stored under the wrong name.
        EXPECT_TRUE(DrawingVars().get(CString(c.key), record, kVarSaveDrawing));
        EXPECT_EQ(DrawingVars().getString(CString(u"MODB_LAST_ASSISTENT_PROFILE"), kVarSaveDrawing),
                  CString(c.profile));
        doc.filer.SetNetType(SG::eNetNone);
    }
}

TEST_F(Pipeline, StoredExtentsOfAnotherShapeReadAsMissing)
{
    Scheme(SG::eNetHeating, 1, 1);
    SG::tSchemeExtents e;
    // A text under the net's key instead of a record. No plain key exists yet, so nothing can
    // stand in for it and the read has to report failure.
    DrawingVars().set(CString(u"SchemeExtents_H"), CString(u"kein Datensatz"), kVarSaveDrawing);
    EXPECT_FALSE(Drawing().ReadSchemeExtents(SG::eNetHeating, e));
    // The plain key serves when the net's own is missing.
    StoreExtents(u"SchemeExtents", 3);
    // Gas has no record of its own, so the answer comes from the plain key; the left edge of 3
    // identifies it.
    EXPECT_TRUE(Drawing().ReadSchemeExtents(SG::eNetGas, e));
    EXPECT_DOUBLE_EQ(e.Extents.Min.X, 3);
}

TEST_F(Pipeline, EraseSchemeEmptiesExtentsAndTextButKeepsTheOrigin)
{
    Line();
    Scheme(SG::eNetGas, 1, 1);
    // A reference into the drawing's state: the values below are what EraseScheme finds, as if a
    // run had left them.
    SG::tSchemeExtents& e = State().SchemeExtents;
    e.Extents.Min = {1, 1, 0};
    e.Extents.Max = {2, 2, 0};
    e.Text = CString(u"alt");
    e.Flag = 1;
    e.Point = {5, 6, 0};
    EXPECT_TRUE(Drawing().EraseScheme());
    EXPECT_EQ(ModelSpaceCount(), 0);
    SG::tSchemeExtents back;
    // The record must still be readable after the erase: it is stored with an empty box and text,
    // not removed. Flag and Point carry the origin and keep their values.
    ASSERT_TRUE(Drawing().ReadSchemeExtents(SG::eNetGas, back));
    EXPECT_TRUE(back.Extents.IsEmpty());
    EXPECT_TRUE(back.Text.IsEmpty());
    EXPECT_EQ(back.Flag, 1);
    EXPECT_EQ(back.Point, (SG::tPoint3{5, 6, 0}));
}

TEST_F(Pipeline, InitReadsTheDrawingUnitAndSetsTheScales)
{
    Scheme(SG::eNetHeating, 1, 1);
    ASSERT_TRUE(Drawing().Init());
    EXPECT_DOUBLE_EQ(State().DrawingUnit, 1.0) << "missing variable: the default";
    // Without the connector the chains find no connection point and draw no pipe.
    EXPECT_EQ(State().PipeConnector, CPipeConnector::GetInstance());
    // Scale 50 times the default text height of 2.5, that is 125 at a drawing unit of 1.
    EXPECT_DOUBLE_EQ(State().LabelTextScale.sx, 50.0 * 2.5);
    // The fallback passed is 0, so the 50 can only come from the variable itself.
    EXPECT_DOUBLE_EQ(DrawingVars().getDouble(CString(u"MASSSTAB"), kVarSaveAsDeclared, 0), 50.0);

    DrawingVars().make_set(CString(u"ZEICHNUNGSEINHEIT"), 2.0, kVarSaveDrawing);
    DrawingVars().make_set(CString(u"RN_LABEL_TEXTHEIGHT"), 3.0, kVarSaveDrawing);
    // A second Init on the same drawing has to read the changed variables again and not keep the
    // scales of the first.
    ASSERT_TRUE(Drawing().Init());
    const CSgDrawing::tState& st = State();
    EXPECT_DOUBLE_EQ(st.DrawingUnit, 2.0);
    // The unit of 2 runs through the scales: 0.001 / 2 = 0.0005 metres per unit, a sheet scale of
    // 50 x 2 = 100, 100 mm as 200 units, and a label scale of 50 x 3.0 x 2 = 300.
    EXPECT_DOUBLE_EQ(st.MetresPerUnit, 0.0005);
    EXPECT_DOUBLE_EQ(st.SheetScale.sx, 100.0);
    EXPECT_DOUBLE_EQ(st.SymbolFactorScale.sy, 50.0);
    EXPECT_DOUBLE_EQ(st.Unit100mm, 200.0);
    EXPECT_DOUBLE_EQ(st.Tolerance.equalPoint(), 0.2);
    EXPECT_DOUBLE_EQ(st.SymbolSpacing, 1200.0);
    EXPECT_DOUBLE_EQ(st.LabelTextScale.sx, 300.0);
    EXPECT_EQ(st.ExtentsKey, CString(u"SchemeExtents_H"));
    EXPECT_TRUE(st.SymbolFolder.ToQString().endsWith(QStringLiteral("Symbol Toolbars\\Heizung\\Symbols\\")))
        << st.SymbolFolder.ToUtf8();
}

TEST_F(Pipeline, TitleBlockTextsIgnoreEmptyOnesAndPageBreakLinesAreCounted)
{
    Scheme(SG::eNetHeating, 1, 1);
    Drawing().SetTitleBlockAttribute(CString(u"PROJEKT"), CString(u"Neubau"));
    // An empty text makes no entry at all, so the lookup below fails instead of returning an empty
    // string.
    Drawing().SetTitleBlockAttribute(CString(u"FIRMA"), CString());
    CString text;
    EXPECT_TRUE(State().TitleBlockTexts.Lookup(CString(u"PROJEKT"), text));
    EXPECT_EQ(text, CString(u"Neubau"));
    EXPECT_FALSE(State().TitleBlockTexts.Lookup(CString(u"FIRMA"), text));

    EXPECT_EQ(Drawing().EraseStrangLines(TRUE), 0) << "no sheet";
    const AcDbObjectId a = Line(), b = Line();
    State().PageBreakLines.Add(tLineSeg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), a));
    State().PageBreakLines.Add(tLineSeg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), b));
    // A segment without an entity: it stays in the list but is not counted, so three entries give
    // 2.
    State().PageBreakLines.Add(tLineSeg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcDbObjectId::kNull));
    EXPECT_EQ(Drawing().EraseStrangLines(TRUE), 2);
    EXPECT_EQ(ModelSpaceCount(), 0);
    // FALSE brings the erased lines back. This works because the first call leaves the list and
    // its ids in place.
    EXPECT_EQ(Drawing().EraseStrangLines(FALSE), 2);
    EXPECT_EQ(ModelSpaceCount(), 2);
}

TEST_F(Pipeline, TitleBlockTextsOutliveAQuietRun)
{
    Smallest(SG::eNetGas);
    // Set before the run, as a caller would do; starting or finishing the run must not empty the
    // table.
    Drawing().SetTitleBlockAttribute(CString(u"GEWERK"), CString(u"Gas"));
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    CString text;
    EXPECT_TRUE(State().TitleBlockTexts.Lookup(CString(u"GEWERK"), text));
}

// The symbols' kept attribute definitions live for one run only: none
// before a run, none after it, none after the next.
TEST_F(Pipeline, KeptAttributeDefinitionsDoNotOutliveTheRun)
{
    Smallest(SG::eNetGas);
    EXPECT_EQ(State().SymbolAttributes, nullptr);
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_EQ(State().SymbolAttributes, nullptr) << "after a run that drew";
    // The second run uses the same drawing object, so definitions left over from the first would
    // still be there for it to pick up.
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    EXPECT_EQ(State().SymbolAttributes, nullptr) << "after a second run";
}

TEST_F(Pipeline, EraseOutsideARunKeepsTheStoredOrigin)
{
    SG::tSchemeExtents stored;
    stored.Flag = 1;
    stored.Point = {3000, 2500, 0};
    stored.Text = CString(u"alt");
    SchemeExtentsRecord record(stored);
    // Stored before Scheme is called and without any run, so the origin exists in the record alone
    // and not in a state some run has filled.
    ASSERT_EQ(DrawingVars().set(CString(u"SchemeExtents_H"), record, kVarSaveDrawing), 1);
    Scheme(SG::eNetHeating, 1, 1);
    // Goes through the UI module, not the drawing. The erase writes the record anew, so it has to
    // take the stored origin over first; otherwise Flag and Point would be lost.
    EXPECT_TRUE(CJozUiModule::GetImplPtr()->EraseScheme(&doc.filer));
    SG::tSchemeExtents back;
    ASSERT_TRUE(Drawing().ReadSchemeExtents(SG::eNetHeating, back));
    EXPECT_EQ(back.Flag, 1);
    EXPECT_EQ(back.Point, (SG::tPoint3{3000, 2500, 0}));
    EXPECT_TRUE(back.Text.IsEmpty());
}

TEST_F(Pipeline, AnUnusableDrawingUnitKeepsTheLastOne)
{
    // A unit of 0 would divide by zero in every length of the run.
    Scheme(SG::eNetHeating, 1, 1);
    DrawingVars().make_set(CString(u"ZEICHNUNGSEINHEIT"), 0.0, kVarSaveDrawing);
    ASSERT_TRUE(Drawing().Init());
    // The last usable unit is the default of 1.0, and the length derived from it stays at 0.001
    // metres per unit.
    EXPECT_DOUBLE_EQ(State().DrawingUnit, 1.0);
    EXPECT_DOUBLE_EQ(State().MetresPerUnit, 0.001);
    // A negative unit is refused like 0; it would turn the sign of the lengths scaled by it.
    DrawingVars().make_set(CString(u"ZEICHNUNGSEINHEIT"), -2.0, kVarSaveDrawing);
    ASSERT_TRUE(Drawing().Init());
    EXPECT_DOUBLE_EQ(State().DrawingUnit, 1.0);
}
