// The heating scheme view with radiators of the project in its scheme:
// deleting the scheme frees them to be placed again, and a radiator that
// is not placed selects its storey.

#include "netmodules/win/tests/SchemeViewFixture.h"

#include "netmodules/CZeqNetHeatingImpl.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/UiScript.h"

namespace {

using namespace SgMessages;

class HeatingSchemeViewTest : public SchemeViewFixture {
protected:
    // Storey 1 has a unit with a room and two radiators placed in the
    // project; the scheme holds the first one only.
    QByteArray ProjectData() override
    {
        NetTestProject p(SG::eNetHeating);
        p.BuildStandard();
        CProElement* unit = p.Add(p.storeys[1], PRO_WOHNUNG, "W1");
        CProElement* room = p.Add(unit, PRO_RAUM, "Bad", 7);
        CProElement* inScheme = p.Add(room, PRO_HEIZKOERPER, "HK 1");
        CProElement* outside = p.Add(room, PRO_HEIZKOERPER, "HK 2");
        inScheme->SetIntProp(CZeqNetHeatingImpl::PropPlaced, 1);
        outside->SetIntProp(CZeqNetHeatingImpl::PropPlaced, 1);
        radiatorPin = inScheme->GetPin();
        otherPin = outside->GetPin();
        SG::tSymbol& symbol = NetModules::SchemeDocument().GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0));
        symbol.BlockName = "Radiator";
        symbol.Type = SG::eSymRadiator;
        symbol.Pin = radiatorPin;
        QByteArray data;
        EXPECT_TRUE(p.prj->WriteToData(data));
        return data;
    }
    int Placed(int pin) const { return prj->GetPinel(pin)->GetIntProp(CZeqNetHeatingImpl::PropPlaced); }
    int radiatorPin = 0;
    int otherPin = 0;
};

} // namespace

TEST_P(HeatingSchemeViewTest, DeletingTheSchemeFreesItsRadiatorsOnly)
{
    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(prj->GetPinel(radiatorPin), nullptr);
    ASSERT_EQ(Placed(radiatorPin), 1);
    CUiScriptScope script;
    script->AnswerMessageBox(IDYES);
    view->SendMessage(WM_COMMAND, 13007);
    EXPECT_EQ(Placed(radiatorPin), 0);
    EXPECT_EQ(Placed(otherPin), 1) << "not in the scheme";
}

TEST_P(HeatingSchemeViewTest, ARadiatorNotPlacedSelectsItsStorey)
{
    CView* view = MakeRecordedSchemeView();
    ASSERT_NE(view, nullptr);
    prj->GetPinel(otherPin)->SetIntProp(CZeqNetHeatingImpl::PropPlaced, 0);
    prj->SetCurrentPinel(otherPin);
    view->UpdateData(FALSE);
    ASSERT_EQ(recorder->Count(WM_SG_SELECT_STOREY), 1);
    EXPECT_EQ(recorder->messages.back().id, WM_SG_SELECT_STOREY);
    EXPECT_EQ(recorder->messages.back().wParam, 1u);
    EXPECT_EQ(recorder->Count(WM_SG_SELECT_SYMBOLS), 0);
}

INSTANTIATE_TEST_SUITE_P(HeatingPlugin, HeatingSchemeViewTest, ::testing::Values(kPlugins[0]),
                         [](const ::testing::TestParamInfo<PluginRow>&) { return std::string("netheating"); });
