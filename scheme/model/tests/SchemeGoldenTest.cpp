// The scheme text stays byte for byte what the writer wrote before the
// extended data of symbols was kept as a tree, and reading it back gives
// the scheme it was written from.
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/testsupport/MemoryDocument.h"
#include "scheme/model/tests/SchemeGoldenScheme.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

#include "scheme/model/tests/SchemeGolden.inc"

// A text that is no node tree leaves the symbol without extended data, as
// the writer of before skipped it.
void SetXDataText(SG::tSymbol& symbol, const char* text)
{
    auto tree = std::make_shared<CNode>();
    if (TreeItems::ReadFromString(CString::FromUtf8(text), *tree)) symbol.xData = std::move(tree);
}

using Document = MemoryDocument;

CString TreeText(const CNode& node)
{
    CString text;
    node.WriteToString(text, false, false, true, 0, u':');
    return text;
}

CString StoreysText(const CSgFiler& f)
{
    CString out;
    for (int i = 0; i < f.GetStoreyCount(); ++i)
        out += TreeText(*std::unique_ptr<CNode>(SgFilerIO::BuildStoreyNode(f.GetStorey(i))));
    return out;
}

} // namespace

TEST(SchemeGolden, WritersGiveTheTextsOfBefore)
{
    Document d;
    SchemeGolden::Fill(d.filer, SetXDataText);
    CString text, compact, tree, piece;
    d.filer.WriteToString(text, false);
    d.filer.WriteToString(compact, true);
    tree = TreeText(*std::unique_ptr<CNode>(d.filer.BuildSchemeTree()));
    CProNodeBase element("Element");
    ASSERT_NE(SgFilerIO::AddStoreyNode(&element, d.filer.GetStorey(0)), nullptr);
    piece = TreeText(element);
    const CString* written[] = {&text, &compact, &tree, &piece};
    for (size_t i = 0; i < std::size(written); ++i)
        EXPECT_EQ(written[i]->ToUtf8(), std::string(kGoldenTexts[i])) << "text " << i;
}

TEST(SchemeGolden, ReadingTheTextsGivesTheScheme)
{
    Document source;
    SchemeGolden::Fill(source.filer, SetXDataText);
    const CString expected = StoreysText(source.filer);
    for (size_t i = 0; i < 2; ++i) {
        Document back;
        ASSERT_TRUE(back.filer.ReadFromString(CString::FromUtf8(kGoldenTexts[i]), SG::eNetHeating)) << i;
        EXPECT_EQ(StoreysText(back.filer).ToUtf8(), expected.ToUtf8()) << "text " << i;
    }
}

// Extended data that is no well-formed part of the text refuses the whole
// read, as before: the open scheme stays as it was.
TEST(SchemeGolden, MalformedExtendedDataRefusesTheRead)
{
    const CString golden = CString::FromUtf8(kGoldenTexts[0]);
    struct Case {
        const char* label;
        const char* from;
        const char* to;
    } cases[] = {
        {"unknown escape", "            .Wert:3\\n4\n", "            .Wert:3\\q4\n"},
        {"leaf without separator", "            .Wert:3\\n4\n", "            .Wert\n"},
        {"unclosed node", "            +Kind\n              .x:\n            -\n", "            +Kind\n              .x:\n"},
    };
    for (const Case& c : cases) {
        CString text = golden;
        ASSERT_EQ(text.Replace(CString(c.from), CString(c.to)), 1) << c.label;
        Document open;
        SchemeGolden::Fill(open.filer, SetXDataText);
        const CString before = StoreysText(open.filer);
        EXPECT_FALSE(open.filer.ReadFromString(text, SG::eNetHeating)) << c.label;
        EXPECT_EQ(StoreysText(open.filer).ToUtf8(), before.ToUtf8()) << c.label;
    }
}
