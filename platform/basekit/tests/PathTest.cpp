// Paths in both separator styles: normalising, parts, completing, the
// drawing-to-disk and module-name mappings and the plain-name check.
#include "platform/basekit/CDirPath.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/DiskPath.h"
#include "platform/basekit/ModuleFileName.h"
#include "platform/basekit/PathFunctions.h"

#include "PrintCString.h"

#include <gtest/gtest.h>

namespace {

// Checks the path classes and free path functions of basekit against tables of inputs and expected
// texts. Tests with a table loop over it and print the failing input, so a new case is one more
// row. Mapping serves the tests that turn one text into another; the others declare a local Case
// with the columns they need. The paths are plain text: no files are created for them, and the
// tests share no state, so their order does not matter.
struct Mapping {
    const char* in;
    const char* out;
};

TEST(PathTest, NormalizeFilePaths)
{
    // A ".." removes the folder before it. With nothing left to remove it stays in a relative path
    // and is dropped at a root: "a\..\..\x" gives "..\x", while "/../a" gives "/a" and
    // "C:\a\..\..\b" gives "C:\b". A path that cancels itself out becomes empty, not ".". A
    // trailing separator is kept if there was one.
    const Mapping cases[] = {
        {"a\\b\\..\\c", "a\\c"},
        {"a//b/./c", "a/b/c"},
        {"a/b/c/", "a/b/c/"},
        {"/opt/x/../y", "/opt/y"},
        {"/opt/hvac/Styles\\Blau.xml", "/opt/hvac/Styles/Blau.xml"}, // rooted at '/': Linux form
        {"Support/Styles\\Blau.xml", "Support\\Styles\\Blau.xml"},   // relative with '\\': program form
        {"..\\..\\x", "..\\..\\x"},
        {"a\\..\\..\\x", "..\\x"},
        {"/..", "/"},
        {"/../a", "/a"},
        {"C:\\a\\..\\..\\b", "C:\\b"},
        {"C:/a/./b", "C:/a/b"},
        {"\\\\srv\\share\\x\\..", "\\\\srv\\share"},
        {"a/..", ""},
        {"", ""},
        {".", ""},
        {"Symbol Toolbars\\Heizung\\Symbols\\H_701.dwg", "Symbol Toolbars\\Heizung\\Symbols\\H_701.dwg"},
    };
    for (const Mapping& c : cases) {
        EXPECT_EQ(CFilePath::Normalized(CString(c.in)), c.out) << c.in;
        // The static form and the member must agree. The member changes the object and its result
        // can be asked for the path at once.
        CFilePath p(c.in);
        EXPECT_EQ(p.Normalize().GetPath(), c.out) << c.in;
    }
}

TEST(PathTest, NormalizeFolderPathsEndWithASeparator)
{
    // Folder paths end in exactly one separator, in the style the path already uses, so a doubled
    // one shrinks and a missing one is added. The empty path is the exception: a separator added
    // to it would turn the current folder into the root.
    const Mapping cases[] = {
        {"a\\b", "a\\b\\"},
        {"a\\b\\\\", "a\\b\\"},
        {"/opt/x", "/opt/x/"},
        {"/", "/"},
        {"\\", "\\"},
        {"C:\\Programme\\..\\CAD", "C:\\CAD\\"},
        {"/opt/hvac/..\\CAD\\RevitMain\\Support\\Help\\", "/opt/CAD/RevitMain/Support/Help/"},
        {"Software\\Firma\\Ed\\Settings\\schemeui22\\..\\WindowPlacement", "Software\\Firma\\Ed\\Settings\\WindowPlacement\\"},
        {"a/..", ""}, // the current folder, not the root
        {"", ""},
    };
    for (const Mapping& c : cases) {
        CDirPath d(c.in);
        EXPECT_EQ(d.Normalize().GetPath(), c.out) << c.in;
    }
}

TEST(PathTest, FileNameParts)
{
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* shortName;
        const char* ext;
    };
    // The folder keeps its trailing separator or drive colon, so folder plus file name gives the
    // path back, as in "C:" and "Plan.hvac". The extension starts after the last dot of the file
    // name: the dot in "/opt/a.b/" does not count, nor does the leading dot of ".profile".
    const Case cases[] = {
        {"Symbol Toolbars\\Heizung\\H_701.dwg", "Symbol Toolbars\\Heizung\\", "H_701.dwg", "H_701", "dwg"},
        {"/opt/a.b/datei", "/opt/a.b/", "datei", "datei", ""},
        {"archiv.tar.gz", "", "archiv.tar.gz", "archiv.tar", "gz"},
        {"/home/u/.profile", "/home/u/", ".profile", ".profile", ""},
        {"C:Plan.hvac", "C:", "Plan.hvac", "Plan", "hvac"},
        {"ordner/", "ordner/", "", "", ""},
        {"name.", "", "name.", "name", ""},
    };
    for (const Case& c : cases) {
        const CFilePath p(c.path);
        EXPECT_EQ(p.GetDirPath(), c.dir) << c.path;
        EXPECT_EQ(p.GetFileName(), c.name) << c.path;
        EXPECT_EQ(p.GetShortFileName(), c.shortName) << c.path;
        EXPECT_EQ(p.GetFileExt(), c.ext) << c.path;
    }
}

TEST(PathTest, FileExtensionTestIgnoresCaseAndTheDot)
{
    const CFilePath p("Projekte\\Haus.HVAC");
    EXPECT_TRUE(p.IsFileExt("hvac"));
    EXPECT_TRUE(p.IsFileExt(".Hvac"));
    // The whole extension is compared, so a mere beginning of it does not match.
    EXPECT_FALSE(p.IsFileExt("hva"));
    EXPECT_FALSE(p.IsFileExt(""));
    // An empty extension matches nothing, not even a file that has none.
    EXPECT_FALSE(CFilePath("ohne").IsFileExt(""));
}

TEST(PathTest, AbsolutePaths)
{
    struct Case {
        const char* path;
        bool absolute;
    };
    // A drive needs a letter and a separator after the colon. "C:x" depends on the current folder
    // of that drive and counts as relative, and "1:\x" names no drive.
    const Case cases[] = {
        {"/opt/x", true}, {"\\Programme", true}, {"\\\\srv\\x", true}, {"C:\\x", true}, {"c:/x", true},
        {"C:x", false},   {"x\\y", false},       {"", false},          {"..\\x", false}, {"1:\\x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(bool(CFilePath::IsAbsolute(c.path)), c.absolute) << c.path;
}

TEST(PathTest, ReplacingFolderAndShortName)
{
    CFilePath p("Layouts\\Kopf.bmp");
    // The new folder has no trailing separator, so one is added in the folder's own style. The
    // file name stays.
    p.SetDirPath("/home/u/User-Standards/PrintLayouts");
    EXPECT_EQ(p.GetPath(), "/home/u/User-Standards/PrintLayouts/Kopf.bmp");
    p.SetDirPath("Vorlagen\\");
    EXPECT_EQ(p.GetPath(), "Vorlagen\\Kopf.bmp");
    // An empty folder leaves the bare name; a separator in front would make it a path from the
    // root.
    p.SetDirPath("");
    EXPECT_EQ(p.GetPath(), "Kopf.bmp");

    CFilePath slide("Slides\\HKBLOCK.sld");
    // The short name is replaced and the extension kept. A file without an extension, as below,
    // does not gain a dot.
    slide.SetShortFileName("HK_Ansicht");
    EXPECT_EQ(slide.GetPath(), "Slides\\HK_Ansicht.sld");
    CFilePath bare("Slides/ohne");
    bare.SetShortFileName("neu");
    EXPECT_EQ(bare.GetPath(), "Slides/neu");
}

TEST(PathTest, CompleteFilePath)
{
    struct Case {
        const char* name;
        const char* folder;
        const char* ext;
        const char* out;
    };
    // The folder goes before relative names and the extension after names that have none, so
    // "Ventil.DXF" keeps its own. A closing dot is reused: "Ventil." becomes "Ventil.dwg". A name
    // ending in a separator has no file part to extend, and an empty name stays empty instead of
    // yielding the folder.
    const Case cases[] = {
        {"FIT_Bogen90", "Fittings\\", "dwg", "Fittings\\FIT_Bogen90.dwg"},
        {"FIT_Bogen90", "Fittings", "dwg", "Fittings/FIT_Bogen90.dwg"},      // no style given: /
        {"FIT_Bogen90", "/data/Fittings", ".dwg", "/data/Fittings/FIT_Bogen90.dwg"},
        {"Ventil.dwg", "/data/user/", "dwg", "/data/user/Ventil.dwg"},
        {"Ventil.DXF", "/data/user/", "dwg", "/data/user/Ventil.DXF"},
        {"/abs/Ventil", "/data/user/", "dwg", "/abs/Ventil.dwg"},
        {"C:\\abs\\Ventil.dwg", "/data/user/", "dwg", "C:\\abs\\Ventil.dwg"},
        {"Ventil.", "/d/", "dwg", "/d/Ventil.dwg"},
        {"Ventil", "", "dwg", "Ventil.dwg"},
        {"Ventil", "/d/", "", "/d/Ventil"},
        {"Unter\\", "/d/", "dwg", "/d/Unter\\"},
        {"", "/d/", "dwg", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CompleteFilePath(c.name, c.folder, c.ext), c.out) << c.name << " in " << c.folder;
}

TEST(PathTest, DrawingPathToDiskPath)
{
    // Separators become '/', and a final ".dwg" in upper, lower or mixed case becomes ".dxf".
    // Folders called "dwg.dwg" and longer extensions such as ".dwgx" are left alone.
    const Mapping cases[] = {
        {"Symbol Toolbars\\Heizung\\Symbols\\H_701.dwg", "Symbol Toolbars/Heizung/Symbols/H_701.dxf"},
        {"/data/Symbols\\H_701.DWG", "/data/Symbols/H_701.dxf"},
        {"Labels\\Strang.Dwg", "Labels/Strang.dxf"},
        {"Labels\\Strang.dxf", "Labels/Strang.dxf"},
        {"Slides\\HK.sld", "Slides/HK.sld"},
        {"Blocks\\Ohne", "Blocks/Ohne"},
        {"dwg.dwg\\H.dwgx", "dwg.dwg/H.dwgx"},
        {"..\\Gemeinsam\\H_1.dwg", "../Gemeinsam/H_1.dxf"},
        {"", ""},
    };
    for (const Mapping& c : cases) EXPECT_EQ(ToDiskPath(c.in), c.out) << c.in;
}

TEST(PathTest, WindowsModuleNamesMapToOurLibraries)
{
    // The folder stays, a version suffix such as "_140x64" or "_2k7x64" is cut off and the ending
    // becomes ".so". Names get the prefix "lib", except netheating and NetGas, which are expected
    // without it.
    const Mapping cases[] = {
        {"basekit_140x64.dll", "libbasekit.so"},
        {"basekitext_140x64.dll", "libbasekitext.so"},
        {"Tools\\basekitext_140x64.dll", "Tools/libbasekitext.so"},
        {"Fenwor\\schemeui_2k7x64.dbx", "Fenwor/libschemeui.so"},
        {"Rererudu Arx\\Rererudu_2k7x64.dbx", "Rererudu Arx/libRererudu.so"},
        {"hostbridge_2k7x64.DLL", "libhostbridge.so"},
        {"netheating_140x64.dll", "netheating.so"},
        {"netheating.dll", "netheating.so"},
        {"/opt/hvac/NetGas_140x64.dll", "/opt/hvac/NetGas.so"},
        {"pipe3dui.arx", "libpipe3dui.so"},
        {"designui_140x64.dll", "libdesignui.so"},
        {"libbasekit.so", "libbasekit.so"},     // already a Linux name
        {"readme.txt", "readme.txt"},           // no module
        {"_140x64.dll", "lib_140x64.so"},       // a suffix alone is the stem
    };
    for (const Mapping& c : cases) EXPECT_EQ(LinuxModuleFileName(c.in), c.out) << c.in;
}

TEST(PathTest, PlainFileNames)
{
    struct Case {
        // A CString and not a char pointer, because one row holds a zero character in the middle,
        // at which a C string would end.
        CString name;
        bool plain;
    };
    // A plain name stays inside the folder it is joined to. Separators, a drive colon, "." and
    // ".." are therefore refused, as are control characters, while "..." and "a..b" are ordinary
    // names.
    const Case cases[] = {
        {"H_701.dwg", true},
        {"Datei mit Leerzeichen.dwg", true},
        {"Äußeres Ventil.dwg", true},
        {"a..b", true},
        {"...", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc", false},
        {"\\Windows", false},
        {"..\\..\\etc", false},
        {"C:", false},
        {"C:boot.ini", false},
        {CString(QString("a") + QChar(0) + "b"), false},
        {"Zeile\nzwei", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name.ToUtf8();
}

} // namespace
