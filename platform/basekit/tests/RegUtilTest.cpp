// The registry over an INI file in a temporary configuration folder: key
// paths, typed values that persist, deletion, languages and common values.
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/tvkLibraryFilesManager.h"

#include "PrintCString.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs CRegUtil against a real INI file in a temporary folder that is new for each test. SetUp
// points the configuration folder there and then opens the key of a company and edition; TearDown
// undoes both in reverse order. The key is state of the whole process behind static functions, so
// tests in one process must run one after another. Tests write through CRegUtil and compare what
// comes back through it, through a plain QSettings or as raw bytes. A derived fixture at the end
// counts how often the file is replaced, with and without batches.
class RegUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // This has to come before any value is read or written, or the test would work on the
        // configuration of the user who runs it.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ASSERT_TRUE(CRegUtil::setRegistryKey("Firma Beispiel", "HVAC Desk Pro"));
    }
    void TearDown() override
    {
        // Empty names are refused and leave no key open, so reads and writes after this fail
        // instead of reaching a file. It comes before the variable is removed, so that the test
        // key is never open over the user's own folder.
        CRegUtil::setRegistryKey("", "");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // Reads the file from disk, past any values held in memory. A file that cannot be opened gives
    // empty bytes.
    QByteArray fileBytes() const
    {
        QFile f(CRegUtil::getRegistryFile().ToQString());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir config;
};

TEST_F(RegUtilTest, KeyPathsOfCompanyAndEdition)
{
    EXPECT_EQ(CRegUtil::getRegCompany(), "Firma Beispiel");
    EXPECT_EQ(CRegUtil::getRegApplikation(), "HVAC Desk Pro");
    EXPECT_EQ(CRegUtil::getAppRegPath(), "Software\\Firma Beispiel\\HVAC Desk Pro\\Settings\\");
    EXPECT_EQ(CRegUtil::getAppModuleRegPath("schemeui22"), "Software\\Firma Beispiel\\HVAC Desk Pro\\Settings\\schemeui22\\");
    EXPECT_EQ(CRegUtil::getCommonRegPath(), "Software\\Firma Beispiel\\Common\\");
    // The file belongs to the company; the edition appears in the key paths inside it. Editions of
    // one company therefore share a file.
    EXPECT_EQ(CRegUtil::getRegistryFile(), CString(config.path() + "/Firma Beispiel/Registry.ini"));
}

TEST_F(RegUtilTest, NamesThatWouldLeaveTheirKeyAreRefused)
{
    struct Case {
        const char* company;
        const char* edition;
    };
    // The company names a folder on disk and both names become steps of the key path. An empty
    // name, a ".." or a separator would lead to a different place.
    const Case cases[] = {
        {"", "Ed"}, {"Firma", ""}, {"..", "Ed"}, {"Firma", ".."}, {"a/b", "Ed"}, {"Firma", "Ed\\..\\Andere"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(CRegUtil::setRegistryKey(c.company, c.edition)) << c.company << " / " << c.edition;
        // SetUp had opened a valid key. A refused call must close it as well, or the following
        // writes would land under the previous names. Writes then answer false and reads give the
        // default.
        EXPECT_EQ(CRegUtil::getAppRegPath(), "");
        EXPECT_EQ(CRegUtil::getRegistryFile(), "");
        EXPECT_FALSE(CRegUtil::writeInt("Software\\X\\", "v", 1));
        EXPECT_EQ(CRegUtil::getInt("Software\\X\\", "v", 7), 7);
    }
}

TEST_F(RegUtilTest, ValuesSurviveANewInstanceAndAreOnDisk)
{
    const CString path = CRegUtil::getAppRegPath();
    // Holds the characters that have a meaning in an INI file: semicolon, equals sign, comma,
    // quotes, a line break, a closing backslash and letters beyond ASCII. Each must come back
    // unchanged.
    const CString text = "Kopf; a=b, c \"zitiert\"\nzweite Zeile Äß\\";
    // QSettings uses a leading "@" to mark encoded values, so a plain text that begins this way
    // must be escaped on writing or it would come back as something else.
    const CString variantLike = "@Variant(ABC), @@x";
    ASSERT_TRUE(CRegUtil::writeInt(path, "BACKUP", 300));
    ASSERT_TRUE(CRegUtil::writeInt(path, "Negativ", -42));
    ASSERT_TRUE(CRegUtil::writeString(path, "DruckKopf", text));
    ASSERT_TRUE(CRegUtil::writeString(path, "HeadLogo", variantLike));
    ASSERT_TRUE(CRegUtil::writeString(path, "Leer", ""));
    // Written with '/' and no closing separator, read below with '\' and one. Both spellings must
    // reach the same key.
    ASSERT_TRUE(CRegUtil::writeString("Software/Firma Beispiel/Connectivity/Proxy", "Server", "proxy:8080"));

    // A fresh start of the registry key and a plain QSettings on the file see the same.
    ASSERT_TRUE(CRegUtil::setRegistryKey("Firma Beispiel", "HVAC Desk Pro"));
    EXPECT_EQ(CRegUtil::getInt(path, "BACKUP", 900), 300);
    EXPECT_EQ(CRegUtil::getInt(path, "Negativ", 0), -42);
    EXPECT_EQ(CRegUtil::getString(path, "DruckKopf"), text);
    EXPECT_EQ(CRegUtil::getString(path, "HeadLogo"), variantLike);
    // Filled beforehand to show that a stored empty text is found and assigned, unlike a missing
    // value, which leaves the variable alone.
    CString empty = "nicht leer";
    EXPECT_TRUE(CRegUtil::readString(path, "Leer", empty));
    EXPECT_EQ(empty, "");
    EXPECT_EQ(CRegUtil::getString("Software\\Firma Beispiel\\Connectivity\\Proxy\\", "Server"), "proxy:8080");

    // The key path maps directly to QSettings groups, with '/' between the steps.
    QSettings plain(CRegUtil::getRegistryFile().ToQString(), QSettings::IniFormat);
    EXPECT_EQ(plain.value("Software/Firma Beispiel/HVAC Desk Pro/Settings/BACKUP").toInt(), 300);
    EXPECT_TRUE(fileBytes().contains("BACKUP=300")) << fileBytes().toStdString();
}

TEST_F(RegUtilTest, AWriteThatCannotReachTheDiskAnswersFalse)
{
    // A folder cannot be created below a regular file, whatever rights the test runs with. Taking
    // away write permission would not stop root.
    QFile blocker(config.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The key was opened in SetUp, before this change. The test relies on the file's place being
    // worked out from the variable again on later access.
    qputenv("XDG_CONFIG_HOME", config.filePath("blocker").toUtf8()); // a file, not a folder
    EXPECT_FALSE(CRegUtil::writeInt(CRegUtil::getAppRegPath(), "BACKUP", 300));
    // The failed value must not linger in memory, where a read would find it although it was not
    // saved.
    EXPECT_EQ(CRegUtil::getInt(CRegUtil::getAppRegPath(), "BACKUP", 900), 900);
}

TEST_F(RegUtilTest, ReadersAnswerFalseForMissingOrMistypedValues)
{
    const CString path = CRegUtil::getAppRegPath();
    ASSERT_TRUE(CRegUtil::writeString(path, "Text", "keine Zahl"));
    // Beyond the largest 32-bit int, 2147483647. It must be refused as mistyped, not cut down to
    // some other number.
    ASSERT_TRUE(CRegUtil::writeString(path, "Gross", "99999999999"));
    // Every failing read below has to leave this 5 untouched, so callers can preset their default.
    int value = 5;
    EXPECT_FALSE(CRegUtil::readInt(path, "Text", value));
    EXPECT_FALSE(CRegUtil::readInt(path, "Gross", value));
    EXPECT_FALSE(CRegUtil::readInt(path, "Fehlt", value));
    EXPECT_EQ(value, 5);
    CString text = "alt";
    EXPECT_FALSE(CRegUtil::readString(path, "Fehlt", text));
    EXPECT_EQ(text, "alt");
    EXPECT_EQ(CRegUtil::getString(path, "Fehlt", "Vorgabe"), "Vorgabe");

    // A separator in a value name would reach into a sub key, and an empty name denotes no value.
    for (const char* bad : {"", "a/b", "a\\b"}) {
        EXPECT_FALSE(CRegUtil::writeInt(path, bad, 1)) << bad;
        EXPECT_FALSE(CRegUtil::readInt(path, bad, value)) << bad;
    }
}

TEST_F(RegUtilTest, DeletingAValueKeepsASubKeyOfTheSameName)
{
    const CString path = CRegUtil::getAppRegPath();
    ASSERT_TRUE(CRegUtil::writeInt(path, "Warnings", 1));
    // The sub key has the same name as the value above. Removing a key with QSettings also removes
    // everything below it, so deleteValue has to preserve these entries.
    ASSERT_TRUE(CRegUtil::writeInt(path + "Warnings\\", "Frage1", 2));
    ASSERT_TRUE(CRegUtil::writeInt(path, "lastException", 1));

    EXPECT_TRUE(CRegUtil::deleteValue(path, "Warnings"));
    EXPECT_EQ(CRegUtil::getInt(path, "Warnings", -1), -1);
    EXPECT_EQ(CRegUtil::getInt(path + "Warnings\\", "Frage1", -1), 2);
    EXPECT_EQ(CRegUtil::getInt(path, "lastException", -1), 1);
    // Deleting a value that does not exist counts as success, since the wanted state is already
    // there.
    EXPECT_TRUE(CRegUtil::deleteValue(path, "niemals"));
    EXPECT_FALSE(fileBytes().isEmpty());
}

TEST_F(RegUtilTest, LanguagesWithAndWithoutDefault)
{
    CString lang = "unverändert";
    // Without the default flag a missing language answers false and leaves the variable as it was.
    // With the flag the answer is true and the language "DEU".
    EXPECT_FALSE(CRegUtil::getLanguage(lang, FALSE));
    EXPECT_EQ(lang, "unverändert");
    EXPECT_TRUE(CRegUtil::getLanguage(lang, TRUE));
    EXPECT_EQ(lang, "DEU");

    // The program and print languages are separate values of the edition's settings, so they can
    // differ.
    ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getAppRegPath(), "Language", "ENG"));
    ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getAppRegPath(), "PrintLanguage", "FRA"));
    EXPECT_TRUE(CRegUtil::getLanguage(lang, FALSE));
    EXPECT_EQ(lang, "ENG");
    EXPECT_TRUE(CRegUtil::getPrintLanguage(lang, TRUE));
    EXPECT_EQ(lang, "FRA");
}

// The library-file manager reads the user's connection again when asked, the online switch from the download key.
TEST_F(RegUtilTest, TheLibraryFilesManagerReadsTheConnectionAgainOnReInit)
{
    tvkLibraryFilesManager* manager = tvkLibraryFilesManager::getInstance();
    // The manager is one object for the whole process and may still hold what it read earlier, so
    // it is reset to the empty registry first.
    manager->reInit();
    EXPECT_EQ(manager->GetConnection(), tvkLibraryFilesManager::Connection{}) << "nothing stored: offline, no proxy";
    const CString key = CRegUtil::getConnectivityRegPath();
    EXPECT_EQ(key, CString("Software\\Firma Beispiel\\Connectivity\\"));
    // This value names the sub key below Connectivity that holds the online switch: "Lader" leads
    // to "Connectivity\Lader\ONLINEMODE". The proxy values lie directly in Connectivity.
    ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getCommonRegPath(), "DownloadComponentKey", "Lader"));
    ASSERT_TRUE(CRegUtil::writeInt(key + "Lader\\", "ONLINEMODE", 1));
    ASSERT_TRUE(CRegUtil::writeInt(key, "USEPROXY", 1));
    ASSERT_TRUE(CRegUtil::writeString(key, "PROXYADRESSE", "proxy.intern"));
    ASSERT_TRUE(CRegUtil::writeString(key, "PROXYPORT", "3128"));
    ASSERT_TRUE(CRegUtil::writeString(key, "PROXYOVERRIDE", "*.lokal"));
    ASSERT_TRUE(CRegUtil::writeString(key, "PROXYUSER", "planer"));
    EXPECT_FALSE(manager->GetConnection().online) << "kept until read again";
    manager->reInit();
    // In order: online, proxy in use, address, port, exceptions and user. The port stays text, as
    // it is stored.
    const tvkLibraryFilesManager::Connection expected{true, true, "proxy.intern", "3128", "*.lokal", "planer"};
    EXPECT_EQ(manager->GetConnection(), expected);
    // A component name that would lead out of the connection key is not followed.
    ASSERT_TRUE(CRegUtil::writeString(CRegUtil::getCommonRegPath(), "DownloadComponentKey", "..\\Lader"));
    // The refused name falls back to "Download". Nothing is stored there, so the manager goes
    // offline although "Lader" still holds a 1.
    EXPECT_EQ(CRegUtil::getOnlineModeRegPath(), key + "Download\\");
    manager->reInit();
    EXPECT_FALSE(manager->GetConnection().online);
}

TEST_F(RegUtilTest, CommonValuesAreEmptyUntilSet)
{
    EXPECT_EQ(CRegUtil::getRegisteredOwner(), "");
    EXPECT_EQ(CRegUtil::getProjektverwaltung(), "");
    EXPECT_EQ(CRegUtil::getOnlineUpdate2k(), "");
    EXPECT_EQ(CRegUtil::getAdrBuch(), "");
    // The install folder is looked up under InstalledPrograms by program name, and an unknown
    // program gives an empty text.
    EXPECT_EQ(CRegUtil::findInstalledProgramDir("Verwaltung"), "");

    const CString common = CRegUtil::getCommonRegPath();
    ASSERT_TRUE(CRegUtil::writeString(common, "RegisteredOwner", "Ingenieurbüro Muster"));
    ASSERT_TRUE(CRegUtil::writeString(common, "Projektverwaltung", "/opt/pv/pv"));
    ASSERT_TRUE(CRegUtil::writeString(common, "OnlineUpdate2k", "/opt/upd/upd"));
    ASSERT_TRUE(CRegUtil::writeString(common, "AdrBuch", "/opt/adr/adr"));
    ASSERT_TRUE(CRegUtil::writeString(common + "InstalledPrograms\\Verwaltung\\", "InstallDir", "/opt/verwaltung/"));
    EXPECT_EQ(CRegUtil::getRegisteredOwner(), "Ingenieurbüro Muster");
    EXPECT_EQ(CRegUtil::getProjektverwaltung(), "/opt/pv/pv");
    EXPECT_EQ(CRegUtil::getOnlineUpdate2k(), "/opt/upd/upd");
    EXPECT_EQ(CRegUtil::getAdrBuch(), "/opt/adr/adr");
    EXPECT_EQ(CRegUtil::findInstalledProgramDir("Verwaltung"), "/opt/verwaltung/");
    // The program name becomes a step of the key path, so one with a parent step finds nothing.
    EXPECT_EQ(CRegUtil::findInstalledProgramDir("..\\Verwaltung"), "");
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives the tests on file replacement a suite name of their own.
class RegUtilBatchTest : public RegUtilTest {};

TEST_F(RegUtilBatchTest, AWriteOutsideABatchReplacesTheFileOnlyWhenTheValueChanges)
{
    const CString key = CRegUtil::getAppRegPath();
    // The count may include replacements by earlier tests in the same process, so the tests
    // compare differences from this value.
    const int before = CRegUtil::getFileReplacements();
    ASSERT_TRUE(CRegUtil::writeInt(key, "Zoom", 3));
    EXPECT_EQ(CRegUtil::getFileReplacements(), before + 1);
    ASSERT_TRUE(CRegUtil::writeInt(key, "Zoom", 3));
    // Values are compared as the text they are stored as, so the string "3" equals the int 3 and
    // the file stays untouched.
    ASSERT_TRUE(CRegUtil::writeString(key, "Zoom", "3")) << "the same text is the same value";
    EXPECT_EQ(CRegUtil::getFileReplacements(), before + 1);
    ASSERT_TRUE(CRegUtil::writeInt(key, "Zoom", 4));
    EXPECT_EQ(CRegUtil::getFileReplacements(), before + 2);
    ASSERT_TRUE(CRegUtil::deleteValue(key, "Fehlt"));
    EXPECT_EQ(CRegUtil::getFileReplacements(), before + 2) << "nothing to delete writes nothing";
}

TEST_F(RegUtilBatchTest, ABatchWritesTheFileOnceAtItsEndAndOnlyWhenSomethingChanged)
{
    const CString key = CRegUtil::getAppRegPath();
    // Stored before the batch, so that writing the same value again inside it is no change.
    ASSERT_TRUE(CRegUtil::writeInt(key, "Bleibt", 1));
    const int before = CRegUtil::getFileReplacements();
    {
        CRegUtil::WriteBatch batch;
        {
            // Batches nest. Committing the inner one succeeds but writes nothing, because the
            // outer one is still open; the count is checked further down.
            CRegUtil::WriteBatch inner;
            EXPECT_TRUE(CRegUtil::writeInt(key, "Breite", 800));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(CRegUtil::writeString(key, "Datei1", "/home/a/Haus.pro"));
        EXPECT_TRUE(CRegUtil::writeInt(key, "Bleibt", 1));
        EXPECT_EQ(CRegUtil::getInt(key, "Breite", 0), 800) << "the batch's own reads see its writes";
        EXPECT_EQ(CRegUtil::getFileReplacements(), before) << "nothing written before the end";
        EXPECT_FALSE(fileBytes().contains("Breite")) << "the file on disk is the old one";
        // The explicit commit tells the caller whether the file was written. The end of the block
        // must not write a second time: the count afterwards is up by exactly one.
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(CRegUtil::getFileReplacements(), before + 1);
    QSettings after(CRegUtil::getRegistryFile().ToQString(), QSettings::IniFormat);
    EXPECT_EQ(after.value("Software/Firma Beispiel/HVAC Desk Pro/Settings/Breite").toInt(), 800);
    EXPECT_EQ(after.value("Software/Firma Beispiel/HVAC Desk Pro/Settings/Datei1").toString(), "/home/a/Haus.pro");

    {
        // Ends without a commit. Its one write repeats the stored 800, so its end has nothing to
        // save.
        CRegUtil::WriteBatch unchanged;
        EXPECT_TRUE(CRegUtil::writeInt(key, "Breite", 800));
        EXPECT_EQ(CRegUtil::getString(key, "Datei1"), "/home/a/Haus.pro");
    }
    EXPECT_EQ(CRegUtil::getFileReplacements(), before + 1) << "a batch that changed nothing leaves the file";
}

} // namespace
