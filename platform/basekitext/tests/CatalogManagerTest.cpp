// The catalogue manager: description files read in name order, files that
// must be skipped (each with one log line), lists by category, filter and
// restriction, data per category, and catalogues registered in memory.
#include "platform/basekitext/tvkCatalogManager.h"

#include "platform/basekit/CLogger.h"
#include "platform/model3d/TvkAppDbx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes small catalogue trees to temporary folders, has the shared catalogue manager read them
// and compares the ids it lists. The manager is released before and after each test, because a
// single instance would otherwise carry catalogues into the next one. The logger runs in a folder
// of its own, so the entries about skipped files can be counted. Trees can also be registered
// directly from memory and are then found by the same lookups.
[[maybe_unused]] void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

// An empty id or root path leaves its leaf out altogether, which is how the tests build incomplete
// descriptions. The id is also worked into the Info and Data leaves so that a result can be traced
// to its catalogue: "A" gives "tw_A.tec:zweiter" and "MMD A".
CNode catalogTree(const CString& id, const CString& name, const CString& categories, const CString& rootPath = {})
{
    CNode root("Catalog");
    if (!id.IsEmpty()) root.AddLeaf("ID", id);
    root.AddLeaf("DisplayName", name);
    if (!rootPath.IsEmpty()) root.AddLeaf("RootPath", rootPath);
    root.AddLeaf("Categories", categories);
    CNode* info = root.AddChild("Info");
    info->AddLeaf("TecFile_TW", CString("tw_") + id + ".tec:zweiter");
    CNode* data = root.AddChild("Data");
    data->AddLeaf("RS_TW", CString("MMD ") + id);
    return root;
}

class CatalogManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(logDir.isValid());
        tvkCatalogManager::release();
        // The folder is set before the start, so that the log opened there holds this test's
        // entries alone.
        ASSERT_TRUE(CLogger::SetLogDir(CString(logDir.path())));
        ASSERT_TRUE(CLogger::Start());
    }
    void TearDown() override
    {
        // Stopped here, while the log folder still exists; the fixture's members are destroyed
        // only after TearDown.
        CLogger::Stop();
        tvkCatalogManager::release();
        // One test sets a support folder of its own, and the empty path takes it back for the
        // tests that follow.
        TvkAppDbx::SetSupportFolder(CString());
    }

    CString folder(const QString& name) const
    {
        QDir(dir.path()).mkpath(name);
        return CString(dir.filePath(name));
    }
    static void writeText(const CString& folder, const QString& file, const QByteArray& text)
    {
        QFile f(QDir(folder.ToQString()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text), text.size());
    }
    static void writeTree(const CString& folder, const QString& file, const CNode& tree)
    {
        ASSERT_TRUE(tree.WriteToFile(CString(QDir(folder.ToQString()).filePath(file))));
    }
    // Log entries naming a skipped catalogue file.
    static std::vector<std::string> skippedLines()
    {
        std::vector<std::string> lines;
        QFile f(CLogger::GetLogFile().ToQString());
        if (!f.open(QIODevice::ReadOnly)) return lines;
        // The search is for the wording of the log message, so a change to that text in the
        // manager has to be made here too.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.contains("Katalogdatei übersprungen")) lines.push_back(line.toStdString());
        return lines;
    }
    static std::vector<std::string> ids(const CString& category, const CString& filter = {},
                                        const tvkCatalogRestriction* restriction = nullptr)
    {
        CArray<tvkCatalogInfo*> list;
        tvkCatalogManager::getInstance()->getCatalogList(list, filter, category, restriction);
        std::vector<std::string> result;
        // The ids keep the order of the manager's list, so comparing the result checks the order
        // as well as the content.
        for (INT_PTR i = 0; i < list.GetSize(); ++i) result.push_back(list[i]->getStrID().ToUtf8());
        return result;
    }

    QTemporaryDir dir;
    QTemporaryDir logDir;
};

TEST_F(CatalogManagerTest, FilesAreReadInNameOrderFolderByFolder)
{
    const CString first = folder("eins");
    const CString second = folder("zwei");
    // "b" is written before "a", so reading in the order of creation would give the wrong
    // sequence.
    writeTree(first, "b.info", catalogTree("B", "Katalog B", "RS_TW:TEC_TW"));
    writeTree(first, "a.info", catalogTree("A", "Katalog A", "RS_TW"));
    // A complete tree, but without the .info ending: it is neither counted nor logged as skipped.
    writeTree(first, "c.txt", catalogTree("TXT", "keine Beschreibung", "RS_TW"));
    // "0.info" would come first if the files of both folders were sorted together. Z is expected
    // last, which shows that the first folder is finished before the second begins.
    writeTree(second, "0.info", catalogTree("Z", "Katalog Z", "TEC_HZ:RS_TW", "/opt/kataloge/z/"));
    CStringArray folders;
    folders.Add(first);
    // The trailing slash checks that a folder may be given with or without one.
    folders.Add(second + "/");

    EXPECT_EQ(tvkCatalogManager::getInstance()->init("Desktop.info", "DE", folders), 3);
    EXPECT_EQ(ids("RS_TW"), (std::vector<std::string>{"A", "B", "Z"}));
    // Categories are separated by colons, so B, with "RS_TW:TEC_TW", appears in both lists.
    EXPECT_EQ(ids("TEC_TW"), (std::vector<std::string>{"B"}));
    EXPECT_EQ(ids("TEC_HZ"), (std::vector<std::string>{"Z"}));
    EXPECT_TRUE(ids("TEC_GAS").empty());

    const tvkCatalogInfo* a = tvkCatalogManager::getInstance()->findCatalogInfo("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getStrDisplayName(), CString("Katalog A"));
    // An empty root path is the file's own folder.
    EXPECT_EQ(a->getStrRootPath(), first + "/");
    EXPECT_EQ(tvkCatalogManager::getInstance()->findCatalogInfo("Z")->getStrRootPath(), CString("/opt/kataloge/z/"));
    ASSERT_NE(a->getOrgInfoRootNode(), nullptr);
    EXPECT_EQ(a->getOrgInfoRootNode()->GetStrValue("TecFile_TW"), CString("tw_A.tec:zweiter"));
    EXPECT_EQ(tvkCatalogManager::getInstance()->ensureMMDLoaded(a, "RS_TW"), CString("MMD A"));
    // The answer is the Data leaf named like the category. A has none for TEC_TW, and that gives
    // an empty text, as does a null catalogue.
    EXPECT_EQ(tvkCatalogManager::getInstance()->ensureMMDLoaded(a, "TEC_TW"), CString());
    EXPECT_EQ(tvkCatalogManager::getInstance()->ensureMMDLoaded(nullptr, "RS_TW"), CString());
    EXPECT_EQ(tvkCatalogManager::getInstance()->getIndexName(), CString("Desktop.info"));
    EXPECT_TRUE(skippedLines().empty());
}

TEST_F(CatalogManagerTest, DamagedFilesAreSkippedEachWithOneLogLine)
{
    const CString place = folder("kataloge");
    // The leading digits fix the reading order, which decides which of two equal ids comes first
    // and in what order the log lines appear.
    writeTree(place, "1_gut.info", catalogTree("GUT", "Gut", "RS_TW"));
    writeText(place, "2_kaputt.info", "%NODETREE 1 :\n+Catalog\n.ID:X\n"); // never closed
    writeText(place, "3_text.info", "nur Text\n");
    writeTree(place, "4_ohne_id.info", catalogTree(CString(), "Ohne", "RS_TW"));
    CNode otherRoot = catalogTree("ANDERS", "Andere Wurzel", "RS_TW");
    // Everything else in this tree is valid, so the name of the root alone causes the refusal.
    otherRoot.SetName("Katalog");
    writeTree(place, "5_wurzel.info", otherRoot);
    writeTree(place, "6_doppelt.info", catalogTree("GUT", "Noch einmal", "RS_TW"));
    // One byte above the limit, the smallest size that has to be refused.
    writeText(place, "7_gross.info", QByteArray(tvkCatalogManager::MaxFileBytes + 1, ' '));
    CStringArray folders;
    folders.Add(place);

    EXPECT_EQ(tvkCatalogManager::getInstance()->init("Desktop.info", CString(), folders), 1);
    EXPECT_EQ(ids("RS_TW"), (std::vector<std::string>{"GUT"}));
    EXPECT_EQ(tvkCatalogManager::getInstance()->findCatalogInfo("GUT")->getStrDisplayName(), CString("Gut"));
    const std::vector<std::string> lines = skippedLines();
    // Seven files, one of them accepted, leave six lines; the loop then matches them to the file
    // names in reading order.
    ASSERT_EQ(lines.size(), 6u);
    const char* names[] = {"2_kaputt", "3_text", "4_ohne_id", "5_wurzel", "6_doppelt", "7_gross"};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(names[i]), std::string::npos) << lines[i];
}

TEST_F(CatalogManagerTest, WithoutFoldersTheStandardDataFoldersCatalogsAreRead)
{
    const CString support = folder("support");
    QDir(support.ToQString()).mkpath("Standard/Catalogs");
    writeTree(support + "/Standard/Catalogs", "k.info", catalogTree("STD", "Standard", "TEC_HZ"));
    TvkAppDbx::SetSupportFolder(support + "/");

    EXPECT_EQ(tvkCatalogManager::getInstance()->init("Desktop.info", CString(), CStringArray()), 1);
    EXPECT_EQ(ids("TEC_HZ"), (std::vector<std::string>{"STD"}));

    // A second init forgets what the first read.
    CStringArray none;
    // This folder exists but is empty. As the list itself is not empty, the standard folder is not
    // used instead, and the count is 0.
    none.Add(folder("leer"));
    EXPECT_EQ(tvkCatalogManager::getInstance()->init("Desktop.info", CString(), none), 0);
    EXPECT_TRUE(ids("TEC_HZ").empty());
    EXPECT_EQ(tvkCatalogManager::getInstance()->findCatalogInfo("STD"), nullptr);
}

TEST_F(CatalogManagerTest, ListsFollowCategoryFilterAndRestriction)
{
    tvkCatalogManager* manager = tvkCatalogManager::getInstance();
    CString fault;
    for (const char* id : {"HERST_1", "HERST_2", "ANDERE"})
        ASSERT_NE(manager->registerCatalog(catalogTree(id, id, "RS_TW"), "/k/", fault), nullptr) << fault.ToUtf8();
    // The same id twice is refused, and the first stays.
    EXPECT_EQ(manager->registerCatalog(catalogTree("HERST_1", "zwei", "RS_TW"), "/k/", fault), nullptr);
    EXPECT_FALSE(fault.IsEmpty());
    EXPECT_EQ(manager->findCatalogInfo("HERST_1")->getStrDisplayName(), CString("HERST_1"));

    // Catalogues registered from memory are listed in the order of registration, not by name, so
    // ANDERE comes last.
    EXPECT_EQ(ids("RS_TW"), (std::vector<std::string>{"HERST_1", "HERST_2", "ANDERE"}));
    // The filter takes a wildcard and ignores case, unlike findCatalogInfo, which does not find
    // "herst_1" further down.
    EXPECT_EQ(ids("RS_TW", "herst_*"), (std::vector<std::string>{"HERST_1", "HERST_2"}));
    EXPECT_TRUE(ids("").empty());
    CArray<tvkCatalogInfo*> list;
    list.Add(manager->findCatalogInfo("ANDERE"));
    manager->getCatalogList(list, CString(), nullptr);
    EXPECT_TRUE(list.IsEmpty()); // a null category lists nothing, and the list is replaced

    tvkCatalogRestriction restriction;
    restriction.deactivated.Add("HERST_2");
    EXPECT_EQ(ids("RS_TW", CString(), &restriction), (std::vector<std::string>{"HERST_1", "ANDERE"}));
    // Once `activated` holds an id, only the ids in it are listed. HERST_2 is now in both lists
    // and still missing from the result, so being deactivated wins.
    restriction.activated.Add("ANDERE");
    restriction.activated.Add("HERST_2");
    EXPECT_EQ(ids("RS_TW", CString(), &restriction), (std::vector<std::string>{"ANDERE"}));

    EXPECT_EQ(manager->findCatalogInfo(""), nullptr);
    EXPECT_EQ(manager->findCatalogInfo("herst_1"), nullptr);
    tvkCatalogManager::release();
    // getInstance() after the release starts again with an empty manager.
    EXPECT_EQ(tvkCatalogManager::getInstance()->getCount(), 0);
}

TEST_F(CatalogManagerTest, ACatalogWithoutInfoOrDataAnswersEmptyTexts)
{
    CNode bare("Catalog");
    bare.AddLeaf("ID", "NACKT");
    CString fault;
    const tvkCatalogInfo* info = tvkCatalogManager::getInstance()->registerCatalog(bare, "/k/", fault);
    ASSERT_NE(info, nullptr);
    // Without an Info branch there is still a node to read from, one without leaves, so callers
    // get empty texts rather than a null pointer.
    ASSERT_NE(info->getOrgInfoRootNode(), nullptr);
    EXPECT_EQ(info->getOrgInfoRootNode()->GetLeafCount(), 0);
    EXPECT_EQ(info->getStrRootPath(), CString("/k/"));
    EXPECT_EQ(info->getCategories().GetSize(), 0);
    EXPECT_EQ(tvkCatalogManager::getInstance()->ensureMMDLoaded(info, "RS_TW"), CString());
    EXPECT_TRUE(ids("RS_TW").empty());
}

} // namespace
