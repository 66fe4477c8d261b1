// The template chooser: list texts from the project's name, files that are
// left out, and when the chooser asks (none, one and three templates).

#include "app/TemplateChooser.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProjekt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class TemplateChooserTest : public ::testing::Test {
protected:
    CString writeTemplate(const char* fileName, const char* projectName)
    {
        CProjekt prj;
        prj.getAllgProdaten()->m_adressen[CAllgProdaten::ADR_PROJEKT].name = projectName;
        const CString path(dir.filePath(fileName));
        EXPECT_TRUE(prj.WriteToFile(path));
        return path;
    }
    void writeRaw(const char* fileName, const QByteArray& data)
    {
        QFile f(dir.filePath(fileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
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
    writeTemplate("B Büro.pro", "Bürogebäude");
    writeTemplate("A Haus.pro", "Unbenannt");
    writeRaw("C Fremd.pro", "ANDERES-FORMAT 1\n+Projekt\n");
    writeRaw("D Kaputt.pro", "HVACDESK-PROJEKT 1\n+Projekt\n  +E\n   .Typ");
    writeRaw("E Binär.pro", QByteArray("HVACDESK-PROJEKT 1\n\xff\xfe+Projekt\n", 23));
    writeRaw(".pro", "HVACDESK-PROJEKT 1\n+Projekt\n");
    writeTemplate("F Anderes.txt", "Kein Projekt");
    QFile big(dir.filePath("G Groß.pro"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(TemplateChooser::MaxTemplateSize + 1));
    big.close();

    const auto list = TemplateChooser::Scan(CString(dir.path()), ".pro");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text, CString("A Haus"));
    EXPECT_EQ(list[1].text, CString("Bürogebäude"));
    EXPECT_EQ(list[1].path, CString(dir.filePath("B Büro.pro")));
    EXPECT_EQ(TemplateChooser::FindByPath(list, CString(dir.filePath("b büro.pro"))), 1);
    EXPECT_EQ(TemplateChooser::FindByPath(list, CString(dir.filePath("Standard.pro"))), -1);
    EXPECT_TRUE(TemplateChooser::Scan(CString(dir.filePath("fehlt")), ".pro").empty());
}

TEST_F(TemplateChooserTest, NoneOrOneTemplateEndsAtOnceAndKeepsTheFirstUse)
{
    for (bool first : {true, false}) {
        bool firstUse = first;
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
        bool firstUse = true;
        auto first = TemplateChooser::Decide(list, c.defaultItem, firstUse);
        EXPECT_EQ(first.ask, c.askFirst) << c.what;
        EXPECT_EQ(first.selected, c.selectedFirst) << c.what;
        EXPECT_FALSE(firstUse) << c.what;
        auto later = TemplateChooser::Decide(list, c.defaultItem, firstUse);
        EXPECT_TRUE(later.ask) << c.what;
        EXPECT_EQ(later.selected, c.selectedLater) << c.what;
    }
}

} // namespace
