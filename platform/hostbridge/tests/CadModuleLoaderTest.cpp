/*
 * Loads real test libraries from HB_TEST_MODULE_DIR through CadModuleLoader and checks what they
 * were sent. The fixture registers its log under a name, the modules look it up by that name and
 * append each message, and the tests compare the result with expected pairs of module number and
 * message. The log must therefore be registered before the first load.
 */
#include "platform/hostbridge/CadModuleLoader.h"
#include "platform/hostbridge/tests/TestModuleLog.h"
#include "platform/namedptr/NamedPointers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The program's own form of a module name in the test module folder.
CString programName(const char* stem) { return CString(HB_TEST_MODULE_DIR) + "\\" + stem + "_2k7x64.dbx"; }

struct Entry {
    int module;
    int msg;
    bool operator==(const Entry&) const = default;
};

class CadModuleLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(NamedObjectRegister("HOSTBRIDGE_TEST_LOG", &log)); }
    // Loaders are locals of the test bodies, so they are destroyed, and their modules unloaded,
    // before the log is withdrawn here.
    void TearDown() override { NamedObjectUnregister("HOSTBRIDGE_TEST_LOG", &log); }

    std::vector<Entry> entries() const
    {
        std::vector<Entry> out;
        for (int i = 0; i < log.count; ++i) out.push_back({log.module[i], log.msg[i]});
        return out;
    }

    TestModuleLog log;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Entry;
// without it a failed comparison would print raw bytes.
void PrintTo(const Entry& e, std::ostream* os) { *os << "(" << e.module << ", " << e.msg << ")"; }

TEST_F(CadModuleLoaderTest, ProgramNameMapsToTheBuiltLibrary)
{
    // The mapping turns the backslash into a slash, drops the \"_2k7x64.dbx\" ending and adds
    // \"lib\" and \".so\".
    EXPECT_EQ(CadModuleLoader::DiskFileName(programName("hb_testmod_a")),
              CString(HB_TEST_MODULE_DIR) + "/libhb_testmod_a.so");
}

TEST_F(CadModuleLoaderTest, ModulesGetInitInLoadOrderAndUnloadInReverse)
{
    CadModuleLoader loader;
    ASSERT_EQ(loader.load(programName("hb_testmod_a")), CadModuleLoader::Result::kLoaded) << loader.lastError();
    ASSERT_EQ(loader.load(programName("hb_testmod_b")), CadModuleLoader::Result::kLoaded) << loader.lastError();
    EXPECT_EQ(loader.count(), 2);
    // The modules log only whether a packet was given, so any non-null pointer will do.
    loader.sendToAll(AcRx::kLoadDwgMsg, &log);
    // Called explicitly so that the unload messages are in the log before it is compared.
    loader.unloadAll();
    EXPECT_EQ(loader.count(), 0);
    const std::vector<Entry> expected = {{1, AcRx::kInitAppMsg},   {2, AcRx::kInitAppMsg},
                                         {1, AcRx::kLoadDwgMsg},   {2, AcRx::kLoadDwgMsg},
                                         {2, AcRx::kUnloadAppMsg}, {1, AcRx::kUnloadAppMsg}};
    EXPECT_EQ(entries(), expected);
    // Each module's own id travels with its application messages.
    for (int i = 0; i < log.count; ++i) EXPECT_TRUE(log.packetSet[i]) << i;
}

TEST_F(CadModuleLoaderTest, TheSameFileLoadsOnceWhateverItsSpelling)
{
    CadModuleLoader loader;
    ASSERT_EQ(loader.load(programName("hb_testmod_a")), CadModuleLoader::Result::kLoaded);
    // Differs twice from the first load, by the disk name and by the \"/./\", yet has the same
    // canonical path.
    EXPECT_EQ(loader.load(CString(HB_TEST_MODULE_DIR) + "/./libhb_testmod_a.so"),
              CadModuleLoader::Result::kAlreadyLoaded);
    EXPECT_EQ(loader.count(), 1);
    // The one entry is the first kInitAppMsg; the second load returned before reaching the entry
    // point.
    EXPECT_EQ(log.count, 1);
}

TEST_F(CadModuleLoaderTest, FailuresLeaveNothingLoadedAndNameTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A regular file, so it passes the isFile check and fails only when the system tries to load
    // it. The inner block closes it, which writes the text out before the load.
    const QString broken = dir.filePath("libbroken.so");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no library at all\n");
    }
    struct Case {
        CString path;
        CadModuleLoader::Result result;
        const char* mentions;
    };
    // In the order of the stages in load, so the later cases get further before they are refused.
    const Case cases[] = {
        {programName("hb_testmod_missing"), CadModuleLoader::Result::kFileNotFound, "hb_testmod_missing"},
        {CString(), CadModuleLoader::Result::kFileNotFound, "nicht gefunden"},
        {CString(broken), CadModuleLoader::Result::kNotLoadable, "libbroken.so"},
        {programName("hb_testmod_noentry"), CadModuleLoader::Result::kNoEntryPoint, "acrxEntryPoint"},
        {programName("hb_testmod_oldapi"), CadModuleLoader::Result::kWrongApiVersion, "20"},
        {programName("hb_testmod_refuse"), CadModuleLoader::Result::kInitRefused, "libhb_testmod_refuse.so"},
    };
    // One loader for all cases: each failure must replace the text of the one before and leave the
    // list empty for the next.
    CadModuleLoader loader;
    for (const Case& c : cases) {
        EXPECT_EQ(loader.load(c.path), c.result) << c.path;
        // Find gives the position of the text, or -1 when it is absent.
        EXPECT_GE(loader.lastError().Find(CString(c.mentions)), 0) << loader.lastError();
        EXPECT_EQ(loader.count(), 0) << c.path;
    }
    // Only the refusing module ran at all, and it got no unload message.
    const std::vector<Entry> expected = {{3, AcRx::kInitAppMsg}};
    EXPECT_EQ(entries(), expected);
}

} // namespace
