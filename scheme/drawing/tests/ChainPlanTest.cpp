// The chain plans of the four nets on the smallest scheme of each: one riser,
// two storeys, the net's source in storey 0 and one consumer per storey.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/tests/ChainTestDrawing.h"

#include <gtest/gtest.h>

namespace {

// Builds a small scheme in memory, runs one net's chain plan on it and checks which chains come
// out, in which order, and which of their entities are open. A test puts its symbols and settings
// into the scheme, calls Build(), then reads Run() for the chains filed per run and Others() for
// the remaining ones. Everything the plan depends on has to be set before Build(), because the
// plan is worked out there. The water heater test runs the single steps itself, since it looks at
// one supply chain and not at the whole plan.
template <class Net>
struct Plan {
    // Must stay ahead of drawing: members are constructed in the order of declaration, and drawing
    // takes the address of this scheme's filer.
    ChainScheme scheme;
    ChainTestDrawing<Net> drawing{&scheme.filer};

    explicit Plan(int net) : scheme(net, 2, 1) {}
    // The scheme check fills the net's lists, the run media come before the plan.
    void Build()
    {
        CString message;
        // ASSERT_TRUE leaves the function on failure, which is why Build() returns void. The text
        // from the scheme check is printed so that a refused scheme explains itself.
        ASSERT_TRUE(drawing.BuildPlan(message)) << message.ToQString().toStdString();
    }
    // Leaves out the riser that Put() takes, because the scheme has only riser 0: the symbol from
    // Put(1, 0, 1, 0, ...) is At(1, 1, 0).
    SG::tSymbol* At(int storey, int side, int key)
    {
        return scheme.filer.FindSymbol(SG::tSymbolPos(storey, 0, static_cast<SG::ESide>(side), key));
    }
    // Returns the list in the drawing's state and not a copy, so it shows what BuildChains() filed
    // there. The heating test finds medium 1 under run 0 and medium 2 under run 1.
    CSgDrawing::tChainList& Run(int run) { return drawing.State().RunChains[run]; }
    CSgDrawing::tChainList& Others() { return drawing.State().OtherChains; }
};

// [riser, consumer] with both open: the side chain of one consumer.
void ExpectConsumerChain(const SG::tSymbolChain& chain, int medium, const SG::tSymbol* consumer)
{
    EXPECT_EQ(chain.Medium, medium);
    // The count is asserted before the entities are indexed, as a shorter chain would be read past
    // its end.
    ASSERT_EQ(chain.GetCount(), 2);
    EXPECT_TRUE(chain.Entities[0].IsStrang());
    EXPECT_TRUE(chain.Entities[0].IsOpen());
    EXPECT_EQ(chain.Entities[1].Symbol, consumer);
    EXPECT_TRUE(chain.Entities[1].IsOpen());
}

TEST(ChainPlan, WasteWaterSupplyFromTheHouseConnectionAndOneChainPerConsumerSide)
{
    Plan<CSgDrawingSewerage> p(SG::eNetWasteWater);
    p.scheme.Put(0, 0, 0, 0, "S_98");
    p.scheme.Put(0, 0, 1, 0, "S_461");
    p.scheme.Put(1, 0, 1, 0, "S_461");
    p.Build();
    ASSERT_EQ(p.Run(0).size(), 1u);
    const SG::tSymbolChain& supply = *p.Run(0)[0];
    EXPECT_EQ(supply.Supply, 1);
    EXPECT_EQ(supply.Anchor, p.At(0, 0, 0));
    EXPECT_EQ(supply.PipesPos.Value, 1);
    EXPECT_EQ(supply.PipesPos.Direction, 1);
    // [house connection, riser, consumer]: the consumer is drawn by its own chain;
    // the riser opens again because that chain starts at it.
    ASSERT_EQ(supply.GetCount(), 3);
    EXPECT_TRUE(supply.Entities[0].IsOpen());
    EXPECT_TRUE(supply.Entities[1].IsOpen());
    EXPECT_FALSE(supply.Entities[2].IsOpen());
    ASSERT_EQ(p.Others().size(), 2u);
    // The chains are compared by index, so the order counts as well: storey 0 comes before storey
    // 1.
    ExpectConsumerChain(*p.Others()[0], 128, p.At(0, 1, 0));
    ExpectConsumerChain(*p.Others()[1], 128, p.At(1, 1, 0));
}

// Same symbols as in the test before, only SewerConnPos differs. The consumer in storey 0 then
// gets no chain of its own, and the single chain left is the one of storey 1.
TEST(ChainPlan, WasteWaterBelowTheCeilingDropsLowestStoreyChainsWithoutTheConnection)
{
    Plan<CSgDrawingSewerage> p(SG::eNetWasteWater);
    p.scheme.filer.Settings.AW.SewerConnPos = 1;
    p.scheme.Put(0, 0, 0, 0, "S_98");
    p.scheme.Put(0, 0, 1, 0, "S_461");
    p.scheme.Put(1, 0, 1, 0, "S_461");
    p.Build();
    ASSERT_EQ(p.Others().size(), 1u);
    ExpectConsumerChain(*p.Others()[0], 128, p.At(1, 1, 0));
}

TEST(ChainPlan, GasMainShutOffSideChainSupplyAndConsumers)
{
    Plan<CSgDrawingGas> p(SG::eNetGas);
    p.scheme.Put(0, 0, 0, 0, "G_HAE");
    p.scheme.Put(0, 0, 1, 0, "G_Verbraucher");
    p.scheme.Put(1, 0, 1, 0, "G_Verbraucher");
    p.Build();
    ASSERT_EQ(p.Run(0).size(), 1u);
    EXPECT_EQ(p.Run(0)[0]->Medium, 8192);
    EXPECT_EQ(p.Run(0)[0]->Anchor, p.At(0, 0, 0));
    // The main shut-off's own side chain, then one chain per consumer side.
    ASSERT_EQ(p.Others().size(), 3u);
    // The shut-off sits on side 0 and is filed first, so the consumer chains move to index 1 and
    // 2. ArmatureChain is what tells it from a consumer chain, which has two entities as well.
    const SG::tSymbolChain& shutOff = *p.Others()[0];
    ASSERT_EQ(shutOff.GetCount(), 2);
    EXPECT_EQ(shutOff.Entities[1].Symbol, p.At(0, 0, 0));
    EXPECT_EQ(shutOff.ArmatureChain, 1);
    ExpectConsumerChain(*p.Others()[1], 8192, p.At(0, 1, 0));
    ExpectConsumerChain(*p.Others()[2], 8192, p.At(1, 1, 0));
}

// Two consumers with two media each make four side chains, sorted by storey first and by medium
// second: (0, 1), (0, 2), (1, 1), (1, 2).
TEST(ChainPlan, HeatingSupplyAndReturnFromTheGeneratorAndBothMediaPerConsumer)
{
    Plan<CSgDrawingHeating> p(SG::eNetHeating);
    p.scheme.Put(0, 0, 0, 0, "X_KESSELKomponente_V");
    p.scheme.Put(0, 0, 1, 0, "H_VERBRAUCHER");
    p.scheme.Put(1, 0, 1, 0, "H_VERBRAUCHER");
    p.Build();
    ASSERT_EQ(p.Run(0).size(), 1u);
    ASSERT_EQ(p.Run(1).size(), 1u);
    EXPECT_EQ(p.Run(0)[0]->Medium, 1);
    EXPECT_EQ(p.Run(1)[0]->Medium, 2);
    EXPECT_EQ(p.Run(1)[0]->PipesPos.Value, 1); // a generator in the chain
    // The one generator feeds both runs, so it has to carry the claim of each medium after the
    // plan.
    EXPECT_TRUE(p.At(0, 0, 0)->HasClaim(1));
    EXPECT_TRUE(p.At(0, 0, 0)->HasClaim(2));
    ASSERT_EQ(p.Others().size(), 4u);
    ExpectConsumerChain(*p.Others()[0], 1, p.At(0, 1, 0));
    ExpectConsumerChain(*p.Others()[1], 2, p.At(0, 1, 0));
    ExpectConsumerChain(*p.Others()[2], 1, p.At(1, 1, 0));
    ExpectConsumerChain(*p.Others()[3], 2, p.At(1, 1, 0));
}

TEST(ChainPlan, DrinkingWaterColdWaterSupplyFromTheHouseConnection)
{
    Plan<CSgDrawingSanitary> p(SG::eNetDrinkingWater);
    // Set before Build(), because the run media are worked out in there. With 8 as the maximum
    // only run 0 gets a chain, while runs 1 and 2 stay empty.
    p.scheme.filer.GetStrangData(0).TW.MaxPipeType = 8;
    p.scheme.Put(0, 0, 0, 0, "HouseConnection");
    p.scheme.Put(0, 0, 1, 0, "S_461");
    p.scheme.Put(1, 0, 1, 0, "S_461");
    p.Build();
    ASSERT_EQ(p.Run(0).size(), 1u);
    const SG::tSymbolChain& supply = *p.Run(0)[0];
    EXPECT_EQ(supply.Medium, 8);
    EXPECT_EQ(supply.Anchor, p.At(0, 0, 0));
    EXPECT_TRUE(supply.Entities[supply.FindEntityOfSymbol(p.At(0, 0, 0))].IsOpen());
    EXPECT_TRUE(p.Run(1).empty());
    EXPECT_TRUE(p.Run(2).empty());
    ASSERT_EQ(p.Others().size(), 2u);
    ExpectConsumerChain(*p.Others()[0], 8, p.At(0, 1, 0));
    ExpectConsumerChain(*p.Others()[1], 8, p.At(1, 1, 0));
}

TEST(ChainPlan, AColdWaterChainEndingInALoopedOutletGetsItsOwnPiece)
{
    Plan<CSgDrawingSanitary> p(SG::eNetDrinkingWater);
    p.scheme.filer.GetStrangData(0).TW.MaxPipeType = 8;
    p.scheme.Put(0, 0, 0, 0, "HouseConnection");
    p.scheme.Put(1, 0, 1, 0, "S_461");
    // Key 1 puts the looped outlet behind the consumer with key 0 on the same side of storey 1,
    // which makes it the last symbol of that side's chain.
    p.scheme.Put(1, 0, 1, 1, "S_479").LoopMode[0] = 1;
    p.Build();
    // The consumer chain of storey 1, then the piece [valve, neighbour] filed by its check.
    ASSERT_EQ(p.Others().size(), 2u);
    // The piece stands at index 0, ahead of the side chain it belongs to. It runs backwards, from
    // the looped outlet with key 1 to its neighbour with key 0.
    const SG::tSymbolChain& loop = *p.Others()[0];
    EXPECT_EQ(loop.Name, CString("LoopLastSymbol"));
    ASSERT_EQ(loop.GetCount(), 2);
    EXPECT_EQ(loop.Entities[0].Symbol, p.At(1, 1, 1));
    EXPECT_EQ(loop.Entities[1].Symbol, p.At(1, 1, 0));
    const SG::tSymbolChain& side = *p.Others()[1];
    // The neighbour stays in the side chain but is closed there, while the piece above holds it as
    // its end.
    EXPECT_FALSE(side.Entities[side.FindEntityOfSymbol(p.At(1, 1, 0))].IsOpen());
    EXPECT_TRUE(p.At(1, 1, 1)->HasClaim(0x7000));
}

TEST(ChainPlan, ASupplyFromTheHouseConnectionReopensAWaterHeaterTheColdCrossChainSkipped)
{
    Plan<CSgDrawingSanitary> p(SG::eNetDrinkingWater);
    p.scheme.filer.GetStrangData(0).TW.MaxPipeType = 16;
    p.scheme.Put(0, 0, 0, 0, "HouseConnection");
    p.scheme.Put(0, 0, 1, 0, "WWB_Direkt");
    // The steps are called one by one and stop short of BuildChains(), so that no chain of the
    // plan has been built before the supply chain under test. Index() comes first, as it lists the
    // used risers.
    p.drawing.Index();
    p.drawing.SetStrangRunMedia();
    CString message;
    SG::tSymbolPos at;
    ASSERT_TRUE(p.drawing.CheckScheme(message, at));
    // The caller owns the chain that BuildSupplyChain() returns, hence the unique_ptr. The plan's
    // lists are not involved.
    std::unique_ptr<SG::tSymbolChain> supply(p.drawing.BuildSupplyChain(*p.At(0, 0, 0), 8));
    ASSERT_TRUE(supply);
    const INT_PTR heater = supply->FindEntityOfSymbol(p.At(0, 1, 0));
    // A negative index means that the symbol is not in the chain, so this has to hold before the
    // entity is read.
    ASSERT_GE(heater, 0);
    EXPECT_TRUE(supply->Entities[heater].IsOpen());
    EXPECT_TRUE(p.At(0, 1, 0)->HasClaim(8));
}

} // namespace

namespace {

// Only storey 1 has a consumer, and it has key 1 behind the meter with key 0. It must show up in
// the meter's sub-chain and not as a third entry in Others().
TEST(ChainPlan, AGasMeterCarriesItsConsumersAsSubChainAndTakesNoSideChain)
{
    Plan<CSgDrawingGas> p(SG::eNetGas);
    p.scheme.Put(0, 0, 0, 0, "G_HAE");
    p.scheme.Put(1, 0, 1, 0, "GasMeter");
    p.scheme.Put(1, 0, 1, 1, "G_Verbraucher");
    p.Build();
    SG::tSymbol* meter = p.At(1, 1, 0);
    // The main shut-off's side chain and the meter's chain; the consumer hangs behind the meter.
    ASSERT_EQ(p.Others().size(), 2u);
    const SG::tSymbolChain& meterChain = *p.Others()[1];
    ASSERT_EQ(meterChain.GetCount(), 2);
    EXPECT_EQ(meterChain.Entities[1].Symbol, meter);
    SgDraw::tArmature* armature = meter->GetArmature(FALSE);
    ASSERT_TRUE(armature);
    // FALSE only looks the record up. A plan that made none is therefore reported here and not
    // hidden by an empty new record.
    SgDraw::tArmature::tMedium* gas = armature->GetMedium(8192, FALSE);
    ASSERT_TRUE(gas && gas->SubChain);
    const SG::tSymbolChain& behind = *gas->SubChain;
    EXPECT_TRUE(behind.Entities[behind.FindEntityOfSymbol(meter)].IsOpen());
    EXPECT_TRUE(behind.Entities[behind.FindEntityOfSymbol(p.At(1, 1, 1))].IsOpen());
    EXPECT_DOUBLE_EQ(behind.Level, DBL_MAX); // the chain keeps its own level
}

} // namespace
