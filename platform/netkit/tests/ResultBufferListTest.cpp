/*
 * Checks that a list owns its nodes and keeps its first, last and current pointers right while it
 * changes. Source chains come from acutBuildList and sit in a smart pointer that frees them
 * through FreeChain, so a test can end a source's life and then read the copy. Lists are compared
 * mainly by their sequence of group codes, with texts and chunks looked at where deep copying
 * matters.
 */
#include "platform/netkit/ResultBufferList.h"
#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Frees the whole chain with its texts and chunks, where a plain delete would take only the first
// node.
struct ChainDeleter {
    void operator()(resbuf* rb) const { ResultBufferList::FreeChain(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

// Only for nodes whose code carries a text: resval is a union, and a number read as rstring would
// be a wild pointer.
CString textOf(const resbuf* rb)
{
    return CString(rb->resval.rstring);
}

// Follows the links directly, not through Next, so the list's read position stays where it was.
std::vector<int> codesOf(const ResultBufferList& list)
{
    std::vector<int> codes;
    for (const resbuf* rb = list.First(); rb; rb = rb->rbnext) codes.push_back(rb->restype);
    return codes;
}

// Extended data with texts of several codes (among them 1005 and 300, which
// a list of only the usual codes would share with its source), a chunk and
// numbers.
Chain sampleChain()
{
    static const char bytes[] = {1, 2, 3, 4};
    ads_binary chunk{4, const_cast<char*>(bytes)};
    // The arguments are variadic, so each value must already have the type its code calls for,
    // hence the Int32 for 1071. The final 0 ends the list.
    return Chain(acutBuildList(1001, u"TVK_HZ_BT", 1000, u"Heizung", 1005, u"1F", 300, u"Notiz",
                               1004, &chunk, 1071, Adesk::Int32(7), 1040, 2.5, 0));
}

} // namespace

TEST(ResultBufferList, CopiesOutliveTheirSource)
{
    ResultBufferList copy;
    // Both addresses are kept for comparison only; they dangle once the source is freed.
    const ACHAR* sourceText = nullptr;
    const char* sourceBytes = nullptr;
    {
        Chain source = sampleChain();
        ASSERT_TRUE(source);
        sourceText = source->rbnext->resval.rstring;
        // Four steps on from the first node, 1001, lies the chunk, 1004.
        sourceBytes = source->rbnext->rbnext->rbnext->rbnext->resval.rbinary.buf;
        ResultBufferList fromChain(source.get());
        copy = fromChain;                     // assignment of a list
        ResultBufferList again(fromChain);    // copy of a list
        fromChain.Clear();
        // Replaces a filled list, so the nodes from the first assignment are freed here. `again`
        // must not depend on `fromChain`, which was cleared just before.
        copy = again;
    } // the chain and both lists are gone
    ASSERT_EQ(codesOf(copy), (std::vector<int>{1001, 1000, 1005, 300, 1004, 1071, 1040}));
    const resbuf* rb = copy.First();
    EXPECT_EQ(textOf(rb), CString("TVK_HZ_BT"));
    rb = rb->rbnext;
    // Equal text alone would not prove a copy; the different address does.
    EXPECT_NE(rb->resval.rstring, sourceText);
    EXPECT_EQ(textOf(rb), CString("Heizung"));
    EXPECT_EQ(textOf(rb->rbnext), CString("1F"));
    EXPECT_EQ(textOf(rb->rbnext->rbnext), CString("Notiz"));
    const resbuf* chunk = rb->rbnext->rbnext->rbnext;
    ASSERT_EQ(chunk->resval.rbinary.clen, 4);
    EXPECT_NE(chunk->resval.rbinary.buf, sourceBytes);
    EXPECT_EQ(std::memcmp(chunk->resval.rbinary.buf, "\1\2\3\4", 4), 0);
    EXPECT_EQ(copy.Last()->resval.rreal, 2.5);

    // A chain made from the list is a copy too.
    Chain back(copy.ToChain());
    // Cleared before the chain is read, so nodes shared with the list would be found out.
    copy.Clear();
    EXPECT_EQ(textOf(back->rbnext), CString("Heizung"));
}

TEST(ResultBufferList, AppendingKeepsAnEmptyChunkEmpty)
{
    // No bytes and no buffer: the copy must keep the null pointer and not invent a buffer.
    ads_binary none{0, nullptr};
    Chain source(acutBuildList(1004, &none, 0));
    ResultBufferList list;
    list.Append(source.get());
    ASSERT_FALSE(list.IsEmpty());
    EXPECT_EQ(list.First()->resval.rbinary.clen, 0);
    EXPECT_EQ(list.First()->resval.rbinary.buf, nullptr);
    EXPECT_EQ(list.Append(nullptr), nullptr);
    EXPECT_EQ(list.Count(), 1);
}

TEST(ResultBufferList, RemoveAtFirstMiddleLastAndPastTheEnd)
{
    struct Case {
        int index;
        bool removed;
        std::vector<int> left;
        int last;
    };
    // Index 3 removes the last node, so the last pointer must step back to 1005. Indexes 4 and -1
    // lie just outside the four nodes and change nothing.
    const Case cases[] = {
        {0, true, {1000, 1005, 1070}, 1070},
        {1, true, {1001, 1005, 1070}, 1070},
        {3, true, {1001, 1000, 1005}, 1005},
        {4, false, {1001, 1000, 1005, 1070}, 1070},
        {-1, false, {1001, 1000, 1005, 1070}, 1070},
    };
    for (const Case& c : cases) {
        Chain source(acutBuildList(1001, u"APP", 1000, u"a", 1005, u"2A", 1070, 3, 0));
        ResultBufferList list(source.get());
        EXPECT_EQ(list.RemoveAt(c.index), c.removed) << c.index;
        EXPECT_EQ(codesOf(list), c.left) << c.index;
        EXPECT_EQ(list.Last()->restype, c.last) << c.index;
        // The list still grows at its end after a removal.
        list.Append(source.get());
        // Append takes one node, not the chain behind it, so the new last code is 1001. After
        // index 3 this also proves that the list no longer grows from the freed node.
        EXPECT_EQ(list.Last()->restype, 1001) << c.index;
    }

    ResultBufferList empty;
    EXPECT_FALSE(empty.RemoveAt(0));
    // Removing the only node is the case in which first, current and last must all become null
    // together.
    Chain one(acutBuildList(1000, u"x", 0));
    ResultBufferList single(one.get());
    EXPECT_TRUE(single.RemoveAt(0));
    EXPECT_TRUE(single.IsEmpty());
    EXPECT_EQ(single.Last(), nullptr);
    EXPECT_EQ(single.Current(), nullptr);
}

TEST(ResultBufferList, ReadPositionFollowsRemoval)
{
    Chain source(acutBuildList(1001, u"APP", 1000, u"a", 1070, 3, 0));
    ResultBufferList list(source.get());
    EXPECT_EQ(list.Current(), list.First());
    ASSERT_NE(list.Next(), nullptr);
    EXPECT_EQ(list.Current()->restype, 1000);
    // The read position stands on this node, 1000, so it has to move on to 1070 and not stay on
    // freed memory.
    list.RemoveAt(1);
    ASSERT_NE(list.Current(), nullptr);
    EXPECT_EQ(list.Current()->restype, 1070);
    // 1070 is the last node, so the next step runs off the end.
    EXPECT_EQ(list.Next(), nullptr);
}
