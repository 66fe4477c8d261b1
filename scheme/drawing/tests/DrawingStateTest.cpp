// The run state before the first run: the defaults every pass relies on when
// the drawing's variables are missing.
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/cadtools/CPipeConnector.h"

#include <gtest/gtest.h>

TEST(DrawingState, BeforeTheFirstRunOneUnitIsOneMillimetre)
{
    CSgDrawing::tState state;
    EXPECT_DOUBLE_EQ(state.DrawingUnit, 1.0);
    EXPECT_DOUBLE_EQ(state.MetresPerUnit, 0.001);
    EXPECT_DOUBLE_EQ(state.SheetScale.sx, 50.0);
    EXPECT_DOUBLE_EQ(state.SymbolFactorScale.sx, 25.0);
    EXPECT_DOUBLE_EQ(state.Tolerance.equalPoint(), 0.1);
    EXPECT_TRUE(state.LayoutExtents.isEmpty());
    EXPECT_TRUE(state.RunChains[0].empty());
}

// The connection passes read symbol connection points through the state's
// connector; a state without it draws no pipe to any symbol.
TEST(DrawingState, HoldsTheConnectionSingletonFromTheStart)
{
    CSgDrawing::tState state;
    EXPECT_EQ(state.PipeConnector, CPipeConnector::GetInstance());
}
