/*
 * Drives the static host through whole lifetimes with the test modules and checks three things:
 * the messages in the shared log, the engine's working database and the answers to the caller. The
 * host is one object for the whole process, so each test relies on TearDown having stopped it
 * after the test before. The modules find the log by its registered name, which has to exist from
 * the first load to the last unload.
 */
#include "platform/hostbridge/HostbridgeInterface.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/hostbridge/tests/TestModuleLog.h"
#include "platform/namedptr/NamedPointers.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

CString programName(const char* stem) { return CString(HB_TEST_MODULE_DIR) + "\\" + stem + "_2k7x64.dbx"; }

struct Entry {
    int module;
    int msg;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << "(" << e.module << ", " << e.msg << ")"; }

class HostbridgeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(NamedObjectRegister("HOSTBRIDGE_TEST_LOG", &log)); }
    void TearDown() override
    {
        // Must precede the unregistering: the modules still get their unload messages here and
        // look the log up by name. A test that has stopped the host itself makes this a no-op.
        HostbridgeInterface::uninitHostbridge();
        NamedObjectUnregister("HOSTBRIDGE_TEST_LOG", &log);
    }
    // Takes the messages from position `first` on; 0 gives the whole log.
    std::vector<Entry> entriesFrom(int first) const
    {
        std::vector<Entry> out;
        for (int i = first; i < log.count; ++i) out.push_back({log.module[i], log.msg[i]});
        return out;
    }

    TestModuleLog log;
};

TEST_F(HostbridgeTest, NothingWorksBeforeTheHostStarts)
{
    EXPECT_FALSE(HostbridgeInterface::isStarted());
    EXPECT_FALSE(HostbridgeInterface::loadCadModule(programName("hb_testmod_a")));
    // This text comes from the host itself, which refuses before the loader is asked.
    EXPECT_EQ(HostbridgeInterface::lastError(), CString("Der CAD-Host ist nicht gestartet."));
    // Even with `create` set, a stopped host makes no database.
    EXPECT_FALSE(HostbridgeInterface::setCurDb("netheating", 1));
    EXPECT_EQ(log.count, 0);
}

TEST_F(HostbridgeTest, ModulesSeeEveryDrawingAndLeaveInReverseOrder)
{
    // Both arguments are ignored, so a folder that need not exist is accepted.
    ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString("/nirgends/RealDwg_2k7x64")));
    ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString())); // once only
    ASSERT_TRUE(HostbridgeInterface::loadCadModule(programName("hb_testmod_a"))) << HostbridgeInterface::lastError();

    EXPECT_FALSE(HostbridgeInterface::setCurDb("netheating", 0)); // none yet, none made
    EXPECT_FALSE(HostbridgeInterface::setCurDb("", 1));
    ASSERT_TRUE(HostbridgeInterface::setCurDb("netheating", 1));
    AcDbDatabase* heating = HostbridgeInterface::getDb("netheating");
    ASSERT_NE(heating, nullptr);
    // setCurDb leaves the new database current, although announcing it switched the working
    // database and back.
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), heating);
    EXPECT_EQ(heating->insunits(), AcDb::kUnitsMillimeters);

    // A module loaded now is told about the drawing that exists.
    ASSERT_TRUE(HostbridgeInterface::loadCadModule(programName("hb_testmod_b")));
    // The same file by its disk name. It answers true, the count stays at 2, and the expected list
    // below shows no second kLoadDwgMsg for module b.
    EXPECT_TRUE(HostbridgeInterface::loadCadModule(CString(HB_TEST_MODULE_DIR) + "/libhb_testmod_b.so"));
    EXPECT_EQ(HostbridgeInterface::loadedModuleCount(), 2);

    ASSERT_TRUE(HostbridgeInterface::setCurDb("netgas", 1));
    AcDbDatabase* gas = HostbridgeInterface::getDb("netgas");
    ASSERT_NE(gas, nullptr);
    EXPECT_NE(gas, heating);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), gas);
    // Six messages so far: two kInitAppMsg and four kLoadDwgMsg, one for each pairing of two
    // modules and two drawings.
    const int beforeSwitch = log.count;
    ASSERT_TRUE(HostbridgeInterface::setCurDb("netheating", 1)); // exists: no new drawing, no message
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), heating);
    EXPECT_EQ(log.count, beforeSwitch);

    // Stopped here rather than in TearDown, so that the unload messages can be compared. From here
    // on `heating` and `gas` point at deleted databases and must not be used.
    HostbridgeInterface::uninitHostbridge();
    EXPECT_FALSE(HostbridgeInterface::isStarted());
    EXPECT_EQ(HostbridgeInterface::getDb("netheating"), nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    // The log does not record which database a message was about, so the order of the drawings is
    // given only by the remarks at the side. Twelve entries in all: six from building up, six from
    // taking down.
    const std::vector<Entry> expected = {
        {1, AcRx::kInitAppMsg},   {1, AcRx::kLoadDwgMsg},                          // a, then heating
        {2, AcRx::kInitAppMsg},   {2, AcRx::kLoadDwgMsg},                          // b learns of heating
        {1, AcRx::kLoadDwgMsg},   {2, AcRx::kLoadDwgMsg},                          // gas, to both
        {2, AcRx::kUnloadDwgMsg}, {1, AcRx::kUnloadDwgMsg},                        // gas goes
        {2, AcRx::kUnloadDwgMsg}, {1, AcRx::kUnloadDwgMsg},                        // heating goes
        {2, AcRx::kUnloadAppMsg}, {1, AcRx::kUnloadAppMsg}};
    EXPECT_EQ(entriesFrom(0), expected);
    // Drawing messages carry the database and application messages the module's id, so no packet
    // may be null.
    for (int i = 0; i < log.count; ++i) EXPECT_TRUE(log.packetSet[i]) << i;
}

TEST_F(HostbridgeTest, AFailedModuleIsAbsentAndSaysWhy)
{
    ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString()));
    EXPECT_FALSE(HostbridgeInterface::loadCadModule(programName("hb_testmod_missing")));
    EXPECT_GE(HostbridgeInterface::lastError().Find(CString("hb_testmod_missing")), 0);
    // The second failure must replace the first text, since the host copies the loader's error
    // each time.
    EXPECT_FALSE(HostbridgeInterface::loadCadModule(programName("hb_testmod_noentry")));
    EXPECT_GE(HostbridgeInterface::lastError().Find(CString("acrxEntryPoint")), 0);
    // The library without an entry point was loaded for a moment, but it never joined the list.
    EXPECT_EQ(HostbridgeInterface::loadedModuleCount(), 0);
}

TEST_F(HostbridgeTest, SavesTheCallersDrawingAsDxf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString()));
    // A path as the program writes it, with a backslash and \".dwg\"; ToDiskPath makes it the
    // \"Schema_HZ.dxf\" checked below.
    const CString target = CString(dir.path()) + "\\Schema_HZ.dwg";
    EXPECT_FALSE(HostbridgeInterface::saveDbToDwg("netheating", target)); // no drawing yet
    ASSERT_TRUE(HostbridgeInterface::setCurDb("netheating", 1));
    ASSERT_TRUE(HostbridgeInterface::saveDbToDwg("netheating", target));
    EXPECT_TRUE(QFileInfo(dir.filePath("Schema_HZ.dxf")).isFile());
    EXPECT_FALSE(QFileInfo(dir.filePath("Schema_HZ.dwg")).exists());
    // The database exists this time, but the folder \"fehlt\" does not, so the write itself fails
    // and the answer is false.
    EXPECT_FALSE(HostbridgeInterface::saveDbToDwg("netheating", CString(dir.path()) + "/fehlt/x.dwg"));
}

} // namespace
