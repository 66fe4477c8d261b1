// What printing and the material export ask before they use a net's results.

#include "NetTestProject.h"

#include <gtest/gtest.h>

#include <string>

using namespace NetModules;

// Drawing comes before calculating, and a refused drawing ends the attempt without calculating. If
// no calculation is needed, a needed drawing is not made either, as the first case shows. The
// quiet flag reaches the drawing call only.
TEST(EnsureCalculated, DrawsWhenNeededThenCalculates)
{
    struct Case {
        bool needsCalculation, needsDrawing, drawAnswer, calculateAnswer, quiet;
        bool expected;
        const char* calls;
    };
    const Case cases[] = {
        {false, true, true, true, false, true, ""},
        {true, false, true, true, true, true, "calculate "},
        {true, true, true, true, true, true, "draw(quiet) calculate "},
        {true, true, true, true, false, true, "draw calculate "},
        {true, true, false, true, true, false, "draw(quiet) "},
        {true, false, true, false, false, false, "calculate "},
    };
    NetTestProject p(SG::eNetGas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        RoadController controller;
        controller.needsCalculation = c.needsCalculation;
        controller.needsDrawing = c.needsDrawing;
        controller.drawAnswer = c.drawAnswer;
        controller.calculateAnswer = c.calculateAnswer;
        // The module keeps a pointer to a controller that lives for one pass of the loop, so it
        // has to be replaced before anything else uses it. The next pass or the call after the
        // loop does so.
        SetCalcController(&controller);
        EXPECT_EQ(EnsureCalculated(c.quiet), c.expected);
        EXPECT_EQ(controller.calls, c.calls);
    }
    // A link that draws and calculates nothing, and no controller at all, fail.
    SetCalcController(&p.controller);
    EXPECT_FALSE(EnsureCalculated(true));
    SetCalcController(nullptr);
    EXPECT_FALSE(EnsureCalculated(true));
}
