// The text form: awkward names and values read back exactly through text and
// file, the written text is valid Unicode, and everything the writer would
// not produce is refused with an empty tree.
#include "platform/basekit/Node.h"
#include "platform/basekit/NodeTextReader.h"
#include "platform/basekit/NodeView.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <csignal>
#include <string>
#include <sys/resource.h>

using namespace std::string_literals;

namespace {

// Unit for unit; CString's char16_t constructors treat a leading U+FEFF or
// U+FFFE as a byte-order mark.
CString u16(const std::u16string& text)
{
    // The length is passed explicitly, so a zero character inside the text doesn't end it.
    return CString(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
}

// Test names from the cases' labels.
struct LabelAsName {
    // Google Test allows only letters, digits and underscores here, and the names within a suite
    // must differ. Everything else becomes an underscore, so "C1 control" gives C1_control, and
    // two labels that differ only in punctuation would clash.
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string name;
        for (const char* p = info.param.label; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

struct AwkwardText {
    const char* label;
    std::u16string text;
};

// The text with the zero character needs the s suffix, since a plain literal would be cut there.
// In "BOM first" the literal is split because the a would otherwise be read as one more hex digit.
const AwkwardText awkwardTexts[] = {
    {"empty", u""},
    {"space", u" "},
    {"leading and trailing spaces", u"  a b  "},
    {"colons", u"a:b::c:"},
    {"only colon", u":"},
    {"quotes", u"\"dq\" 'sq' `bq`"},
    {"backslashes", u"C:\\Pfad\\\\x\\"},
    {"escape look-alikes", u"\\n \\x41; \\u0041; \\s \\\\"},
    {"line kinds", u"+node"},
    {"minus", u"-"},
    {"dot", u".leaf:v"},
    {"percent", u"%i %f %s %%"},
    {"header", u"%NODETREE 1 :"},
    {"line breaks", u"a\nb\r\nc\rd\n"},
    {"tab", u"\ta\tb\t"},
    {"control characters", u"\x01\x02\x1B\x1F\x7F\x80\x85\x9F"},
    {"zero character", u"a\0b"s},
    {"semicolons and equals", u";=;"},
    {"umlauts", u"Größe äöü ÄÖÜ ß €"},
    {"non-BMP", u"\U0001F600 \U00010348 \U0010FFFF"},
    {"lone high surrogate", u"a\xD800z"},
    {"lone low surrogate", u"\xDC00"},
    {"reversed pair", u"\xDC00\xD800"},
    {"high surrogate at the end", u"x\xD83D"},
    {"non-characters and BOM", u"\xFFFE\xFFFF\xFEFF"},
    {"BOM first", u"\xFEFF" u"a"},
    {"line separator", u"\x2028\x2029"},
};

class AwkwardTextRoundTrip : public ::testing::TestWithParam<AwkwardText> {};

INSTANTIATE_TEST_SUITE_P(NodeText, AwkwardTextRoundTrip, ::testing::ValuesIn(awkwardTexts),
                         LabelAsName());

// The text as node name, leaf name and leaf value, next to plain items.
CNode treeWith(const CString& text)
{
    // Each place has rules of its own: a separator is escaped in names but stands raw in values,
    // and a leading space is escaped only in names. Empty names and values are mixed in.
    CNode root(text);
    root.AddLeaf(text, text);
    root.AddLeaf("plain", text);
    root.AddLeaf(text, "plain");
    CNode* child = root.AddChild(text);
    child->AddLeaf(CString(), text);
    // Doubling the text creates new neighbours at the seam: the reversed pair DC00 D800 becomes
    // DC00 D800 DC00 D800, whose middle two units now form a valid pair between two lone ones.
    child->AddChild(CString())->AddLeaf(text + text, CString());
    return root;
}

bool isValidUtf16(const CString& text)
{
    const QString& s = text.ToQString();
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A high unit directly followed by a low one is a pair, and both are skipped. Any
        // surrogate that reaches the next branch is alone, such as a high one at the very end,
        // where the bounds check stops the look ahead.
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            return false;
    }
    return true;
}

TEST_P(AwkwardTextRoundTrip, ThroughTextAndFileWithEverySeparator)
{
    const CString text = u16(GetParam().text);
    const CNode tree = treeWith(text);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString path(dir.filePath("tree.txt"));

    for (char16_t separator : {u':', u'=', u';', u' ', u'x', u's', u'\x00E4', u'\x20AC'}) {
        for (bool compact : {false, true}) {
            SCOPED_TRACE(testing::Message() << "separator " << int(separator) << " compact " << compact);
            CString written;
            ASSERT_TRUE(tree.WriteToString(written, false, compact, true, 0, separator));
            EXPECT_TRUE(isValidUtf16(written));
            // The target starts with content, so a read that added to the tree instead of
            // replacing it would fail the comparison.
            CNode read("old");
            read.AddLeaf("old", "old");
            ASSERT_TRUE(TreeItems::ReadFromString(written, read));
            EXPECT_TRUE(read == tree);

            // The file takes the options the string didn't use: no line break at the end, and a
            // starting level of 3.
            ASSERT_TRUE(tree.WriteToFile(path, false, compact, false, 3, separator));
            CNode fromFile;
            ASSERT_TRUE(TreeItems::ReadFromFile(path, fromFile));
            EXPECT_TRUE(fromFile == tree);
        }
    }
}

// The tree as the child of a root, read back as a view of that child.
CNode readBackAsView(const CNode& tree, char16_t separator, bool compact)
{
    // Views are given for the children of a root only, so the tree is wrapped in one.
    CNode outer("outer");
    outer.AddChildCopy(tree);
    CString written;
    EXPECT_TRUE(outer.WriteToString(written, false, compact, true, 0, separator));
    CNode root;
    CNodeTextReader reader(written);
    // The old content has to be gone after CopyTo; it also makes the caller's comparison fail if
    // no view was given.
    CNode copy("old");
    copy.AddLeaf("old", "old");
    if (const CNodeView* view = reader.ReadChildView(root)) view->CopyTo(copy);
    else ADD_FAILURE() << "no view";
    // This read finds the root closed and the text at its end. Without it Succeeded would not be
    // true yet.
    EXPECT_FALSE(reader.ReadChildView(root));
    EXPECT_TRUE(reader.Succeeded());
    return copy;
}

TEST_P(AwkwardTextRoundTrip, ThroughAViewWithEverySeparator)
{
    const CNode tree = treeWith(u16(GetParam().text));
    for (char16_t separator : {u':', u'=', u' ', u'\x00E4'})
        for (bool compact : {false, true})
            EXPECT_TRUE(readBackAsView(tree, separator, compact) == tree) << int(separator) << " " << compact;
}

// The plain runs of names and values are scanned several units at a time:
// an awkward unit is found wherever it stands in such a block.
TEST(NodeText, AwkwardUnitAtEveryPositionOfALongText)
{
    const std::u16string units[] = {u"\\", u":", u"\n", u"\x01", u"\x7F", u"\x80", u"\x00E4", u"\xD83D\xDE00", u"\xDC00", u" "};
    for (const std::u16string& unit : units) {
        // With 24 letters there are 25 places, from before the first to behind the last. The unit
        // thus meets every offset within a block as well as the start and the end of the text.
        for (size_t at = 0; at <= 24; ++at) {
            std::u16string text(24, u'a');
            text.insert(at, unit);
            const CNode tree = treeWith(u16(text));
            CString written;
            ASSERT_TRUE(tree.WriteToString(written));
            CNode read;
            ASSERT_TRUE(TreeItems::ReadFromString(written, read));
            EXPECT_TRUE(read == tree) << int(unit[0]) << " at " << at;
            EXPECT_TRUE(readBackAsView(tree, u':', false) == tree) << int(unit[0]) << " at " << at;
        }
    }
    // Units standing raw in the text: taken as they are, or refused.
    struct Raw {
        std::u16string unit;
        bool readable;
    };
    // The letter above ASCII and the complete pair may stand raw. Controls and lone surrogates
    // have to be escaped, so the reader refuses them even where their meaning would be clear.
    const Raw raws[] = {{u":", true},      {u"\x00E4", true}, {u"\xD83D\xDE00", true}, {u"\x7F", false},
                        {u"\x01", false},  {u"\x85", false},  {u"\xDC00", false},       {u"\xD800", false}};
    for (const Raw& raw : raws) {
        for (size_t at = 0; at <= 24; ++at) {
            std::u16string value(24, u'a');
            value.insert(at, raw.unit);
            // Written by hand because the writer would escape these units. The node C is there so
            // that the tree reader and the view reader can both reach the leaf.
            const std::u16string line = u"%NODETREE 1 :\n+R\n+C\n." + value + u":" + value + u"\n-\n-\n";
            CNode read;
            EXPECT_EQ(TreeItems::ReadFromString(u16(line), read), raw.readable ? TRUE : FALSE)
                << int(raw.unit[0]) << " at " << at;
            CNode root;
            CNodeTextReader reader(u16(line));
            // The root has this one child, so a missing view means that the fault was met while C
            // was being read.
            const CNodeView* view = reader.ReadChildView(root);
            EXPECT_EQ(view != nullptr, raw.readable) << int(raw.unit[0]) << " at " << at;
            if (!raw.readable) continue;
            // A raw ':' in the name ends it there; the rest is the value.
            const CLeaf* leaf = read.GetChild(0)->GetLeaf(0);
            ASSERT_TRUE(leaf);
            EXPECT_EQ(view->GetLeaf(0)->GetName(), leaf->GetName().ToQString());
            EXPECT_EQ(view->GetLeaf(0)->GetValue(), leaf->GetValue().ToQString());
            // With ':' at position 2 the name is "aa" and everything behind it is the value: 22
            // letters, a colon and then the intended value. Comparing with value alone would fail
            // there.
            if (raw.unit != u":") {
                EXPECT_TRUE(leaf->GetValue() == u16(value));
            }
        }
    }
}

TEST(NodeText, LayoutIsOneItemALineLeavesFirst)
{
    CNode root("Root");
    // The child is added before the leaf, yet the leaf comes first in the text. The reader depends
    // on that order, as it refuses a leaf after a child.
    root.AddChild("Storey")->AddLeaf("LayerKey", "EG");
    root.AddLeaf("Version", 3);
    CString text;
    ASSERT_TRUE(root.WriteToString(text));
    EXPECT_EQ(text, "%NODETREE 1 :\n+Root\n  .Version:3\n  +Storey\n    .LayerKey:EG\n  -\n-\n");
    ASSERT_TRUE(root.WriteToString(text, false, true, false, 0, u'='));
    EXPECT_EQ(text, "%NODETREE 1 =\n+Root\n.Version=3\n+Storey\n.LayerKey=EG\n-\n-");
    CString appended("vorher\n");
    // Appending keeps what the string held. The level of 1 leaves no trace, because compact lines
    // are not indented.
    ASSERT_TRUE(root.WriteToString(appended, true, true, true, 1));
    EXPECT_EQ(appended, "vorher\n%NODETREE 1 :\n+Root\n.Version:3\n+Storey\n.LayerKey:EG\n-\n-\n");
}

TEST(NodeText, WriterRefusesWhatTheReaderWouldRefuse)
{
    CNode root("R");
    CString text("unchanged");
    // Each of these is either the escape sign itself or may not stand raw in a text, so it could
    // never mark the end of a name.
    for (char16_t bad : {u'\\', u'\n', u'\r', u'\t', u'\x01', u'\x7F', u'\x85', u'\xD800', u'\xDC00'})
        EXPECT_FALSE(root.WriteToString(text, false, false, true, 0, bad)) << int(bad);
    // A starting level outside 0 to MaxDepth is refused as well. All these calls share one string,
    // so the check below shows that no failed write has touched it.
    EXPECT_FALSE(root.WriteToString(text, false, false, true, -1));
    EXPECT_FALSE(root.WriteToString(text, false, false, true, TreeItems::MaxDepth + 1));
    EXPECT_EQ(text, "unchanged");
}

TEST(NodeText, DepthLimitIsTheSameForWriterAndReader)
{
    // The root is the first level, so the loop starts at 1: a depth of 3 gives the root and two
    // nodes below it.
    auto chain = [](int depth) {
        CNode root("d");
        CNode* node = &root;
        for (int i = 1; i < depth; ++i) node = node->AddChild("d");
        return root;
    };
    const CNode deepest = chain(TreeItems::MaxDepth);
    CString text;
    ASSERT_TRUE(deepest.WriteToString(text));
    CNode read;
    ASSERT_TRUE(TreeItems::ReadFromString(text, read));
    EXPECT_TRUE(read == deepest);

    EXPECT_FALSE(chain(TreeItems::MaxDepth + 1).WriteToString(text));
    // The same text by hand, one level deeper.
    QString tooDeep = "%NODETREE 1 :\n";
    // Counting from 0 up to and including MaxDepth gives one line more than allowed. As many
    // closes follow, so the depth is the only fault in the text.
    for (int i = 0; i <= TreeItems::MaxDepth; ++i) tooDeep += "+d\n";
    for (int i = 0; i <= TreeItems::MaxDepth; ++i) tooDeep += "-\n";
    read.SetName("x");
    EXPECT_FALSE(TreeItems::ReadFromString(CString(tooDeep), read));
    EXPECT_TRUE(read == CNode());
}

struct Malformed {
    const char* label;
    std::u16string text;
};

// Nearly every entry is a small valid text with one thing wrong, which keeps the cause of a
// refusal clear. A new rule of the reader needs its own line here, with a label that is still
// unique once punctuation has become underscores.
const Malformed malformedTexts[] = {
    {"empty", u""},
    {"header only", u"%NODETREE 1 :\n"},
    {"header without line end", u"%NODETREE 1 :"},
    {"no header", u"+R\n-\n"},
    {"wrong version", u"%NODETREE 2 :\n+R\n-\n"},
    {"lower-case header", u"%nodetree 1 :\n+R\n-\n"},
    {"indented header", u" %NODETREE 1 :\n+R\n-\n"},
    {"byte order mark", u"\xFEFF%NODETREE 1 :\n+R\n-\n"},
    {"two-character separator", u"%NODETREE 1 ::\n+R\n-\n"},
    {"missing separator", u"%NODETREE 1 \n+R\n-\n"},
    {"backslash separator", u"%NODETREE 1 \\\n+R\n-\n"},
    {"tab separator", u"%NODETREE 1 \t\n+R\n-\n"},
    {"unknown line kind", u"%NODETREE 1 :\n+R\n*x\n-\n"},
    {"unclosed root", u"%NODETREE 1 :\n+R\n"},
    {"unclosed child", u"%NODETREE 1 :\n+R\n+C\n-\n"},
    {"extra close", u"%NODETREE 1 :\n+R\n-\n-\n"},
    {"second root", u"%NODETREE 1 :\n+R\n-\n+S\n-\n"},
    {"text after the root", u"%NODETREE 1 :\n+R\n-\nx"},
    {"empty line after the root", u"%NODETREE 1 :\n+R\n-\n\n"},
    {"empty line", u"%NODETREE 1 :\n+R\n\n-\n"},
    {"blank line", u"%NODETREE 1 :\n+R\n   \n-\n"},
    {"leaf before the root", u"%NODETREE 1 :\n.a:b\n+R\n-\n"},
    {"leaf without separator", u"%NODETREE 1 :\n+R\n.ab\n-\n"},
    {"leaf with escaped separator only", u"%NODETREE 1 :\n+R\n.a\\x3A;b\n-\n"},
    {"close with text", u"%NODETREE 1 :\n+R\n-x\n"},
    {"close with trailing space", u"%NODETREE 1 :\n+R\n- \n"},
    {"unknown escape", u"%NODETREE 1 :\n+R\n.a:\\q\n-\n"},
    {"backslash at line end", u"%NODETREE 1 :\n+R\n.a:b\\\n-\n"},
    {"short hex escape", u"%NODETREE 1 :\n+R\n.a:\\x4;\n-\n"},
    {"bad hex digit", u"%NODETREE 1 :\n+R\n.a:\\x4G;\n-\n"},
    {"hex escape without semicolon", u"%NODETREE 1 :\n+R\n.a:\\x41\n-\n"},
    {"long unicode escape", u"%NODETREE 1 :\n+R\n.a:\\u00411;\n-\n"},
    {"short unicode escape", u"%NODETREE 1 :\n+R\n+\\u12;\n-\n-\n"},
    {"raw tab", u"%NODETREE 1 :\n+R\n.a:b\tc\n-\n"},
    {"carriage-return line ends", u"%NODETREE 1 :\r\n+R\r\n-\r\n"},
    {"raw carriage return in a value", u"%NODETREE 1 :\n+R\n.a:b\rc\n-\n"},
    {"raw control character", u"%NODETREE 1 :\n+R\n.a:\x01\n-\n"},
    {"raw zero character", u"%NODETREE 1 :\n+R\0\n-\n"s},
    {"raw DEL", u"%NODETREE 1 :\n+R\x7F\n-\n"},
    {"raw C1 control", u"%NODETREE 1 :\n+R\x85\n-\n"},
    {"raw lone high surrogate", u"%NODETREE 1 :\n+R\xD800\n-\n"},
    {"raw lone low surrogate", u"%NODETREE 1 :\n+R\n.\xDC00:v\n-\n"},
    // Forms the writer never gives: each would read, and be written back
    // otherwise.
    {"hex escape of a letter", u"%NODETREE 1 :\n+R\n.a:\\x41;\\u0042;\n-\n"},
    {"unicode escape of an umlaut", u"%NODETREE 1 :\n+R\n.a:\\u00E4;\n-\n"},
    {"unicode escape of a plain unit", u"%NODETREE 1 :\n+R\n+\\u0100;\n-\n-\n"},
    {"lower-case hex digits", u"%NODETREE 1 :\n+R\n.a:\\x1b;\n-\n"},
    {"unicode form of a control", u"%NODETREE 1 :\n+R\n.a:\\u001B;\n-\n"},
    {"hex form of a line break", u"%NODETREE 1 :\n+R\n.a:\\x0A;\n-\n"},
    {"hex form of a backslash", u"%NODETREE 1 :\n+R\n.a:\\x5C;\n-\n"},
    {"escaped separator in a value", u"%NODETREE 1 :\n+R\n.a:\\x3A;\n-\n"},
    {"unicode form of the separator", u"%NODETREE 1 :\n+R\n.a\\u003A;b:1\n-\n"},
    {"escaped space inside a name", u"%NODETREE 1 :\n+R\n.a\\sb:1\n-\n"},
    {"escaped space in a value", u"%NODETREE 1 :\n+R\n.a:\\sb\n-\n"},
    {"hex form of a leading space", u"%NODETREE 1 :\n+R\n+\\x20;C\n-\n-\n"},
    {"hex form of a space separator", u"%NODETREE 1  \n+R\n.a\\x20;b v\n-\n"},
    {"raw space separator in a node name", u"%NODETREE 1  \n+R S\n-\n"},
    {"raw leading space in a leaf name", u"%NODETREE 1 :\n+R\n. a:1\n-\n"},
    {"raw leading space in a node name", u"%NODETREE 1 :\n+R\n+ C\n-\n-\n"},
    {"raw separator in a node name", u"%NODETREE 1 :\n+R\n+a:b\n-\n-\n"},
    {"raw separator in the root's name", u"%NODETREE 1 =\n+R=S\n-\n"},
    {"surrogate pair escaped unit by unit", u"%NODETREE 1 :\n+R\n.a:\\uD83D;\\uDE00;\n-\n"},
    {"escaped high and raw low surrogate", u"%NODETREE 1 :\n+R\n.a:\\uD83D;\xDE00\n-\n"},
    {"raw high and escaped low surrogate", u"%NODETREE 1 :\n+R\n.a:\xD83D\\uDE00;\n-\n"},
    {"leaf after a child", u"%NODETREE 1 :\n+R\n+C\n-\n.a:1\n-\n"},
    {"odd root indentation", u"%NODETREE 1 :\n +R\n -\n"},
    {"child indented by one space", u"%NODETREE 1 :\n+R\n +C\n -\n-\n"},
    {"four spaces a level", u"%NODETREE 1 :\n+R\n    .a:1\n-\n"},
    {"compact and indented lines", u"%NODETREE 1 :\n+R\n  .a:1\n+C\n-\n-\n"},
    {"indented then compact lines", u"%NODETREE 1 :\n+R\n  +C\n.a:1\n  -\n-\n"},
    {"indented root with compact items", u"%NODETREE 1 :\n  +R\n.a:1\n  -\n"},
    {"close at its child's indentation", u"%NODETREE 1 :\n+R\n  +C\n    -\n-\n"},
    {"root close indented", u"%NODETREE 1 :\n+R\n  .a:1\n  -\n"},
    {"root deeper than the writer's levels", u"%NODETREE 1 :\n" + std::u16string(2 * TreeItems::MaxDepth + 2, u' ') + u"+R\n" + std::u16string(2 * TreeItems::MaxDepth + 2, u' ') + u"-\n"},
};

// Texts in the writer's own forms: read, and written back with the options
// the text shows, they come out unit for unit.
struct Canonical {
    // The text and the four options that reproduce it. The level is the indentation of the root in
    // steps of two spaces, so level 2 puts four spaces before +R.
    const char* label;
    std::u16string text;
    bool compact;
    int level;
    bool terminate;
    char16_t separator;
};

// These show where escaping stops. With a space as separator the line ". a b" is an empty name
// with the value "a b", while a name with spaces needs \s for each of them. Trailing spaces stay
// raw, and in a value the separator does too, as in v€w.
const Canonical canonicalTexts[] = {
    {"indented", u"%NODETREE 1 :\n+R\n  .a:1\n  +C\n    .b:\\x01;\n  -\n-\n", false, 0, true, u':'},
    {"compact unterminated", u"%NODETREE 1 :\n+R\n.a:1\n+C\n-\n-", true, 0, false, u':'},
    {"written at level two", u"%NODETREE 1 :\n    +R\n      .a:1\n      +C\n      -\n    -\n", false, 2, true, u':'},
    {"every escape", u"%NODETREE 1 :\n+R\n.\\sa\\x3A;b:\\\\\\n\\r\\t\\x7F;\\x85;\\uD800; c:d\n-\n", true, 0, true, u':'},
    {"space separator", u"%NODETREE 1  \n+\\sR\\sS\n. a b\n.\\sa\\sb c d\n-\n", true, 0, true, u' '},
    {"separator above Latin-1", u"%NODETREE 1 \x20AC\n+R\\u20AC;\n.a\\u20AC;b\x20ACv\x20ACw\n-\n", true, 0, true, u'\x20AC'},
    {"separator in Latin-1", u"%NODETREE 1 \x00E4\n+R\\xE4;\n.a\x00E4\x00E4\n-\n", true, 0, true, u'\x00E4'},
    {"raw pair, umlaut and trailing spaces", u"%NODETREE 1 :\n+R \n  .\U0001F600\x00E4 : v \n-\n", false, 0, true, u':'},
    {"empty names and values", u"%NODETREE 1 :\n+\n  .:\n  +\n  -\n-\n", false, 0, true, u':'},
    {"root without items", u"%NODETREE 1 ;\n+R\n-\n", false, 0, true, u';'},
};

class CanonicalText : public ::testing::TestWithParam<Canonical> {};

INSTANTIATE_TEST_SUITE_P(NodeText, CanonicalText, ::testing::ValuesIn(canonicalTexts), LabelAsName());

// Together with the malformed texts this ties reader and writer to each other: what is read can be
// written back unchanged, so one tree and one set of options have a single text.
TEST_P(CanonicalText, ReadsAndIsWrittenBackUnitForUnit)
{
    const Canonical& c = GetParam();
    CNode tree;
    ASSERT_TRUE(TreeItems::ReadFromString(u16(c.text), tree));
    CString written;
    // The options come from the case because the tree keeps none of them: after reading, the
    // separator and the indentation are no longer known.
    ASSERT_TRUE(tree.WriteToString(written, false, c.compact, c.terminate, c.level, c.separator));
    EXPECT_TRUE(written == u16(c.text)) << written.ToQString().toStdString();
}

class MalformedText : public ::testing::TestWithParam<Malformed> {};

INSTANTIATE_TEST_SUITE_P(NodeText, MalformedText, ::testing::ValuesIn(malformedTexts), LabelAsName());

// The same text goes through three readers: into a CNode, into a CProNodeBase and as views. Both
// trees hold content beforehand, so an empty result means that the failed read cleared them.
TEST_P(MalformedText, IsRefusedAndLeavesTheTreeEmpty)
{
    CNode root("before");
    root.AddLeaf("a", "b");
    root.AddChild("c");
    EXPECT_FALSE(TreeItems::ReadFromString(u16(GetParam().text), root));
    EXPECT_TRUE(root == CNode());

    CProNodeBase pro("before");
    pro.AddChild("c");
    EXPECT_FALSE(TreeItems::ReadFromString(u16(GetParam().text), pro));
    EXPECT_TRUE(pro == CNode());

    // Read as views of the root's children, the text fails just the same.
    CNode viewRoot;
    CNodeTextReader reader(u16(GetParam().text));
    // Some texts go wrong only after a complete child, so a few views may come first. The loop
    // runs until null, and the verdict is taken after that.
    while (reader.ReadChildView(viewRoot)) {
    }
    EXPECT_FALSE(reader.Succeeded());
}

TEST(NodeText, EveryTruncationOfAValidTextIsRefused)
{
    // The value mixes an umlaut, a lone surrogate, the separator, a backslash, a line break and a
    // pair, so cuts fall inside escapes and between the two units of the pair as well as between
    // lines.
    CNode tree = treeWith(u16(u"ä\xD800:\\\n\U0001F600"));
    tree.AddChild("leer");
    CString full;
    ASSERT_TRUE(tree.WriteToString(full));
    const QString& s = full.ToQString();
    // The whole text and the text without its last line break are valid.
    for (qsizetype length = 0; length < s.size() - 1; ++length) {
        CNode read("x");
        EXPECT_FALSE(TreeItems::ReadFromString(CString(s.left(length)), read)) << length;
        EXPECT_TRUE(read == CNode()) << length;
    }
}

TEST(NodeText, ReadingATextHeldByTheTargetTreeWorks)
{
    CNode inner("inner");
    inner.AddLeaf("k", "v");
    CString text;
    ASSERT_TRUE(inner.WriteToString(text));
    CNode root("R");
    // The text to be read sits in a leaf of the very tree that the read replaces. Clearing the
    // target first and then reading from the leaf would work on text that is gone.
    root.AddLeaf("text", text);
    ASSERT_TRUE(TreeItems::ReadFromString(root.GetLeaf(0)->GetValue(), root));
    EXPECT_TRUE(root == inner);
}

class NodeFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CString path(const char* name) const { return CString(dir.filePath(name)); }
    // An unreadable file gives the same empty result as an empty one, so comparisons should expect
    // some content.
    static QByteArray contents(const CString& path)
    {
        QFile f(path.ToQString());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because the ASSERT macros need it; a failure here ends put but not the test
    // that called it. An existing file is replaced, and the destructor of f closes it before the
    // caller reads it.
    static void put(const CString& path, const QByteArray& bytes)
    {
        QFile f(path.ToQString());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

TEST_F(NodeFile, FileIsUtf8AndAppendGoesAfterThePresentContent)
{
    CNode tree("Wärme");
    // A lone surrogate has no UTF-8 form. It reaches the file only because the writer has turned
    // it into an escape of plain characters, so converting the text loses nothing.
    tree.AddLeaf("Name", u16(u"\U0001F600\xD800"));
    const CString file = path("t.txt");
    ASSERT_TRUE(tree.WriteToFile(file));
    CString text;
    ASSERT_TRUE(tree.WriteToString(text));
    EXPECT_EQ(contents(file), text.ToQString().toUtf8());
    ASSERT_TRUE(tree.WriteToFile(file, true));
    // Appending puts a second complete text with its own header behind the first.
    EXPECT_EQ(contents(file), text.ToQString().toUtf8() + text.ToQString().toUtf8());
    EXPECT_FALSE(tree.WriteToFile(CString()));
}

TEST_F(NodeFile, BadFilesAreRefusedWithAnEmptyTree)
{
    CNode tree("R");
    // Chosen for its bytes: C3 A4 and C3 B6 stand once each in the file, so the cases below can
    // aim at them.
    tree.AddLeaf("a", u"äö");
    CString text;
    ASSERT_TRUE(tree.WriteToString(text));
    const QByteArray good = text.ToQString().toUtf8();

    struct Case {
        const char* label;
        QByteArray bytes;
    };
    // The first case keeps the C3 of the second character but not its B6. ED A0 80 would be the
    // surrogate D800, and C1 A1 is the letter a in two bytes instead of one; a lenient decoder
    // might let either through. The header with its line break is 14 bytes long. The replacements
    // work on copies, since replace changes the array in place.
    const Case cases[] = {
        {"cut inside a character", good.left(good.indexOf("\xC3\xB6") + 1)},
        {"invalid byte", QByteArray(good).replace("\xC3\xA4", "\xFF")},
        {"encoded surrogate", QByteArray(good).replace("\xC3\xA4", "\xED\xA0\x80")},
        {"overlong form", QByteArray(good).replace("a:", "\xC1\xA1:")},
        {"byte order mark", QByteArray("\xEF\xBB\xBF") + good},
        {"cut after the header", good.left(14)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        const CString file = path("bad.txt");
        put(file, c.bytes);
        CNode read("x");
        read.AddLeaf("y", "z");
        EXPECT_FALSE(TreeItems::ReadFromFile(file, read)) << c.label;
        EXPECT_TRUE(read == CNode()) << c.label;
    }
    CNode read("x");
    // Neither a missing file nor a folder can be opened as a text; both count as failed reads and
    // clear the target like a bad text does.
    EXPECT_FALSE(TreeItems::ReadFromFile(path("missing.txt"), read));
    EXPECT_FALSE(TreeItems::ReadFromFile(CString(dir.path()), read));
    EXPECT_TRUE(read == CNode());
}

TEST_F(NodeFile, OversizeFileIsRefusedUnread)
{
    const CString file = path("huge.txt");
    {
        // Lives in a block of its own so that the file is closed before it is read.
        QFile f(file.ToQString());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write("%NODETREE 1 :\n+R\n") > 0);
        // One byte past the bound is enough. Growing the file by resize avoids writing all that
        // content.
        ASSERT_TRUE(f.resize(TreeItems::MaxTextLength + 1)); // sparse
    }
    CNode read("x");
    EXPECT_FALSE(TreeItems::ReadFromFile(file, read));
    EXPECT_TRUE(read == CNode());
}

TEST_F(NodeFile, FailedWriteKeepsTheOldFile)
{
    const CString file = path("keep.txt");
    put(file, "old content");

    CNode deep("d");
    CNode* node = &deep;
    // Adds MaxDepth nodes below the root, which makes one level too many.
    for (int i = 0; i < TreeItems::MaxDepth; ++i) node = node->AddChild("d");
    EXPECT_FALSE(deep.WriteToFile(file));
    // A backslash can't be a separator, so this write is refused whatever the tree holds.
    EXPECT_FALSE(CNode("R").WriteToFile(file, false, false, true, 0, u'\\'));
    EXPECT_EQ(contents(file), "old content");

    // A write that fails on the disk: the file-size limit stops it half way.
    CNode big("big");
    // A thousand values of 37 characters come to more than 37,000 bytes, well past the 4096
    // allowed below, so the write gets under way before it fails.
    for (int i = 0; i < 1000; ++i) big.AddLeaf("leaf", "a value long enough to pass the limit");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when the size limit is passed. Ignored, the write
    // call returns an error instead, which is what the writer has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after limit and handler are restored: both hold for the
    // whole process and would also hit the test output if it goes to a file.
    const BOOL written = big.WriteToFile(file);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    // The half-written data must never have reached the file under its own name; the old content
    // may go only once the new one is complete.
    EXPECT_EQ(contents(file), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"}); // no temporary left
}

} // namespace
