// The scheme text stays byte for byte what the writer wrote before the
// extended data of symbols was kept as a tree, and reading it back gives
// the scheme it was written from.
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/tests/CSgFilerZeqMemory.h"
#include "scheme/model/tests/SchemeGoldenScheme.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

#include "scheme/model/tests/SchemeGolden.inc"

void SetXDataText(SG::tSymbol& symbol, const char* text) { symbol.xData = CString::FromUtf8(text); }

struct Document {
    CSgFilerZeqMemory zeq;
    CSgFiler filer;
    Document() { filer.SetZeqImplPtr(&zeq); }
};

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
