// Autosave: the counter fed by the two-second timer, the interval commands,
// and the autosave copy inside the project that the due autosave writes.
#include "app/AutosaveCounter.h"
#include "app/ProjectPersistence.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"

#include "PrintCString.h"
#include "RecordingUi.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Time is added on each tick, but only a modified project makes it due. After 100 ticks the
// counter is at 200, past the interval of 120, so the first modified tick fires and resets it. The
// next 59 ticks reach 118 and the 60th reaches exactly 120, which is enough.
TEST(AutosaveCounter, DueOnTheFirstModifiedTickAfterTheInterval)
{
    AutosaveCounter counter;
    for (int tick = 0; tick < 100; ++tick) EXPECT_FALSE(counter.AddAutosaveTime(2, 120, false));
    EXPECT_EQ(counter.Counter(), 200); // keeps counting while nothing changed
    EXPECT_TRUE(counter.AddAutosaveTime(2, 120, true));
    EXPECT_EQ(counter.Counter(), 0);
    for (int tick = 0; tick < 59; ++tick) EXPECT_FALSE(counter.AddAutosaveTime(2, 120, true));
    EXPECT_TRUE(counter.AddAutosaveTime(2, 120, true)); // 120 s reached
}

// An interval of 0 freezes the counter without resetting it: two ticks give 4, a thousand ticks
// while off leave it there, and the next one gives 6.
TEST(AutosaveCounter, OffStopsTheCounterAndOnContinuesIt)
{
    AutosaveCounter counter;
    counter.AddAutosaveTime(2, 900, false);
    counter.AddAutosaveTime(2, 900, false);
    for (int tick = 0; tick < 1000; ++tick) EXPECT_FALSE(counter.AddAutosaveTime(2, 0, true));
    EXPECT_EQ(counter.Counter(), 4);
    counter.AddAutosaveTime(2, 900, false);
    EXPECT_EQ(counter.Counter(), 6);
}

TEST(AutosaveCounter, IntervalCommands)
{
    const struct {
        UINT id;
        int interval;
    } expected[] = {{4112, 0}, {4113, 120}, {4114, 900}, {4115, 1800}, {4116, 3600}};
    // Comparing the size first makes a newly added command fail here until it is listed in the
    // table above.
    ASSERT_EQ(AutosaveIntervalCommands().size(), std::size(expected));
    for (const auto& e : expected) {
        const AutosaveIntervalCommand* command = FindAutosaveIntervalCommand(e.id);
        ASSERT_NE(command, nullptr) << e.id;
        EXPECT_EQ(command->interval, e.interval) << e.id;
    }
    // 4111 lies just below the first command id, and an unknown id gives a null pointer.
    EXPECT_EQ(FindAutosaveIntervalCommand(4111), nullptr);
    for (const AutosaveIntervalCommand& command : AutosaveIntervalCommands())
        EXPECT_NE(command.interval, 300); // 300 is accepted from the registry but has no command
}

// ui is declared before files because files is constructed with it and must not outlive it.
class ProjectAutoSaveTest : public ::testing::Test {
protected:
    CProElement* autosaveRoot() const { return prj.getAutoSaveRootItem(); }

    CProjekt prj;
    RecordingUi ui;
    ProjectPersistence files{ui, nullptr};
};

// No change was noted, so AutoSave returns false and does not create an entry.
TEST_F(ProjectAutoSaveTest, NothingWithoutChanges)
{
    EXPECT_FALSE(files.AutoSave(prj, "/p/Haus.pro"));
    EXPECT_EQ(autosaveRoot()->GetChildCount(), 0);
}

TEST_F(ProjectAutoSaveTest, TheDueAutosaveKeepsTheProjectInItsEntry)
{
    AutosaveCounter counter;
    CProElement* building = prj.CreateProElement(PRO_GEBAEUDE);
    building->SetName("Vorher");
    prj.getGebaeudeRootItem()->AddChild(building);
    // AutoSave depends on changes noted here. Changing the tree alone is not what this test relies
    // on, and the test above shows that nothing is saved without a noted change.
    files.NoteModifiedFlag(false, true);

    int saves = 0;
    // Sixty ticks of two seconds reach 120 once, on the last tick. The && keeps AutoSave from
    // being called on the ticks before it.
    for (int tick = 0; tick < 60; ++tick)
        if (counter.AddAutosaveTime(2, 120, true) && files.AutoSave(prj, "/p/Haus.pro")) ++saves;
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(autosaveRoot()->GetChildCount(), 1);
    auto* entry = dynamic_cast<CAutoSavePrj*>(autosaveRoot()->GetChild(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetName(), "/p/Haus.pro");
    EXPECT_EQ(entry->GetIntProp(CAutoSavePrj::PropNummer), 1);
    // Find returns a position, so 0 or more means the building's name is in the saved text.
    EXPECT_GE(entry->GetSavedText().Find(CString("Vorher")), 0);
    EXPECT_EQ(files.ChangesSinceAutoSave(), 0);

    // The next autosave reuses the entry.
    building->SetName("Nachher");
    // The autosave set the change count back to 0, so a further change has to be noted before the
    // next one can save.
    files.NoteModifiedFlag(true, true);
    EXPECT_TRUE(files.AutoSave(prj, "/p/anders.pro"));
    EXPECT_EQ(autosaveRoot()->GetChildCount(), 1);
    EXPECT_GE(entry->GetSavedText().Find(CString("Nachher")), 0);
}

// An entry is reused only within the project it was made for. The file is written after the first
// autosave and so contains entry 1. Reading it brings that entry back as part of the project, and
// the next autosave adds number 2 behind it instead of overwriting it.
TEST_F(ProjectAutoSaveTest, AfterAnotherProjectWasReadANewEntryIsMade)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString path(dir.filePath("Neu.pro"));
    files.NoteModifiedFlag(false, true);
    ASSERT_TRUE(files.AutoSave(prj, "erst"));
    ASSERT_TRUE(files.SaveProject(prj, path));
    // Reading replaces the whole tree; the old entry went with it.
    ASSERT_TRUE(files.OpenProject(prj, path));
    // Reading a project also clears the change count, so a new change must be noted before
    // AutoSave will write.
    EXPECT_EQ(files.ChangesSinceAutoSave(), 0);
    files.NoteModifiedFlag(false, true);
    ASSERT_TRUE(files.AutoSave(prj, path));
    ASSERT_EQ(autosaveRoot()->GetChildCount(), 2); // the saved entry and the new one
    EXPECT_EQ(autosaveRoot()->GetChild(1)->GetName(), path);
    EXPECT_EQ(autosaveRoot()->GetChild(1)->GetIntProp(CAutoSavePrj::PropNummer), 2);
}

} // namespace
