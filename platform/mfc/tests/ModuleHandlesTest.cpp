// Module look-up: loaded libraries by base name, never loading one, their
// exports, and the library that holds an address.
#include "platform/mfc/ModuleHandles.h"
#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(ModuleHandles, LoadedLibrariesAreFoundByBaseName)
{
    // Asserted first, because the comparisons with self below would mean nothing if the handle
    // were null.
    const HMODULE self = GetModuleHandleW(u"libmfccore.so");
    ASSERT_NE(self, nullptr);
    // Backslash and slash both count as folder separators, and the folders need not exist.
    EXPECT_EQ(GetModuleHandleW(u"Irgendwo\\Ordner\\libmfccore.so"), self) << "the folder part is ignored";
    EXPECT_EQ(GetModuleHandleW(u"/anderswo/libmfccore.so"), self);
    // The address of a function that the library defines must lead back to the same handle that
    // its name gives.
    EXPECT_EQ(ModuleOfAddress(reinterpret_cast<const void*>(&GetModuleHandleW)), self);
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr) << "the program itself";
}

TEST(ModuleHandles, AModulesFilePathNamesTheLoadedFile)
{
    const CString path = GetModuleFilePath(GetModuleHandleW(u"libmfccore.so"));
    EXPECT_TRUE(path.ToQString().startsWith('/')) << path.ToUtf8();
    EXPECT_TRUE(path.ToQString().endsWith("/libmfccore.so")) << path.ToUtf8();
    // A null module stands for the running program, so this depends on the test binary being
    // called mfccore_tests.
    EXPECT_TRUE(GetModuleFilePath(nullptr).ToQString().endsWith("/mfccore_tests"));
}

TEST(ModuleHandles, NamesOfNoLoadedLibraryGiveNoModule)
{
    // A name ending in a separator has an empty base name, and "libmfccore" without its suffix is
    // not completed.
    for (const char16_t* name : {u"libnirgends.so", u"", u"Ordner\\", u"libmfccore"})
        EXPECT_EQ(GetModuleHandleW(name), nullptr) << CString(name);
    EXPECT_EQ(ModuleOfAddress(nullptr), nullptr);
}

TEST(ModuleHandles, ExportsOfALoadedLibrary)
{
    const HMODULE libc = GetModuleHandleW(u"libc.so.6");
    ASSERT_NE(libc, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(libc, "getpid")), reinterpret_cast<void*>(&getpid));
    EXPECT_EQ(GetProcAddress(libc, "nirgends_export"), nullptr);
    // Here null does not mean the program itself, unlike in GetModuleHandleW.
    EXPECT_EQ(GetProcAddress(nullptr, "getpid"), nullptr);
    EXPECT_EQ(GetProcAddress(libc, nullptr), nullptr);
}

} // namespace
