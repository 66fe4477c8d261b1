// The undo history over project data: each step keeps the project's state
// when it changed, going back and forward puts that state in place (pins
// kept) and shows the step's place.
#include "platform/projectcore/CKivBuffer.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivNavigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The history and its handlers belong to the whole program, not to the project, so they are reset
// both before and after each test.
class UndoHistoryTest : public ::testing::Test {
protected:
    CProjekt prj;
    // Pins are kept instead of pointers because going back or forward replaces the elements, while
    // their pins stay the same.
    int roomPin = 0;
    int storeyPin = 0;
    std::vector<int> shown;
    std::vector<bool> restores;

    void SetUp() override
    {
        kivResetHistory(0);
        CKivBuffer::enableHistory(true);
        CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
        prj.getGebaeudeRootItem()->AddChild(building);
        CProElement* storey = building->AddChild(prj.CreateProElement(PRO_GESCHOSS));
        CProElement* room = storey->AddChild(prj.CreateProElement(PRO_RAUM));
        room->SetName("Raum 0");
        roomPin = room->GetPin();
        storeyPin = storey->GetPin();
        // Records the place of each step shown and answers TRUE to say that it could be shown.
        kivSetSelectHandler([this](const CAusgabePageHelper& step) {
            shown.push_back(step.m_nPin);
            return TRUE;
        });
        // Called with true before the project's data is replaced and with false afterwards.
        kivSetHistoryRestoreHandler([this](bool before) { restores.push_back(before); });
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they must be removed before it is destroyed.
        kivSetSelectHandler(nullptr);
        kivSetHistoryRestoreHandler(nullptr);
        kivResetHistory(0);
        CKivBuffer::enableHistory(true);
    }
    CString roomName() const
    {
        // Looked up anew on each call, since a restore may have replaced the room.
        CProElement* room = prj.GetPinel(roomPin);
        return room ? room->GetName() : CString("(weg)");
    }
    // A view commits a change, then the workbench shows a tab.
    void change(const char* name, int pin)
    {
        prj.GetPinel(roomPin)->SetName(name);
        kivMarkModified();
        // Comes last, so that the step keeps the state with the change already in it.
        kivAddStepToHistory(pin, 800, 0);
    }
};

TEST_F(UndoHistoryTest, ThreeChangesGoBackAndForwardWithTheirPlaces)
{
    // This step holds "Raum 0". Together with the three changes it makes four steps with four
    // different states.
    kivAddStepToHistory(storeyPin, 800, 0); // the tab shown before any change
    change("Raum 1", roomPin);
    change("Raum 2", storeyPin);
    change("Raum 3", roomPin);
    EXPECT_EQ(kivGetHistoryCount(), 4);
    EXPECT_EQ(kivGetHistoryStateCount(), 4);

    const char* back[] = {"Raum 2", "Raum 1", "Raum 0"};
    // Going back shows the place of the step reached, not of the one left: from the fourth step to
    // the third gives the storey, then the room, then the storey again.
    const int backPlaces[] = {storeyPin, roomPin, storeyPin};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kivStepHistoryBack()) << i;
        EXPECT_EQ(roomName(), back[i]) << i;
        EXPECT_EQ(shown.back(), backPlaces[i]) << i;
    }
    EXPECT_FALSE(kivHasHistoryBack());
    EXPECT_FALSE(kivStepHistoryBack());
    // The restored project is modified, and the windows were told around each replacement.
    EXPECT_TRUE(prj.IsModified());
    // Three steps back give three pairs of before and after.
    EXPECT_EQ(restores, (std::vector<bool>{true, false, true, false, true, false}));

    const char* forward[] = {"Raum 1", "Raum 2", "Raum 3"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kivStepHistoryForward()) << i;
        EXPECT_EQ(roomName(), forward[i]) << i;
    }
    EXPECT_FALSE(kivHasHistoryForward());
    // The busy counter must be back at 0, so each restore has to release what it took.
    EXPECT_EQ(kivgd()->nBusy, 0);
}

TEST_F(UndoHistoryTest, AChangeAfterTheLastStepIsUndoneAndComesBackForward)
{
    kivAddStepToHistory(roomPin, 800, 0);
    EXPECT_FALSE(kivHasHistoryBack());
    // A view committed its data, no tab was shown since.
    prj.GetPinel(roomPin)->SetName("Raum neu");
    kivMarkModified();
    // The change since the only step counts as something to undo. Going back has to keep the
    // present state first, or "Raum neu" could not return on the way forward.
    ASSERT_TRUE(kivHasHistoryBack());
    ASSERT_TRUE(kivStepHistoryBack());
    EXPECT_EQ(roomName(), "Raum 0");
    ASSERT_TRUE(kivStepHistoryForward());
    EXPECT_EQ(roomName(), "Raum neu");
}

TEST_F(UndoHistoryTest, AChangeAfterGoingBackDropsTheStepsAhead)
{
    kivAddStepToHistory(roomPin, 800, 0);
    change("Raum 1", roomPin);
    change("Raum 2", storeyPin);
    ASSERT_TRUE(kivStepHistoryBack());
    // Made while standing on "Raum 1", so the step with "Raum 2" is dropped and the history is now
    // "Raum 0", "Raum 1", "Raum X".
    change("Raum X", storeyPin);
    EXPECT_FALSE(kivHasHistoryForward());
    ASSERT_TRUE(kivStepHistoryBack());
    EXPECT_EQ(roomName(), "Raum 1");
    ASSERT_TRUE(kivStepHistoryForward());
    EXPECT_EQ(roomName(), "Raum X");
}

TEST_F(UndoHistoryTest, PlacesWithoutAChangeShareOneState)
{
    // Even turns show the storey, odd ones the room. Nothing is marked as modified in between, so
    // the five steps refer to the same state.
    for (int i = 0; i < 5; ++i) kivAddStepToHistory(i % 2 ? roomPin : storeyPin, 800, i);
    EXPECT_EQ(kivGetHistoryCount(), 5);
    EXPECT_EQ(kivGetHistoryStateCount(), 1);
    // Going back over them shows the places and replaces nothing.
    ASSERT_TRUE(kivStepHistoryBack());
    EXPECT_EQ(shown.back(), roomPin); // the fourth step's place
    ASSERT_TRUE(kivStepHistoryBack());
    EXPECT_EQ(shown.back(), storeyPin);
    EXPECT_TRUE(restores.empty());
}

TEST_F(UndoHistoryTest, AtMostFiftyStatesTheOldestGo)
{
    kivAddStepToHistory(roomPin, 800, 0);
    // With the first step this makes MaxStates + 11 states, numbered from 0. The eleven oldest, 0
    // to 10, have to go, which leaves "Raum 11" as the oldest.
    for (int i = 1; i <= CKivBuffer::MaxStates + 10; ++i) {
        const CString name = CString::Formatted("Raum %d", i);
        prj.GetPinel(roomPin)->SetName(name);
        kivMarkModified();
        kivAddStepToHistory(roomPin, 800, i);
    }
    EXPECT_EQ(kivGetHistoryStateCount(), CKivBuffer::MaxStates);
    int steps = 0;
    while (kivStepHistoryBack()) ++steps;
    // Walking from the newest to the oldest of the kept states takes one step fewer than there are
    // states.
    EXPECT_EQ(steps, CKivBuffer::MaxStates - 1);
    // The oldest kept state is the eleventh change.
    EXPECT_EQ(roomName(), CString::Formatted("Raum %d", 11));
}

TEST_F(UndoHistoryTest, WithTheHistoryOffOnlyPlacesAreStepped)
{
    CKivBuffer::enableHistory(false);
    kivAddStepToHistory(storeyPin, 800, 0);
    change("Raum 1", roomPin);
    EXPECT_EQ(kivGetHistoryStateCount(), 0);
    ASSERT_TRUE(kivStepHistoryBack());
    // The place goes back to the storey, but without a kept state the name stays as it was
    // changed.
    EXPECT_EQ(roomName(), "Raum 1");
    EXPECT_TRUE(restores.empty());
    EXPECT_EQ(shown.back(), storeyPin);
}

TEST_F(UndoHistoryTest, AResetForgetsStepsAndStates)
{
    kivAddStepToHistory(storeyPin, 800, 0);
    change("Raum 1", roomPin);
    kivResetHistory(1);
    EXPECT_EQ(kivGetHistoryStateCount(), 0);
    EXPECT_FALSE(kivHasHistoryBack());
    prj.GetPinel(roomPin)->SetName("Raum 2");
    kivMarkModified();
    // Unlike a change after a recorded step, this one has no earlier state to return to, since the
    // reset removed them all.
    EXPECT_FALSE(kivHasHistoryBack());
}

} // namespace
