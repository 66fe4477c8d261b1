// Finding and loading libraries of the installation beside a module.
#include "scheme/model/module/JozUiHooks.h"
#include "scheme/model/module/ModuleFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace {

// Checks which library path is chosen in a temporary folder tree, then loads real libraries
// relative to the running test program. The lookup part works with empty files, so it depends on
// their existence and not on their content. The loading part names a module by an address inside
// it, for which a static variable of the test serves. Error messages are caught through a shared
// hook, which has to be put back afterwards.
class ModuleFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Prog/A/B/bin/Tools")));
        folder = CString(dir.path()) + "/Prog/A/B/bin/";
    }
    // Opening for writing is enough to create an empty file; the path is relative to "Prog", and
    // folders not there yet are made first.
    void touch(const char* relative)
    {
        const QString path = dir.path() + QStringLiteral("/Prog/") + QString::fromUtf8(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
    CString folder;
};

TEST_F(ModuleFilesTest, FirstExistingPlaceWinsAndToolsIsTheLastResort)
{
    const CString name("stocklib_140x64.dll");
    EXPECT_EQ(FindModuleFile(folder, name), folder + "Tools\\stocklib_140x64.dll") << "nothing exists";

    touch("A/B/bin/Tools/libstocklib.so");
    // The file has the Linux form "libstocklib.so", while the result keeps the requested name and
    // the backslashes. Each later touch() adds a place that ranks higher, so the steps run from
    // the lowest priority to the highest.
    EXPECT_EQ(FindModuleFile(folder, name), folder + "Tools\\stocklib_140x64.dll");

    touch("A/Common Files/Dll/libstocklib.so");
    EXPECT_EQ(FindModuleFile(folder, name), folder + "..\\..\\Common Files\\Dll\\stocklib_140x64.dll");

    touch("A/B/bin/libstocklib.so");
    EXPECT_EQ(FindModuleFile(folder, name), folder + name);
}

TEST_F(ModuleFilesTest, ModuleFolderOfAnAddress)
{
    static int inThisProgram = 0;
    const CString path = GetModuleFilePath(&inThisProgram);
    // Both sides are made canonical because /proc/self/exe is a symbolic link.
    EXPECT_EQ(QFileInfo(path.ToQString()).canonicalFilePath(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    EXPECT_EQ(GetModuleFolder(&inThisProgram), CString(QFileInfo(path.ToQString()).path()) + "/");
    EXPECT_TRUE(GetModuleFilePath(nullptr).IsEmpty());
}

TEST_F(ModuleFilesTest, LoadingBesideTheModule)
{
    static int inThisProgram = 0;
    // The scheme module itself lies beside the test program.
    void* handle = LoadSiblingLibrary(CString("schemeui_2k7x64.dbx"), &inThisProgram, CString(), false);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_NE(dlsym(handle, "acrxEntryPoint"), nullptr);
    dlclose(handle);

    std::vector<CString> shown;
    JozUiHooks().ShowError = [&](const CString& text) { shown.push_back(text); };
    EXPECT_EQ(LoadSiblingLibrary(CString("fehlt_140x64.dll"), &inThisProgram, CString("Sub\\"), true), nullptr);
    EXPECT_TRUE(shown.empty()) << "quiet";
    EXPECT_EQ(LoadSiblingLibrary(CString("fehlt_140x64.dll"), &inThisProgram, CString(), false), nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].ToQString().startsWith(QStringLiteral("\nError loading module: fehlt_140x64.dll\n")));
    // The hook holds a reference to the local vector, so it is replaced before that vector ends.
    JozUiHooks() = tJozUiHooks();
}

} // namespace
