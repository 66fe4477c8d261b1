// The symbol-file manager: which files it collects in which order, the
// look-up by block name, refused files, and files changing between two
// collections.

#include "platform/basekit/CLogger.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/model3d/TvkAppDbx.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// A symbol file with one page of the given block names.
QByteArray symbolFile(const char* page, std::initializer_list<const char*> blocks)
{
    // The block names go into the text as they are, so "S_701:alt" becomes a leaf with two values.
    QByteArray text = "%NODETREE 1 :\n+Symbole\n  +Pages\n    +Page\n      .DisplayName:";
    text += page;
    text += "\n";
    for (const char* block : blocks) {
        text += "      +Symbol\n        .BlockName:";
        text += block;
        text += "\n        .DisplayName:";
        text += page;
        text += "\n      -\n";
    }
    // Closes the page, "Pages" and the root; without these lines the tree is incomplete and the
    // file refused.
    return text + "    -\n  -\n-\n";
}

// Gives each test a support folder of its own, while the manager is the one instance of the
// process and carries its lists from test to test. SetUp and TearDown therefore both collect, so
// that no test sees the files of another.
class SymbolFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before CollectFiles, which asks TvkAppDbx for the folders each time it runs.
        TvkAppDbx::SetSupportFolder(CString(support.path()));
        // Written before the file that sorts ahead of it, so the order the tests expect cannot
        // come from the order of writing.
        put("Standard", "Sanitaer", "Generator_Sanitary_B.sym", symbolFile("Zweite", {"S_B1"}));
        put("Standard", "Sanitaer", "Generator_Sanitary.sym", symbolFile("Erste", {"S_701:alt", "S_702"}));
        put("Standard", "Sanitaer", "Werkzeuge.sym", symbolFile("Werkzeug", {"S_W1"}));
        // The nodes are opened but never closed, so this file is refused in each SetUp.
        put("Standard", "Sanitaer", "Generator_Sanitary_Kaputt.sym", "%NODETREE 1 :\n+Symbole\n  +Pages\n");
        // A good tree under another extension; only the name keeps it out.
        put("Standard", "Sanitaer", "Generator_Sanitary_Notiz.txt", symbolFile("Notiz", {"S_N1"}));
        // Repeats S_702 of the sanitary file, to show which trade wins.
        put("Standard", "Heizung", "Generator_Heating.sym", symbolFile("Heizung", {"H_701", "S_702"}));
        // Repeats S_701 of the standard file, to show that the standard files come first.
        put("User", "Sanitaer", "Generator_Sanitary_Eigene.sym", symbolFile("Eigene", {"S_701", "S_E1"}));
        manager->CollectFiles();
        // Collecting the new files has raised the flag; lowered here, it tells a test only about
        // its own changes.
        manager->FilesChanged = FALSE;
    }
    void TearDown() override
    {
        // Later tests find no files of this one.
        TvkAppDbx::SetSupportFolder(CString(support.path() + "/leer"));
        // Runs while the support folder is one that does not exist, so all lists become empty. The
        // file objects themselves stay with the manager.
        manager->CollectFiles();
        TvkAppDbx::SetSupportFolder(CString());
    }
    QString put(const char* root, const char* trade, const char* name, const QByteArray& bytes)
    {
        const QString folder = support.path() + "/" + root + "/Symbol Toolbars/" + trade;
        QDir().mkpath(folder);
        const QString path = folder + "/" + name;
        // Closed when it goes out of scope, so the bytes are on disk before the next collection
        // looks at size and time.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    std::vector<CString> namesFor(const char* prefix, const char* key)
    {
        CArray<CSymbolFile*> files;
        const int n = manager->GetFilesForTrade(CString(prefix), files, CString(key), 0);
        std::vector<CString> names;
        for (INT_PTR i = 0; i < files.GetSize(); ++i) names.push_back(files[i]->GetShortName());
        // The number answered must agree with the array that was filled.
        EXPECT_EQ(n, static_cast<int>(names.size()));
        return names;
    }
    // Answers "-" for null, so that a table can expect a missing symbol in the same way as a page
    // name.
    CString pageOf(const CNode* symbol) { return symbol ? symbol->GetParent()->GetStrValue(CString("DisplayName")) : CString("-"); }

    QTemporaryDir support;
    CSymbolFileManager* manager = CSymbolFileManager::GetInstance();
};

TEST_F(SymbolFileManagerTest, TradesGiveTheirStandardThenTheirUserFilesByName)
{
    using Names = std::vector<CString>;
    // The prefix and the key are tried in other case as well. "G" is a known trade without files,
    // "X" and the empty prefix are no trades at all; the three give the same empty answer.
    const struct {
        const char* prefix;
        const char* key;
        Names names;
    } cases[] = {
        {"S", "Generator_Sanitary", {"Generator_Sanitary", "Generator_Sanitary_B", "Generator_Sanitary_Eigene"}},
        {"s", "generator_sanitary", {"Generator_Sanitary", "Generator_Sanitary_B", "Generator_Sanitary_Eigene"}},
        {"S", "", {"Generator_Sanitary", "Generator_Sanitary_B", "Werkzeuge", "Generator_Sanitary_Eigene"}},
        {"S", "Werk", {"Werkzeuge"}},
        {"H", "Generator_Heating", {"Generator_Heating"}},
        {"H", "Generator_Sanitary", {}},
        {"G", "Generator_Gas", {}}, // a trade without a folder
        {"X", "", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(namesFor(c.prefix, c.key), c.names) << c.prefix << " " << c.key;

    CArray<CSymbolFile*> files;
    manager->GetFilesForTrade(CString("S"), files, CString("Generator_Sanitary"), 0);
    ASSERT_EQ(files.GetSize(), 3);
    // The user file comes last although "Eigene" would sort before "Werkzeuge"; its path must
    // contain the user folder, that of the first file must not.
    EXPECT_GE(files[2]->GetPath().ToQString().indexOf(TvkAppDbx::Get(7).ToQString(), 0, Qt::CaseInsensitive), 0);
    EXPECT_LT(files[0]->GetPath().ToQString().indexOf(TvkAppDbx::Get(7).ToQString(), 0, Qt::CaseInsensitive), 0);
    // The array is emptied before it is filled.
    manager->GetFilesForTrade(CString("X"), files, CString(), 0);
    EXPECT_EQ(files.GetSize(), 0);
}

TEST_F(SymbolFileManagerTest, LookupFindsTheFirstSymbolByItsBlockNameIgnoringCase)
{
    // A name must match the whole first value: "S_70" is only the beginning of one, and
    // "S_701:alt" is the leaf's text with both values.
    const struct {
        const char* block;
        const char* page;
    } cases[] = {
        {"S_701", "Erste"},  // the first value of "S_701:alt"; the user file's S_701 comes later
        {"s_701", "Erste"},
        {"S_702", "Erste"},  // sanitary before heating
        {"H_701", "Heizung"},
        {"S_E1", "Eigene"},
        {"S_W1", "Werkzeug"}, // looked up in every file, not only the generator's
        {"S_701:alt", "-"},
        {"S_70", "-"},
        {"S_N1", "-"},       // not a ".sym" file
        {"", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(pageOf(manager->LookupSymbol(CString(c.block))), CString(c.page)) << c.block;
}

TEST_F(SymbolFileManagerTest, ASymbolTakenOutOfItsFileIsNoLongerFound)
{
    CNode* first = manager->LookupSymbol(CString("S_701"));
    ASSERT_NE(first, nullptr);
    // The look-ups before the removal have built the index, so the test would fail if
    // SymbolsChanged did not discard it.
    ASSERT_NE(manager->LookupSymbol(CString("S_E1")), nullptr);
    // The palette takes a user symbol out and says so: the user file's own
    // S_701 is found now, and S_E1 no more.
    CNode* page = manager->LookupSymbol(CString("S_E1"))->GetParent();
    // The argument is looked up before anything is removed, so the index still answers it.
    page->RemoveChild(manager->LookupSymbol(CString("S_E1")));
    first->GetParent()->RemoveChild(first);
    // Until this call the index still points to both removed nodes, so no look-up may come between
    // the removal and it.
    manager->SymbolsChanged();
    EXPECT_EQ(pageOf(manager->LookupSymbol(CString("S_701"))), CString("Eigene"));
    EXPECT_EQ(manager->LookupSymbol(CString("S_E1")), nullptr);
}

TEST_F(SymbolFileManagerTest, ABadFileIsLoggedOnceAndTheOthersStillLoad)
{
    QTemporaryDir logs;
    ASSERT_TRUE(CLogger::SetLogDir(CString(logs.path())));
    ASSERT_TRUE(CLogger::Start());
    const QString bad = support.path() + "/Standard/Symbol Toolbars/Sanitaer/Generator_Sanitary_Kaputt.sym";
    // SetUp has already had this file refused, before the log was started. The new text has
    // another size, so it counts as changed even if the two writes bear the same time.
    put("Standard", "Sanitaer", "Generator_Sanitary_Kaputt.sym", "kein Baum\n"); // changed: read again
    manager->CollectFiles();
    manager->CollectFiles(); // unchanged: not logged again
    const CString logFile = CLogger::GetLogFile();
    CLogger::Stop();
    QFile log(logFile.ToQString());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The path must stand in the log exactly once after two collections: none would mean the
    // changed file was not tried again, two that the refusal was not remembered.
    EXPECT_EQ(text.count(bad), 1) << text.toStdString();
    EXPECT_EQ(namesFor("S", "Generator_Sanitary_K"), std::vector<CString>{});
    // The three good files of the same folders are still there beside the refused one.
    EXPECT_EQ(namesFor("S", "Generator_Sanitary").size(), 3u);
}

TEST_F(SymbolFileManagerTest, FilesCollectedAgainStayValidAndChangesRaiseTheFlag)
{
    // These pointers are kept over the collections below, as a palette would keep them.
    CArray<CSymbolFile*> before;
    manager->GetFilesForTrade(CString("S"), before, CString("Generator_Sanitary"), 0);
    const CNode* held = manager->LookupSymbol(CString("S_B1"));
    ASSERT_NE(held, nullptr);

    manager->CollectFiles();
    // Nothing on disk has changed since SetUp lowered the flag, so a second collection must leave
    // it down.
    EXPECT_FALSE(manager->FilesChanged);
    CArray<CSymbolFile*> same;
    manager->GetFilesForTrade(CString("S"), same, CString("Generator_Sanitary"), 0);
    ASSERT_EQ(same.GetSize(), before.GetSize());
    // Compares the pointers, not the names: an unchanged file must be the very same object.
    for (INT_PTR i = 0; i < same.GetSize(); ++i) EXPECT_EQ(same[i], before[i]);

    // One file changes, one goes, one comes.
    put("Standard", "Sanitaer", "Generator_Sanitary_B.sym", symbolFile("Zweite neu", {"S_B2"}));
    QFile::remove(support.path() + "/User/Symbol Toolbars/Sanitaer/Generator_Sanitary_Eigene.sym");
    put("Standard", "Gas", "Generator_Gas.sym", symbolFile("Gas", {"G_701"}));
    // The rewritten file is eight bytes longer, as " neu" stands in it twice, so its stamp differs
    // even when the times are too coarse to tell the writes apart.
    manager->CollectFiles();
    EXPECT_TRUE(manager->FilesChanged);
    EXPECT_EQ(namesFor("S", "Generator_Sanitary"), (std::vector<CString>{"Generator_Sanitary", "Generator_Sanitary_B"}));
    EXPECT_EQ(namesFor("G", ""), std::vector<CString>{"Generator_Gas"});
    EXPECT_EQ(pageOf(manager->LookupSymbol(CString("S_B2"))), CString("Zweite neu"));
    // S_B1 is gone because its file was read anew, S_E1 because its file was deleted; the index
    // may hold only symbols of the files listed now.
    EXPECT_EQ(manager->LookupSymbol(CString("S_B1")), nullptr);
    EXPECT_EQ(manager->LookupSymbol(CString("S_E1")), nullptr);
    // What a palette still holds of the old files can still be read.
    EXPECT_EQ(held->GetStrValue(CString("BlockName")), CString("S_B1"));
    // The third entry is the user file deleted above; its object still exists, though no trade
    // lists it any more.
    EXPECT_EQ(before[2]->GetShortName(), CString("Generator_Sanitary_Eigene"));
}

} // namespace
