// The piecewise writer: a tree written node by node gives the text of the
// whole tree, and an unfinished or malformed sequence of pieces is refused.
#include "platform/basekit/NodeTextWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A root with leaves and two children, one of them with a child of its own;
// names and values that need escapes.
CNode SampleTree()
{
    CNode root(CString("Root"));
    root.AddLeaf(CString("Net:Type"), 1);
    root.AddLeaf(CString(" lead"), CString("a\\b\nc"));
    CNode* storey = root.AddChild(CString("Storey"));
    storey->AddLeaf(CString("Name"), CString("Erdgeschoss"));
    storey->AddChild(CString("Strang"))->AddLeaf(CString("Länge"), 3.1);
    root.AddChild(CString("Settings"))->AddLeaf(CString("x"), CString("\xC3\xA4:"));
    return root;
}

struct WriterCase {
    bool compact;
    int level;
    char16_t separator;
    bool terminate;
};

class NodeTextWriterPieces : public ::testing::TestWithParam<WriterCase> {};

TEST_P(NodeTextWriterPieces, GiveTheTextOfTheWholeTree)
{
    const WriterCase c = GetParam();
    const CNode tree = SampleTree();
    CString whole;
    ASSERT_TRUE(tree.WriteToString(whole, false, c.compact, c.terminate, c.level, c.separator));

    // The root opened with its leaves only, its children written one by one.
    CNode head(tree.GetName());
    for (int i = 0; i < tree.GetLeafCount(); ++i) head.AddLeaf(tree.GetLeaf(i)->GetName(), tree.GetLeaf(i)->GetValue());
    CNodeTextWriter writer(c.compact, c.level, c.separator);
    writer.Open(head);
    for (int i = 0; i < tree.GetChildCount(); ++i) writer.Write(*tree.GetChild(i));
    writer.Close();
    CString pieces(CString("kept"));
    ASSERT_TRUE(writer.Finish(pieces, true, c.terminate));
    EXPECT_EQ(pieces, CString("kept") + whole);

    CNode back;
    ASSERT_TRUE(TreeItems::ReadFromString(whole, back));
    EXPECT_TRUE(back == tree);
}

INSTANTIATE_TEST_SUITE_P(Forms, NodeTextWriterPieces,
                         ::testing::Values(WriterCase{false, 0, u':', true}, WriterCase{true, 0, u':', true},
                                           WriterCase{false, 3, u'=', false}, WriterCase{true, 1, u'|', false}));

TEST(NodeTextWriter, WritesAFileAsTheTreeDoes)
{
    QTemporaryDir dir;
    const CString treePath(dir.filePath("tree.txt"));
    const CString piecesPath(dir.filePath("pieces.txt"));
    const CNode tree = SampleTree();
    ASSERT_TRUE(tree.WriteToFile(treePath));
    CNodeTextWriter writer;
    writer.Write(tree);
    ASSERT_TRUE(writer.FinishToFile(piecesPath));
    CNode a, b;
    ASSERT_TRUE(TreeItems::ReadFromFile(treePath, a));
    ASSERT_TRUE(TreeItems::ReadFromFile(piecesPath, b));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == tree);
}

// Files are encoded in pieces: characters of two units wherever the pieces
// meet still give the UTF-8 of the text.
TEST(NodeTextWriter, LargeFilesAreTheUtf8OfTheText)
{
    QTemporaryDir dir;
    for (const char* lead : {"", "x"}) {
        QString pairs = QString::fromUtf8(lead);
        for (int i = 0; i < 200000; ++i) pairs += QString::fromUtf8("\xF0\x9F\x98\x80");
        CNode tree(CString("Root"));
        tree.AddLeaf(CString("Text"), CString(pairs));
        CString text;
        ASSERT_TRUE(tree.WriteToString(text));
        const QString path = dir.filePath(QString::fromUtf8("pairs") + QString::fromUtf8(lead));
        ASSERT_TRUE(tree.WriteToFile(CString(path)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == text.ToQString().toUtf8()) << lead;
    }
}

// Names shared by many items, plain or in need of escapes, are written the
// same each time.
TEST(NodeTextWriter, SharedNamesAreWrittenAlike)
{
    const CString plain("Länge");
    const CString escaped(" a:b\\c");
    CNode tree(escaped);
    for (int i = 0; i < 50; ++i) {
        CNode* child = tree.AddChild(i % 2 ? plain : escaped);
        child->AddLeaf(plain, i);
        child->AddLeaf(escaped, i);
    }
    for (bool compact : {false, true}) {
        CString text;
        ASSERT_TRUE(tree.WriteToString(text, false, compact));
        EXPECT_EQ(text.ToQString().count(QLatin1String("\\sa\\x3A;b\\\\c")), 76) << compact; // the root, 25 children and 50 leaves
        CNode back;
        ASSERT_TRUE(TreeItems::ReadFromString(text, back));
        EXPECT_TRUE(back == tree) << compact;
    }
}

TEST(NodeTextWriter, RefusesWhatTheReaderWouldNotTake)
{
    const CNode leaf(CString("n"));
    struct Case {
        const char* label;
        void (*pieces)(CNodeTextWriter&, const CNode&);
    };
    const Case cases[] = {
        {"nothing written", [](CNodeTextWriter&, const CNode&) {}},
        {"a node left open", [](CNodeTextWriter& w, const CNode& n) { w.Open(n); }},
        {"a close without an open node", [](CNodeTextWriter& w, const CNode& n) {
             w.Write(n);
             w.Close();
         }},
        {"two roots", [](CNodeTextWriter& w, const CNode& n) {
             w.Write(n);
             w.Write(n);
         }},
        {"deeper than the reader takes", [](CNodeTextWriter& w, const CNode& n) {
             for (int i = 0; i <= TreeItems::MaxDepth; ++i) w.Open(n);
             for (int i = 0; i <= TreeItems::MaxDepth; ++i) w.Close();
         }},
    };
    for (const Case& c : cases) {
        CNodeTextWriter writer;
        c.pieces(writer, leaf);
        CString text(CString("unchanged"));
        EXPECT_FALSE(writer.Finish(text)) << c.label;
        EXPECT_EQ(text, CString("unchanged")) << c.label;
    }

    CNodeTextWriter badSeparator(false, 0, u'\\');
    badSeparator.Write(leaf);
    CString text;
    EXPECT_FALSE(badSeparator.Finish(text));
}

TEST(NodeTextWriter, HandsItsTextOutOnce)
{
    CNodeTextWriter writer;
    writer.Write(SampleTree());
    CString first, second;
    EXPECT_TRUE(writer.Finish(first));
    EXPECT_FALSE(writer.Finish(second));
    EXPECT_TRUE(second.IsEmpty());
}

} // namespace
