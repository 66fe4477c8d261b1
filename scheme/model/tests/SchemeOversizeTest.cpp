// Schemes holding more than a document may (symbols on one side, risers in
// one storey) are refused whole, with a message and the open scheme as it
// was, however they are read; a scheme at the bounds reads in full.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Document = MemoryDocument;

// `count` symbols as children of `side`, keys ascending.
void AddSymbols(CNode& side, int count)
{
    // Keys start at 0 and are written as text, so a count of 2 gives the children "0" and "1"; a
    // count of 0 adds nothing.
    for (int key = 0; key < count; ++key)
        side.AddChild(CString::Formatted("%i", key))->AddLeaf(CString("BlockName"), CString("H_701"));
}

// The defaults give the smallest second storey, and each case raises one number at a time, so a
// refusal can be traced to a single bound.
struct Size {
    int risers = 1;           // in the second storey
    int symbols = 1;          // on the left side of its first riser
    int subElements = 0;      // of that riser's right-side symbol
};

// Two storeys; the second holds what is measured.
std::unique_ptr<CNode> Scheme(const Size& size)
{
    auto root = std::make_unique<CNode>(CString("Root"));
    root->AddLeaf(CString("NetType"), 1);
    root->AddLeaf(CString("Version"), 3);
    // The first storey gets a left side only. The test relies on this: an empty right side there
    // after a read proves that the former scheme is gone.
    AddSymbols(*root->AddChild(CString("Storey"))->AddChild(CString("Strang"))->AddChild(CString("L")), 2);
    CNode* storey = root->AddChild(CString("Storey"));
    for (int i = 0; i < size.risers; ++i) {
        CNode* strang = storey->AddChild(CString("Strang"));
        // Only the first riser is filled. The others are bare nodes that count towards the riser
        // bound without adding symbols.
        if (i != 0) continue;
        AddSymbols(*strang->AddChild(CString("L")), size.symbols);
        CNode* composite = strang->AddChild(CString("R"))->AddChild(CString("0"));
        composite->AddLeaf(CString("BlockName"), CString("H_701"));
        // With a count of 0 the SubElements node is left out altogether, so the composite reads as
        // a plain symbol.
        if (size.subElements > 0) AddSymbols(*composite->AddChild(CString("SubElements")), size.subElements);
    }
    root->AddChild(CString("StrangData"));
    return root;
}

CString Text(const CNode& root)
{
    CString text;
    // EXPECT and not ASSERT, because the fatal form returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(root.WriteToString(text, false, true, true, 0, u':'));
    return text;
}

// Turns the scheme into one text so that "as it was" can be checked by a single comparison. It
// covers the storey and riser counts and what BuildStoreyNode writes for each storey; whatever
// lies outside those nodes is not compared.
CString Content(const CSgFiler& f)
{
    CString out = CString::Formatted("storeys %i, risers %i\n", f.GetStoreyCount(), f.GetStrangCount());
    for (int i = 0; i < f.GetStoreyCount(); ++i) {
        CString text;
        // BuildStoreyNode hands over a new node, which the unique_ptr frees at the end of the
        // statement.
        std::unique_ptr<CNode>(SgFilerIO::BuildStoreyNode(f.GetStorey(i)))->WriteToString(text, false, true);
        out += text;
    }
    return out;
}

} // namespace

TEST(SchemeOversize, RefusedWholeWithAMessageAndTheSchemeAsItWas)
{
    // Both bounds come from the constants of the model, so the cases move along when a bound is
    // changed. Sub-elements are measured against the same bound as the symbols of a side.
    const int side = SgFilerIO::MaxSymbolsPerSide;
    const int risers = CSgFiler::MaxStrangs;
    // The numbers in each Size stand in member order: risers, symbols, sub-elements. {1, side + 1,
    // 0} is thus one riser whose left side holds one symbol too many.
    const struct Case {
        const char* label;
        Size size;
        bool read;
    } cases[] = {
        {"symbols on a side at the bound", {1, side, 0}, true},
        {"one symbol more on a side", {1, side + 1, 0}, false},
        {"sub-elements at the bound", {1, 1, side}, true},
        {"one sub-element more", {1, 1, side + 1}, false},
        {"risers in a storey at the bound", {risers, 1, 0}, true},
        {"one riser more in a storey", {risers + 1, 1, 0}, false},
    };
    const CString message("Das Strangschema ist zu groß und kann nicht gelesen werden.");
    for (const Case& c : cases) {
        const std::unique_ptr<CNode> root = Scheme(c.size);
        const CString text = Text(*root);
        // Read from the text while it is parsed, and from the tree.
        for (int how = 0; how < 2; ++how) {
            // Each way of reading gets its own document, so the second cannot profit from what the
            // first left behind.
            Document open;
            open.filer.New(SG::eNetHeating);
            // Asking for a symbol that does not exist creates it. This puts a pump on the right
            // side of the first riser, where the read scheme has nothing, so the old and the new
            // content can be told apart.
            open.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideRight, 5)).SetBlockName(CString("H_PUMPE"));
            open.filer.SetModified(1);
            // Taken after the edits and before the read; a snapshot at any other point would not
            // show what a refusal has to preserve.
            const CString before = Content(open.filer);
            // The message is static and outlives each document. Starting from an old text shows
            // both outcomes: a refusal must replace it, a read that succeeds must empty it.
            CSgFiler::SchemeErrorText = "alt";
            const BOOL read = how == 0 ? open.filer.ReadFromString(text, SG::eNetHeating)
                                      : open.filer.ReadSchemeTree(*root, SG::eNetHeating);
            const std::string where = std::string(c.label) + ", read " + std::to_string(how);
            EXPECT_EQ(read, c.read ? TRUE : FALSE) << where;
            if (!c.read) {
                EXPECT_EQ(CSgFiler::SchemeErrorText, message) << where;
                EXPECT_EQ(Content(open.filer), before) << where;
                EXPECT_TRUE(open.filer.IsModified()) << where;
                // The checks below look into the second storey, which the open scheme need not
                // have after a refusal.
                continue;
            }
            // A read that is taken leaves no message of an earlier refusal.
            EXPECT_TRUE(CSgFiler::SchemeErrorText.IsEmpty()) << where;
            const SG::tStorey& second = open.filer.GetStorey(1);
            // Fatal, because the next lines index the first riser. It ends the whole test, the
            // remaining cases included.
            ASSERT_EQ(second.Strangs.GetSize(), c.size.risers) << where;
            EXPECT_EQ(second.Strangs[0].Sides[0].Symbols.GetSize(), c.size.symbols) << where;
            const SG::tSymbol& composite = second.Strangs[0].Sides[1].Symbols[0];
            // SubElements is followed only when HasSubElements says so; a symbol without them
            // counts as 0, which matches the cases that add none.
            EXPECT_EQ(composite.HasSubElements() ? composite.SubElements->Symbols.GetSize() : 0, c.size.subElements)
                << where;
            EXPECT_TRUE(open.filer.GetStorey(0).Strangs[0].Sides[1].Symbols.IsEmpty()) << where; // replaced
        }
    }
}

// The storey pieces of the project file obey the same bounds.
TEST(SchemeOversize, ProjectStoreyPieceOverTheBoundsLeavesTheStorey)
{
    // One count exactly at the bound and one just above it, so a bound that is off by one in
    // either direction fails.
    for (const int symbols : {SgFilerIO::MaxSymbolsPerSide, SgFilerIO::MaxSymbolsPerSide + 1}) {
        SG::tStorey source;
        // The source key differs from the "EG" of the target below, so the key alone shows whether
        // the piece was taken.
        source.LayerKey = "@Dach@DG";
        source.Strangs.SetSize(1);
        for (int key = 0; key < symbols; ++key) {
            SG::tSymbol s;
            s.Key = key;
            s.SetBlockName(CString("H_701"));
            // The symbol is built anew in each round, so moving it away leaves nothing that is
            // used again.
            source.Strangs[0].Sides[0].Symbols.Add(std::move(s));
        }
        CProNodeBase element("Element");
        CProNodeBase* piece = SgFilerIO::AddStoreyNode(&element, source);
        ASSERT_NE(piece, nullptr);
        SG::tStorey storey;
        storey.LayerKey = "EG";
        const BOOL read = SgFilerIO::ReadStoreyNode(piece, storey);
        if (symbols <= SgFilerIO::MaxSymbolsPerSide) {
            EXPECT_TRUE(read);
            EXPECT_EQ(storey.LayerKey, CString("@Dach@DG"));
            ASSERT_EQ(storey.Strangs.GetSize(), 1);
            EXPECT_EQ(storey.Strangs[0].Sides[0].Symbols.GetSize(), symbols);
        } else {
            // The key and the riser count are both checked because a piece given up halfway could
            // already have changed one of them.
            EXPECT_FALSE(read);
            EXPECT_EQ(storey.LayerKey, CString("EG"));
            EXPECT_EQ(storey.Strangs.GetSize(), 0);
        }
    }
    SG::tStorey storey;
    // A missing piece is answered with FALSE, so callers may pass on the result of a failed
    // search.
    EXPECT_FALSE(SgFilerIO::ReadStoreyNode(nullptr, storey));
}
