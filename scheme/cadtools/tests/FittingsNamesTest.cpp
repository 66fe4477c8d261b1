// The fittings run's ids by name: each name read once, whichever copy of
// it asks, in the short list and beyond it.
#include "scheme/cadtools/FittingsNames.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

AcDbObjectId idNumber(int n)
{
    AcDbObjectId id;
    id.setFromOldId(1000 + n);
    return id;
}

} // namespace

TEST(FittingsNames, EachNameIsReadOnceAndKeepsItsOwnId)
{
    // Names that differ only in case, in length or by a trailing space are
    // different names; more names than the short list holds.
    std::vector<CString> names = {CString(u"M-HZ-VL"), CString(u"m-hz-vl"), CString(u"M-HZ-VL "), CString(u"M-HZ"),
                                  CString(u""),        CString(u"CONTINUOUS")};
    for (int i = 0; i < 40; ++i) names.push_back(CString(std::string("LAYER_") + std::to_string(i)));
    Fittings::IdsByName ids;
    std::map<int, int> reads;
    const auto ask = [&](const CString& name, int number) {
        return ids.Of(name, [&] {
            ++reads[number];
            return idNumber(number);
        });
    };
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < names.size(); ++i) {
            // The shared copy in the first rounds, a copy of its own (made
            // from the text) in the last.
            const CString asked = round < 2 ? names[i] : CString(names[i].ToUtf8().c_str());
            EXPECT_EQ(ask(asked, static_cast<int>(i)), idNumber(static_cast<int>(i))) << "round " << round << " name " << i;
        }
    ASSERT_EQ(reads.size(), names.size());
    for (const auto& [number, count] : reads) EXPECT_EQ(count, 1) << "name " << number;

    ids.clear();
    EXPECT_EQ(ask(names[0], 99), idNumber(99));
    EXPECT_EQ(ask(names[45], 98), idNumber(98));
    EXPECT_EQ(reads[99], 1);
    EXPECT_EQ(reads[98], 1);
}
