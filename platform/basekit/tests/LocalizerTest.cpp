// The localiser: edition data, region token and the localised variants of
// files and folders.
#include "platform/basekit/CLocalizer.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets up a temporary folder with plain and suffixed files, switches CLocalizer between regions,
// and checks which existing path it picks for a requested one. Region and edition data are static,
// so they are reset around each test, and a region set in a test holds for all later calls in it.
// The lookups go by what exists on disk, which is why the files are created first and may be
// empty.
class LocalizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLocalizer::Reset();
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"Splash.png", "Splash_ENG.png", "Logo.png", "LIESMICH", "LIESMICH_ENG"}) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(dir.path()).mkpath("Help_22_ENG"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("Help_22"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("Bild_ENG.png")); // a folder, not the file's variant
    }
    void TearDown() override { CLocalizer::Reset(); }
    CString at(const char* name) const { return CString(dir.path() + "/" + name); }

    QTemporaryDir dir;
};

TEST_F(LocalizerTest, EditionDataAndRegion)
{
    // After a reset the region is DEU; the tests that don't change it rely on that.
    EXPECT_EQ(CLocalizer::GetMyRegionsToken(), "DEU");
    CLocalizer::SetEditionData("HVAC Desk Pro", "HVACDESK");
    CLocalizer::init("/opt/hvac/");
    EXPECT_EQ(CLocalizer::GetEditionName(), "HVAC Desk Pro");
    EXPECT_EQ(CLocalizer::instance().GetVersionName(), "HVACDESK");
    EXPECT_EQ(CLocalizer::GetRootPath(), "/opt/hvac/");

    // A token is exactly three capital letters. Anything else is refused and the region in force
    // stays.
    for (const char* bad : {"", "EN", "eng", "ENGL", "E1G", "DE "}) {
        EXPECT_FALSE(CLocalizer::changeRegionTo(bad, 0)) << bad;
        EXPECT_EQ(CLocalizer::GetMyRegionsToken(), "DEU");
    }
    EXPECT_TRUE(CLocalizer::changeRegionTo("FRA", 0));
    EXPECT_EQ(CLocalizer::GetMyRegionsToken(), "FRA");
}

TEST_F(LocalizerTest, LocalisedVariantWhenItExistsElseThePathItself)
{
    // German: no "_DEU" variants exist, every path stays.
    EXPECT_EQ(CLocalizer::GetLocalizedFile(at("Splash.png"), 1), at("Splash.png"));

    ASSERT_TRUE(CLocalizer::changeRegionTo("ENG", 0));
    struct Case {
        CString in;
        CString out;
    };
    const CString root = CString(dir.path());
    // The region goes before the extension, at the end of a name without one, and before the
    // closing slash of a folder: Help_22/ becomes Help_22_ENG/. Bild.png stays because
    // Bild_ENG.png is a folder, and a file's variant must be a file.
    const Case cases[] = {
        {at("Splash.png"), at("Splash_ENG.png")},
        {at("Logo.png"), at("Logo.png")},
        {at("Fehlt.png"), at("Fehlt.png")},
        {at("LIESMICH"), at("LIESMICH_ENG")},
        {at("Help_22/"), at("Help_22_ENG/")},
        {root + "\\Help_22\\", root + "\\Help_22_ENG\\"},   // the program's form stays
        {root + "\\Splash.png", root + "\\Splash_ENG.png"},
        {at("Bild.png"), at("Bild.png")},
        {CString(""), CString("")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CLocalizer::GetLocalizedFile(c.in, 1), c.out) << c.in.ToUtf8();
        // The call forms must agree here, with or without a version name, because the folder holds
        // no file with an HVACDESK suffix to prefer.
        EXPECT_EQ(CLocalizer::instance().GetLocalizedFileEx(c.in, 1, 1, 0, 1, u"HVACDESK"), c.out) << c.in.ToUtf8();
        EXPECT_EQ(CLocalizer::GetLocalizedFileEx(c.in, 0, 1, 0, 0, nullptr), c.out) << c.in.ToUtf8();
        EXPECT_EQ(CLocalizer::GetLocalizedFileEx(c.in, CString("HVACDESK")), c.out) << c.in.ToUtf8();
    }
}

} // namespace

// With a version name the version's own file comes first, its localised
// variant before it; a name that would leave the folder is not used.
TEST_F(LocalizerTest, TheVersionsOwnFileIsPreferredWhenItExists)
{
    for (const char* name : {"Leiste.png", "Leiste_Prof.png", "Leiste_Prof_ENG.png", "Knopf.png", "Knopf_ENG.png",
                             "Marke_Prof.png"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkpath("Hilfe_Prof"));
    // Makes the bad version names below a real test: Leiste.png with "x/../Knopf_ENG" would give
    // Leiste_x/../Knopf_ENG.png, which resolves through this folder to an existing file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Leiste_x"));
    // The order of preference is version with region, version alone, region alone, then the path
    // itself. For ENG and Prof, Leiste.png becomes Leiste_Prof_ENG.png, while Knopf.png, having no
    // Prof file, becomes Knopf_ENG.png.
    const struct {
        const char* region;
        const char* version;
        CString in;
        CString out;
    } cases[] = {
        {"DEU", "Prof", at("Leiste.png"), at("Leiste_Prof.png")},
        {"ENG", "Prof", at("Leiste.png"), at("Leiste_Prof_ENG.png")},
        {"DEU", "Basis", at("Leiste.png"), at("Leiste.png")},           // no file of that version
        {"ENG", "Prof", at("Knopf.png"), at("Knopf_ENG.png")},          // no version file: the region's
        {"DEU", "", at("Leiste.png"), at("Leiste.png")},                // no version name
        {"DEU", "Prof", at("Hilfe/"), at("Hilfe_Prof/")},                // a folder
        {"DEU", "Prof", at("Marke.png"), at("Marke_Prof.png")},         // the version's file alone
        {"DEU", "x/../Knopf_ENG", at("Leiste.png"), at("Leiste.png")},  // never a way to another file
        {"DEU", "x\\..\\Knopf_ENG", at("Leiste.png"), at("Leiste.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + c.version + " " + c.in.ToUtf8());
        // The region persists from row to row, so each row sets its own before the lookups.
        ASSERT_TRUE(CLocalizer::changeRegionTo(c.region, 0));
        EXPECT_EQ(CLocalizer::GetLocalizedFileEx(c.in, CString(c.version)), c.out);
        // GetString hands out a pointer to the characters, so the text is kept in a named CString
        // that lives through the call.
        const CString version(c.version);
        EXPECT_EQ(CLocalizer::GetLocalizedFileEx(c.in, 0, 1, 0, 1, version.GetString()), c.out);
    }
    // Without a version name the plain localisation holds.
    ASSERT_TRUE(CLocalizer::changeRegionTo("DEU", 0));
    // Leiste_Prof.png exists, but it may be chosen only when a version name is passed; a null name
    // and the short form both leave the path as it is.
    EXPECT_EQ(CLocalizer::GetLocalizedFileEx(at("Leiste.png"), 0, 1, 0, 0, nullptr), at("Leiste.png"));
    EXPECT_EQ(CLocalizer::GetLocalizedFile(at("Leiste.png"), 1), at("Leiste.png"));
}
