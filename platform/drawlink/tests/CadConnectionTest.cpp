// The connection without a CAD program, and with a scripted one.
#include "platform/drawlink/CUseAdsFunktion.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The connection is shared by the whole process, so every test starts and ends with no answerer,
// and the notice is made available again.
class CadConnectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        CUseAdsFunktion::SetAnswerer(nullptr);
        CUseAdsFunktion::ResetNotice();
        CUseAdsFunktion::SetNotice([this](const CString& text) { notices.push_back(text); });
    }
    void TearDown() override
    {
        // The notice holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        CUseAdsFunktion::SetNotice(nullptr);
        CUseAdsFunktion::SetAnswerer(nullptr);
    }
    std::vector<CString> notices;
};

TEST_F(CadConnectionTest, WithoutACadProgramOnlyTheFirstRequestToConnectSaysSo)
{
    // Mode 0 neither gives the notice nor uses it up, so the next call can still bring it.
    EXPECT_FALSE(CUseAdsFunktion::IsCadAvailable(0, -1, 0));
    EXPECT_TRUE(notices.empty()) << "a mere question says nothing";
    EXPECT_FALSE(CUseAdsFunktion::IsCadAvailable(1, -1, 0));
    // Another non-zero mode is a request to connect too, but the one notice has already been
    // given.
    EXPECT_FALSE(CUseAdsFunktion::IsCadAvailable(3, -1, 0));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], CString("Es wurde kein laufendes CAD-Programm gefunden."));
    EXPECT_EQ(CUseAdsFunktion::getAcadMainFrame(), nullptr);
    EXPECT_FALSE(CUseAdsFunktion::IsConnectedToRevit());
    CProNodeBase request(CString("1A"));
    EXPECT_EQ(CUseAdsFunktion::callWrapper(CString("VexoSelectElement"), &request, 0), nullptr);
    EXPECT_FALSE(CTorvekVarsExt::make(CString("RAUMBESCHRIFTUNGS_BLOCK"), 1));
    EXPECT_FALSE(CUseAdsFunktion::checkWrapper(CString("VexoSelectElement")));
    EXPECT_FALSE(CAds::AdsZoomGrenzen());
}

TEST_F(CadConnectionTest, AScriptedCadProgramAnswersTheRequests)
{
    std::vector<CString> asked;
    // Notes each command with the name of its request node, then hands over a new node that
    // belongs to the caller.
    CUseAdsFunktion::SetAnswerer([&](const CString& name, const CProNodeBase* request, int) {
        asked.push_back(name + u' ' + (request ? request->GetName() : CString()));
        auto* answer = new CProNodeBase(CString("Antwort"));
        answer->AddAttr(CString("RetCode"), CString("eOk"));
        return answer;
    });
    EXPECT_TRUE(CUseAdsFunktion::IsCadAvailable(1, -1, 0));
    EXPECT_TRUE(notices.empty());
    CProNodeBase request(CString("2B"));
    // The caller owns the answer, so the unique_ptr frees it. The answerer's record shows that
    // both the command and the request arrived.
    std::unique_ptr<CProNodeBase> answer(CUseAdsFunktion::callWrapper(CString("VexoZoomElement"), &request, 1));
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(answer->findAttr(CString("RetCode")), nullptr);
    EXPECT_EQ(asked, std::vector<CString>{CString("VexoZoomElement 2B")});
}

TEST_F(CadConnectionTest, AScriptedCadProgramConnectsOffersItsCommandsAndKeepsVariables)
{
    // The answerer gives null for every command, yet the connection counts as available: what
    // matters is that an answerer is set, not what it returns. The second function offers a single
    // command name.
    CUseAdsFunktion::SetAnswerer([](const CString&, const CProNodeBase*, int) { return nullptr; },
                                 [](const CString& name) { return name == "VexoShowElements"; });
    EXPECT_TRUE(CUseAdsFunktion::IsCadAvailable(0, -1, 0));
    EXPECT_EQ(CUseAdsFunktion::getAcadMainFrame(), nullptr) << "asking is not connecting";
    EXPECT_TRUE(CUseAdsFunktion::IsCadAvailable(1, -1, 0));
    EXPECT_NE(CUseAdsFunktion::getAcadMainFrame(), nullptr);
    CUseAdsFunktion::unconnect();
    EXPECT_EQ(CUseAdsFunktion::getAcadMainFrame(), nullptr);

    // Asked after unconnect on purpose: offers depend on the answerer being set, not on the
    // connected state.
    EXPECT_TRUE(CUseAdsFunktion::checkWrapper(CString("VexoShowElements")));
    EXPECT_FALSE(CUseAdsFunktion::checkWrapper(CString("VexoZoomElements")));

    EXPECT_FALSE(CTorvekVarsExt::set(CString("RAUMBESCHRIFTUNGS_FARBE"), 3, 0)) << "a variable is made first";
    EXPECT_TRUE(CTorvekVarsExt::make(CString("RAUMBESCHRIFTUNGS_FARBE"), 1));
    EXPECT_TRUE(CTorvekVarsExt::set(CString("RAUMBESCHRIFTUNGS_FARBE"), 3, 0));
    // The number went in through the int overload and is kept as text.
    EXPECT_EQ(CTorvekVarsExt::Variables().at(CString("RAUMBESCHRIFTUNGS_FARBE")), CString("3"));

    // Without the CAD program again: nothing connected, nothing kept.
    CUseAdsFunktion::SetAnswerer(nullptr);
    EXPECT_TRUE(CTorvekVarsExt::Variables().empty());
    EXPECT_FALSE(CUseAdsFunktion::checkWrapper(CString("VexoShowElements")));
}

// The handle group of a picked entity's data.
CString handleOf(const resbuf* data)
{
    // Looks for group code 5 instead of a fixed place in the list. For a null list the loop does
    // not run and the result is empty.
    for (const resbuf* rb = data; rb; rb = rb->rbnext)
        if (rb->restype == 5 && rb->resval.rstring) return CString(rb->resval.rstring);
    return CString();
}

TEST_F(CadConnectionTest, PickingGivesTheEntityOfThePickOnlyWhileItsCadProgramIsConnected)
{
    // Starts with values that are not nil, so the check below proves that a failed pick clears the
    // name.
    ads_name name = {7, 7};
    ads_point point = {1, 2, 3};
    EXPECT_EQ(ads_entsel(u"\nObjekt wählen:", name, point), RTERROR) << "no CAD program";
    EXPECT_TRUE(ads_name_nil(name));

    std::vector<CString> prompts;
    // One entry for each prompt that reaches the picker: first an entity, then a cancelled pick.
    std::vector<std::optional<CUseAdsFunktion::PickedEntity>> picks{
        CUseAdsFunktion::PickedEntity{"INSERT", "2F0", "HZG_HK", {10, 20, 0}}, std::nullopt};
    CUseAdsFunktion::SetAnswerer([](const CString&, const CProNodeBase*, int) { return nullptr; });
    // No picker is set yet, which counts as a cancelled pick. This prompt therefore does not show
    // up in `prompts`.
    EXPECT_EQ(ads_entsel(u"\nObjekt wählen:", name, point), RTCAN) << "a CAD program nobody picks in";
    // Takes the front entry away at each call, so a third prompt would find the list empty. Add an
    // entry to `picks` for each further pick.
    CUseAdsFunktion::SetPicker([&](const CString& prompt) {
        prompts.push_back(prompt);
        auto pick = picks.front();
        picks.erase(picks.begin());
        return pick;
    });
    ASSERT_EQ(ads_entsel(u"\nObjekt wählen:", name, point), RTNORM);
    EXPECT_EQ(point[0], 10);
    EXPECT_EQ(point[1], 20);
    resbuf* data = ads_entget(name);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->restype, 0);
    EXPECT_EQ(CString(data->resval.rstring), CString("INSERT"));
    EXPECT_EQ(handleOf(data), CString("2F0"));
    // The list belongs to the caller, and the strings read from it above must not be used after
    // this.
    acutRelRb(data);

    ads_name cancelled = {0, 0};
    EXPECT_EQ(ads_entsel(u"\nObjekt wählen:", cancelled, point), RTCAN);
    // The cancelled pick left a nil name, which stands for no entity although one pick is
    // remembered.
    EXPECT_EQ(ads_entget(cancelled), nullptr);
    EXPECT_EQ(prompts, (std::vector<CString>{"\nObjekt wählen:", "\nObjekt wählen:"}));

    // A new connection knows nothing of the old one's picks.
    CUseAdsFunktion::SetAnswerer([](const CString&, const CProNodeBase*, int) { return nullptr; });
    // The new answerer has cleared the picks and raised the generation, so the old name no longer
    // matches. The last check below fails even earlier, because no answerer is set.
    EXPECT_EQ(ads_entget(name), nullptr);
    CUseAdsFunktion::SetAnswerer(nullptr);
    EXPECT_EQ(ads_entget(name), nullptr);
}

} // namespace
