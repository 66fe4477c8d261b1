/*
 * Checks how LayerNameMask builds a layer name from six part codes and splits a name back into
 * them. The helpers make and print sets of parts; the tests compose names from them, decompose
 * names with or without a callback that says which codes are known, and match layers against
 * patterns composed with the wildcard flag. A mask is either the default one or a text of literals
 * and placeholders such as <<GG>>.
 */
#include "platform/model3d/LayerNameMask.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Parts = LayerNameMask::Parts;

// The codes go in by position, and the tests read them back by index with constants such as
// kTrade, so the argument order has to stay the index order.
Parts parts(const char* storey, const char* section, const char* trade, const char* plant, const char* component,
            const char* medium)
{
    return {CString(storey), CString(section), CString(trade), CString(plant), CString(component), CString(medium)};
}

// The brackets keep empty parts visible in a failure message: trade H with component TEXTE prints
// as [][][H][][TEXTE][].
std::string show(const Parts& p)
{
    std::string s;
    for (const CString& c : p) s += "[" + c.ToUtf8() + "]";
    return s;
}

TEST(LayerNameMask, DefaultMaskComposesTheSchemeLayers)
{
    const LayerNameMask mask;
    struct Case {
        Parts in;
        const char* name;
    };
    // A separator goes away together with its empty part, so S and TWK give S_TWK with one
    // underscore. In the cut case GSCHNITTXYZ keeps 8 characters and ABCD keeps 3.
    const Case cases[] = {
        {parts("", "", "H", "", "ZEICHNEN", "VL"), "H_ZEICHNEN_VL"},
        {parts("", "", "H", "", "TEXTE", "$OHNE$"), "H_TEXTE"},
        {parts("", "", "", "", "@FORMAT", ""), "@FORMAT"},
        {parts("", "", "S", "", "", "TWK"), "S_TWK"},
        // Parts the mask has no place for are dropped; long codes are cut.
        {parts("EG", "B1", "H", "X", "GSCHNITTXYZ", "ABCD"), "H_GSCHNITT_ABC"},
        {parts("", "", "", "", "", ""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(mask.compose(c.in), CString(c.name)) << show(c.in);
}

TEST(LayerNameMask, KeyLengthsComeFromTheMask)
{
    const LayerNameMask standard;
    EXPECT_EQ(standard.maxKeyLength(LayerNameMask::kTrade), 2);
    EXPECT_EQ(standard.maxKeyLength(LayerNameMask::kComponent), 8);
    EXPECT_EQ(standard.maxKeyLength(LayerNameMask::kMedium), 3);
    EXPECT_FALSE(standard.hasPart(LayerNameMask::kStorey));
    // The length of a key is the number of repeated letters in its placeholder, so <<EEE>> gives
    // the storey three characters.
    const LayerNameMask withStorey(CString("<<EEE>>-<<GG>>"));
    EXPECT_EQ(withStorey.maxKeyLength(LayerNameMask::PartOfLetter(u'E')), 3);
    EXPECT_EQ(LayerNameMask::PartOfLetter(u'X'), -1);
}

TEST(LayerNameMask, TextThatIsNoPlaceholderStaysLiteral)
{
    // An unknown letter, mixed letters, an unclosed and a repeated placeholder.
    const LayerNameMask mask(CString("<<XX>>|<<GK>>|<<GG>>|<<MM|<<GG>>"));
    // Only the first <<GG>> takes the trade H; its repetition at the end comes out as plain text.
    EXPECT_EQ(mask.compose(parts("", "", "H", "", "", "VL")), CString("<<XX>>|<<GK>>|H|<<MM|<<GG>>"));
    Parts back;
    ASSERT_TRUE(mask.decompose(CString("<<XX>>|<<GK>>|S|<<MM|<<GG>>"), back));
    EXPECT_EQ(back[LayerNameMask::kTrade], CString("S"));
}

// Every combination of filled and empty parts survives composing and
// decomposing, also with codes that hold the separator, when the check knows
// the drawing's codes.
TEST(LayerNameMask, ComposeAndDecomposeRoundTripForAllParts)
{
    const LayerNameMask mask(CString("L_<<EE>>-<<BB>>_<<GG>>_<<AAA>>_<<KKKKKKKK>>_<<MMM>>!"));
    const Parts full = parts("EG", "B1", "H", "A01", "TEXTE_AW", "VL");
    // TEXTE_AW contains the separator, so a name can be split in more than one way. The check
    // accepts an empty part or exactly the code of that part in full, which leaves the intended
    // split.
    const LayerNameMask::PartCheck check = [&](int part, const CString& code) {
        return code.IsEmpty() || code.CompareNoCase(full[static_cast<size_t>(part)]) == 0;
    };
    // Bit i fills part i, and six parts give 64 combinations. For example, bits = 20 is 4 + 16 and
    // fills parts 2 and 4, H and TEXTE_AW.
    for (int bits = 0; bits < 64; ++bits) {
        Parts in;
        for (int i = 0; i < 6; ++i)
            if (bits & (1 << i)) in[static_cast<size_t>(i)] = full[static_cast<size_t>(i)];
        const CString name = mask.compose(in);
        Parts out;
        ASSERT_TRUE(mask.decompose(name, out, check)) << name;
        EXPECT_EQ(out, in) << name << " " << show(out);
    }
}

TEST(LayerNameMask, DecomposingWithoutCheckTakesLongCodesFirst)
{
    const LayerNameMask mask;
    Parts out;
    // TEXTE_TW has exactly the 8 characters a component may have, so the component takes it whole
    // and nothing is left for the medium.
    ASSERT_TRUE(mask.decompose(CString("S_TEXTE_TW"), out));
    EXPECT_EQ(out, parts("", "", "S", "", "TEXTE_TW", ""));
    // Letter case of the literals does not matter; the parts keep theirs.
    const LayerNameMask prefixed(CString("Ebene_<<GG>>"));
    ASSERT_TRUE(prefixed.decompose(CString("EBENE_hz"), out));
    EXPECT_EQ(out[LayerNameMask::kTrade], CString("hz"));
}

TEST(LayerNameMask, NamesOfAnotherShapeDoNotDecompose)
{
    const LayerNameMask mask(CString("TVK_<<GG>>_<<KKKKKKKK>>"));
    // XVK differs from the literal prefix, ROHREROHRE has 10 characters where 8 fit, and HHH has 3
    // where 2 fit.
    const char* refused[] = {"0", "TVK", "XVK_H_ROHRE", "TVK_H_ROHREROHRE", "TVK_HHH_ROHRE"};
    for (const char* name : refused) {
        // Filled beforehand so that the comparison below shows a failed decompose empties the
        // parts.
        Parts out = parts("x", "x", "x", "x", "x", "x");
        EXPECT_FALSE(mask.decompose(CString(name), out)) << name;
        EXPECT_EQ(out, Parts{}) << name;
    }
}

TEST(LayerNameMask, PatternsMatchByParts)
{
    const LayerNameMask mask;
    const std::set<CString> media = {"VL", "RL"};
    const LayerNameMask::PartCheck check = [&](int part, const CString& code) {
        return code.IsEmpty() || part != LayerNameMask::kMedium || media.count(code) > 0;
    };
    // With the flag set, an empty part becomes a star that stands for any code or none, while
    // $OHNE$ demands that the part is missing and so leaves no star.
    const CString anyHeatingPipe = mask.compose(parts("", "", "H", "", "ZEICHNEN", ""), true);
    EXPECT_EQ(anyHeatingPipe, CString("H_ZEICHNEN_*"));
    const CString textsWithoutMedium = mask.compose(parts("", "", "H", "", "TEXTE", "$OHNE$"), true);
    EXPECT_EQ(textsWithoutMedium, CString("H_TEXTE"));
    struct Case {
        const char* layer;
        const CString& pattern;
        bool match;
    };
    const Case cases[] = {
        {"H_ZEICHNEN_VL", anyHeatingPipe, true},
        {"h_zeichnen_rl", anyHeatingPipe, true},
        {"H_ZEICHNEN", anyHeatingPipe, true},
        {"S_ZEICHNEN_VL", anyHeatingPipe, false},
        {"H_TEXTE", textsWithoutMedium, true},
        {"H_TEXTE_VL", textsWithoutMedium, false},
        {"0", textsWithoutMedium, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mask.matches(CString(c.layer), c.pattern, check), c.match) << c.layer;
}

TEST(LayerNameMask, PatternsOfEveryPartSplitByTheKnownCodes)
{
    // Short codes leave room for a longer component that swallows the
    // medium; only the known codes tell the parts apart.
    const LayerNameMask mask;
    const std::set<CString> known = {"H", "T", "VL"};
    // T_VL would fit into the 8 characters of the component, leaving no medium. It is not among
    // the known codes, so H_T_VL has to be read as H, T and VL.
    const LayerNameMask::PartCheck check = [&](int, const CString& code) { return code.IsEmpty() || known.count(code) > 0; };
    const CString pattern = mask.compose(parts("", "", "H", "", "T", "VL"), true);
    EXPECT_TRUE(mask.matches(CString("H_T_VL"), pattern, check));
    EXPECT_FALSE(mask.matches(CString("H_T"), pattern, check));
    EXPECT_TRUE(mask.matches(CString("H_T"), mask.compose(parts("", "", "H", "", "T", "$OHNE$"), true), check));
}

} // namespace
