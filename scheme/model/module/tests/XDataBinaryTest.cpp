// Byte records in extended data chunks: sizes around the chunk size, strict
// and non-strict reading, rewriting over a longer or shorter record, and
// chains of several applications.
#include "scheme/model/module/XDataBinary.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

namespace {

// Writes byte records into extended data chains as 1004 chunks of at most 127 bytes, then measures
// and reads them back. A 1001 entry opens the data of an application, and size and reading are
// confined to the section of the application asked for. The tests build a chain, write to it and
// look at the chunks directly as well as through the reader, so that a mistake made equally in
// writing and reading still shows. Chain frees the whole list, including whatever the writer or a
// test has linked into it.
struct ChainDeleter {
    void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

Chain AppChain(const char16_t* app)
{
    // The first 0 is the value of the 1070 entry and the second ends the argument list. The chain
    // thus holds the application name and one integer, but no chunk yet.
    return Chain(acutBuildList(1001, app, 1070, 0, 0));
}

std::vector<unsigned char> Bytes(int n, int seed = 1)
{
    std::vector<unsigned char> v(static_cast<size_t>(n));
    // With a step of 7 the values repeat only after 256 bytes, so chunks that are swapped or
    // shifted by 127 bytes do not compare equal.
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<unsigned char>((i * 7 + seed) & 0xFF);
    return v;
}

std::vector<int> ChunkLengths(const resbuf* rb)
{
    std::vector<int> lengths;
    // Counts the chunks of the whole chain, whichever application they belong to.
    for (; rb; rb = rb->rbnext)
        if (rb->restype == 1004) lengths.push_back(rb->resval.rbinary.clen);
    return lengths;
}

class XDataBinarySizes : public testing::TestWithParam<int> {};

TEST_P(XDataBinarySizes, WrittenRecordReadsBackWithItsChunks)
{
    const int size = GetParam();
    Chain chain = AppChain(u"TORVEK");
    const auto data = Bytes(size);
    ASSERT_EQ(WriteXDataBinary(chain.get(), size, data.data()), RTNORM);

    const std::vector<int> lengths = ChunkLengths(chain.get());
    // Division rounded up: 127 bytes give 253 / 127 = 1 chunk, 128 give 254 / 127 = 2, and an
    // empty record gives none.
    ASSERT_EQ(static_cast<int>(lengths.size()), (size + 126) / 127);
    for (size_t i = 0; i + 1 < lengths.size(); ++i) EXPECT_EQ(lengths[i], 127);
    EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), 0), size);

    // Asked for in small letters on purpose, since the case of the application name does not
    // matter.
    EXPECT_EQ(GetXDataBinarySize(chain.get(), CString("torvek")), size);
    // One byte more than the record, filled with a marker that reveals writing past the end.
    std::vector<unsigned char> back(static_cast<size_t>(size) + 1, 0xEE);
    ASSERT_TRUE(ReadXDataBinary(chain.get(), size, back.data(), CString("TORVEK"), true));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
    EXPECT_EQ(back[static_cast<size_t>(size)], 0xEE) << "nothing written past the record";
}

INSTANTIATE_TEST_SUITE_P(Chunks, XDataBinarySizes, testing::Values(0, 1, 126, 127, 128, 254, 300, 1106, 2114));

TEST(XDataBinary, StrictReadingRefusesALongerLastChunk)
{
    Chain chain = AppChain(u"TORVEK");
    const auto data = Bytes(300);
    ASSERT_EQ(WriteXDataBinary(chain.get(), 300, data.data()), RTNORM);
    EXPECT_EQ(ChunkLengths(chain.get()), (std::vector<int>{127, 127, 46}));

    std::vector<unsigned char> back(300);
    // After the first 127 bytes 123 are still wanted, but the second chunk holds 127. Strict
    // reading refuses this, while non-strict reading takes the first 123 and ignores the rest.
    EXPECT_FALSE(ReadXDataBinary(chain.get(), 250, back.data(), CString("TORVEK"), true));
    EXPECT_TRUE(ReadXDataBinary(chain.get(), 250, back.data(), CString("TORVEK"), false));
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 250, back.begin()));
    EXPECT_FALSE(ReadXDataBinary(chain.get(), 301, back.data(), CString("TORVEK"), false)) << "chunks run out";
}

TEST(XDataBinary, ShortChunkInTheMiddleFailsTheRead)
{
    static char a[127], b[100], c[10];
    ads_binary ba{127, a}, bb{100, b}, bc{10, c};
    Chain chain(acutBuildList(1001, u"TORVEK", 1004, &ba, 1004, &bb, 1004, &bc, 0));
    // The size is simply the sum of the chunks, 127 + 100 + 10, and says nothing about whether the
    // record can be read.
    EXPECT_EQ(GetXDataBinarySize(chain.get(), CString("TORVEK")), 237);
    std::vector<unsigned char> back(237);
    // After the first chunk 110 bytes are still wanted and the second has only 100. Only the last
    // chunk of a record may be shorter than 127, so the read fails although the total is right.
    EXPECT_FALSE(ReadXDataBinary(chain.get(), 237, back.data(), CString("TORVEK"), false));
}

TEST(XDataBinary, MissingApplicationOrChunks)
{
    Chain chain = AppChain(u"TORVEK");
    unsigned char byte = 0;
    EXPECT_EQ(GetXDataBinarySize(chain.get(), CString("TORVEK")), 0);
    EXPECT_EQ(GetXDataBinarySize(chain.get(), CString("OTHER")), 0);
    EXPECT_EQ(GetXDataBinarySize(nullptr, CString("TORVEK")), 0);
    EXPECT_FALSE(ReadXDataBinary(chain.get(), 1, &byte, CString("TORVEK"), false));
    EXPECT_TRUE(ReadXDataBinary(chain.get(), 0, &byte, CString("OTHER"), true)) << "size 0 always reads";
    EXPECT_EQ(WriteXDataBinary(nullptr, 1, &byte), RTERROR);
}

TEST(XDataBinary, ChunksOfTheNextApplicationAreNotTaken)
{
    static char a[5] = {1, 2, 3, 4, 5};
    ads_binary ba{5, a};
    // TORVEK has a string but no chunk of its own; the search must stop at the next 1001 entry and
    // not count the five bytes of OTHER.
    Chain chain(acutBuildList(1001, u"TORVEK", 1000, u"x", 1001, u"OTHER", 1004, &ba, 0));
    EXPECT_EQ(GetXDataBinarySize(chain.get(), CString("TORVEK")), 0);
    EXPECT_EQ(GetXDataBinarySize(chain.get(), CString("OTHER")), 5);
}

TEST(XDataBinary, RewritingReusesChunksAndDropsTheSurplus)
{
    // A record followed by a second application's data.
    Chain chain = AppChain(u"TORVEK");
    const auto first = Bytes(400, 3);
    ASSERT_EQ(WriteXDataBinary(chain.get(), 400, first.data()), RTNORM);
    resbuf* last = chain.get();
    while (last->rbnext) last = last->rbnext;
    // Linked behind the chunks, so the chain now owns these entries as well and the writer has to
    // work in front of them.
    last->rbnext = acutBuildList(1001, u"PARTS", 1000, u"kept", 0);

    const auto shorter = Bytes(130, 9);
    // 400 bytes took four chunks and 130 need two, so two are reused and the other two must be
    // unlinked.
    ASSERT_EQ(WriteXDataBinary(chain.get(), 130, shorter.data()), RTNORM);
    EXPECT_EQ(ChunkLengths(chain.get()), (std::vector<int>{127, 3}));
    EXPECT_EQ(GetXDataBinarySize(chain.get(), CString("TORVEK")), 130);

    const auto longer = Bytes(600, 5);
    // 600 bytes need five chunks, so three new ones must be inserted before the PARTS entry and
    // not at the end of the chain, where they would belong to PARTS.
    ASSERT_EQ(WriteXDataBinary(chain.get(), 600, longer.data()), RTNORM);
    EXPECT_EQ(GetXDataBinarySize(chain.get(), CString("TORVEK")), 600);
    std::vector<unsigned char> back(600);
    ASSERT_TRUE(ReadXDataBinary(chain.get(), 600, back.data(), CString("TORVEK"), true));
    EXPECT_EQ(back, longer);

    // The other application's data follow the chunks, untouched.
    const resbuf* rb = chain.get();
    while (rb && !(rb->restype == 1001 && CString(rb->resval.rstring) == "PARTS")) rb = rb->rbnext;
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(rb->rbnext, nullptr);
    EXPECT_EQ(CString(rb->rbnext->resval.rstring), "kept");
    // Nothing may follow the kept text, so no chunk was left or added behind the other
    // application's data.
    EXPECT_EQ(rb->rbnext->rbnext, nullptr);
}

} // namespace
