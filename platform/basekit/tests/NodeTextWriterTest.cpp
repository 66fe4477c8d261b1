// The piecewise writer: a tree written node by node, or straight as names
// and leaves, gives the text of the whole tree, and an unfinished or
// malformed sequence of pieces is refused.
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

// A fresh copy of the text: no string shared with the tree, and the copies
// of one name may take each other's place in memory.
CString Copy(const CString& text) { return CString(QString(text.ToQString().constData(), text.GetLength())); }

// The node written straight, by name and leaf texts; every other child is
// written as a subtree.
void WriteDirectly(CNodeTextWriter& writer, const CNode& node)
{
    writer.Open(Copy(node.GetName()));
    for (int i = 0; i < node.GetLeafCount(); ++i)
        writer.WriteLeaf(Copy(node.GetLeaf(i)->GetName()), Copy(node.GetLeaf(i)->GetValue()).ToQString());
    for (int i = 0; i < node.GetChildCount(); ++i) {
        if (i % 2) writer.Write(*node.GetChild(i));
        else WriteDirectly(writer, *node.GetChild(i));
    }
    writer.Close();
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

TEST_P(NodeTextWriterPieces, DirectWritingGivesTheTextOfTheTree)
{
    const WriterCase c = GetParam();
    CNode tree = SampleTree();
    CNode* third = tree.AddChild(CString(" tief:1"));
    third->AddLeaf(CString("a\tb"), CString(" \\"));
    third->AddChild(CString("leer"));
    CString whole;
    ASSERT_TRUE(tree.WriteToString(whole, false, c.compact, c.terminate, c.level, c.separator));

    CNodeTextWriter direct(c.compact, c.level, c.separator);
    WriteDirectly(direct, tree);
    CString text;
    ASSERT_TRUE(direct.Finish(text, false, c.terminate));
    EXPECT_EQ(text, whole);

    // Leaves written after the ones of a node opened from a tree.
    CNode head(tree.GetName());
    head.AddLeaf(tree.GetLeaf(0)->GetName(), tree.GetLeaf(0)->GetValue());
    CNodeTextWriter mixed(c.compact, c.level, c.separator);
    mixed.Open(head);
    for (int i = 1; i < tree.GetLeafCount(); ++i)
        mixed.WriteLeaf(tree.GetLeaf(i)->GetName(), tree.GetLeaf(i)->GetValue().ToQString());
    for (int i = 0; i < tree.GetChildCount(); ++i) WriteDirectly(mixed, *tree.GetChild(i));
    mixed.Close();
    ASSERT_TRUE(mixed.Finish(text, false, c.terminate));
    EXPECT_EQ(text, whole);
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
    const CString plain("Länge!"); // as long as `escaped`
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
        // Straight from copies of the names, alike in length.
        CNodeTextWriter direct(compact);
        WriteDirectly(direct, tree);
        CString directText;
        ASSERT_TRUE(direct.Finish(directText));
        EXPECT_EQ(directText, text) << compact;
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
        {"opened by name deeper than the reader takes", [](CNodeTextWriter& w, const CNode& n) {
             for (int i = 0; i <= TreeItems::MaxDepth; ++i) w.Open(n.GetName());
             for (int i = 0; i <= TreeItems::MaxDepth; ++i) w.Close();
         }},
        // The text puts a node's leaves before its children.
        {"a leaf after a child opened by name", [](CNodeTextWriter& w, const CNode& n) {
             w.Open(n.GetName());
             w.Open(n.GetName());
             w.Close();
             w.WriteLeaf(CString("x"), u"1");
             w.Close();
         }},
        {"a leaf after a child written whole", [](CNodeTextWriter& w, const CNode& n) {
             w.Open(n);
             w.Write(n);
             w.WriteLeaf(CString("x"), u"1");
             w.Close();
         }},
        {"a leaf with no node open", [](CNodeTextWriter& w, const CNode& n) {
             w.WriteLeaf(CString("x"), u"1");
             w.Write(n);
         }},
        {"a leaf after the root closed", [](CNodeTextWriter& w, const CNode& n) {
             w.Write(n);
             w.WriteLeaf(CString("x"), u"1");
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
