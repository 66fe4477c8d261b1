// The layer framework a scheme drawing sets up and the layers its passes ask for.
#include "scheme/drawing/tests/DrawingFixture.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/LayerPartManagers.h"
#include "scheme/model/module/CJozUiModule.h"

using Layers = DrawingFixture;

// Sets one drawing variable and the linetype scale beforehand, runs the set-up and checks which of
// them survives: the variable keeps its 100, the scale is overwritten. The variables not set here
// and the codes of components, media and trades must be there afterwards.
TEST_F(Layers, FrameworkKeepsExistingVariablesAndSetsTheLinetypeScale)
{
    TORVEKVARS& vars = DrawingVars();
    vars.make_set(CString(u"MASSSTAB"), 100.0, kVarSaveDrawing);
    db->setLtscale(1.0);
    CSgDrawing::InitLayerFramework();
    EXPECT_DOUBLE_EQ(vars.getDouble(CString(u"MASSSTAB"), kVarSaveDrawing, 0), 100.0);
    EXPECT_EQ(vars.getInt(CString(u"LAYERVERWALTUNG"), kVarSaveDrawing, 0), 1);
    EXPECT_EQ(vars.getString(CString(u"MODB_LAYERMASKE"), kVarSaveDrawing),
              CString(u"<<GG>>_<<KKKKKKKK>>_<<MMM>>"));
    EXPECT_DOUBLE_EQ(db->ltscale(), 20.0);
    // The managers find their entries by dictionary code and give a null id for a code that is not
    // entered; the failing code is printed because the loop hides it.
    for (const char16_t* code : {u"GSCHNITT", u"SYMBOLE", u"HEIZKP", u"TEXTE", u"ZEICHNEN", u"@FORMAT"})
        EXPECT_FALSE(tvkKomponentenManager::instance()->getAtDictkuerzel(CString(code)).isNull())
            << CString(code).ToUtf8();
    for (const char16_t* code : {u"$OHNE$", u"OB", u"TWK", u"TWW", u"TWZ", u"TWR", u"SW", u"SWL", u"VL", u"RL", u"GAS"})
        EXPECT_FALSE(tvkMedienManager::instance()->getAtDictkuerzel(CString(code)).isNull())
            << CString(code).ToUtf8();
    for (const char16_t* code : {u"A", u"S", u"H", u"G"})
        EXPECT_FALSE(tvkGewerkeManager::instance()->getAtDictkuerzel(CString(code)).isNull());
    // Put back to 1 first, since the 20 left by the first call would pass the check even if the
    // second call did nothing.
    db->setLtscale(1.0);
    CSgDrawing::InitLayerFramework();
    EXPECT_DOUBLE_EQ(db->ltscale(), 20.0) << "set again on every call";
}

TEST_F(Layers, ModuleReachesTheFrameworkThroughItsHook)
{
    db->setLtscale(1.0);
    // The linetype scale serves as the trace of the set-up: it can only go from 1 to 20 here if
    // the hook reaches the framework.
    CJozUiModule::GetImplPtr()->SetupLayers();
    EXPECT_DOUBLE_EQ(db->ltscale(), 20.0);
}

TEST_F(Layers, SupplyAndReturnDifferInTheMediumOnly)
{
    CSgDrawing::InitLayerFramework();
    Scheme(SG::eNetHeating, 1, 1);
    const CString supply = tvkLayerUtil::getLayername(Drawing().GetMediumLayer(1, 0));
    const CString back = tvkLayerUtil::getLayername(Drawing().GetMediumLayer(2, 0));
    // An empty name has to stop the test here, as the comparison below cuts two characters off it.
    ASSERT_FALSE(supply.IsEmpty());
    EXPECT_TRUE(supply.ToQString().endsWith(QStringLiteral("VL"))) << supply.ToUtf8();
    // The medium code stands last in the layer name. Without its two characters, VL for the
    // supply, trade and component must be the same in both names.
    EXPECT_EQ(supply.Left(supply.GetLength() - 2), back.Left(back.GetLength() - 2)) << back.ToUtf8();
    EXPECT_NE(supply, back);
    // The look-up form makes nothing.
    EXPECT_TRUE(Drawing().GetMediumLayer(8192, 0, 1, FALSE).isNull());
}

TEST_F(Layers, AMediumLayerHasTheTradeOfTheNetTheDrawingIsFor)
{
    CSgDrawing::InitLayerFramework();
    Scheme(SG::eNetHeating, 1, 1);
    const CString heating = tvkLayerUtil::getLayername(Drawing().GetMediumLayer(1, 0));
    // Asked twice with nothing changed in between, so a layer the drawing keeps must equal the one
    // it first looked up.
    const CString again = tvkLayerUtil::getLayername(Drawing().GetMediumLayer(1, 0));
    // The same drawing, its document now for another net: the trade follows.
    doc.filer.NetType = SG::eNetDrinkingWater;
    // Same drawing and same medium as before. A layer kept by medium alone would still come back
    // with the heating trade.
    const CString drinking = tvkLayerUtil::getLayername(Drawing().GetMediumLayer(1, 0));
    // Switched back as well, so that the change is checked in both directions.
    doc.filer.NetType = SG::eNetHeating;
    const CString back = tvkLayerUtil::getLayername(Drawing().GetMediumLayer(1, 0));
    // The mask puts the trade (heating H, drinking water S) first.
    ASSERT_TRUE(heating.ToQString().startsWith(QStringLiteral("H_"))) << heating.ToUtf8();
    ASSERT_TRUE(drinking.ToQString().startsWith(QStringLiteral("S_"))) << drinking.ToUtf8();
    // Only the single trade letter at the front may differ; the rest, from the underscore on, is
    // compared.
    EXPECT_EQ(drinking.Mid(1), heating.Mid(1));
    EXPECT_EQ(again, heating);
    EXPECT_EQ(back, heating);
}

TEST_F(Layers, SymbolComponentByMedium)
{
    CSgDrawing::InitLayerFramework();
    Scheme(SG::eNetWasteWater, 1, 1);
    const CString sewer = tvkLayerUtil::getLayername(Drawing().GetComponentLayer(128, FALSE, 0, nullptr));
    // Find() gives the position or -1, so zero or more means the code occurs in the name and a
    // negative result that it does not.
    EXPECT_TRUE(sewer.Find(CString(u"SYA")) >= 0) << sewer.ToUtf8();
    // The second net gets a scheme of its own, and Drawing() is asked again afterwards instead of
    // keeping a reference from before.
    Scheme(SG::eNetGas, 1, 1);
    const CString gas = tvkLayerUtil::getLayername(Drawing().GetComponentLayer(8192, FALSE, 0, nullptr));
    EXPECT_TRUE(gas.Find(CString(u"SYMBOLE")) >= 0) << gas.ToUtf8();
    EXPECT_TRUE(gas.Find(CString(u"GAS")) < 0) << "medium left out";
    const CString text = tvkLayerUtil::getLayername(Drawing().GetTextLayer());
    EXPECT_TRUE(text.Find(CString(u"TEXTE")) >= 0) << text.ToUtf8();
}

TEST_F(Layers, AKeptComponentLayerHasItsComponentAfterTheComponentWentAway)
{
    CSgDrawing::InitLayerFramework();
    Scheme(SG::eNetHeating, 1, 1);
    tvkKomponentenManager* components = tvkKomponentenManager::instance();
    const CString code(u"SYX");
    FrameworkLayerCache& kept = State().FrameworkLayers;
    // Started before the first look-up so that its result is already kept; stopped again at the
    // end of the test.
    kept.Start();
    const AcDbObjectId first = Drawing().GetComponentLayer(0, FALSE, 0, code.GetString());
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(tvkLayerUtil::getLayername(first).Find(code) >= 0) << tvkLayerUtil::getLayername(first);
    const AcDbObjectId record = components->getAtDictkuerzel(code);
    ASSERT_FALSE(record.isNull()) << "made by the first look-up";

    // Taken after the first look-up, so the count must stand still for the repeated call and rise
    // by exactly one after the component has been erased.
    const long lookUps = kept.LookUps();
    EXPECT_EQ(Drawing().GetComponentLayer(0, FALSE, 0, code.GetString()), first);
    EXPECT_EQ(kept.LookUps(), lookUps) << "kept";

    // Erases the component's record behind the layer cache's back. An erased object still has to
    // be closed, and the check after it makes sure the component is really gone before the layer
    // is asked for again.
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, record, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(object->erase(), Acad::eOk);
    object->close();
    ASSERT_TRUE(components->getAtDictkuerzel(code).isNull());

    EXPECT_EQ(Drawing().GetComponentLayer(0, FALSE, 0, code.GetString()), first) << "the layer itself stayed";
    // The id alone would not show this: the layer was not erased, so a kept and a fresh look-up
    // both give the same one. The count and the component made anew tell them apart.
    EXPECT_EQ(kept.LookUps(), lookUps + 1) << "looked up again after the framework changed";
    EXPECT_FALSE(components->getAtDictkuerzel(code).isNull()) << "the component is made again";
    kept.Stop();
}
