// The template chooser: list texts from the project's name, files that are
// left out, and when the chooser asks (none, one and three templates).

#include "app/TemplateChooser.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test gets a fixture of its own and with it a fresh temporary folder, which QTemporaryDir
// removes again at the end, so files written by one test can't turn up in the scan of another.
class TemplateChooserTest : public ::testing::Test {
protected:
    // Writes a real project file through CProjekt, with just the name in the ADR_PROJEKT address
    // set, so the list text has to come from that entry. Writing the same file name again replaces
    // the earlier file. A failed write is recorded, but the path is still returned.
    CString writeTemplate(const char* fileName, const char* projectName)
    {
        CProjekt prj;
        prj.getAllgProdaten()->m_adressen[CAllgProdaten::ADR_PROJEKT].name = projectName;
        const CString path(dir.filePath(fileName));
        EXPECT_TRUE(prj.WriteToFile(path));
        return path;
    }
    // Puts bytes into the folder that CProjekt would not write itself. It returns void because
    // ASSERT_TRUE needs that; a failure leaves just this helper, and the calling test goes on.
    void writeRaw(const char* fileName, const QByteArray& data)
    {
        QFile f(dir.filePath(fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Builds list entries without creating their files: the paths lie in the test folder, but
    // nothing is behind them.
    std::vector<TemplateChooser::Item> items(std::initializer_list<const char*> texts)
    {
        std::vector<TemplateChooser::Item> list;
        for (const char* t : texts) list.push_back({CString(t), CString(dir.filePath(QString(t) + ".pro"))});
        return list;
    }
    QTemporaryDir dir;
};

TEST_F(TemplateChooserTest, TheListTextIsTheProjectNameUnlessItIsAPlaceholder)
{
    // A placeholder gives way to the file's base name, here "Vorlage" from Vorlage.pro. Case
    // doesn't matter, but the whole name must match: "STANDARD" is replaced, while "Standardhaus"
    // merely begins with the word and stays.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Mehrfamilienhaus Nord", "Mehrfamilienhaus Nord"},
        {"", "Vorlage"},
        {"Standard", "Vorlage"},
        {"STANDARD", "Vorlage"},
        {"Unbenannt", "Vorlage"},
        {"unbenannt", "Vorlage"},
        {"Standardhaus", "Standardhaus"},
    };
    for (const auto& c : cases) {
        const CString path = writeTemplate("Vorlage.pro", c.name);
        CString text;
        ASSERT_TRUE(TemplateChooser::ReadListText(path, text)) << c.name;
        EXPECT_EQ(text, CString(c.expected)) << c.name;
    }
}

TEST_F(TemplateChooserTest, FilesThatAreNoReadableProjectsAreLeftOut)
{
    // B is written before A, so the order expected below can't come from the order of creation.
    writeTemplate("B Büro.pro", "Bürogebäude");
    writeTemplate("A Haus.pro", "Unbenannt");
    writeRaw("C Fremd.pro", "ANDERES-FORMAT 1\n+Projekt\n");
    // The header line is right, but the text breaks off inside an element, after a field name
    // without a value. A good first line alone must not be enough.
    writeRaw("D Kaputt.pro", "HVACDESK-PROJEKT 1\n+Projekt\n  +E\n   .Typ");
    // The bytes 0xFF and 0xFE occur in no valid UTF-8 text. The explicit length makes the array
    // independent of a terminating zero.
    writeRaw("E Binär.pro", QByteArray("HVACDESK-PROJEKT 1\n\xff\xfe+Projekt\n", 23));
    // Nothing stands before the extension, so there is no base name that could serve as list text.
    writeRaw(".pro", "HVACDESK-PROJEKT 1\n+Projekt\n");
    // This one is a proper project file; its extension alone keeps it out of the list.
    writeTemplate("F Anderes.txt", "Kein Projekt");
    QFile big(dir.filePath("G Groß.pro"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte above the limit. resize sets the length without the test having to build that much
    // data in memory.
    ASSERT_TRUE(big.resize(TemplateChooser::MaxTemplateSize + 1));
    big.close();

    const auto list = TemplateChooser::Scan(CString(dir.path()), ".pro");
    // Two of the eight files remain. The assertion ends the test on any other size, so the
    // indexing below stays in range.
    ASSERT_EQ(list.size(), 2u);
    // The project is called "Unbenannt", a placeholder, so the base name of its file is listed.
    EXPECT_EQ(list[0].text, CString("A Haus"));
    EXPECT_EQ(list[1].text, CString("Bürogebäude"));
    EXPECT_EQ(list[1].path, CString(dir.filePath("B Büro.pro")));
    // The path is found although "b" is written small here and large in the list; the result is an
    // index, with -1 for no match.
    EXPECT_EQ(TemplateChooser::FindByPath(list, CString(dir.filePath("b büro.pro"))), 1);
    EXPECT_EQ(TemplateChooser::FindByPath(list, CString(dir.filePath("Standard.pro"))), -1);
    EXPECT_TRUE(TemplateChooser::Scan(CString(dir.filePath("fehlt")), ".pro").empty());
}

TEST_F(TemplateChooserTest, NoneOrOneTemplateEndsAtOnceAndKeepsTheFirstUse)
{
    // Runs with both starting values, because a flag that is merely set to a fixed value would
    // pass with one of them.
    for (bool first : {true, false}) {
        bool firstUse = first;
        // An empty list leaves nothing to select, which is -1; a single entry is taken as index 0
        // without a question.
        auto none = TemplateChooser::Decide({}, -1, firstUse);
        EXPECT_FALSE(none.ask);
        EXPECT_EQ(none.selected, -1);
        auto one = TemplateChooser::Decide(items({"Bürogebäude"}), -1, firstUse);
        EXPECT_FALSE(one.ask);
        EXPECT_EQ(one.selected, 0);
        EXPECT_EQ(firstUse, first);
    }
}

TEST_F(TemplateChooserTest, ThreeTemplatesAskFromTheSecondUseOn)
{
    // On the first use the default item wins, then an entry whose text has "standard" in it in
    // either case, as "standard Büro" at index 1; with neither, the chooser asks with nothing
    // selected. Later uses ask in each case and preselect the default item or, without one, index
    // 0.
    const struct {
        const char* what;
        std::vector<const char*> texts;
        int defaultItem;
        bool askFirst;
        int selectedFirst;
        int selectedLater;
    } cases[] = {
        {"default template", {"Altbau", "Neubau", "Standard"}, 2, false, 2, 2},
        {"no default, one named standard", {"Altbau", "standard Büro", "Zweites"}, -1, false, 1, 0},
        {"neither", {"Altbau", "Neubau", "Zweites"}, -1, true, -1, 0},
    };
    for (const auto& c : cases) {
        std::vector<TemplateChooser::Item> list;
        for (const char* t : c.texts) list.push_back({CString(t), CString(t)});
        // Set anew for each case, since the first decision clears it.
        bool firstUse = true;
        auto first = TemplateChooser::Decide(list, c.defaultItem, firstUse);
        EXPECT_EQ(first.ask, c.askFirst) << c.what;
        EXPECT_EQ(first.selected, c.selectedFirst) << c.what;
        // The flag is cleared even when the first use had to ask, so the next call with the same
        // list counts as a later one.
        EXPECT_FALSE(firstUse) << c.what;
        auto later = TemplateChooser::Decide(list, c.defaultItem, firstUse);
        EXPECT_TRUE(later.ask) << c.what;
        EXPECT_EQ(later.selected, c.selectedLater) << c.what;
    }
}

} // namespace

// The shipped templates: the chooser lists both; read as a template each
// gives its building of the table, its hidden section and a supply element,
// with every module off; the first use of a run takes "Standard.pro".
TEST(ShippedTemplates, BothListAndGiveTheirBuildings)
{
    // The closing slash is needed: file names are appended to this folder directly further down.
    const CString folder(QStringLiteral(HVACAPP_SOURCE_DIR "/data/User-Standards/Templates/"));
    const std::vector<TemplateChooser::Item> shipped = TemplateChooser::Scan(folder, ".pro");
    ASSERT_EQ(shipped.size(), 2u);
    // The order follows the file names, Mehrfamilienhaus.pro before Standard.pro; sorted by list
    // text, "Einfamilienhaus" would come first.
    EXPECT_EQ(shipped[0].text, CString("Mehrfamilienhaus"));
    EXPECT_EQ(shipped[1].text, CString("Einfamilienhaus"));
    const int standard = TemplateChooser::FindByPath(shipped, folder + "Standard.pro");
    ASSERT_EQ(standard, 1);
    bool firstUse = true;
    const TemplateChooser::Decision first = TemplateChooser::Decide(shipped, standard, firstUse);
    EXPECT_FALSE(first.ask);
    EXPECT_EQ(first.selected, standard);

    // The expected values of one storey. A basement has a negative height, and an empty apartment
    // list means that the storey must have no children.
    struct Storey {
        int number;
        const char* name;
        double height, slab;
        std::vector<const char*> apartments;
    };
    const struct {
        const char* file;
        const char* building;
        int apartmentSetting;
        std::vector<Storey> storeys;
    } templates[] = {
        {"Standard.pro", "Einfamilienhaus", 0,
         {{-1, "Keller", -2.50, 0.20, {}}, {0, "Erdgeschoss", 2.75, 0.20, {}}, {1, "Obergeschoss", 2.75, 0.20, {}}}},
        {"Mehrfamilienhaus.pro", "Mehrfamilienhaus", 1,
         {{-1, "Keller", -2.60, 0.25, {}},
          {0, "Erdgeschoss", 2.80, 0.22, {"Wohnung 1", "Wohnung 2"}},
          {1, "Obergeschoss", 2.80, 0.22, {"Wohnung 3", "Wohnung 4"}},
          {2, "Obergeschoss", 2.80, 0.22, {"Wohnung 5", "Wohnung 6"}},
          {3, "Obergeschoss", 2.80, 0.22, {"Wohnung 7", "Wohnung 8"}}}},
    };
    for (const auto& t : templates) {
        SCOPED_TRACE(t.file);
        CProjekt prj;
        ASSERT_TRUE(prj.ReadFromFile(folder + t.file, 1)) << prj.GetLastFileError().ToUtf8();
        prj.InitNewProjekt();
        const CAllgProdaten* data = prj.getAllgProdaten();
        EXPECT_FALSE(data->useBauabschnitte());
        EXPECT_EQ(data->getWohnungen(), t.apartmentSetting);
        ASSERT_EQ(prj.getGebaeudeRootItem()->CountChildrenOfType(PRO_GEBAEUDE), 1);
        const CProElement* building = prj.getCurGebaeude();
        EXPECT_EQ(building->GetName(), CString(t.building));
        // The storeys hang below a single hidden section and not directly below the building, so
        // the checks go down one level more.
        ASSERT_EQ(building->GetChildCount(), 1);
        const CProElement* section = building->GetChild(0);
        EXPECT_EQ(section->GetType(), PRO_BAUABSCHNITT);
        EXPECT_TRUE(section->HasFlag(PRO_FLAG_HIDDEN));
        ASSERT_EQ(section->GetChildCount(), static_cast<int>(t.storeys.size()));
        for (size_t i = 0; i < t.storeys.size(); ++i) {
            // The cast gives null for a child of another type, and the assertion stops before it
            // is used. Comparing by index also checks the order of the storeys.
            const auto* storey = dynamic_cast<const Geschoss*>(section->GetChild(static_cast<int>(i)));
            ASSERT_NE(storey, nullptr);
            EXPECT_EQ(storey->getNummer(), t.storeys[i].number);
            EXPECT_EQ(storey->GetName(), CString(t.storeys[i].name));
            EXPECT_DOUBLE_EQ(storey->getGeHoehe(), t.storeys[i].height);
            EXPECT_DOUBLE_EQ(storey->getDeDicke(), t.storeys[i].slab);
            // Comparing whole lists checks number, order and names of the apartments at once.
            std::vector<CString> apartments, expected;
            for (int k = 0; k < storey->GetChildCount(); ++k) {
                EXPECT_EQ(storey->GetChild(k)->GetType(), PRO_WOHNUNG);
                EXPECT_FALSE(storey->GetChild(k)->HasFlag(PRO_FLAG_HIDDEN));
                apartments.push_back(storey->GetChild(k)->GetName());
            }
            for (const char* name : t.storeys[i].apartments) expected.push_back(CString(name));
            EXPECT_EQ(apartments, expected);
        }
        ASSERT_EQ(prj.getStrangsRootItem()->CountChildrenOfType(PRO_KESSEL), 1);
        EXPECT_EQ(prj.getCurKessel()->GetName(), CString("Versorgung"));
        // Neither reading the template nor InitNewProjekt may leave the project marked as changed.
        EXPECT_FALSE(prj.IsModified());
    }
}
