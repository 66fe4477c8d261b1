/*
 * Exercises CMap and the ready-made maps keyed by string, pointer and WORD. The central rule is
 * that a map is walked in insertion order, whatever its hash table size, and much of the code
 * checks how that order survives reassignment, removal and insertion, also in the middle of a
 * walk. The entries helper turns a walk into a vector of pairs, and the keysOf overloads reduce
 * that to the keys for comparison with an expected sequence. Other tests cover lookup, insertion
 * through the subscript operator and the refusal of invalid positions.
 */
#include "platform/mfc/CMap.h"
#include "platform/mfc/CMapPtrToPtr.h"
#include "platform/mfc/CMapStringToOb.h"
#include "platform/mfc/CMapStringToPtr.h"
#include "platform/mfc/CMapStringToString.h"
#include "platform/mfc/CMapWordToPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using IntToText = CMap<int, int, CString, const CString&>;

// K and V appear only in the return type and the body, so they cannot be deduced and callers have
// to name all three arguments. GetNextAssoc fills key and value and moves pos on, to null after
// the last entry.
template <typename M, typename K, typename V>
std::vector<std::pair<K, V>> entries(const M& map)
{
    std::vector<std::pair<K, V>> out;
    K key{};
    V value{};
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        out.emplace_back(key, value);
    }
    return out;
}

std::vector<std::string> keysOf(const CMapStringToString& map)
{
    std::vector<std::string> out;
    for (const auto& [k, v] : entries<CMapStringToString, CString, CString>(map)) out.push_back(k.ToUtf8());
    return out;
}

std::vector<int> keysOf(const IntToText& map)
{
    std::vector<int> out;
    for (const auto& [k, v] : entries<IntToText, int, CString>(map)) out.push_back(k);
    return out;
}

TEST(CMap, IteratesInInsertionOrderWhateverTheHashTableSize)
{
    // Keys whose hash order differs from their insertion order.
    std::vector<int> keys;
    // 1009 is prime and does not divide 7919, so the 500 keys are all different: 0, 856, 703 and
    // so on. A repeated key would keep its first place and make the map smaller than the vector.
    for (int i = 0; i < 500; ++i) keys.push_back((i * 7919) % 1009);

    for (const UINT hashSize : {0u, 10u, 17u, 311u, 4096u}) {
        IntToText map;
        // Size 0 stands for a map on which InitHashTable is never called, so the default table is
        // covered too.
        if (hashSize) map.InitHashTable(hashSize);
        for (int k : keys) map.SetAt(k, CString::Formatted("%d", k));
        EXPECT_EQ(keysOf(map), keys) << "hash size " << hashSize;
        EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(keys.size()));
    }
}

// Each step changes the map; the order that follows is what the header documents.
TEST(CMap, OrderAfterReassignRemoveAndReinsert)
{
    // The steps run on one map, so each expected order builds on the step before it, and moving or
    // dropping a step changes the ones that follow. apply is a plain function pointer, so the
    // lambdas must not capture anything.
    struct Step {
        const char* what;
        void (*apply)(CMapStringToString&);
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {"fill", [](CMapStringToString& m) { m.SetAt("c", "1"); m.SetAt("a", "2"); m.SetAt("b", "3"); }, {"c", "a", "b"}},
        {"reassign keeps the place", [](CMapStringToString& m) { m.SetAt("c", "9"); m["a"] = "8"; }, {"c", "a", "b"}},
        {"remove the first", [](CMapStringToString& m) { EXPECT_TRUE(m.RemoveKey("c")); }, {"a", "b"}},
        {"reinsert goes last", [](CMapStringToString& m) { m.SetAt("c", "7"); }, {"a", "b", "c"}},
        {"remove the middle", [](CMapStringToString& m) { EXPECT_TRUE(m.RemoveKey("b")); }, {"a", "c"}},
        {"missing key changes nothing", [](CMapStringToString& m) { EXPECT_FALSE(m.RemoveKey("zz")); }, {"a", "c"}},
        {"new keys go last", [](CMapStringToString& m) { m["d"]; m.SetAt("b", "6"); }, {"a", "c", "d", "b"}},
        {"remove all, then fill again", [](CMapStringToString& m) { m.RemoveAll(); m.SetAt("x", ""); m.SetAt("a", ""); }, {"x", "a"}},
    };
    CMapStringToString map;
    for (const Step& s : steps) {
        s.apply(map);
        EXPECT_EQ(keysOf(map), s.order) << s.what;
        EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(s.order.size())) << s.what;
    }
}

TEST(CMap, LookupSetAtAndSubscript)
{
    CMapStringToString map;
    // A failed Lookup must leave the output argument as it was, which the starting text makes
    // visible.
    CString value = "unchanged";
    EXPECT_FALSE(map.Lookup("Raum", value));
    EXPECT_EQ(value, CString("unchanged"));
    EXPECT_EQ(map.PLookup("Raum"), nullptr);

    map.SetAt("Raum", "R 1.01");
    EXPECT_TRUE(map.Lookup(u"Raum", value));
    EXPECT_EQ(value, CString("R 1.01"));
    EXPECT_FALSE(map.Lookup("raum", value)); // keys are case-sensitive

    CMapStringToString::CPair* pair = map.PLookup("Raum");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->key, CString("Raum"));
    // The pair is the map's own storage and not a copy, so this write shows up in map["Raum"]
    // further down.
    pair->value = "R 2.02";
    // The pair stays where it is while other keys come and go.
    for (int i = 0; i < 1000; ++i) map.SetAt(CString::Formatted("k%d", i), "");
    for (int i = 0; i < 1000; i += 2) map.RemoveKey(CString::Formatted("k%d", i));
    // After 1000 insertions and 500 removals the address must be unchanged. Callers may keep a
    // CPair pointer for as long as its own key stays in the map.
    EXPECT_EQ(map.PLookup("Raum"), pair);
    EXPECT_EQ(map["Raum"], CString("R 2.02"));

    // A missing key read through [] is inserted with an empty value.
    EXPECT_EQ(map["neu"], CString());
    EXPECT_NE(map.PLookup("neu"), nullptr);

    CMap<int, int, double, double> numbers;
    EXPECT_EQ(numbers[3], 0.0); // value-initialised
    // The subscript returns a reference into the map, so the addition changes the stored number
    // and not a temporary.
    numbers[3] += 1.5;
    EXPECT_EQ(numbers[3], 1.5);
}

TEST(CMap, RemovingTheCurrentEntryDuringIterationIsSafe)
{
    IntToText map;
    for (int k = 0; k < 20; ++k) map.SetAt(k, CString::Formatted("%d", k));

    std::vector<int> visited;
    int key = 0;
    CString value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        // By the time RemoveKey runs, pos has already moved on to the next entry, so removing the
        // current one does not disturb the walk.
        map.GetNextAssoc(pos, key, value);
        visited.push_back(key);
        if (key % 3 != 0) {
            EXPECT_TRUE(map.RemoveKey(key));
        }
    }
    std::vector<int> all, kept;
    for (int k = 0; k < 20; ++k) {
        all.push_back(k);
        if (k % 3 == 0) kept.push_back(k);
    }
    // All 20 keys are visited although 13 of them are removed on the way; 0, 3, 6, 9, 12, 15 and
    // 18 remain.
    EXPECT_EQ(visited, all);
    EXPECT_EQ(keysOf(map), kept);

    // Removing every entry, the last one included, ends the walk cleanly.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        map.RemoveKey(key);
    }
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMap, EntriesAddedDuringIterationAreVisitedLast)
{
    IntToText map;
    map.SetAt(1, "a");
    map.SetAt(2, "b");
    std::vector<int> visited;
    int key = 0;
    CString value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        visited.push_back(key);
        // Visiting 1 appends 11 and visiting 2 appends 12, both behind the entries still to come.
        // The limit of 3 ends the growth: without it each visited entry would append another and
        // the walk would not finish.
        if (key < 3) map.SetAt(key + 10, value);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 11, 12}));
}

TEST(CMap, NullOrForeignPositionsThrow)
{
    IntToText map, other;
    other.SetAt(1, "x");
    POSITION pos = nullptr;
    int key = 0;
    CString value;
    EXPECT_THROW(map.GetNextAssoc(pos, key, value), CInvalidArgException);
    // This position is valid in the other map, so the refusal has to depend on which map the entry
    // belongs to and not merely on null.
    pos = other.GetStartPosition();
    EXPECT_THROW(map.GetNextAssoc(pos, key, value), CInvalidArgException);
}

TEST(CMapTypes, PointerAndNumberKeyedMaps)
{
    int a = 1, b = 2;

    CMapStringToPtr byName(10);
    byName.SetAt("b", &b);
    byName.SetAt("a", &a);
    void* found = nullptr;
    ASSERT_TRUE(byName.Lookup("a", found));
    EXPECT_EQ(found, &a);
    EXPECT_EQ((entries<CMapStringToPtr, CString, void*>(byName)),
              (std::vector<std::pair<CString, void*>>{{"b", &b}, {"a", &a}}));

    CMapPtrToPtr links;
    links.SetAt(&a, &b);
    links.SetAt(&b, nullptr);
    // A stored null pointer counts as found, so the return value and not the pointer tells whether
    // the key exists. The null key below was never set and must be reported as missing.
    ASSERT_TRUE(links.Lookup(&b, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(links.Lookup(nullptr, found));

    CMapWordToPtr byNumber;
    // The two ends of the WORD range, the larger one first, so the expected order is that of
    // insertion and not of number.
    byNumber[WORD(65535)] = &a;
    byNumber[WORD(0)] = &b;
    EXPECT_EQ((entries<CMapWordToPtr, WORD, void*>(byNumber)),
              (std::vector<std::pair<WORD, void*>>{{WORD(65535), &a}, {WORD(0), &b}}));
}

// A minimal CObject descendant whose number lets a test recognise which object came back from a
// map of CObject pointers.
struct Room : CObject {
    explicit Room(int n) : number(n) {}
    int number;
};

TEST(CMapTypes, StringToObjectHoldsDerivedObjects)
{
    Room r1(1), r2(2);
    CMapStringToOb rooms;
    rooms.SetAt("R1", &r1);
    rooms.SetAt("R2", &r2);
    CObject* found = nullptr;
    ASSERT_TRUE(rooms.Lookup("R2", found));
    // The map returns a CObject pointer; the downcast is valid because only Room objects were put
    // in. Both rooms are declared before the map and so outlive it.
    EXPECT_EQ(static_cast<Room*>(found)->number, 2);
    EXPECT_TRUE(rooms.RemoveKey("R1"));
    EXPECT_EQ(rooms.GetCount(), 1);
}

} // namespace
