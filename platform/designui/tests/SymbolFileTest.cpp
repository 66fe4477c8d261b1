// A symbol file: its values with the file's defaults, saving, and refusing
// what is not a complete symbol file.

#include "platform/basekit/SafeFileWriter.h"
#include "platform/designui/CSymbolFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The test data: the symbol overrides both defaults, Height with 400 and Explode with an empty
// value, and its BlockName holds a second colon. The text has to end in "-\n", the line that
// closes the root, because the load test cuts exactly these two bytes off.
const char* const kFile =
    "%NODETREE 1 :\n"
    "+Symbole\n"
    "  +Defaults\n"
    "    .Height:250\n"
    "    .Explode:0\n"
    "  -\n"
    "  +Pages\n"
    "    +Page\n"
    "      .DisplayName:Armaturen\n"
    "      .Key:ARM\n"
    "      +Symbol\n"
    "        .BlockName:H_701:alt\n"
    "        .Height:400\n"
    "        .Explode:\n"
    "      -\n"
    "    -\n"
    "  -\n"
    "-\n";

// Returns nothing because gtest's ASSERT macros need a void function; a failure here ends only
// this helper, not the calling test. The file is closed on return, so a Load that follows sees all
// the bytes.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// gtest makes a new fixture for each test, so a test may change the tree or the file without
// affecting the next. `symbol` points into the tree of `file` and is usable only while that node
// stays in it.
class SymbolFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath("Generator_Heating.sym");
        writeBytes(path, kFile);
        CString error;
        ASSERT_TRUE(file.Load(CString(path), error)) << error;
        // The first child of "Pages" is the page "Armaturen", and that page's first child is its
        // only symbol.
        symbol = file.GetPages()->GetChild(0)->GetChild(0);
        ASSERT_NE(symbol, nullptr);
    }
    QTemporaryDir dir;
    QString path;
    CSymbolFile file;
    CNode* symbol = nullptr;
};

TEST_F(SymbolFileTest, SymbolValuesFallBackOnTheFileDefaults)
{
    const struct {
        const char* leaf;
        const char* value;
    } cases[] = {
        {"Height", "400"},          // the symbol's own
        {"Explode", ""},            // the symbol's own, though empty
        {"BlockName", "H_701:alt"}, // the whole value
        {"UseMedium", ""},          // neither
    };
    for (const auto& c : cases) EXPECT_EQ(file.GetSymbolValue(symbol, CString(c.leaf)), CString(c.value)) << c.leaf;
    // With its own 400 gone, the symbol takes the file's 250; a null symbol asks for the defaults
    // directly.
    symbol->RemoveLeaf(symbol->FindLeaf(CString("Height")));
    EXPECT_EQ(file.GetSymbolValue(symbol, CString("Height")), CString("250"));
    EXPECT_EQ(file.GetSymbolValue(nullptr, CString("Height")), CString("250"));

    // Without a "Defaults" node only the symbol counts.
    file.GetRoot().RemoveChild(file.GetRoot().FindChild(CString("Defaults")));
    // Empty because both sources are gone: the symbol's leaf was removed above, the defaults just
    // now.
    EXPECT_EQ(file.GetSymbolValue(symbol, CString("Height")), CString());
    EXPECT_EQ(file.GetShortName(), CString("Generator_Heating"));
    EXPECT_TRUE(file.Contains(symbol));
    // It shares the name "Symbol" with the real node but hangs in no tree, so a match by name
    // alone would fail here.
    CNode stranger(CString("Symbol"));
    EXPECT_FALSE(file.Contains(&stranger));
}

TEST_F(SymbolFileTest, SaveWritesTheTreeBackAndAFailedSaveKeepsTheOldFile)
{
    CNode* page = file.GetPages()->GetChild(0);
    // The new symbol becomes child 1 of the page, after the one from the test data. The umlaut in
    // its DisplayName checks that text beyond ASCII survives saving and loading.
    CNode* added = page->AddChild(CString("Symbol"));
    added->AddLeaf(CString("BlockName"), CString("H_Pumpe"));
    added->AddLeaf(CString("DisplayName"), CString("Umwälzpumpe"));
    ASSERT_TRUE(file.Save());

    CSymbolFile again;
    CString error;
    ASSERT_TRUE(again.Load(CString(path), error)) << error;
    EXPECT_TRUE(again.GetRoot() == file.GetRoot());
    EXPECT_EQ(again.GetPages()->GetChild(0)->GetChild(1)->GetStrValue(CString("DisplayName")), CString("Umwälzpumpe"));
    // A save has to renew the remembered size too, as the file has grown by the added symbol.
    EXPECT_EQ(file.StampSize(), QFileInfo(path).size());

    // Another save of the same file is under way: ours fails and changes nothing.
    const QByteArray before = readBytes(path);
    SafeFileWriter other;
    ASSERT_TRUE(other.Open(CString(path), error)) << error;
    // Makes the tree differ from the file on disk; without this a save that wrongly went through
    // would leave the same bytes and go unnoticed.
    page->RemoveChild(added);
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(readBytes(path), before);
    other.Cancel();

    // A file in a folder that is gone cannot be saved either.
    CSymbolFile lost;
    // The folder "fehlt" is never created, so there is nowhere to write.
    lost.SetPath(CString(dir.filePath("fehlt/Eigene.sym")));
    EXPECT_FALSE(lost.Save());
}

TEST(SymbolFileLoadTest, WhatIsNoCompleteSymbolFileIsRefused)
{
    QTemporaryDir dir;
    // Dropping the final "-\n" opens the root again, so that one more child can be added and the
    // root closed after it. The result is well formed and its size is the only reason to refuse
    // it: the text value alone already has MaxFileBytes characters.
    QByteArray big = QByteArray(kFile).left(QByteArray(kFile).size() - 2);
    big += "  +Big\n    .Text:" + QByteArray(CSymbolFile::MaxFileBytes, 'x') + "\n  -\n-\n";
    const QByteArray full(kFile);
    const struct {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no node tree", "Symbole\nH_701\n"},
        {"truncated", full.left(full.size() / 2)},
        {"last line cut", full.left(full.size() - 2)},
        {"not UTF-8", QByteArray(kFile).replace("Armaturen", "Armat\xfcren")},
        {"over 8 MB", big},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString("%1.sym").arg(c.label));
        writeBytes(path, c.bytes);
        CSymbolFile file;
        CString error;
        EXPECT_FALSE(file.Load(CString(path), error)) << c.label;
        // The message must name the file; Find answers the position, or a negative number when the
        // path is not in it.
        EXPECT_GE(error.Find(CString(path)), 0) << c.label << ": " << error;
        // A refused file leaves no partly read tree behind, even where the first half was valid.
        EXPECT_EQ(file.GetRoot().GetChildCount(), 0) << c.label;
        EXPECT_EQ(file.GetPages(), nullptr) << c.label;
    }
    CSymbolFile missing;
    CString error;
    EXPECT_FALSE(missing.Load(CString(dir.filePath("fehlt.sym")), error));
    EXPECT_GE(error.Find(CString("nicht gefunden")), 0) << error;
    // A tree without pages is a symbol file still (the properties dialog reads its defaults).
    writeBytes(dir.filePath("leer.sym"), "%NODETREE 1 :\n+Symbole\n  +Defaults\n    .Height:1\n  -\n-\n");
    CSymbolFile noPages;
    EXPECT_TRUE(noPages.Load(CString(dir.filePath("leer.sym")), error)) << error;
    EXPECT_EQ(noPages.GetSymbolValue(nullptr, CString("Height")), CString("1"));
}

} // namespace
