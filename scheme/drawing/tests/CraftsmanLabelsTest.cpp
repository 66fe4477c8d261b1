// The craftsman label of one symbol, drawn with the real label blocks: which
// block a symbol gets, where it stands, how a consumer's label is fitted,
// and what the station and water-heater labels are filled with.
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/DrawnPipes.h"
#include "scheme/drawing/tests/LibraryDrawingFixture.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace drawn;

namespace {

// Holds copies of what the tests compare, so the reference can be closed before more is drawn.
struct RefState {
    CString name;
    AcGePoint3d at;
    AcGeScale3d scale;
};

// Gives an empty name for an id that cannot be opened as a block reference, so a caller can pass
// any entity's id and go by the name alone.
RefState Read(const AcDbObjectId& id)
{
    RefState out;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return out;
    out.name = getBlockname(ref);
    out.at = ref->position();
    out.scale = ref->scaleFactors();
    ref->close();
    return out;
}

} // namespace

class CraftsmanLabels : public LibraryDrawingFixture {
protected:
    // One storey and one riser are enough, as the tests hand their symbols straight to the label
    // call. A failed assertion here returns to the caller only and does not stop the test.
    void Net(int netType)
    {
        Scheme(netType, 1, 1);
        ASSERT_TRUE(Drawing().Init());
        State().TextLayer = AcDbObjectId::kNull;
    }
    // A symbol drawn as its block at the point, its extents taken from the
    // reference relative to the point.
    SG::tSymbol& Drawn(SG::tSymbol& s, const char16_t* block, const AcGePoint3d& at, int type = 0)
    {
        s.SetBlockName(CString(block));
        if (type) s.Type = static_cast<SG::ESymbolType>(type);
        SgDraw::SetInsertPoint(s, at);
        const AcDbObjectId ref = TorvekInsert(Drawing().LoadSymbolBlock(CString(block), FALSE), AcDbObjectId::kNull, at,
                                              0.0, State().SymbolFactorScale);
        EXPECT_FALSE(ref.isNull()) << CString(block).ToUtf8();
        SgDraw::SetDrawnEntity(s, ref);
        AcDbExtents e;
        GetEntityExtents(ref, e);
        // The tests add the insertion point back to reach drawing coordinates: a block at x 5000
        // spanning 4900 to 5100 is kept as -100 to 100.
        TranslateExtents(e, AcGePoint3d::kOrigin - at);
        s.RunTime.Extents = ToExtents3(e);
        return s;
    }
    // In the block definition's own units; a caller multiplies by the label's scale.
    double BlockHeight(const char16_t* label)
    {
        AcDbExtents b;
        GetBlockDefExtents(Drawing().LoadLabelBlock(CString(label), FALSE, FALSE), b);
        return b.maxPoint().y - b.minPoint().y;
    }
    SG::tSymbol symbol;
};

TEST_F(CraftsmanLabels, GasMeterAndFlowMonitorLabelsStandBelowOrAboveAndOtherGasSymbolsGetNone)
{
    Net(SG::eNetGas);
    const double k = State().LabelTextScale.sx;
    struct Case {
        const char16_t* block;
        int type;
        BOOL above;
        const char16_t* label; // null: none
    };
    for (const Case& c : {Case{u"G_GZE", SG::eSymGasMeter, FALSE, u"tvkGasZaehler"},
                          Case{u"G_GS", SG::eSymGasFlowMonitor, FALSE, u"tvkGasGS"},
                          Case{u"G_GS", SG::eSymGasFlowMonitor, TRUE, u"tvkGasGS"},
                          Case{u"G_HAE", SG::eSymGasMainShutOff, FALSE, nullptr},
                          Case{u"G_DRG", SG::eSymGasPressureRegulator, FALSE, nullptr}}) {
        SG::tSymbol s;
        Drawn(s, c.block, AcGePoint3d(5000, 3000, 0), c.type);
        const AcDbObjectId label = Drawing().DrawSymbolLabel(s, 2000.0, c.above);
        if (!c.label) {
            EXPECT_TRUE(label.isNull()) << CString(c.block).ToUtf8();
            continue;
        }
        ASSERT_FALSE(label.isNull()) << CString(c.block).ToUtf8();
        const RefState r = Read(label);
        EXPECT_EQ(r.name, CString(c.label));
        AcDbExtents e;
        ASSERT_TRUE(GetEntityExtents(SgDraw::DrawnEntity(s), e));
        EXPECT_NEAR(r.at.x, (e.minPoint().x + e.maxPoint().x) / 2, 1e-6);
        // The insertion point counts as the label's lower edge, so a label below also drops by its
        // own scaled height. With a symbol bottom at 2900, a block 40 high and a scale of 2.5 it
        // stands at 2900 - 50 - 100 = 2750, its top 50 under the symbol.
        const double y = c.above ? e.maxPoint().y + 50 : e.minPoint().y - 50 - BlockHeight(c.label) * k;
        EXPECT_NEAR(r.at.y, y, 1e-6) << CString(c.block).ToUtf8() << (c.above ? " above" : " below");
        EXPECT_NEAR(r.scale.sx, k, 1e-9);
    }
}

TEST_F(CraftsmanLabels, AConsumerLabelIsFittedInXAndStandsAtTheFloorsLabelHeight)
{
    Net(SG::eNetGas);
    const AcGeScale3d k = State().LabelTextScale;
    const double floor = 2000.0;
    Drawn(symbol, u"X_UWH_V", AcGePoint3d(5000, 2050, 0));
    ASSERT_TRUE(doc.filer.IsSymbolOfNet(symbol));
    const AcDbObjectId label = Drawing().DrawSymbolLabel(symbol, floor, FALSE);
    ASSERT_FALSE(label.isNull());
    const RefState r = Read(label);
    EXPECT_EQ(r.name, CString(u"Gas_Verbraucher_Handwerker"));
    // Measured from the floor, not from the heater: 2000 + 1400 = 3400, although the heater is
    // inserted at 2050.
    EXPECT_NEAR(r.at.y, floor + 1400.0, 1e-6);
    // Wider than the heater and the spacing: narrowed in x alone, to fit
    // the heater's width and spacing with 25 u to spare; centred over it.
    const double avail = (symbol.RunTime.Extents.Max.X - symbol.RunTime.Extents.Min.X) + State().SymbolSpacing;
    AcDbExtents b;
    ASSERT_TRUE(GetBlockDefExtents(getBlockDefId(CString(u"Gas_Verbraucher_Handwerker")), b));
    const double w = (b.maxPoint().x - b.minPoint().x) * k.sx;
    // With a label that fits, f would come out at 1 or more and the checks below would no longer
    // cover the narrowing.
    ASSERT_GT(25.0 + w, avail) << "the case needs a label wider than its room";
    // The 25 u shrink along with the label: with 300 available and a label 475 wide, f is 300 /
    // 500 = 0.6, the label becomes 285 wide and 15 are left over.
    const double f = avail / (25.0 + w);
    EXPECT_NEAR(r.scale.sx, k.sx * f, 1e-9);
    EXPECT_NEAR(r.scale.sy, k.sy, 1e-9) << "the height keeps the unfitted scale";
    const double mid = 5000 + (symbol.RunTime.Extents.Min.X + symbol.RunTime.Extents.Max.X) / 2;
    // A block's base point need not be its left edge, so the left edge is worked out first, from
    // the block's scaled minimum, and half the narrowed width then leads to the centre.
    EXPECT_NEAR(r.at.x + b.minPoint().x * r.scale.sx + w * f / 2, mid, 1e-6);

    // Reaching higher than the label height: 40 u above its top.
    SG::tSymbol tall;
    Drawn(tall, u"X_UWH_V", AcGePoint3d(7000, 2050, 0));
    // Only the stored extents are raised, not the drawn block, so the label has to follow these.
    // The top is at 2050 + 1500 = 3550, above the usual 3400, which puts the label at 3590.
    tall.RunTime.Extents.Max.Y = 1500.0;
    EXPECT_NEAR(Read(Drawing().DrawSymbolLabel(tall, floor, FALSE)).at.y, 1500.0 + 2050.0 + 40.0, 1e-6);
    // Placed above the label level: 40 u below its insertion point.
    SG::tSymbol high;
    // 4000 lies above the label level of 2000 + 1400 = 3400, so the label goes underneath and its
    // own height is subtracted as well.
    Drawn(high, u"X_UWH_V", AcGePoint3d(9000, 4000, 0));
    const RefState below = Read(Drawing().DrawSymbolLabel(high, floor, FALSE));
    EXPECT_NEAR(below.at.y, 4000.0 - 40.0 - (b.maxPoint().y - b.minPoint().y) * below.scale.sx, 1e-6);
}

TEST_F(CraftsmanLabels, AConsumerWithoutEntityGetsNoLabelAndEachNetItsOwnBlock)
{
    Net(SG::eNetGas);
    // Named but never drawn: no entity is set, so the label call has to return a null id.
    symbol.SetBlockName(CString(u"X_UWH_V"));
    EXPECT_TRUE(Drawing().DrawSymbolLabel(symbol, 0.0, FALSE).isNull());

    // A drinking-water scheme of another regional variant labels every
    // consumer with the variant's block.
    Net(SG::eNetDrinkingWater);
    for (int variant : {0, 1}) {
        State().RegionalVariant = variant;
        SG::tSymbol s;
        Drawn(s, u"S_Auslaufventil_5LU", AcGePoint3d(5000 + 1000 * variant, 2050, 0));
        ASSERT_TRUE(doc.filer.IsSymbolOfNet(s));
        EXPECT_EQ(Read(Drawing().DrawSymbolLabel(s, 2000.0, FALSE)).name,
                  CString(variant ? u"Trinkwasser_Verbraucher_HandwerkerSVGW" : u"Trinkwasser_Verbraucher_Handwerker"));
    }
}

TEST_F(CraftsmanLabels, AStationIsLabelledWithItsNameUpToTheCommaOrItsKind)
{
    Net(SG::eNetHeating);
    // The label call reads the station's description from the global variable store, so the test
    // puts in one of its own that holds just what the cases write.
    TORVEKVARS vars;
    TORVEKVARS* saved = g_pVarStore;
    g_pVarStore = &vars;
    struct Case {
        int type;
        const char16_t* data; // "WOST_DATEN"; null: none
        const char16_t* name;
    };
    // The name is cut before its first comma, "Station Nord, Typ 2" at index 12. A comma at index
    // 0 would leave nothing, so ",erst" stays whole. Without data, or with data lacking "NAME",
    // the symbol's type decides the text.
    const Case cases[] = {
        {SG::eSymFlatStation, nullptr, u"Wohnungsstation"},
        {SG::eSymFreshWaterStation, nullptr, u"Frischwasserstation"},
        {SG::eSymFlatStation, u"Station Nord, Typ 2", u"Station Nord"},
        {SG::eSymFlatStation, u"", u"Wohnungsstation"}, // no "NAME"
        {SG::eSymFlatStation, u",erst", u",erst"},
    };
    double x = 3000;
    for (const Case& c : cases) {
        SG::tSymbol s;
        Drawn(s, u"H_VERBRAUCHER", AcGePoint3d(x += 1000, 2050, 0), c.type);
        if (c.data) {
            // The station description as the station writer keeps it.
            CNode wost;
            wost.SetName(CString(u"WOST"));
            // An empty string stands for a description that exists but has no "NAME"; with null no
            // variable is written at all.
            if (*c.data) wost.AddLeaf(CString(u"NAME"), CString(c.data));
            else wost.AddLeaf(CString(u"TYP"), CString(u"2"));
            CString text;
            ASSERT_TRUE(wost.WriteToString(text));
            // The variable hangs on the drawn entity, so the symbol has to be drawn before this
            // and the label after it.
            vars.make(CString(u"WOST_DATEN"), text, kVarSaveObject, SgDraw::DrawnEntity(s));
        }
        const AcDbObjectId label = Drawing().DrawSymbolLabel(s, 2000.0, FALSE);
        ASSERT_FALSE(label.isNull());
        const RefState r = Read(label);
        EXPECT_EQ(r.name, CString(u"WoSt_Handwerker"));
        EXPECT_NEAR(r.scale.sx, State().LabelTextScale.sx * 0.7, 1e-9);
        AcDbExtents e;
        GetEntityExtents(SgDraw::DrawnEntity(s), e);
        EXPECT_NEAR(r.at.x, (e.minPoint().x + e.maxPoint().x) / 2, 1e-6);
        // Taken from the drawn block's top, not from the floor passed in as for a consumer.
        EXPECT_NEAR(r.at.y, e.maxPoint().y + 100, 1e-6);
        EXPECT_EQ(attributes(label)[CString(u"NAME")], CString(c.name)) << (c.data ? CString(c.data).ToUtf8() : "");
    }
    // The buffer tank's label stands where the station's does.
    SG::tSymbol tank;
    Drawn(tank, u"H_VERBRAUCHER", AcGePoint3d(10000, 2050, 0), SG::eSymBufferTank);
    EXPECT_EQ(Read(Drawing().DrawSymbolLabel(tank, 2000.0, FALSE)).name, CString(u"Pufferspeicher_Handwerker"));
    g_pVarStore = saved;
}

TEST_F(CraftsmanLabels, AWaterHeaterLabelIsFilledLineByLineAndItsSafetyGroupLabelledBySide)
{
    Net(SG::eNetDrinkingWater);
    const double k = State().LabelTextScale.sx;
    for (int side : {0, 1}) {
        SG::tSymbol heater;
        // Set up without Drawn, since the heater is represented by the entities in its connection
        // data rather than by a single drawn one.
        heater.SetBlockName(CString(u"X_TE_SIB_V"));
        heater.Type = SG::eSymWaterHeater;
        heater.RunTime.Pos.Set(0, 0, static_cast<SG::ESide>(side), 0);
        heater.GetTextData() = CString(u"Erste\r\nZweite\r\nDritte\r\nVierte\r\nFünfte");
        SgDraw::tHeaterConn* data = heater.GetOrCreateHeaterConn();
        const AcGePoint3d at(4000 + 3000 * side, 2000, 0);
        const AcDbObjectId tank = TorvekInsert(Drawing().LoadSymbolBlock(CString(u"X_TE_SIB_V"), FALSE),
                                               AcDbObjectId::kNull, at, 0.0, State().SymbolFactorScale);
        // The safety group is only defined inside the heater's component block.
        ASSERT_FALSE(Drawing().LoadSymbolBlock(CString(u"X_TEKomponenteN_V1"), FALSE).isNull());
        const AcDbObjectId group = TorvekInsert(Drawing().LoadSymbolBlock(CString(u"s_4715d"), FALSE),
                                                AcDbObjectId::kNull, at + AcGeVector3d(0, -300, 0), 0.0,
                                                State().SymbolFactorScale);
        ASSERT_FALSE(group.isNull());
        // With the group first in the list, the label has to pick out the tank and cannot simply
        // take the first entity.
        data->Entities.Add(ToRecordId(group));
        data->Entities.Add(ToRecordId(tank));
        const AcDbObjectId label = Drawing().DrawSymbolLabel(heater, 2000.0, FALSE);
        ASSERT_FALSE(label.isNull());
        const RefState r = Read(label);
        EXPECT_EQ(r.name, CString(u"Trinkwasser_Wassererwaermer_Handwerker"));
        EXPECT_NEAR(r.scale.sx, k * 0.8, 1e-9);
        AcDbExtents e;
        GetEntityExtents(tank, e);
        EXPECT_NEAR(r.at.x, (e.minPoint().x + e.maxPoint().x) / 2, 1e-6);
        // Four fifths up the tank: one reaching from 2000 to 3500 gives 2000 + 1500 * 0.8 = 3200.
        EXPECT_NEAR(r.at.y, e.minPoint().y + (e.maxPoint().y - e.minPoint().y) * 0.8, 1e-6);
        // Five lines on a label of four: four filled.
        std::map<CString, CString> texts = attributes(label);
        EXPECT_EQ(texts[CString(u"TXT1")], CString(u"Erste"));
        EXPECT_EQ(texts[CString(u"TXT4")], CString(u"Vierte"));
        // Asked with count, because operator[] would add the missing tag to the map.
        EXPECT_EQ(texts.count(CString(u"TXT5")), 0u);

        // The safety group's label, 50 u out to the heater's side and 120 u up.
        const char16_t* name = side ? u"Trinkwasser_Sicherheitsarmatur_R" : u"Trinkwasser_Sicherheitsarmatur_L";
        bool found = false;
        // The call returns the heater's label alone, so the safety group's is searched for in
        // model space. Its name differs per side, so the second pass does not match the label left
        // by the first.
        ForEachEntity([&](const AcDbObjectId& id, AcDbEntity*) {
            const RefState s = Read(id);
            if (s.name != CString(name)) return;
            found = true;
            const AcGePoint3d g = Read(group).at;
            // On side 0 the group is at (4000, 1700) and its label at (3950, 1820); on side 1 they
            // are at (7000, 1700) and (7050, 1820).
            EXPECT_NEAR(s.at.x, g.x + (side ? 50 : -50), 1e-6);
            EXPECT_NEAR(s.at.y, g.y + 120, 1e-6);
        });
        EXPECT_TRUE(found) << "the safety label on side " << side;
    }
}
