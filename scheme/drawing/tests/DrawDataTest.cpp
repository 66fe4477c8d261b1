// The draw data a symbol carries through a run, found by its kind.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/model/SgSymbol.h"

#include <gtest/gtest.h>

TEST(DrawData, ArmatureMediaByRun)
{
    SgDraw::tArmature armature;
    for (int m : {1, 2, 8, 16, 32}) EXPECT_EQ(armature.GetMedium(m, FALSE), nullptr);
    SgDraw::tArmature::tMedium* circulation = armature.GetMedium(32, TRUE);
    ASSERT_NE(circulation, nullptr);
    // Making run 2 for medium 32 extends the list to three places; the skipped runs 0 and 1 stay
    // null until they are created themselves.
    ASSERT_EQ(armature.Media.size(), 3u);
    EXPECT_EQ(armature.Media[0], nullptr);
    EXPECT_EQ(armature.Media[1], nullptr);
    EXPECT_EQ(armature.GetMedium(32 | 0x400, FALSE), circulation) << "universal bit ignored";
    SgDraw::tArmature::tMedium* supply = armature.GetMedium(1, TRUE);
    EXPECT_EQ(armature.GetMedium(8, FALSE), supply) << "supply and cold water share run 0";
    // A medium without a run of its own falls back to run 0 instead of null, here the one made for
    // supply.
    EXPECT_EQ(armature.GetMedium(4096, FALSE), armature.GetMedium(1, FALSE)) << "others give run 0";
}

TEST(DrawData, SubChainIsKeptOverAReset)
{
    SgDraw::tArmature armature;
    SgDraw::tArmature::tMedium* m = armature.GetMedium(16, TRUE);
    m->SetSubChain(new SG::tSymbolChain(16), 1300);
    m->Block.setFromOldId(0x40);
    // Clears the drawn block but keeps the chain, together with the armature mark and the level
    // that SetSubChain put on it.
    m->Reset();
    EXPECT_TRUE(m->Block.isNull());
    ASSERT_NE(m->SubChain, nullptr);
    EXPECT_EQ(m->SubChain->ArmatureChain, 1);
    EXPECT_DOUBLE_EQ(m->SubChain->Level, 1300);
}

TEST(DrawData, HeaterConnectionSlots)
{
    // Unlike in the armature's runs, 8 and 1 get slots of their own, 0 and 3. A medium without a
    // slot gives -1.
    const std::pair<int, int> table[] = {{8, 0}, {16, 1}, {32, 2}, {1, 3}, {2, 4}, {8192, 5}, {128, -1}, {0, -1}};
    for (const auto& p : table) EXPECT_EQ(SgDraw::tHeaterConn::GetSlot(p.first), p.second) << p.first;
    SgDraw::tHeaterConn conn;
    conn.Lines[4].setFromOldId(0x99);
    // Medium 2 maps to slot 4, the one filled above; for a medium with slot -1 GetLine returns a
    // null id instead of indexing.
    EXPECT_EQ(conn.GetLine(2).asOldId(), 0x99);
    EXPECT_TRUE(conn.GetLine(128).isNull());
}

TEST(DrawData, SymbolHoldsOneKindAndGettersCast)
{
    SG::tSymbol symbol;
    EXPECT_EQ(symbol.GetArmature(), nullptr);
    EXPECT_EQ(symbol.GetDrawData(), nullptr) << "nothing made without create";
    SgDraw::tHeaterConn* conn = symbol.GetOrCreateHeaterConn();
    ASSERT_NE(conn, nullptr);
    EXPECT_TRUE(symbol.HasHeaterConn());
    EXPECT_EQ(symbol.GetOrCreateArmature(), nullptr) << "another kind is never replaced";
    EXPECT_EQ(symbol.GetHeaterConn(), conn);
    EXPECT_EQ(symbol.GetOrCreateDrawData(), conn);

    SG::tSymbol meter;
    CSgGasMeter* gas = meter.GetOrCreateGasMeter();
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->Medium, 8192);
    EXPECT_EQ(meter.GetArmature(), gas) << "a gas meter is an armature";
    EXPECT_EQ(meter.GetTPeace(), nullptr);
    // The symbol lets go of the gas meter's data here, so gas is not used afterwards.
    meter.Reset();
    EXPECT_EQ(meter.GetDrawData(), nullptr);

    SG::tSymbol house;
    CSgHouseConnection* hc = house.GetOrCreateHouseConnection();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->Direction, -1);
    EXPECT_EQ(hc->Medium, 8);
    EXPECT_EQ(house.GetManifoldSanitary(), nullptr);
}

TEST(DrawData, TPieceBranchesPerRun)
{
    SgDraw::tTPeace tee;
    // GetMedium takes no create flag here and makes the run at once. Medium 16 is run 1, so two
    // places exist, and medium 2 shares that run.
    SgDraw::tTPeace::tMedium* hot = tee.GetMedium(16);
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(tee.Media.size(), 2u);
    EXPECT_EQ(hot->Branches[0], nullptr);
    EXPECT_EQ(hot->Branches[1], nullptr);
    EXPECT_EQ(tee.GetMedium(2), hot);
}
