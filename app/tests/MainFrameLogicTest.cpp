// The main frame's logic without a window: the view history.
#include "app/ViewHistory.h"

#include <gtest/gtest.h>

namespace {

// Exercises the view history as a list of steps with a current position. AddStep appends a step
// and makes it current, while Back and Forward move one step and return the one reached, or null
// at either end. The steps are heap objects told apart only by m_nPin.
CAusgabePageHelper* step(int pin) { return new CAusgabePageHelper(16, pin); }

TEST(ViewHistoryTest, BackStopsAtTheOldestAndForwardReturns)
{
    ViewHistory history;
    EXPECT_EQ(history.Back(), nullptr);
    EXPECT_EQ(history.Forward(), nullptr);
    for (int pin : {1, 2, 3}) history.AddStep(step(pin)); // A, B, C; at C
    EXPECT_FALSE(history.CanGoForward());
    ASSERT_NE(history.Back(), nullptr);
    // Index of the current step: Count() 3 - StepsBack() 1 - 1 = 1, which is B.
    EXPECT_EQ(history.At(history.Count() - history.StepsBack() - 1)->m_nPin, 2);
    CAusgabePageHelper* a = history.Back();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_nPin, 1);
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.Back(), nullptr);
    EXPECT_EQ(history.StepsBack(), 2); // still at A
    CAusgabePageHelper* b = history.Forward();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_nPin, 2);
}

TEST(ViewHistoryTest, AStepAfterGoingBackDropsTheStepsAhead)
{
    ViewHistory history;
    for (int pin : {1, 2, 3, 4}) history.AddStep(step(pin));
    history.Back();
    history.Back();
    // Stands at 2 here, so 3 and 4 go.
    history.AddStep(step(9));
    ASSERT_EQ(history.Count(), 3);
    EXPECT_EQ(history.At(0)->m_nPin, 1);
    EXPECT_EQ(history.At(1)->m_nPin, 2);
    EXPECT_EQ(history.At(2)->m_nPin, 9);
    EXPECT_EQ(history.StepsBack(), 0);
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Back(), nullptr);
}

} // namespace
