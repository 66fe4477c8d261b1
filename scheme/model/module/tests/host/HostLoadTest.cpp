// The scheme module loaded as a CAD-side module through the CAD host: its
// variables and application names in a fresh drawing and in that drawing
// saved and read back. The module and the host must share one database
// engine, which they do once the engine is a shared library.
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbRegAppTable.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/hostbridge/HostbridgeInterface.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

// The program's name of the module, as the main program loads it.
CString ModuleName() { return CString(SCHEMEUI_MODULE_DIR) + "\\schemeui_2k7x64.dbx"; }

bool HasApp(AcDbDatabase* db, const char16_t* name)
{
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return false;
    const bool found = table->has(name);
    table->close();
    return found;
}

void ExpectSchemeDrawing(AcDbDatabase* db)
{
    TORVEKVARS vars(db);
    EXPECT_EQ(vars.getInt(CString("MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, -1), 1);
    EXPECT_EQ(vars.getInt(CString("HK_BH"), kVarSaveAsDeclared, -1), 500);
    EXPECT_DOUBLE_EQ(vars.getDouble(CString("FITSCALE"), kVarSaveAsDeclared, -1.0), 20.0);
    EXPECT_DOUBLE_EQ(vars.getDouble(CString("HK_BODENABSTAND"), kVarSaveAsDeclared, -1.0), 100.0);
    EXPECT_EQ(vars.getString(CString("HK_ANSCHLUSS"), kVarSaveAsDeclared), "HGU");
    for (const char16_t* app : {u"TORVEK", u"TVK_TW_BT", u"TVK_AW_TS", u"TVK_GAS_TS", u"TORVEK_12056",
                                u"TORVEK_DRE", u"TORVEK_SPR"})
        EXPECT_TRUE(HasApp(db, app)) << CString(app);
}

class SchemeModuleInHost : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(HostbridgeInterface::initHostbridge(FALSE, CString())); }
    void TearDown() override { HostbridgeInterface::uninitHostbridge(); }
};

TEST_F(SchemeModuleInHost, LoadsAndStarts)
{
    ASSERT_TRUE(HostbridgeInterface::loadCadModule(ModuleName())) << HostbridgeInterface::lastError();
    EXPECT_EQ(HostbridgeInterface::loadedModuleCount(), 1);
    EXPECT_TRUE(HostbridgeInterface::loadCadModule(ModuleName())) << "loaded once";
    EXPECT_EQ(HostbridgeInterface::loadedModuleCount(), 1);
}

TEST_F(SchemeModuleInHost, FreshDrawingHasTheModulesVariablesAndNames)
{
#ifndef SCHEMEUI_SHARED_ENGINE
    GTEST_SKIP() << "the database engine is a static library: the module works on a copy of its own";
#endif
    ASSERT_TRUE(HostbridgeInterface::loadCadModule(ModuleName())) << HostbridgeInterface::lastError();
    ASSERT_TRUE(HostbridgeInterface::setCurDb(CString("netheating"), 1));
    AcDbDatabase* db = HostbridgeInterface::getDb(CString("netheating"));
    ASSERT_NE(db, nullptr);
    ExpectSchemeDrawing(db);

    QTemporaryDir dir;
    const CString path = CString(dir.path()) + "/Schema.dwg";
    ASSERT_TRUE(HostbridgeInterface::saveDbToDwg(CString("netheating"), path));
    auto reread = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(reread->dxfIn((CString(dir.path()) + "/Schema.dxf").GetString()), Acad::eOk) << reread->lastDxfError();
    ExpectSchemeDrawing(reread.get());
}

TEST_F(SchemeModuleInHost, MissingModuleEndsInAMessage)
{
    EXPECT_FALSE(HostbridgeInterface::loadCadModule(CString(SCHEMEUI_MODULE_DIR) + "\\nirgends_2k7x64.dbx"));
    EXPECT_FALSE(HostbridgeInterface::lastError().IsEmpty());
}

} // namespace
