// The road of "Rererudu berechnen" apart from the window: section, drawing
// when needed (heating always), calculation, report, end line.

#include "NetTestProject.h"
#include "netmodules/CalcRoad.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CAusgabePageHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NetModules;

namespace {

// Copies the texts in page order, so a whole section can be compared at once and a surplus line
// fails too.
std::vector<std::string> PageTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < CAusgabePage::GetLineCount(); ++i)
        texts.push_back(CAusgabePage::GetLine(i)->m_strText.ToUtf8());
    return texts;
}

} // namespace

// Follows the calls the road makes on a recording controller, together with its answer and the
// lines left on the page.
TEST(CalcRoad, DrawsWhenNeededOrForHeatingThenCalculatesReportsAndCloses)
{
    struct Case {
        int net;
        bool needsDrawing, drawAnswer;
        const char* calls;
        bool closed;
        const char* refusal; // the scheme check's reason for a failed drawing
        const char* end;
    };
    // Gas draws only when the controller asks for it, heating even when it does not. A failed
    // drawing ends the road before calculation and report, and the end line then gives the
    // refusal, or a general sentence when there is none.
    const Case cases[] = {
        {SG::eNetGas, false, true, "calculate report ", true, "", "Rohrnetzberechnung ist abgeschlossen"},
        {SG::eNetGas, true, true, "draw calculate report ", true, "", "Rohrnetzberechnung ist abgeschlossen"},
        {SG::eNetHeating, false, true, "draw calculate report ", true, "", "Rohrnetzberechnung ist abgeschlossen"},
        // A failed drawing has shown its own box; the section closes with what became of the calculation.
        {SG::eNetWasteWater, true, false, "draw ", false, "Es fehlt ein Kanalanschluss.",
         "Die Rohrnetzberechnung wurde nicht ausgeführt: Es fehlt ein Kanalanschluss."},
        {SG::eNetHeating, false, false, "draw ", false, "",
         "Die Rohrnetzberechnung wurde nicht ausgeführt: Das Schema konnte nicht gezeichnet werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        NetTestProject p(c.net);
        RoadController controller;
        controller.needsDrawing = c.needsDrawing;
        controller.drawAnswer = c.drawAnswer;
        controller.refusal = c.refusal;
        // The module keeps just the pointer, and the controller lives for one pass of the loop.
        SetCalcController(&controller);
        CAusgabePage::DeleteContents();

        // The section is opened by this call and closed by RunCalculationRoad, on failure as well,
        // so the two belong together in this order.
        BeginCalculationSection();
        EXPECT_TRUE(CAusgabePage::IsCheckOpen());
        EXPECT_EQ(RunCalculationRoad(), c.closed);
        EXPECT_EQ(controller.calls, c.calls);
        EXPECT_FALSE(CAusgabePage::IsCheckOpen());
        EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Rohrnetzberechnung wird ausgeführt...\n", c.end}));
        // Must happen before the controller goes out of scope, or the module state would point to
        // a destroyed object.
        SetCalcController(nullptr);
    }
}

// Here true does not mean that results exist: the road also answers true when no controller could
// calculate, whereas EnsureCalculated answers false.
TEST(CalcRoad, WithoutControllerTheSectionIsClosedAndNothingCalculated)
{
    NetTestProject p(SG::eNetDrinkingWater);
    SetCalcController(nullptr);
    CAusgabePage::DeleteContents();
    BeginCalculationSection();
    EXPECT_TRUE(RunCalculationRoad());
    EXPECT_FALSE(CAusgabePage::IsCheckOpen());
    EXPECT_EQ(PageTexts().back(), "Rohrnetzberechnung ist abgeschlossen");
}
