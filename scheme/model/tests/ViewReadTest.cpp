// Large schemes read their risers from views of the text instead of node
// trees: both readers must make the same records, and the number readers
// must read what from_chars reads.
#include "platform/basekit/NodeTextReader.h"
#include "platform/basekit/NodeView.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgFilerIOValues.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

using namespace SG;

namespace {

// The riser as its writer puts it, to compare two records in one go.
CString Written(const tStrang& strang)
{
    // Only a parent for the node to be written. Both records are written under the same kind of
    // holder, so it does not affect the comparison.
    CNode holder;
    SgFilerIO::AddStrangNode(holder, strang);
    CString text;
    holder.WriteToString(text);
    return text;
}

// The body runs from "+Strang" to its closing "-", because the test sets it between the opening
// and closing lines of a storey.
struct RiserText {
    const char* label;
    const char* body; // the riser node's lines
};

// Each text takes the readers through other kinds of symbol data. No expected values are given, as
// the two readers are only compared with each other; this allows unreadable values and unsorted
// keys too. The literals break off after \xBC because a hex escape swallows all hex digits that
// follow, and the "c" of "che" is one.
const RiserText riserTexts[] = {
    {"plain symbols",
     "+Strang\n.PipesPos:1:0\n+Section\n.Length:2.5\n-\n+L\n+0\n.BlockName:H_701\n.ConnMode:2\n+Section0\n"
     ".Length:1.25\n.Dim:20:0:0\n-\n-\n+3\n.BlockName:ConnType_Reihe\n.Height:45\n-\n-\n-\n"},
    {"radiator with escaped texts",
     "+Strang\n+R\n+0\n.BlockName:Radiator1\n.RadiatorData:7\\\\:1:K\xC3\xBC" "che:20:1450::Typ\\n2::600:0:1000:0:"
     "62.5:0.000000::\n.ConnMode:1\n-\n-\n-\n"},
    {"water heater, flat station, extra data",
     "+Strang\n+L\n+0\n.BlockName:WWB_Direkt\n.WaterHeater:Speicher\\\\:300 \\\\\n-\n+1\n.BlockName:WoSt\n"
     "+DrawStation\n.Typ:a b\n+Teil\n.n:3\n-\n-\n-\n+2\n.BlockName:S_461\n+xData\n.Wert:a:b\n+Teil\n-\n-\n-\n-\n-\n"},
    {"manifold, house connection, gas meter, sub elements",
     "+Strang\n+L\n+0\n.BlockName:FHManifold\n.FHManifoldData:4200:0:0:3500:0:1::4:K\xC3\xBC" "che:0:0:0:6:0:12\n-\n"
     "+1\n.BlockName:HouseConnection\n.HouseConnection:650000:0:0:0:0:0:0:0:0:0:1:0:0\n-\n+2\n"
     ".BlockName:X_GZZ_AEHDRGGS\n.GasMeterData:1:2:1:1:0:0\n-\n+3\n.BlockName:H_701\n+SubElements\n+0\n"
     ".BlockName:S_460\n.ConnMode:4\n-\n-\n-\n-\n-\n"},
    {"keys out of order, unreadable values",
     "+Strang\n.DrawR90:1\n+L\n+5\n.Pin:17\n.BlockName:H_701\n+Section0\n.Length:x\n-\n-\n+4\n.BlockName:H_701\n-\n+x\n-\n"
     "+7\n.B:S_461\n.ConnMode:1e3\n.LoopMode:1:\n-\n+8\n-\n-\n-\n"},
};

class ViewRead : public ::testing::TestWithParam<RiserText> {};

// Test names may hold only letters, digits and underscores, so "plain symbols" becomes
// "plain_symbols". Labels must still differ after this replacement, since duplicate names are
// rejected.
INSTANTIATE_TEST_SUITE_P(SchemeText, ViewRead, ::testing::ValuesIn(riserTexts), [](const auto& info) {
    std::string name;
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // have.
    for (const char* p = info.param.label; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST_P(ViewRead, GivesTheRecordsOfTheTreeReader)
{
    // The storey is closed here, so a body with one "-" too few or too many would spoil the text
    // for both readers.
    const CString text(std::string("%NODETREE 1 :\n+Storey\n") + GetParam().body + "-\n");
    CNode storey;
    ASSERT_TRUE(TreeItems::ReadFromString(text, storey));
    // Makes sure there is exactly one riser before child 0 is taken.
    ASSERT_EQ(storey.GetChildCount(), 1);
    tStrang fromTree;
    SgFilerIO::ReadStrangNode(*storey.GetChild(0), fromTree);

    CNode root;
    CNodeTextReader reader(text);
    const CNodeView* view = reader.ReadChildView(root);
    ASSERT_TRUE(view);
    tStrang fromView;
    // The record is filled before the reader is asked for the next child, while the view still
    // stands for this riser.
    SgFilerIO::ReadStrangNode(*view, fromView);
    // No second riser follows, so the reader returns no view. That alone could also mean an error,
    // which is why Succeeded is asked afterwards.
    EXPECT_FALSE(reader.ReadChildView(root));
    EXPECT_TRUE(reader.Succeeded());

    EXPECT_EQ(Written(fromView), Written(fromTree));
    // Two empty records would be equal as well; at least one side must hold symbols for the
    // comparison to mean anything.
    EXPECT_FALSE(fromTree.Sides[0].Symbols.IsEmpty() && fromTree.Sides[1].Symbols.IsEmpty());
}

// The readers' own number parsing against from_chars on the same text.
TEST(SchemeText, NumbersReadAsFromCharsReadsThem)
{
    // The values lie around the places where a parser of its own can slip: both ends of int and
    // one beyond, signs, blanks, leading zeros, lone points, many digits. 4503599627370497.5 falls
    // exactly between two doubles and must round to the even one, 4503599627370498.
    const char* const texts[] = {"0", "-0", "7", "007", "-12", "2147483647", "2147483648", "-2147483648",
                                 "-2147483649", "99999999999", "+5", " 5", "5 ", "-", "", "1.", ".5", "1.25",
                                 "-51.500000", "0.000000", "3.1", "123456789012345", "1234567890123456",
                                 "0.1234567890123456789", "1e3", "1E-2", "-.5", "1..2", "12a", "nan", "inf",
                                 "0x10", "00000000000000000000000000000001", "4503599627370497.5",
                                 "179769313486231570000000000000000000000000000000000000000000000000000000000000000"
                                 "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                 "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                 "0000000000000000000000000000000000000000000000000000000000000000000000000000.5"};
    for (const char* text : texts) {
        const std::string s(text);
        const QString q = QString::fromLatin1(text);
        // -77 marks an output that was not written; none of the texts yields this value.
        int expectedInt = -77;
        const auto ri = std::from_chars(s.data(), s.data() + s.size(), expectedInt);
        // Success requires the whole text to be used: for "12a" from_chars reads 12 and stops at
        // the "a", which counts as failure here. Texts of 32 or more characters are refused as
        // well, even where from_chars would take them.
        const bool intOk = !s.empty() && s.size() < 32 && ri.ec == std::errc() && ri.ptr == s.data() + s.size();
        int gotInt = -77;
        EXPECT_EQ(SgFilerIO::Values::ParseAscii(q.constData(), q.size(), gotInt), intOk) << text;
        // The expected value depends on intOk and not on expectedInt, because for "12a" from_chars
        // has already stored 12 while the reader must leave its output at -77.
        EXPECT_EQ(gotInt, intOk ? expectedInt : -77) << text;

        double expectedDbl = -77.0;
        const auto rd = std::from_chars(s.data(), s.data() + s.size(), expectedDbl, std::chars_format::general);
        // from_chars accepts "nan" and "inf", the reader must not, so the value has to be finite
        // too. The length limit is 512 here, which lets long decimal texts through.
        const bool dblOk = !s.empty() && s.size() < 512 && rd.ec == std::errc() && rd.ptr == s.data() + s.size() &&
                           std::isfinite(expectedDbl);
        double gotDbl = -77.0;
        EXPECT_EQ(SgFilerIO::Values::ParseAscii(q.constData(), q.size(), gotDbl), dblOk) << text;
        if (dblOk) {
            // Compared without tolerance: the last bit has to agree, or a value would depend on
            // which parser read it.
            EXPECT_EQ(gotDbl, expectedDbl) << text;
            // -0.0 equals 0.0 in the comparison above, so a lost sign in "-0" would show only
            // here.
            EXPECT_EQ(std::signbit(gotDbl), std::signbit(expectedDbl)) << text;
        } else {
            EXPECT_EQ(gotDbl, -77.0) << text;
        }
    }
}

} // namespace
