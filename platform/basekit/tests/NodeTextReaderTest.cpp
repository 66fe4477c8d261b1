// The piecewise reader: the root's children one at a time, the root's leaves
// wherever they stand, and a fault anywhere ends the reading unsuccessfully.
#include "platform/basekit/NodeTextReader.h"
#include "platform/basekit/NodeView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdlib>

#ifndef __has_feature
// Where the compiler doesn't know __has_feature, the #if around the death test would not parse:
// the name would become 0, followed by a stray parenthesis. Defined as 0, it simply reports no
// address sanitizer.
#define __has_feature(x) 0
#endif

namespace {

// The size of the process's mappings now, from its status.
[[maybe_unused]] rlim_t mappedBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The line holds the label, blanks, a number and the unit kB. Cutting the seven characters of
    // "VmSize:" and trimming leaves the number as the first piece; 2000 kB gives 2,048,000 bytes.
    // If no line matches, the result is 0.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return static_cast<rlim_t>(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    return 0;
}

TEST(NodeTextReader, GivesTheRootsChildrenOneByOne)
{
    const CString text("%NODETREE 1 :\n+Root\n.a:1\n.b:2\n+First\n.x:y\n+Inner\n-\n-\n+Second\n-\n-\n");
    CNode root;
    CNodeTextReader reader(text);

    // Besides giving the child, the call fills the node passed in: the root's name and its leaves
    // a and b are there after the first read.
    std::unique_ptr<CNode> first = reader.ReadChild(root);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), CString("First"));
    EXPECT_EQ(first->GetStrValue(CString("x")), CString("y"));
    ASSERT_EQ(first->GetChildCount(), 1);
    EXPECT_EQ(first->GetChild(0)->GetName(), CString("Inner"));
    // The child belongs to the caller and is not hung into the root, which is why the root still
    // has no children at the end.
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(root.GetName(), CString("Root"));
    ASSERT_EQ(root.GetLeafCount(), 2); // the root's leaves come before its children
    EXPECT_EQ(root.GetIntValue(CString("b")), 2);
    // Not yet true although nothing is wrong so far: success is known only when the text has been
    // read to its end.
    EXPECT_FALSE(reader.Succeeded());

    std::unique_ptr<CNode> second = reader.ReadChild(root);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), CString("Second"));

    // Null alone doesn't tell the end from a fault, so a caller has to ask Succeeded afterwards.
    EXPECT_FALSE(reader.ReadChild(root));
    EXPECT_TRUE(reader.Succeeded());
    EXPECT_EQ(root.GetChildCount(), 0);
}

TEST(NodeTextReader, OpensChildrenToReadThemPieceByPiece)
{
    const CString text("%NODETREE 1 :\n+Root\n+S\n.x:1\n.z:3\n+T\n.y:2\n-\n+U\n-\n-\n+V\n-\n-\n");
    CNode root;
    CNodeTextReader reader(text);
    // OpenChild hands out S before its children are read. From here on S is the node to read from,
    // until a null result says that it has closed.
    std::unique_ptr<CNode> s = reader.OpenChild(root);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetName(), CString("S"));
    std::unique_ptr<CNode> t = reader.ReadChild(*s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetStrValue(CString("y")), CString("2"));
    EXPECT_EQ(s->GetStrValue(CString("x")), CString("1"));
    EXPECT_EQ(s->GetStrValue(CString("z")), CString("3"));
    std::unique_ptr<CNode> u = reader.ReadChild(*s);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->GetName(), CString("U"));
    EXPECT_EQ(s->GetLeafCount(), 2);
    // This null only ends S. It also makes the root the open node again, so that V can be read
    // from it.
    EXPECT_FALSE(reader.ReadChild(*s));                    // S closed
    EXPECT_EQ(s->GetChildCount(), 0);
    std::unique_ptr<CNode> v = reader.ReadChild(root);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetName(), CString("V"));
    EXPECT_FALSE(reader.OpenChild(root));
    EXPECT_TRUE(reader.Succeeded());
}

TEST(NodeTextReader, GivesChildrenAsViews)
{
    const CString text("%NODETREE 1 :\n+Root\n.r:7\n+A\n.x:1\n.x:3\n+B\n.y:a\\nb\n-\n+C\n-\n+B\n-\n-\n+D\n-\n-\n");
    CNode root;
    CNodeTextReader reader(text);
    const CNodeView* a = reader.ReadChildView(root);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetName(), u"A");
    ASSERT_EQ(a->GetLeafCount(), 2);
    EXPECT_EQ(a->GetLeaf(1)->GetValue(), u"3");
    EXPECT_EQ(a->GetLeaf(2), nullptr);
    // The second argument is the leaf to continue after: from the first x the search finds the
    // second, and from there nothing more.
    EXPECT_EQ(a->FindLeaf(QStringView(u"x"), a->GetLeaf(0)), a->GetLeaf(1));
    EXPECT_EQ(a->FindLeaf(QStringView(u"x"), a->GetLeaf(1)), nullptr);
    ASSERT_EQ(a->GetChildCount(), 3);
    const CNodeView* b = a->FindChild(CString("B"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->FindLeaf(CString("y"))->GetValue(), u"a\nb"); // the escape resolved
    // Children are continued in the same way, here past the C that stands between the two nodes
    // named B.
    const CNodeView* secondB = a->FindChild(QStringView(u"B"), b);
    ASSERT_TRUE(secondB);
    EXPECT_NE(secondB, b);
    EXPECT_EQ(a->FindChild(QStringView(u"B"), secondB), nullptr);
    EXPECT_EQ(a->GetNextChild(a->GetFirstChild())->GetName(), u"C");
    // The first child of a is b itself, and b is not among its own children, so there is nothing
    // to go on from. The search from secondB below is refused for the same reason.
    EXPECT_EQ(b->GetNextChild(a->GetFirstChild()), nullptr); // not b's child
    EXPECT_EQ(b->FindChild(QStringView(u"B"), secondB), nullptr);

    // The copy is compared with a tree built by hand, which covers the order of the items, both
    // equal names and the resolved line break at once.
    CNode copy;
    a->CopyTo(copy);
    CNode expected("A");
    expected.AddLeaf("x", "1");
    expected.AddLeaf("x", "3");
    expected.AddChild("B")->AddLeaf("y", "a\nb");
    expected.AddChild("C");
    expected.AddChild("B");
    EXPECT_TRUE(copy == expected);

    const CNodeView* d = reader.ReadChildView(root);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetName(), u"D");
    EXPECT_EQ(root.GetIntValue(CString("r")), 7);
    EXPECT_FALSE(reader.ReadChildView(root));
    EXPECT_TRUE(reader.Succeeded());
}

TEST(NodeTextReader, ReadingAnotherNodeThanTheOpenOneIsAFault)
{
    const CString text("%NODETREE 1 :\n+Root\n+S\n+T\n-\n-\n-\n");
    CNode root;
    CNodeTextReader reader(text);
    std::unique_ptr<CNode> s = reader.OpenChild(root);
    ASSERT_TRUE(s);
    // S is open, so asking for a child of the root is out of turn. The fault sticks: the request
    // for S that would have been right before now gives null as well.
    EXPECT_FALSE(reader.ReadChild(root));
    EXPECT_FALSE(reader.ReadChild(*s));
    EXPECT_FALSE(reader.Succeeded());
}

TEST(NodeTextReader, EndsUnsuccessfullyAtAFault)
{
    const char* const texts[] = {
        "",
        "%NODETREE 1 :\n+Root\n+Child\n-\n",        // the root never closes
        "%NODETREE 1 :\n+Root\n+Child\n-\n-\n+More\n-\n", // text after the root
        "%NODETREE 1 :\n+Root\n+Child\n.bad\\q:1\n-\n-\n", // an unknown escape
        "%NODETREE 1 :\n+Root\n+Child\n-\nx\n-\n",  // an unknown line
        "%NODETREE 1 :\n+Root\n+Child\n-\n.a:1\n-\n", // a root leaf after a child
        "%NODETREE 1 :\n+Root\n+Child\n+In\n-\n.a:1\n-\n-\n", // a leaf after a child of its node
    };
    for (const char* text : texts) {
        CNode root;
        // The braces are needed: with parentheses this would declare a function taking a CString
        // named text.
        CNodeTextReader reader{CString(text)};
        int children = 0;
        while (reader.ReadChild(root)) ++children;
        EXPECT_FALSE(reader.Succeeded()) << text;
        EXPECT_FALSE(reader.ReadChild(root)) << text;
        // A child that was complete before the fault may already have been given, so callers must
        // not take what they got as proof of a good text.
        EXPECT_LE(children, 1) << text;

        CNode viewRoot;
        CNodeTextReader views{CString(text)};
        int viewed = 0;
        while (views.ReadChildView(viewRoot)) ++viewed;
        EXPECT_FALSE(views.Succeeded()) << text;
        // Reading as views has to stop at the same place, not merely fail too.
        EXPECT_EQ(viewed, children) << text;
    }
}

TEST(NodeTextReader, ReadsFilesAsTheTreeReaderDoes)
{
    QTemporaryDir dir;
    struct Case {
        const char* label;
        QByteArray bytes;
        bool readable;
    };
    // In the second text the byte C3 announces a two-byte character, but a line break follows
    // instead of its second byte.
    const Case cases[] = {
        {"UTF-8", QByteArray("%NODETREE 1 :\n+R\xC3\xA4\n-\n"), true},
        {"broken UTF-8", QByteArray("%NODETREE 1 :\n+R\xC3\n-\n"), false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.label));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        CString text;
        EXPECT_EQ(CNodeTextReader::ReadFile(CString(path), text), c.readable ? TRUE : FALSE) << c.label;
        CNode tree;
        EXPECT_EQ(TreeItems::ReadFromFile(CString(path), tree), c.readable ? TRUE : FALSE) << c.label;
        if (c.readable) EXPECT_EQ(tree.GetName(), CString("R\xC3\xA4")) << c.label;
        else EXPECT_TRUE(text.IsEmpty()) << c.label;
    }
    CString text;
    EXPECT_FALSE(CNodeTextReader::ReadFile(CString(dir.filePath("missing")), text));
}

#if !defined(__SANITIZE_ADDRESS__) && !__has_feature(address_sanitizer)
// A small file costs what it holds, not the bound: read in a process whose
// address space ends well below the bound's size.
TEST(NodeTextReaderDeathTest, ASmallFileIsReadWithinLittleMemory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%NODETREE 1 :\n+R\n-\n");
    file.close();
    // In this style the child process runs the test afresh from its start, rather than going on
    // from a fork of a process that may hold threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The limit is lowered in the child process only. An allocation that fails there ends it
    // otherwise than with code 0, or makes ReadFile fail and gives 1.
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            // What the process maps already and 128 MB more: half the bound.
            limit.rlim_cur = mappedBytes() + 128u * 1024 * 1024;
            setrlimit(RLIMIT_AS, &limit);
            CString text;
            std::exit(CNodeTextReader::ReadFile(CString(path), text) && !text.IsEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

} // namespace
