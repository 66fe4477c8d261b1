// The program's settings: every default without a registry value, the
// round trip of every value through the registry, the accepted autosave
// intervals, the head logo, the style choice and the crash-recovery value
// that is read once.
#include "app/AppSettings.h"
#include "app/VisualStyleList.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Translation.h"
#include "platform/projectcore/CProjekt.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Moves the configuration, data and home folders into a temporary folder, so that the stored
// values are the test's own and vanish with it. The registry key is process-wide and has to be
// cleared after each test.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("HOME", home.path().toUtf8());
        ASSERT_TRUE(CRegUtil::setRegistryKey("Torvek", "HVAC Desk"));
        // The path is fetched after the key is set because it contains the key's names.
        section = AppSettings::SectionPath();
        // The two names differ on purpose: "HVAC Desk_Style.xml" is the edition's style file and
        // "HVACDESK_Style.xml" the version line's, so a result tells which rule chose it.
        context.editionName = "HVAC Desk";
        context.versionName = "HVACDESK";
    }
    void TearDown() override
    {
        CRegUtil::setRegistryKey("", "");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    // The print layouts' place below the redirected data folder. Head logos given as a bare name
    // are looked up there.
    QString layoutsFolder() const { return home.path() + "/data/hvacdesk/Standards/PrintLayouts/"; }

    QTemporaryDir home;
    CString section;
    AppSettings::Context context;
};

TEST_F(AppSettingsTest, EveryValueHasItsDefaultWhenNothingIsStored)
{
    CProjekt prj;
    prj.Konfig().acEinheit = 7; // the defaults are set, not kept from before
    prj.Konfig().acLayerHk = "alt";
    prj.m_nBruttoZuerst = 0;
    AppSettings settings;
    ASSERT_TRUE(settings.ReadSettings(prj, context));

    EXPECT_EQ(settings.m_strDruckKopf, "");
    EXPECT_EQ(settings.m_nBeepAtError, 1);
    EXPECT_EQ(settings.m_nAutosaveInterval, 900);
    EXPECT_EQ(settings.m_nShowModuleOverview, 1);
    EXPECT_EQ(settings.m_nShowAusgabeleiste, 1);
    EXPECT_EQ(settings.m_strExceptionBackup, "");
    // The context has no style list and nothing is stored, which leaves the version line's file.
    EXPECT_EQ(settings.m_strStyleFile, "HVACDESK_Style.xml");
    EXPECT_EQ(prj.m_nOpPgmvDrucken, 1);
    EXPECT_EQ(prj.m_nBruttoZuerst, 1);
    EXPECT_EQ(prj.m_strHeadLogo, "HeadLogo.bmp");
    EXPECT_EQ(prj.iUwertNks(), 2); // not set: the project's own value stays

    const CProjektKonfig expected; // the record's own defaults are the table's
    const CProjektKonfig& k = prj.Konfig();
    EXPECT_EQ(k.iGelesen, 1);
    // Compared with a fresh record, so the 7 set above must have been overwritten.
    EXPECT_EQ(k.acEinheit, expected.acEinheit);
    EXPECT_EQ(k.acDraw3d, 1);
    EXPECT_EQ(k.acHoeheuefb, 100);
    EXPECT_EQ(k.acWandabstand, 30);
    EXPECT_EQ(k.acColorRahmen, "VONLAYER");
    EXPECT_EQ(k.acLayerRahmen, "A____ZEICHNEN");
    EXPECT_EQ(k.acLayerTexte, "H____TEXTE");
    EXPECT_EQ(k.acLayerHk, "H____HEIZKP");
    EXPECT_EQ(k.acLayerVorl, "H____ZEICHNEN_VL");
    EXPECT_EQ(k.acLayerRuekl, "H____ZEICHNEN_RL");
    EXPECT_EQ(k.acHkVentil, "HkVentil");
    EXPECT_DOUBLE_EQ(k.acSsTextHoehe, 3.5);
    EXPECT_EQ(k.acSsAbstandHkHk, 600);
    EXPECT_EQ(k.acSsHkTextYOff, 1600);
    EXPECT_EQ(k.acSsAbstandVR, 40);
    EXPECT_EQ(k.acSsbDrawDecke, 1);
    EXPECT_EQ(k.acRatextg, "RA_TEXTG_COMPLETE");
    EXPECT_EQ(k.acBatextg, "BA_TEXTG");
    EXPECT_EQ(k.acAutoSaveDrawing, 1);
    EXPECT_EQ(k.strHkAnschlussset, "Heizung.ArtikelSetGruppen");
    EXPECT_EQ(k.strHkAnschlussGroup, "AN019");
    EXPECT_EQ(k.acUseAcad2k, 1);
    EXPECT_EQ(k.useSIeinheiten, 1);
}

TEST_F(AppSettingsTest, LayerDefaultsAreTranslated)
{
    CTranslationModule translation("hvacdesk");
    // The key consists of a description between two @ signs and the default layer name. Only this
    // one default has an entry, so acLayerRahmen has to keep its built-in name.
    translation.AddTranslation("DEU", "@Vorgabelayer HK Zeichnen@H____HEIZKP", "HEIZKOERPER");
    context.translation = &translation;
    CProjekt prj;
    AppSettings settings;
    ASSERT_TRUE(settings.ReadSettings(prj, context));
    EXPECT_EQ(prj.Konfig().acLayerHk, "HEIZKOERPER");
    EXPECT_EQ(prj.Konfig().acLayerRahmen, "A____ZEICHNEN");
}

TEST_F(AppSettingsTest, WrittenValuesReadBackUnchanged)
{
    // Writing and reading use separate projects and settings objects, so equal values can only
    // have come through the registry. Many values differ from their defaults, such as 85 against
    // 100 or 1800 against 900, so one that was not stored would show up.
    CProjekt written;
    AppSettings out;
    // The umlauts check that text outside ASCII survives the registry too.
    out.m_strDruckKopf = "Kopf: Büro Müller";
    out.m_nBeepAtError = 0;
    // 1800 is one of the accepted intervals; a value such as 600 would come back as 900 and spoil
    // the comparison.
    out.m_nAutosaveInterval = 1800;
    out.m_strStyleFile = "Eigener_Style.xml";
    out.m_nShowModuleOverview = 0;
    out.m_nShowAusgabeleiste = 0;
    written.m_strHeadLogo = "/kein/solcher/Pfad.bmp"; // written as it is; the reader checks it
    written.m_nOpPgmvDrucken = 0;
    written.set_iUwertNks(3);
    CProjektKonfig& k = written.Konfig();
    k.acEinheit = 2;
    k.acDraw3d = 0;
    k.acHoeheuefb = 85;
    k.acColorHk = "ROT";
    k.acLayerRahmen = "RAHMEN";
    k.acLayerRuekl = "RL";
    k.acSsTextHoehe = 2.25;
    k.acSsAbstandsfb = -5;
    k.acRatextg = "RAUM";
    k.strHkAnschlussGroup = "AN020";
    k.acUseAcad2k = 0;
    k.useSIeinheiten = 0;
    ASSERT_TRUE(out.WriteSettings(written));

    CProjekt read;
    AppSettings in;
    ASSERT_TRUE(in.ReadSettings(read, context));
    EXPECT_EQ(in.m_strDruckKopf, out.m_strDruckKopf);
    EXPECT_EQ(in.m_nBeepAtError, 0);
    EXPECT_EQ(in.m_nAutosaveInterval, 1800);
    EXPECT_EQ(in.m_nShowModuleOverview, 0);
    EXPECT_EQ(in.m_nShowAusgabeleiste, 0);
    EXPECT_EQ(read.m_nOpPgmvDrucken, 0);
    EXPECT_EQ(read.iUwertNks(), 3);
    const CProjektKonfig& r = read.Konfig();
    EXPECT_EQ(r.acEinheit, 2);
    EXPECT_EQ(r.acDraw3d, 0);
    EXPECT_EQ(r.acHoeheuefb, 85);
    EXPECT_EQ(r.acColorHk, "ROT");
    EXPECT_EQ(r.acLayerRahmen, "RAHMEN");
    EXPECT_EQ(r.acLayerRuekl, "RL");
    EXPECT_DOUBLE_EQ(r.acSsTextHoehe, 2.25);
    EXPECT_EQ(r.acSsAbstandsfb, -5);
    EXPECT_EQ(r.acRatextg, "RAUM");
    EXPECT_EQ(r.strHkAnschlussGroup, "AN020");
    EXPECT_EQ(r.acUseAcad2k, 0);
    EXPECT_EQ(r.useSIeinheiten, 0);
    // The stored choice is taken only when it is one of the offered styles.
    EXPECT_EQ(CRegUtil::getString(section, "AppLookStyle"), "Eigener_Style.xml");
    // Floating-point values are stored as text with six decimals and a point, so 2.25 becomes
    // "2.250000".
    EXPECT_EQ(CRegUtil::getString(section, "acSsTextHoehe"), "2.250000");
}

TEST_F(AppSettingsTest, AutosaveIntervalOutsideTheAcceptedSetBecomes900)
{
    // The accepted intervals are a set and not a range: 600 lies between 300 and 3600 but is read
    // as 900. 0 is accepted and stays 0, while -1 and 7200 fall back to 900.
    const struct {
        int stored, read;
    } cases[] = {{0, 0}, {120, 120}, {300, 300}, {600, 900}, {900, 900}, {3600, 3600}, {-1, 900}, {7200, 900}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CRegUtil::writeInt(section, "BACKUP", c.stored));
        CProjekt prj;
        AppSettings settings;
        settings.ReadSettings(prj, context);
        EXPECT_EQ(settings.m_nAutosaveInterval, c.read) << c.stored;
    }
    CProjekt prj;
    AppSettings unread; // interval still -1
    unread.WriteSettings(prj);
    // WriteSettings applies the rule as well: the -1 of an object that has read nothing is stored
    // as 900. The fallback 0 passed to getInt would reveal a value that was not written at all.
    EXPECT_EQ(CRegUtil::getInt(section, "BACKUP", 0), 900);
}

TEST_F(AppSettingsTest, InvalidOrEmptyValuesFallBack)
{
    // Text that is not a number gives the default: "drei" becomes 3.5 and "hoch" becomes 100.
    CRegUtil::writeString(section, "acSsTextHoehe", "drei");
    CRegUtil::writeString(section, "acHoeheuefb", "hoch");
    // An empty block name counts as not stored, unlike the empty colour in the next line.
    CRegUtil::writeString(section, "acWotextg", "");
    CRegUtil::writeString(section, "acColorTexte", ""); // an empty colour is a value
    // A stored 0 is read as 1 for this value, whereas switches such as the beep keep their 0.
    CRegUtil::writeInt(section, "Bruttozuerst", 0);
    CProjekt prj;
    AppSettings settings;
    settings.ReadSettings(prj, context);
    EXPECT_DOUBLE_EQ(prj.Konfig().acSsTextHoehe, 3.5);
    EXPECT_EQ(prj.Konfig().acHoeheuefb, 100);
    EXPECT_EQ(prj.Konfig().acWotextg, "WO_TEXTG");
    EXPECT_EQ(prj.Konfig().acColorTexte, "");
    EXPECT_EQ(prj.m_nBruttoZuerst, 1);
}

TEST_F(AppSettingsTest, HeadLogo)
{
    ASSERT_TRUE(QDir().mkpath(layoutsFolder()));
    QFile own(layoutsFolder() + "Firma.bmp");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    // Only Firma.bmp exists in the folder at this point. The other rows therefore give
    // "HeadLogo.bmp", which is returned as the default even though that file is missing too.
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"Firma.bmp", "Firma.bmp"},      // a bare name in the print layouts stays, start after start
        {"LOGO.BMP", "HeadLogo.bmp"},    // the old default is replaced
        {"_HeadLogo.BMP", "HeadLogo.bmp"},
        {"logo.bmp", "HeadLogo.bmp"},    // not the old default, but no such file either
        {"Fehlt.bmp", "HeadLogo.bmp"},
    };
    for (const auto& c : cases) {
        CRegUtil::writeString(section, "HeadLogo", c.stored);
        // Runs each row through two starts with an exit between them. A reader that turned
        // "Firma.bmp" into something it could not find again would pass the first start and lose
        // the logo in the second.
        for (int start = 0; start < 2; ++start) {
            CProjekt prj;
            AppSettings settings;
            settings.ReadSettings(prj, context);
            EXPECT_EQ(prj.m_strHeadLogo, c.read) << c.stored;
            CRegUtil::writeString(section, "HeadLogo", prj.m_strHeadLogo); // as exit writes it
        }
    }
    // "logo.bmp" that exists is kept: only the exact old names are replaced.
    QFile lower(layoutsFolder() + "logo.bmp");
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.close();
    CRegUtil::writeString(section, "HeadLogo", "logo.bmp");
    CProjekt prj;
    AppSettings settings;
    settings.ReadSettings(prj, context);
    EXPECT_EQ(prj.m_strHeadLogo, "logo.bmp");
    // The localised default is taken when it exists.
    QFile localised(layoutsFolder() + "HeadLogo_DEU.bmp");
    ASSERT_TRUE(localised.open(QIODevice::WriteOnly));
    localised.close();
    CRegUtil::writeString(section, "HeadLogo", "LOGO.BMP");
    CProjekt other;
    settings.ReadSettings(other, context);
    EXPECT_EQ(other.m_strHeadLogo, "HeadLogo_DEU.bmp");
}

TEST_F(AppSettingsTest, EditionStyleWinsOverTheStoredChoice)
{
    VisualStyleList styles;
    // The stored choice is offered too and stands first in the list, so neither its place nor its
    // being stored may beat the edition's own style.
    styles.Add("Blau_Style.xml", "Blau");
    styles.Add("HVAC Desk_Style.xml", "Edition");
    // The context keeps only a pointer, so the list has to live through the ReadSettings call.
    context.styles = &styles;
    CRegUtil::writeString(section, "AppLookStyle", "Blau_Style.xml");
    CProjekt prj;
    AppSettings settings;
    settings.ReadSettings(prj, context);
    EXPECT_EQ(settings.m_strStyleFile, "HVAC Desk_Style.xml");
    // Writing stores the style in use, so the earlier choice "Blau_Style.xml" is replaced in the
    // registry.
    settings.WriteSettings(prj);
    EXPECT_EQ(CRegUtil::getString(section, "AppLookStyle"), "HVAC Desk_Style.xml");
}

TEST_F(AppSettingsTest, CrashRecoveryFileIsOfferedOnce)
{
    CRegUtil::writeString(section, "ExceptionBackup", "/tmp/Haus.pro");
    CProjekt prj;
    AppSettings first;
    // Reading has to remove the stored value as well: otherwise the second object would find the
    // path again, since nothing else in this test deletes it.
    first.ReadSettings(prj, context);
    EXPECT_EQ(first.m_strExceptionBackup, "/tmp/Haus.pro");
    first.WriteSettings(prj); // exit does not write it back
    AppSettings second;
    second.ReadSettings(prj, context);
    EXPECT_EQ(second.m_strExceptionBackup, "");
}

TEST_F(AppSettingsTest, InternSwitchesAreSettingsWithTheirDefaults)
{
    AppSettings settings;
    // The switches have a reading call of their own that needs neither project nor context.
    settings.ReadInternSwitches();
    EXPECT_EQ(settings.m_strInternSwitch, "QUORBLATH");
    EXPECT_EQ(settings.m_strInternSwitch2, "PAVOLDMESKUR");
    // Only the first switch is stored; its value replaces the default at the next reading.
    CRegUtil::writeString(section, "InternModeSwitch", "ANDERS");
    settings.ReadInternSwitches();
    EXPECT_EQ(settings.m_strInternSwitch, "ANDERS");
}

TEST(AppSettingsNoRegistry, NothingIsReadOrWritten)
{
    // This test stands outside the fixture, so it clears the process-wide key itself.
    CRegUtil::setRegistryKey("", "");
    CProjekt prj;
    prj.Konfig().acEinheit = 5;
    AppSettings settings;
    EXPECT_FALSE(settings.ReadSettings(prj, {}));
    // A refused read leaves project and settings as they were: 5 stays, and the interval keeps its
    // initial -1 rather than becoming 900.
    EXPECT_EQ(prj.Konfig().acEinheit, 5);
    EXPECT_EQ(settings.m_nAutosaveInterval, -1);
    EXPECT_FALSE(settings.WriteSettings(prj));
}

TEST(VisualStyleList, StyleFilesNeedANameInTheirDescription)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed and its content flushed when the lambda returns, before the folder is
    // read. A failed ASSERT leaves only the lambda.
    const auto write = [&](const char* name, const char* content) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write("Blau_Style.xml", "<STYLE><DESCRIPTION><NAME>Blau</NAME></DESCRIPTION></STYLE>");
    write("Alt_Style.xml", "<DESCRIPTION><NAME>Alt</NAME></DESCRIPTION>");
    // The name stands outside the description and does not count. In the next file the tags are
    // never closed, and "Anders.xml" does not end in "Style.xml", so all three are left out.
    write("Ohne_Style.xml", "<DESCRIPTION><TITLE>x</TITLE></DESCRIPTION><NAME>draussen</NAME>");
    write("Kaputt_Style.xml", "<DESCRIPTION><NAME>offen");
    write("Anders.xml", "<DESCRIPTION><NAME>kein Stil</NAME></DESCRIPTION>");
    VisualStyleList styles;
    styles.LoadVisualStyles(CString(dir.path() + u'/'));
    // "Blau" was written before "Alt", so this order comes from sorting by file name and not from
    // the order of creation.
    EXPECT_EQ(styles.Files(), (std::vector<CString>{"Alt_Style.xml", "Blau_Style.xml"}));
    EXPECT_EQ(styles.Names(), (std::vector<CString>{"Alt", "Blau"}));

    const CString stored("Blau_Style.xml");
    // No file belongs to "E" or "V" yet, so the stored choice wins, or without one the first file.
    // Each style added below then outranks the previous result: "Torvek_Blue_Style.xml" beats the
    // first file and "V_Style.xml" beats even the stored choice.
    EXPECT_EQ(styles.ChooseStyle("E", "V", &stored), "Blau_Style.xml");
    EXPECT_EQ(styles.ChooseStyle("E", "V", nullptr), "Alt_Style.xml");
    styles.Add("Torvek_Blue_Style.xml", "Torvek");
    EXPECT_EQ(styles.ChooseStyle("E", "V", nullptr), "Torvek_Blue_Style.xml");
    styles.Add("V_Style.xml", "Version");
    EXPECT_EQ(styles.ChooseStyle("E", "V", &stored), "V_Style.xml");
    const VisualStyleList empty;
    // With an empty list the stored name is returned although it cannot be checked against any
    // offered style.
    EXPECT_EQ(empty.ChooseStyle("E", "V", &stored), "Blau_Style.xml");
    EXPECT_EQ(empty.ChooseStyle("E", "V", nullptr), "V_Style.xml");
}

} // namespace
