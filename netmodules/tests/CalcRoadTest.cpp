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

std::vector<std::string> PageTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < CAusgabePage::GetLineCount(); ++i)
        texts.push_back(CAusgabePage::GetLine(i)->m_strText.ToUtf8());
    return texts;
}

} // namespace

TEST(CalcRoad, DrawsWhenNeededOrForHeatingThenCalculatesReportsAndCloses)
{
    struct Case {
        int net;
        bool needsDrawing, drawAnswer;
        const char* calls;
        bool closed;
    };
    const Case cases[] = {
        {SG::eNetGas, false, true, "calculate report ", true},
        {SG::eNetGas, true, true, "draw calculate report ", true},
        {SG::eNetHeating, false, true, "draw calculate report ", true},
        // A failed drawing has shown its own box: nothing more, the section stays open.
        {SG::eNetWasteWater, true, false, "draw ", false},
        {SG::eNetHeating, false, false, "draw ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        NetTestProject p(c.net);
        RoadController controller;
        controller.needsDrawing = c.needsDrawing;
        controller.drawAnswer = c.drawAnswer;
        SetCalcController(&controller);
        CAusgabePage::DeleteContents();

        BeginCalculationSection();
        EXPECT_TRUE(CAusgabePage::IsCheckOpen());
        EXPECT_EQ(RunCalculationRoad(), c.closed);
        EXPECT_EQ(controller.calls, c.calls);
        EXPECT_EQ(CAusgabePage::IsCheckOpen(), !c.closed);
        std::vector<std::string> expected{"Rohrnetzberechnung wird ausgeführt...\n"};
        if (c.closed) expected.push_back("Rohrnetzberechnung ist abgeschlossen");
        EXPECT_EQ(PageTexts(), expected);
        SetCalcController(nullptr);
    }
}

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
