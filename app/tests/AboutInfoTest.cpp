// The about box's picture (the company's own, then ours) and its text.
#include "app/AboutInfo.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes an empty file, and first the folders above it, because QFile::open creates none. The
// ASSERT leaves only this helper, so the calling test runs on after a failure.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(AboutInfoTest, TheCompanysPictureFirstInTheEditionsFolder)
{
    QTemporaryDir dir;
    // Both folders are passed with a closing slash, and the expected paths contain exactly one
    // slash at the join.
    const CString support(dir.filePath("data") + "/"), edition(dir.filePath("data/Prof") + "/");
    touch(dir.filePath("data/About.png"));
    const struct {
        const char* what;
        const char* file; // made before the look-up (cumulative)
        const char* company;
        QString expected;
    } cases[] = {
        {"ours without the company's", nullptr, "Torvek Software GmbH", dir.filePath("data/About.png")},
        {"no company", nullptr, "", dir.filePath("data/About.png")},
        {"the company's in the support folder", "data/Torvek_About.png", "  Torvek Software GmbH",
         dir.filePath("data/Torvek_About.png")},
        {"the edition's folder first", "data/Prof/Torvek_About.png", "Torvek", dir.filePath("data/Prof/Torvek_About.png")},
        {"another company", nullptr, "Muster AG", dir.filePath("data/About.png")},
    };
    // The rows build on each other, so their order counts: "Muster AG" comes last, when both
    // Torvek pictures exist, and must still get About.png. The first word of the company's name
    // picks the file, leading blanks ignored: "  Torvek Software GmbH" leads to Torvek_About.png.
    for (const auto& c : cases) {
        if (c.file) touch(dir.filePath(c.file));
        EXPECT_EQ(AboutInfo::Picture(CString(c.company), edition, support, "Prof"), CString(c.expected)) << c.what;
    }
}

TEST(AboutInfoTest, TheTextNamesProgramVersionFilesAndModules)
{
    AboutInfo::Revision r;
    r.title = "HVAC Desk 22";
    r.version = "22.1.0";
    // No such file exists, and the expected text has no line about it.
    r.programFile = "/gibt/es/nicht/hvacdesk";
    r.firstRevision = r.lastRevision = 1;
    EXPECT_EQ(AboutInfo::Text(r), CString("HVAC Desk 22\r\nVersion 22.1.0\r\nProjektdateien: Version 1\r\n"
                                          "Es sind keine Berechnungsmodule geladen.\r\n"));
    // With first and last revision both 1 the text said "Version 1"; 1 and 3 give the range
    // "Version 1 bis 3".
    r.lastRevision = 3;
    r.modules = {"Rohrnetz Heizung", "Rohrnetz Gas"};
    EXPECT_EQ(AboutInfo::Text(r), CString("HVAC Desk 22\r\nVersion 22.1.0\r\nProjektdateien: Version 1 bis 3\r\n"
                                          "Geladene Module:\r\n  Rohrnetz Heizung\r\n  Rohrnetz Gas\r\n"));
}

} // namespace
