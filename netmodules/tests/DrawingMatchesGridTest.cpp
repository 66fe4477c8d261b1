// What the drawing shows of a scheme agrees with what its grid shows: a
// scheme the grid paints as connected is drawn connected, with no finding of
// an open end or an unconnected symbol.

#include "HeadlessRoad.h"
#include "ScriptedBoxes.h"

#include <string>

using namespace NetModules;
using namespace RoadTest;

namespace {

class DrawingMatchesGrid : public HeadlessRoad, public ::testing::WithParamInterface<NetScheme> {};

// The errors the net object found in the drawing, one per line.
std::string Errors(const CJozRnModuleExports& net)
{
    std::string errors;
    for (INT_PTR i = 0; i < net.Messages.GetSize(); ++i)
        if (net.Messages[i].Kind == JozRnModule::kError) errors += net.Messages[i].Text.ToUtf8() + "\n";
    return errors;
}

} // namespace

// The source in the ground storey, the only consumer a storey above it: the
// grid paints the riser from the source up to the consumer, so the drawing
// joins the source to the riser in its own storey.
TEST_P(DrawingMatchesGrid, ASourceBelowTheOnlyConsumerIsJoinedToTheRiser)
{
    const NetScheme& s = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenProject(s.net, true, true, [](NetTestProject& writer) {
        writer.Zeq().GetStorey(0).Strangs[0].Sides[SG::eSideRight].Symbols.SetSize(0);
    }));
    ASSERT_TRUE(SchemeDocument().GetSymbol(SG::tSymbolPos(0, 0, SG::eSideRight, 0)).BlockName.IsEmpty());
    ScriptedBoxes boxes;
    ASSERT_TRUE(Calculate()) << (boxes.Texts().empty() ? std::string() : boxes.Texts().front().ToUtf8());
    const CJozRnModuleExports* net = NetObject();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(Errors(*net), "");
    const SG::tSymbol& source = SchemeDocument().GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0));
    EXPECT_EQ(source.BlockName, CString(s.source));
    EXPECT_NE(source.RunTime.DrawnId, 0);
}

INSTANTIATE_TEST_SUITE_P(Nets, DrawingMatchesGrid, ::testing::ValuesIn(kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });
