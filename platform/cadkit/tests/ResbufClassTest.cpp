/*
 * Checks how a resbuf chain is built, searched, changed and handed over. The tests fill a chain
 * through Add and then compare the raw list, followed from GetChain along rbnext, with what Set,
 * Insert and the cursor calls should have left. Find places the cursor, and the stepping and
 * inserting calls work from there.
 */
#include "platform/cadkit/RESBUFCLASS.h"

#include "platform/arx/ArxText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lists the restypes in chain order, so that one comparison checks the whole sequence; a null
// chain gives an empty list.
std::vector<int> codes(const resbuf* chain)
{
    std::vector<int> out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) out.push_back(rb->restype);
    return out;
}

TEST(ResbufClass, ValuesGoIntoTheKindTheirCodeCarries)
{
    RESBUFCLASS chain;
    ASSERT_NE(chain.Add(1001, "TVK_GAS_BT"), nullptr);
    ASSERT_NE(chain.Add(1071, 3), nullptr);
    ASSERT_NE(chain.Add(1070, 7), nullptr);
    ASSERT_NE(chain.Add(1040, 2), nullptr); // an integer into a real
    ASSERT_NE(chain.Add(10, AcGePoint3d(1, 2, 3)), nullptr);
    ASSERT_NE(chain.Add(290, 1), nullptr);
    const resbuf* rb = chain.GetChain();
    EXPECT_EQ(arxText(rb->resval.rstring), u"TVK_GAS_BT");
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rlong, 3);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rint, 7);
    rb = rb->rbnext;
    EXPECT_DOUBLE_EQ(rb->resval.rreal, 2.0);
    rb = rb->rbnext;
    EXPECT_DOUBLE_EQ(rb->resval.rpoint[2], 3.0);
    EXPECT_EQ(chain.GetCount(), 6);
}

TEST(ResbufClass, AValueThatDoesNotFitItsCodeIsRefused)
{
    RESBUFCLASS chain;
    EXPECT_EQ(chain.Add(10, "text"), nullptr);
    // Conversion runs one way: an integer fits the real code 1040, but not a text code, and 2.5
    // does not fit the integer code 1070.
    EXPECT_EQ(chain.Add(1000, 5), nullptr);
    EXPECT_EQ(chain.Add(1070, 2.5), nullptr);
    EXPECT_EQ(chain.Add(1, AcGePoint3d()), nullptr);
    EXPECT_TRUE(chain.IsEmpty());
    chain.Add(1071, 1);
    // A refused Set leaves the item as it was, so the 1 is still there.
    EXPECT_EQ(chain.Set(1071, "x"), nullptr);
    EXPECT_EQ(chain.GetChain()->resval.rlong, 1);
}

TEST(ResbufClass, SetChangesTheFirstItemOfItsCodeOrAppends)
{
    RESBUFCLASS chain;
    chain.Add(1005, "");
    chain.Add(1005, "");
    // Of the two 1005 items the first takes the new text; 1040 is not in the chain yet, so the
    // next Set appends it.
    ASSERT_NE(chain.Set(1005, "2A"), nullptr);
    ASSERT_NE(chain.Set(1040, 1.5), nullptr);
    EXPECT_EQ(codes(chain), (std::vector<int>{1005, 1005, 1040}));
    EXPECT_EQ(arxText(chain.GetChain()->resval.rstring), u"2A");
    EXPECT_EQ(arxText(chain.GetChain()->rbnext->resval.rstring), u"");
}

// The walk over a gas label record: step over a fixed run of items to the
// next 1071 and insert two handles behind it.
TEST(ResbufClass, CursorWalksFindsAndInsertsBehindItself)
{
    RESBUFCLASS chain;
    chain.Add(1001, "TVK_GAS_BT");
    chain.Add(1071, 5);
    chain.Add(1071, 0);
    chain.Add(1071, 0);
    chain.Add(1000, "");
    chain.Add(1000, "");
    chain.Add(1070, 0);
    chain.Add(1071, 0);
    chain.Add(1000, "Ende");

    ASSERT_NE(chain.Find(1071), nullptr);
    EXPECT_EQ(chain.Current()->resval.rlong, 5);
    int stepped = 0;
    // Takes the cursor from the second item to the seventh, the 1070; testedStep moves only when
    // the next item has the given code.
    for (int code : {1071, 1071, 1000, 1000, 1070}) {
        ASSERT_NE(chain.testedStep(code), nullptr) << code;
        ++stepped;
    }
    EXPECT_EQ(stepped, 5);
    EXPECT_EQ(chain.testedStep(1000), nullptr); // the next one is a 1071: no step
    resbuf* marker = chain.testedStep(1071);
    ASSERT_NE(marker, nullptr);
    marker->resval.rlong = 1;
    // Insert also moves the cursor onto the new item: after both handles, Step gives the closing
    // 1000 and not a 1005.
    chain.Insert(1005, "1F");
    chain.Insert(1005, "");
    EXPECT_EQ(codes(chain), (std::vector<int>{1001, 1071, 1071, 1071, 1000, 1000, 1070, 1071, 1005, 1005, 1000}));
    EXPECT_EQ(chain.Step()->restype, 1000);
    EXPECT_EQ(chain.Step(), nullptr);
    EXPECT_EQ(chain.Current()->restype, 1000); // stays on the last item
    chain.Rewind();
    // Each call searches on behind the last hit: the ninth item, then the tenth, then null.
    EXPECT_EQ(chain.FindAgain(1005), chain.GetChain()->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext);
    EXPECT_NE(chain.FindAgain(1005), nullptr);
    EXPECT_EQ(chain.FindAgain(1005), nullptr);
}

TEST(ResbufClass, DetachHandsTheChainOverAndCopiesAreDeep)
{
    RESBUFCLASS chain;
    chain.Add(1000, "eins");
    chain.Add(1040, 2.0);
    // From here the caller owns the buffers and has to free them with acutRelRb.
    resbuf* owned = chain.Detach();
    EXPECT_TRUE(chain.IsEmpty());
    EXPECT_EQ(chain.Find(1000), nullptr);

    RESBUFCLASS copy;
    copy.AddChain(owned);
    acutRelRb(owned); // the copy keeps its own texts
    EXPECT_EQ(arxText(copy.GetChain()->resval.rstring), u"eins");
    EXPECT_EQ(copy.GetCount(), 2);
    copy.Empty();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.Add(static_cast<const resbuf*>(nullptr)), nullptr);
}

} // namespace
