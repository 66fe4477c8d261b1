// The scheme checks of the four nets and the check step of a drawing run:
// the message, the position it names and whether a box is shown.
#include "scheme/drawing/tests/ChainTestDrawing.h"
#include "scheme/model/module/JozUiHooks.h"

#include <gtest/gtest.h>

namespace {

// Builds small schemes for the sewerage, gas, heating and sanitary nets and compares what the
// drawing's check says about them. A test puts symbols by storey, riser, side and key, and Check
// then indexes them and runs CheckScheme, which on failure hands back a text and a position;
// either can stay empty. The first CheckStep test goes through RunSchemeCheck instead, which also
// shows the text and keeps it with the scheme. Many tests change one symbol or option between two
// checks, so that the changed result can be put down to that change.
template <class Net>
struct Checked {
    // Must stay ahead of the drawing, whose initialiser takes the address of this scheme's filer.
    ChainScheme scheme;
    ChainTestDrawing<Net> drawing{&scheme.filer};
    CString message;
    SG::tSymbolPos at;

    Checked(int net, int storeys, int strangs) : scheme(net, storeys, strangs) {}
    // Can be called again after each change to the scheme: it indexes anew, so symbols put since
    // the last call are seen.
    BOOL Check()
    {
        drawing.Index();
        // A check can fail without setting a text or a position, so what an earlier call left must
        // go first or it would pass for the new result.
        message.Empty();
        at.Reset();
        return drawing.CheckScheme(message, at);
    }
};

// Takes plain numbers so that a test can also ask for -1, which stands in the parts a position
// does not name.
bool IsAt(const SG::tSymbolPos& p, int storey, int strang, int side, int key)
{
    return p.Storey == storey && p.Strang == strang && p.Side == side && p.Key == key;
}

TEST(CheckStep, AFailedCheckShowsItsTextOrTheGeneralOneUnlessQuiet)
{
    std::vector<CString> shown;
    // The hook is shared by the whole process and captures the local vector by reference, so it
    // has to be taken out before the test ends.
    JozUiHooks().ShowWarning = [&](const CString& text) { shown.push_back(text); };
    Checked<CSgDrawingSewerage> c(SG::eNetWasteWater, 2, 1);
    c.scheme.Put(0, 0, 0, 0, "S_461");
    c.drawing.Index();
    EXPECT_FALSE(c.drawing.RunSchemeCheck(TRUE));
    EXPECT_TRUE(shown.empty());
    // The position is that of the S_461, the only symbol in the scheme, and it is kept in the
    // drawing's state even when the check is quiet.
    EXPECT_TRUE(IsAt(c.drawing.State().ErrorPos, 0, 0, 0, 0));
    // The reason stays with the scheme for the calculation's section, quiet or not.
    EXPECT_EQ(c.scheme.filer.DrawRefusal, CString("Es fehlt ein Kanalanschluss."));
    EXPECT_FALSE(c.drawing.RunSchemeCheck(FALSE));
    // One text after two failed checks: the quiet one before added nothing.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CString("Es fehlt ein Kanalanschluss."));
    // A house connection in storey 1 fails without a text: the general one is shown.
    c.scheme.Put(1, 0, 0, 0, "S_98");
    // RunSchemeCheck is called directly here, not through Checked::Check, so the test has to index
    // the added symbol itself.
    c.drawing.Index();
    EXPECT_FALSE(c.drawing.RunSchemeCheck(FALSE));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], CString("Diese Kombination der Symbole wird nicht unterstützt."));
    EXPECT_EQ(c.scheme.filer.DrawRefusal, shown[1]);
    EXPECT_TRUE(IsAt(c.drawing.State().ErrorPos, 1, 0, 0, 0));
    // Later tests must not call a hook that writes into the vector of this one.
    JozUiHooks().ShowWarning = nullptr;
}

TEST(CheckStep, TheLastOptionNeedsABranchSymbolOnTheSide)
{
    Checked<CSgDrawingSewerage> c(SG::eNetWasteWater, 1, 1);
    c.scheme.Put(0, 0, 0, 0, "S_98");
    c.scheme.Put(0, 0, 1, 0, "PipeRunStart");
    c.scheme.Put(0, 0, 1, 1, "S_461", 2);
    c.scheme.Put(0, 0, 1, 2, "S_479", 2);
    EXPECT_FALSE(c.Check());
    EXPECT_EQ(c.message, CString("Für die Option 'Letzter' ist zusätzlich ein Abzweig-Symbol notwendig."));
    // Two symbols on the side carry the option, at keys 1 and 2; the position names the first.
    EXPECT_TRUE(IsAt(c.at, 0, 0, 1, 1));
    // The pipe-run start is on file although the check failed.
    EXPECT_EQ(c.drawing.State().PipeRunStarts.GetSize(), 1);
    // The branch symbol goes on the same side, beyond the two symbols, and nothing else changes
    // before the check passes.
    c.scheme.Put(0, 0, 1, 3, "TPeace_4", 4);
    EXPECT_TRUE(c.Check());
}

TEST(SewerageCheck, TheHouseConnectionStandsOutsideTheOuterRisers)
{
    Checked<CSgDrawingSewerage> c(SG::eNetWasteWater, 2, 2);
    // The right side of riser 0 faces riser 1, so this connection lies between the two risers and
    // is refused.
    c.scheme.Put(0, 0, 1, 0, "S_98"); // right side of the first of two risers
    c.scheme.Put(0, 1, 1, 0, "S_461");
    EXPECT_FALSE(c.Check());
    // This refusal has a position but no text; in a run the general text would be shown for it.
    EXPECT_TRUE(c.message.IsEmpty());
    EXPECT_TRUE(IsAt(c.at, 0, 0, 1, 0));
    c.scheme.Put(0, 1, 1, 1, "S_98"); // a second one on another riser: no position test
    EXPECT_TRUE(c.Check());
    // Riser 1 now has two connections, in storeys 0 and 1. One on each riser was accepted just
    // before, so it is the second on the same riser that fails, and the position names this last
    // one.
    c.scheme.Put(1, 1, 0, 0, "S_98"); // a third on riser 1
    EXPECT_FALSE(c.Check());
    EXPECT_EQ(c.message, CString("Doppeltes Symbol an einem Strang."));
    EXPECT_TRUE(IsAt(c.at, 1, 1, 0, 0));
}

TEST(GasCheck, MainShutOffOutsideBuildingAndTankRules)
{
    {
        Checked<CSgDrawingGas> c(SG::eNetGas, 2, 1);
        c.scheme.Put(0, 0, 1, 0, "X_UWH_V");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Es fehlt eine Hauptabsperreinrichtung (HAE)."));
        // Nothing in the scheme can be pointed at when a symbol is missing altogether, so the
        // position stays unset.
        EXPECT_FALSE(c.at.IsValid());
    }
    {
        Checked<CSgDrawingGas> c(SG::eNetGas, 2, 2);
        c.scheme.Put(0, 0, 0, 0, "G_HAE");
        c.scheme.Put(0, 1, 0, 0, "G_HAE");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Es wird nur eine Hauptabsperreinrichtung unterstützt."));
        // The first shut-off is accepted and the position names the second, on riser 1.
        EXPECT_TRUE(IsAt(c.at, 0, 1, 0, 0));
    }
    struct Order {
        std::vector<const char*> side; // from the riser outwards
        const char* message;           // null: passes
    };
    // The passing order is outside building, meter, shut-off with nothing between them: swapping
    // the first two or putting an X_UWH_V before the shut-off fails. With a G_FLUEBEH1_TRF at the
    // outer end the swapped order passes, but the tank itself must come after the shut-off, and a
    // second tank behind it is refused.
    const Order orders[] = {
        {{"OutsideBuilding", "GasMeter", "G_HAE"}, nullptr},
        {{"GasMeter", "OutsideBuilding", "G_HAE"}, "Diese Symbolreihenfolge kann nicht gezeichnet werden."},
        {{"OutsideBuilding", "GasMeter", "X_UWH_V", "G_HAE"}, "Diese Symbolreihenfolge kann nicht gezeichnet werden."},
        {{"OutsideBuilding", "G_HAE"}, "HAE oder Gaszähler wurde nicht angegeben."},
        {{"OutsideBuilding", "GasMeter", "G_HAE", "MultiGasMeter"},
         "Ein Multi-Gaszähler wird in dieser Kombination nicht unterstüzt."},
        {{"GasMeter", "OutsideBuilding", "G_HAE", "G_FLUEBEH1_TRF"}, nullptr}, // a tank side is not checked
        {{"G_FLUEBEH1_TRF", "G_HAE"}, "Diese Symbolreihenfolge kann nicht gezeichnet werden."},
        {{"G_HAE", "G_FLUEBEH1_TRF", "G_FLUEBEH2_TRF"}, "Diese Symbolreihenfolge kann nicht gezeichnet werden."},
    };
    for (const Order& o : orders) {
        Checked<CSgDrawingGas> c(SG::eNetGas, 1, 1);
        // The place in the list becomes the key, so the first name stands next to the riser on the
        // right side.
        for (size_t k = 0; k < o.side.size(); ++k) c.scheme.Put(0, 0, 1, static_cast<int>(k), o.side[k]);
        const BOOL ok = c.Check();
        EXPECT_EQ(ok != FALSE, o.message == nullptr) << o.side.size() << " " << (o.message ? o.message : "");
        if (o.message) {
            // The texts are compared letter by letter, so a new wording in the check has to be
            // entered here as well.
            EXPECT_EQ(c.message, CString(o.message));
        }
    }
    {
        // Only the first outside-building symbol is checked and kept: a later
        // one, alone on its side, would fail on its own.
        Checked<CSgDrawingGas> c(SG::eNetGas, 2, 1);
        c.scheme.Put(0, 0, 1, 0, "OutsideBuilding");
        c.scheme.Put(0, 0, 1, 1, "GasMeter");
        c.scheme.Put(0, 0, 1, 2, "G_HAE");
        c.scheme.Put(1, 0, 0, 0, "OutsideBuilding");
        EXPECT_TRUE(c.Check()) << c.message.ToUtf8();
        EXPECT_EQ(c.drawing.m_outsideBuilding, c.scheme.filer.FindSymbol(SG::tSymbolPos(0, 0, SG::eSideRight, 0)));
        // Without the first, the later one is checked.
        c.scheme.filer.GetStrangSide(SG::tSidePos(0, 0, SG::eSideRight))->Symbols.RemoveAt(0);
        // The meter and the shut-off are still on the side, so a missing shut-off is not the
        // reason; what is left to refuse is the outside-building symbol in storey 1, which stands
        // alone.
        EXPECT_FALSE(c.Check());
    }
}

TEST(HeatingCheck, HeatSourcesTanksAndRiserOptions)
{
    {
        Checked<CSgDrawingHeating> c(SG::eNetHeating, 2, 1);
        c.scheme.Put(0, 0, 1, 0, "Radiator_4");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Es fehlt eine Kesselanlage oder eine Gastherme."));
        // As with the missing gas shut-off, there is no symbol to point at.
        EXPECT_FALSE(c.at.IsValid());
    }
    {
        Checked<CSgDrawingHeating> c(SG::eNetHeating, 2, 2);
        c.scheme.Put(0, 0, 0, 0, "X_WP_V");
        // Either symbol would do as the heat source; together they are refused, and the position
        // names the one on riser 1.
        c.scheme.Put(0, 1, 0, 0, "X_UWH_V");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Es wird entweder eine Kesselanlage oder eine Gastherme unterstützt."));
        EXPECT_TRUE(IsAt(c.at, 0, 1, 0, 0));
    }
    {
        Checked<CSgDrawingHeating> c(SG::eNetHeating, 2, 1);
        c.scheme.Put(0, 0, 0, 0, "X_WP_V");
        // A heat source is present, so the check gets as far as the tank, and the position names
        // the tank in storey 1.
        c.scheme.Put(1, 0, 0, 0, "X_TE_SIB_V");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Warmwasserspeicher erfordert ein Symbol für die Kellerverteilung."));
        EXPECT_TRUE(IsAt(c.at, 1, 0, 0, 0));
    }
    {
        Checked<CSgDrawingHeating> c(SG::eNetHeating, 2, 2);
        c.scheme.Put(0, 0, 0, 0, "X_WP_V");
        c.scheme.Put(1, 1, 1, 0, "Radiator_4");
        // Only riser 1 is changed, so the two risers now differ in supply temperature.
        c.scheme.filer.GetStrangData(1).HZ.VLTemp = 70.0;
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message,
                  CString("Unterschiedliche Auslegungs-Temperaturen erfordern ein Symbol für die Kellerverteilung."));
        EXPECT_EQ(c.drawing.GetRiserTemperatureMode(), 2);
        // With 70.0 on both risers they agree again, and the same scheme passes without a basement
        // distribution.
        c.scheme.filer.GetStrangData(0).HZ.VLTemp = 70.0;
        EXPECT_TRUE(c.Check());
        EXPECT_EQ(c.drawing.m_heatSources.GetSize(), 1);
        // The temperatures still agree, so this refusal comes from the riser option alone.
        c.scheme.filer.GetStrangData(0).HZ.SingleMixed = 1;
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Strangoption 'Separater Abgang am Hauptverteiler' erfordert ein Symbol für "
                                     "die Kellerverteilung."));
    }
}

TEST(HeatingCheck, ASingleConnectionTakesSixteenConsumersAndASecondOneStartsAgain)
{
    Checked<CSgDrawingHeating> c(SG::eNetHeating, 1, 1);
    c.scheme.Put(0, 0, 0, 0, "X_WP_V");
    c.scheme.Put(0, 0, 1, 0, "ConnType_Einzel");
    for (int k = 1; k <= 10; ++k) c.scheme.Put(0, 0, 1, k, "Radiator_4");
    // The second connection splits the side into 10 radiators at keys 1 to 10 and 10 at keys 12 to
    // 21. Each group is within the 16, though the side holds 20.
    c.scheme.Put(0, 0, 1, 11, "ConnType_Einzel");
    for (int k = 12; k <= 21; ++k) c.scheme.Put(0, 0, 1, k, "Radiator_4");
    EXPECT_TRUE(c.Check());
    // Without the second connection all 20 radiators count for the first one, which is over 16.
    c.scheme.filer.GetStrangSide(SG::tSidePos(0, 0, SG::eSideRight))->RemoveSymbol(11, false);
    EXPECT_FALSE(c.Check());
    EXPECT_EQ(c.message,
              CString("Es dürfen maximal 16 Einrichtungsgegenstände an einem Verteiler angeschlossen werden."));
}

TEST(SanitaryCheck, HouseConnectionGardenValvesAndCounts)
{
    {
        Checked<CSgDrawingSanitary> c(SG::eNetDrinkingWater, 2, 2);
        c.scheme.filer.GetStrangData(0).TW.MaxPipeType = 0;
        c.scheme.filer.GetStrangData(1).TW.MaxPipeType = 8;
        c.scheme.Put(0, 1, 1, 0, "S_461");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Es fehlt ein Hausanschluss."));
        // Only the riser is named, the other parts are -1: it is riser 1, with pipe type 8 and the
        // consumer, not riser 0 with pipe type 0.
        EXPECT_TRUE(IsAt(c.at, -1, 1, -1, -1));
    }
    {
        Checked<CSgDrawingSanitary> c(SG::eNetDrinkingWater, 3, 1);
        c.scheme.filer.GetStrangData(0).TW.MaxPipeType = 8;
        c.scheme.Put(0, 0, 0, 0, "HouseConnection");
        // Storey 1 is still allowed for a garden valve; the same symbol in storey 2 further down
        // is refused.
        c.scheme.Put(1, 0, 1, 0, "S_Auslaufventil_5LU");
        EXPECT_TRUE(c.Check());
        EXPECT_EQ(c.drawing.m_gardenValves.GetSize(), 1);
        // Asked with the pipe type set for riser 0 above, the drawing gives one source; the scheme
        // has a single house connection.
        EXPECT_EQ(c.drawing.GetSourceSymbols(8).GetSize(), 1);
        c.scheme.Put(2, 0, 1, 0, "S_Auslaufventil_5LU");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Ein Gartenventil wird in diesem Geschoss nicht unterstützt."));
        EXPECT_TRUE(IsAt(c.at, 2, 0, 1, 0));
    }
    {
        Checked<CSgDrawingSanitary> c(SG::eNetDrinkingWater, 1, 2);
        c.scheme.Put(0, 0, 0, 0, "HouseConnection");
        c.scheme.Put(0, 1, 0, 0, "HouseConnection");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Es wird nur ein Hausanschluss unterstützt."));
        // Unlike the second shut-off in the gas net, a second house connection is reported without
        // a position.
        EXPECT_FALSE(c.at.IsValid());
    }
    {
        Checked<CSgDrawingSanitary> c(SG::eNetDrinkingWater, 1, 1);
        c.scheme.Put(0, 0, 0, 0, "HouseConnection");
        // Key 1 leaves the place next to the riser, key 0, empty, which is what the message
        // objects to.
        c.scheme.Put(0, 0, 1, 1, "S_PipeRunManifold");
        EXPECT_FALSE(c.Check());
        EXPECT_EQ(c.message, CString("Platzieren Sie das Symbol 'Verteiler unter Kellerdecke' direkt neben dem "
                                     "Strang im Keller."));
    }
}

TEST(SanitaryCheck, AConnectionTypeTakesSixteenConsumersOnItsSide)
{
    // The limit itself still passes: 16 consumers are accepted and 17 are not.
    for (int consumers : {16, 17}) {
        Checked<CSgDrawingSanitary> c(SG::eNetDrinkingWater, 1, 1);
        c.scheme.Put(0, 0, 0, 0, "HouseConnection");
        c.scheme.Put(0, 0, 1, 0, "ConnType_Einzel");
        for (int k = 1; k <= consumers; ++k) c.scheme.Put(0, 0, 1, k, "S_461");
        EXPECT_EQ(c.Check() != FALSE, consumers == 16) << consumers;
        // A row connection is not counted.
        c.scheme.filer.GetStrangSide(SG::tSidePos(0, 0, SG::eSideRight))->Symbols[0].SetBlockName("ConnType_Reihe");
        // Only the block name of the connection was changed, so the 17 consumers refused a moment
        // ago now pass.
        EXPECT_TRUE(c.Check()) << consumers;
    }
}

} // namespace
