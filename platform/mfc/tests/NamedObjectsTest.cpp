// Shared memory and auto-reset events between processes of one user.
#include "platform/mfc/NamedObjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

using namespace NamedObjects;

namespace {

// The process id keeps test runs that overlap on one machine from opening each other's objects.
std::string UniqueName(const char* what) { return std::string("hvacdesk-test-") + what + "-" + std::to_string(getpid()); }

TEST(NamedObjectsTest, NamesArePlainWords)
{
    for (const char* ok : {"AddrBuch", "a.b-c_9", "x"}) EXPECT_TRUE(IsValidName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "a/b", "/abs", "a b", "ä", "a\\b"}) EXPECT_FALSE(IsValidName(bad)) << bad;
    // 200 characters is the longest accepted name; 201 is refused.
    EXPECT_TRUE(IsValidName(std::string(200, 'a')));
    EXPECT_FALSE(IsValidName(std::string(201, 'a')));
    // The name rule must also hold in OpenOrCreate itself, not just for callers that ask
    // IsValidName first.
    SharedBlock block;
    EXPECT_FALSE(block.OpenOrCreate("../etc", 16));
    Event event;
    EXPECT_FALSE(event.OpenOrCreate("a/b"));
}

TEST(NamedObjectsTest, ABlockIsSharedByItsNameAndKeepsItsSize)
{
    const std::string name = UniqueName("block");
    // Shared memory outlives its process, so a block left by an aborted run with the same process
    // id is removed first.
    SharedBlock::Remove(name);
    {
        SharedBlock first;
        ASSERT_TRUE(first.OpenOrCreate(name, 4096));
        // A newly created block reads as zeros.
        EXPECT_EQ(first.Data()[100], 0);
        // Six bytes: five letters and the terminating zero that EXPECT_STREQ needs.
        std::memcpy(first.Data(), "Hallo", 6);

        SharedBlock second;
        ASSERT_TRUE(second.OpenOrCreate(name, 4096));
        EXPECT_STREQ(reinterpret_cast<const char*>(second.Data()), "Hallo");

        SharedBlock otherSize;
        // The block exists with 4096 bytes, so a request for 8192 fails instead of resizing it,
        // and the object stays closed.
        EXPECT_FALSE(otherSize.OpenOrCreate(name, 8192));
        EXPECT_FALSE(otherSize.IsOpen());

        struct stat st {};
        // Opened through the plain POSIX name, a slash and then the name, to read the mode: the
        // owner alone may read and write.
        const int fd = shm_open(("/" + name).c_str(), O_RDONLY, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(fstat(fd, &st), 0);
        close(fd);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    SharedBlock::Remove(name);
}

TEST(NamedObjectsTest, AnEventWakesOneWaitAndSettingTwiceCountsOnce)
{
    const std::string name = UniqueName("event");
    Event::Remove(name);
    Event a;
    Event b;
    ASSERT_TRUE(a.OpenOrCreate(name));
    ASSERT_TRUE(b.OpenOrCreate(name));
    // A new event starts unset, and a timeout of 0 asks without waiting.
    EXPECT_FALSE(b.Wait(0));
    a.Set();
    // The second Set adds nothing: the first wait below takes the signal and the next finds none.
    a.Set();
    EXPECT_TRUE(b.Wait(0));
    EXPECT_FALSE(b.Wait(0));

    a.Set();
    b.Reset();
    EXPECT_FALSE(b.Wait(0));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(b.Wait(120));
    // The wait is 120 ms; the bound is 10 ms lower to leave room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(110));

    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        a.Set();
    });
    // A timeout of -1 waits without limit, so it ends when the thread calls Set after about 30 ms.
    EXPECT_TRUE(b.Wait(-1));
    setter.join();
    Event::Remove(name);
}

TEST(NamedObjectsTest, ObjectsOfAnotherUserAreRefused)
{
    // Giving a file to another user needs root.
    if (geteuid() != 0) GTEST_SKIP() << "needs to hand an object to another user";
    const std::string blockName = UniqueName("foreign-block");
    const std::string eventName = UniqueName("foreign-event");
    SharedBlock::Remove(blockName);
    Event::Remove(eventName);
    const int fd = shm_open(("/" + blockName).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    // The size equals the one requested below, so a refusal cannot come from a size mismatch and
    // must come from the owner.
    ASSERT_EQ(ftruncate(fd, 4096), 0);
    ASSERT_EQ(fchown(fd, 12345, 12345), 0);
    close(fd);
    sem_t* sem = sem_open(("/" + eventName).c_str(), O_CREAT, 0600, 0);
    ASSERT_NE(sem, SEM_FAILED);
    sem_close(sem);
    // A semaphore has no descriptor to pass to fchown, so its file is changed directly; glibc on
    // Linux keeps it as "sem." plus the name in /dev/shm.
    ASSERT_EQ(chown(("/dev/shm/sem." + eventName).c_str(), 12345, 12345), 0);

    SharedBlock block;
    EXPECT_FALSE(block.OpenOrCreate(blockName, 4096));
    Event event;
    EXPECT_FALSE(event.OpenOrCreate(eventName));
    SharedBlock::Remove(blockName);
    Event::Remove(eventName);
}

} // namespace
