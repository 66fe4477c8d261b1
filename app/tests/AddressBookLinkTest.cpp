// The link to the address manager, against fake managers: one already
// running in a thread of the test, one the link starts as a program, one
// that answers a field too late, and none at all.
#include "app/AddressBookLink.h"
#include "app/tests/RecordingUi.h"
#include "app/tests/fakes/AddressManagerLoop.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// The folder of libmfccore.so is the program folder of the build, where the
// fake manager program is built too.
constexpr const char16_t* kModule = u"libmfccore.so";

// Gives each test its own shared block and event names, a recording UI and a manager file that
// does not exist, so a test starts a program only after asking for one. RunManagerInThread()
// serves requests inside the test process; Use("fake_addressmanager") lets the link start the fake
// as a program of its own.
class AddressBookLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Named objects are visible to other processes, so the process id and the test's name keep
        // test programs running side by side apart.
        const std::string stem = "hvacdesk-adr-" + std::to_string(getpid()) + "-" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name();
        // The cut comes before the suffix: the three names differ only in their last letter, which
        // a cut of the finished name could remove.
        names[0] = stem.substr(0, 150) + "-b";
        names[1] = stem.substr(0, 150) + "-w";
        names[2] = stem.substr(0, 150) + "-d";
        // Process ids come round again, so objects left by an aborted run could carry the same
        // names.
        Remove();
        CAddressBookLink::ResetProcessState();
        CAddressBookLink::SetUi(&ui);
        CAddressBookLink::SetLongWaitLimit(3000);
        Use("nirgends-adressverwaltung");
    }
    void TearDown() override
    {
        if (manager) {
            // The flag has to be set before the join, which waits for Serve() to return. A
            // std::thread that is still joinable when destroyed ends the whole process. Tests that
            // joined it themselves are skipped by joinable().
            manager->stop = true;
            if (thread.joinable()) thread.join();
        }
        CAddressBookLink::ResetProcessState();
        // The link's settings are static while ui belongs to this fixture, so the pointer is taken
        // back before ui is destroyed.
        CAddressBookLink::SetUi(nullptr);
        Remove();
    }
    void Remove()
    {
        NamedObjects::SharedBlock::Remove(names[0]);
        NamedObjects::Event::Remove(names[1]);
        NamedObjects::Event::Remove(names[2]);
    }
    void Use(const char* managerFile)
    {
        AddressBookSettings s;
        s.BlockName = CString(names[0].c_str());
        s.WaitEvent = CString(names[1].c_str());
        s.DoneEvent = CString(names[2].c_str());
        s.ManagerFile = CString(managerFile);
        CAddressBookLink::SetSettings(s);
    }
    void RunManagerInThread()
    {
        manager = std::make_unique<FakeAddressManager>();
        // The objects are opened before the thread starts, so a link made right after this call
        // finds them. If opening fails no thread exists, and TearDown copes because it asks
        // joinable().
        ASSERT_TRUE(manager->Open(names[0], names[1], names[2]));
        thread = std::thread([this] { manager->Serve(); });
    }

    std::string names[3];
    RecordingUi ui;
    std::unique_ptr<FakeAddressManager> manager;
    std::thread thread;
};

TEST_F(AddressBookLinkTest, AManagerAlreadyRunningIsUsedAndLeftRunning)
{
    RunManagerInThread();
    CAddressBookLink* link = CAddressBookLink::Connect(CString("/daten/Kunden.adr"), kModule);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsConnected());
    EXPECT_EQ(link->ChooseAddress(CString()), 1);
    EXPECT_EQ(link->GetName1(), CString("Feld 9"));
    EXPECT_EQ(link->GetStreet(), CString("Feld 17"));
    EXPECT_EQ(link->GetEmail(), CString("Feld 19"));
    delete link;
    // The link is deleted while the manager still serves, so a shut-down request would reach the
    // log. The log is read only after the join, when the other thread no longer writes to it.
    manager->stop = true;
    thread.join();
    // Each entry is the request number followed by its argument, hence "8 " for the empty choice.
    // A field's request number comes back in its answer: 17 gives "Feld 17". The 42 that a started
    // manager receives at the end is absent.
    const std::vector<std::string> expected{"0", "1", "3 /daten/Kunden.adr", "8 ", "9", "17", "19"};
    EXPECT_EQ(manager->log, expected) << "no second manager, no shut-down";
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AddressBookLinkTest, AManagerTheLinkStartedIsShutDownWithIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString logPath = dir.filePath("manager.log");
    // The started program inherits these variables and learns from them which objects to open and
    // where to log. They are removed after use so that programs started by later tests do not
    // inherit them.
    qputenv("FAKE_ADDR_BLOCK", names[0].c_str());
    qputenv("FAKE_ADDR_WAIT", names[1].c_str());
    qputenv("FAKE_ADDR_DONE", names[2].c_str());
    qputenv("FAKE_ADDR_LOG", logPath.toUtf8());
    Use("fake_addressmanager");

    CAddressBookLink* link = CAddressBookLink::Connect(CString("Buch.adr"), kModule);
    ASSERT_NE(link, nullptr) << (ui.messages.empty() ? "" : ui.messages[0].text.ToUtf8());
    EXPECT_EQ(link->GetCity(), CString("Feld 14"));
    delete link; // 42, then the wait for the manager's end
    for (const char* var : {"FAKE_ADDR_BLOCK", "FAKE_ADDR_WAIT", "FAKE_ADDR_DONE", "FAKE_ADDR_LOG"}) qunsetenv(var);

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the manager has ended and written its log";
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    // Stops the test before the fixed positions are read from a log that is too short.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "args /StartFromApp /Lang DE");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2], "1");
    EXPECT_EQ(lines[3], "3 Buch.adr");
    EXPECT_EQ(lines.last(), "42");
}

TEST_F(AddressBookLinkTest, AChoiceNobodyAnswersEndsAtTheLimitOrWithTheStartedManager)
{
    RunManagerInThread();
    // Request 8 is the one ChooseAddress sends. The manager leaves it unanswered but keeps
    // running, so only the limit can end the wait.
    manager->silentOn = 8;
    CAddressBookLink::SetLongWaitLimit(300);
    {
        // The block destroys the link before the manager is told to stop.
        CAddressBookLink link;
        ASSERT_TRUE(link.IsConnected());
        EXPECT_EQ(link.ChooseAddress(CString()), 2);
    }
    manager->stop = true;
    thread.join();
    // The second half reuses the same names, so the first manager and the link's static state must
    // be gone before it. With manager null, TearDown also skips its thread branch, the thread
    // being joined already.
    manager.reset();
    CAddressBookLink::ResetProcessState();

    // A manager this process started and that ends without answering.
    QTemporaryDir dir;
    qputenv("FAKE_ADDR_BLOCK", names[0].c_str());
    qputenv("FAKE_ADDR_WAIT", names[1].c_str());
    qputenv("FAKE_ADDR_DONE", names[2].c_str());
    qputenv("FAKE_ADDR_LOG", dir.filePath("manager.log").toUtf8());
    qputenv("FAKE_ADDR_QUIT_ON", "8");
    Use("fake_addressmanager");
    CAddressBookLink::SetLongWaitLimit(60000);
    CAddressBookLink* link = CAddressBookLink::Connect(CString("Buch.adr"), kModule);
    for (const char* var : {"FAKE_ADDR_BLOCK", "FAKE_ADDR_WAIT", "FAKE_ADDR_DONE", "FAKE_ADDR_LOG", "FAKE_ADDR_QUIT_ON"})
        qunsetenv(var);
    ASSERT_NE(link, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link->ChooseAddress(CString()), 2);
    // Ten seconds is far below the limit of 60000 set above, so passing shows that the end of the
    // manager's process ended the wait, not the limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    delete link;
}

TEST_F(AddressBookLinkTest, AFieldAnsweredTooLateIsEmptyAndDoesNotShiftTheNext)
{
    RunManagerInThread();
    manager->lateField = 9;
    // The answer to request 9 comes 400 ms after the link has given up on it, when request 10 may
    // already be waiting. Its late signal must not be taken as the answer to 10, or each later
    // field would show its predecessor's text.
    manager->lateMs = CAddressBookLink::AnswerMs + 400;
    CAddressBookLink link;
    ASSERT_TRUE(link.IsConnected());
    EXPECT_EQ(link.GetName1(), CString());
    EXPECT_EQ(link.GetName2(), CString("Feld 10"));
    EXPECT_EQ(link.GetFax(), CString("Feld 12"));
}

TEST_F(AddressBookLinkTest, AMissingManagerIsNamedAndLeavesNoLink)
{
    // The fixture's default manager file does not exist and no manager thread runs, so the
    // constructor can neither find nor start one.
    CAddressBookLink link;
    EXPECT_FALSE(link.IsConnected());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, CString("Die Adressverwaltung nirgends-adressverwaltung wurde nicht gefunden."));
    // Without a connection the calls return fixed results: 2 for the choice, as when nobody
    // answers, 0 for opening and an empty text for a field.
    EXPECT_EQ(link.ChooseAddress(CString()), 2);
    EXPECT_EQ(link.OpenBook(CString("Buch.adr")), 0);
    EXPECT_EQ(link.GetName1(), CString());
}

TEST_F(AddressBookLinkTest, ABookTheManagerDoesNotOpenOrAnUnknownModuleGivesNoLink)
{
    RunManagerInThread();
    manager->openAnswer = 0;
    EXPECT_EQ(CAddressBookLink::Connect(CString("Buch.adr"), kModule), nullptr);
    EXPECT_EQ(CAddressBookLink::Connect(CString("Buch.adr"), u"libnirgends.so"), nullptr);
}

TEST(AddressBookSettingsTest, OnlyPlainNamesCount)
{
    AddressBookSettings s;
    s.BlockName = CString("Block");
    s.WaitEvent = CString("Warten");
    s.DoneEvent = CString("Fertig");
    s.ManagerFile = CString("adressen");
    EXPECT_TRUE(s.IsComplete());
    // The values stand for an empty name, a path upwards, an absolute path, a backslash and a
    // blank. Each is tried as file name and as block name.
    for (const char* bad : {"", "../adressen", "/usr/bin/adressen", "a\\b", "a b"}) {
        AddressBookSettings t = s;
        t.ManagerFile = CString(bad);
        EXPECT_FALSE(t.IsComplete()) << bad;
        // Starting again from the complete settings leaves the block name as the only bad value.
        t = s;
        t.BlockName = CString(bad);
        EXPECT_FALSE(t.IsComplete()) << bad;
    }
}

} // namespace
