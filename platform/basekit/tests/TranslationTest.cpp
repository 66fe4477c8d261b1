// Translation: context keys, per-module tables, interface and print
// language, table files and string-table texts.
#include "platform/basekit/Translation.h"

#include "PrintCString.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test here works on a module named after itself. The manager is shared and keeps one module
// per name, so entries added by one test do not show up in the next.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = CTranslationManager::GetInstance();
        module = manager->AddModule(CString(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        // The languages belong to the shared manager and would otherwise carry over into the next
        // test. ResetLanguage comes last to end a print language that a test made current.
        manager->SetLanguage("DEU");
        manager->SetPrintLanguage("DEU");
        manager->ResetLanguage();
    }
    bool writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        // A short write counts as a failure. The file is closed when f goes out of scope, so the
        // bytes are on disk before a test loads the table.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    CTranslationManager* manager = nullptr;
    CTranslationModule* module = nullptr;
    QTemporaryDir dir;
};

// A context is the part between an '@' at the very start and the next '@'. Both are needed:
// "@Keller" and "a@b@c" stay whole, while "@x@y@z" becomes "y@z".
TEST_F(TranslationTest, TextWithoutTranslationLosesOnlyAContext)
{
    struct Case {
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"@Keller@KG", "KG"},
        {"@@KG", "KG"},
        {"@Keller@", ""},
        {"@Keller", "@Keller"},           // no second '@': an ordinary text
        {"@", "@"},
        {"KG", "KG"},
        {"a@b@c", "a@b@c"},              // '@' not in front
        {"@Vorgabelayer HK Zeichnen@H____TEXTE", "H____TEXTE"},
        {"@x@y@z", "y@z"},               // only the first context is removed
    };
    // ENG has no entries in this module, so each lookup fails and the key itself is shown, which
    // must match what StripContext makes of it.
    manager->SetLanguage("ENG");
    for (const Case& c : cases) {
        EXPECT_EQ(module->TranslateText(c.key), c.shown) << c.key;
        EXPECT_EQ(CTranslationModule::StripContext(c.key), c.shown) << c.key;
    }
}

// The full key, context included, is what the table is searched for, so the same short text "KG"
// can have two translations side by side.
TEST_F(TranslationTest, ContextPicksTheTranslation)
{
    module->AddTranslation("ENG", "@Keller@KG", "BSMT");
    module->AddTranslation("ENG", "@Firma@KG", "LP");
    module->AddTranslation("ENG", "Heizung", "Heating");
    manager->SetLanguage("ENG");
    EXPECT_EQ(module->TranslateText("@Keller@KG"), "BSMT");
    EXPECT_EQ(module->TranslateText("@Firma@KG"), "LP");
    // A context with no entry is not looked up without its context.
    EXPECT_EQ(module->TranslateText("@Other@KG"), "KG");
    EXPECT_EQ(module->TranslateText("Heizung"), "Heating");

    // DEU needs no table: the keys are themselves the German texts, shown without their context.
    manager->SetLanguage("DEU");
    EXPECT_EQ(module->TranslateText("@Keller@KG"), "KG");
    EXPECT_EQ(module->TranslateText("Heizung"), "Heizung");
}

TEST_F(TranslationTest, ModulesAreRegisteredOncePerNameAndKeepTheirOwnTables)
{
    // Registering a known name again returns the existing module, so pointers to it and its table
    // stay good.
    CTranslationModule* again = manager->AddModule(module->GetModuleName());
    EXPECT_EQ(again, module);
    EXPECT_EQ(manager->FindModule(module->GetModuleName()), module);
    EXPECT_EQ(manager->FindModule("niemals registriert"), nullptr);

    CTranslationModule* other = manager->AddModule(module->GetModuleName() + "_other");
    ASSERT_NE(other, module);
    module->AddTranslation("ENG", "Rohr", "Pipe");
    manager->SetLanguage("ENG");
    EXPECT_EQ(module->TranslateText("Rohr"), "Pipe");
    // The entry for "Rohr" sits in the first module's table, and the other module does not fall
    // back to it.
    EXPECT_EQ(other->TranslateText("Rohr"), "Rohr");
}

TEST_F(TranslationTest, PrintLanguageIsSeparateAndCanBeMadeCurrent)
{
    module->AddTranslation("ENG", "Raum", "Room");
    module->AddTranslation("FRA", "Raum", "Pièce");
    manager->SetLanguage("ENG");
    manager->SetPrintLanguage("FRA");

    EXPECT_EQ(manager->GetActualLanguage(), "ENG");
    EXPECT_EQ(manager->GetActualPrintLanguage(), "FRA");
    EXPECT_EQ(module->TranslateText("Raum"), "Room");
    EXPECT_EQ(module->TranslatePrintText("Raum"), "Pièce");

    // From here TranslateText follows the print language. ResetLanguage goes back to the language
    // last chosen with SetLanguage, here ENG, not to the default.
    manager->UsePrintLanguage();
    EXPECT_EQ(manager->GetActualLanguage(), "FRA");
    EXPECT_EQ(module->TranslateText("Raum"), "Pièce");
    manager->ResetLanguage();
    EXPECT_EQ(module->TranslateText("Raum"), "Room");

    // An empty language name selects DEU.
    manager->SetLanguage("");
    EXPECT_EQ(manager->GetActualLanguage(), "DEU");
}

TEST_F(TranslationTest, TableFileEntriesEscapesAndMalformedLines)
{
    // One entry a line, key and translation parted by a single tab, after an optional UTF-8 byte
    // order mark. Lines may end in LF or CRLF. The doubled backslashes are C++ escapes: the file
    // itself holds a backslash and an n, which LoadTable turns into a line break.
    const QByteArray table =
        "\xEF\xBB\xBF# Tabelle\n"
        "Heizung\tHeating\r\n"
        "@Keller@KG\tBSMT\n"
        "Stammdaten\\nBaustoffe\tMaster data\\nMaterials\n"
        "Pfad\\\\Teil\tPath\\\\part\\tx\n"
        "\n"
        "ohne Tabulator\n"       // malformed: no tab
        "\tleerer Schlüssel\n"  // malformed: empty key
        "a\tb\tc\n"              // malformed: two tabs
        "Schlecht\\q\tbad\n"     // malformed: unknown escape
        "Größe\tSize\n";
    ASSERT_TRUE(writeFile("eng.txt", table));
    // Starting at -1 proves that LoadTable sets the count itself.
    int skipped = -1;
    ASSERT_TRUE(module->LoadTable("ENG", CString(dir.filePath("eng.txt")), &skipped));
    // The four malformed lines are counted, but not the comment or the blank line. They do not
    // stop the load either, as the entry for "Größe" after them is still found.
    EXPECT_EQ(skipped, 4);

    manager->SetLanguage("ENG");
    EXPECT_EQ(module->TranslateText("Heizung"), "Heating");
    EXPECT_EQ(module->TranslateText("@Keller@KG"), "BSMT");
    EXPECT_EQ(module->TranslateText("Stammdaten\nBaustoffe"), "Master data\nMaterials");
    EXPECT_EQ(module->TranslateText("Pfad\\Teil"), "Path\\part\tx");
    EXPECT_EQ(module->TranslateText("Größe"), "Size");
    EXPECT_EQ(module->TranslateText("Schlecht\\q"), "Schlecht\\q");
}

TEST_F(TranslationTest, UnreadableTablesAreRefusedAndAddNothing)
{
    // The bytes FF and FE never occur in valid UTF-8, so this table is refused.
    ASSERT_TRUE(writeFile("bad.txt", QByteArray("Heizung\tHeat\xFF\xFE\n")));
    EXPECT_FALSE(module->LoadTable("ENG", CString(dir.filePath("bad.txt"))));
    EXPECT_FALSE(module->LoadTable("ENG", CString(dir.filePath("missing.txt"))));
    manager->SetLanguage("ENG");
    EXPECT_EQ(module->TranslateText("Heizung"), "Heizung");
}

TEST_F(TranslationTest, StringTableTextsAreTranslated)
{
    // The number leads to a German text, and that text is then the key into the module's table.
    // The translation therefore has to be filed under the full text, line break included. An
    // unknown number or a null module gives an empty text.
    module->SetStringTableText(4711, "Neues Projekt\nLegt ein neues Projekt an");
    module->AddTranslation("ENG", "Neues Projekt\nLegt ein neues Projekt an", "New project\nCreates a new project");
    EXPECT_EQ(manager->GetStringTableText(4711, module), "Neues Projekt\nLegt ein neues Projekt an");
    manager->SetLanguage("ENG");
    EXPECT_EQ(manager->GetStringTableText(4711, module), "New project\nCreates a new project");
    EXPECT_EQ(manager->GetStringTableText(4712, module), "");
    EXPECT_EQ(manager->GetStringTableText(4711, nullptr), "");
}

} // namespace
