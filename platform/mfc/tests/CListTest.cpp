/*
 * Exercises the CList template, along with CStringList and CPtrList, through GoogleTest. Two
 * helpers walk a list from head to tail and from tail to head and collect the values, so that a
 * test can compare the whole chain with a literal vector. Both directions matter, because a node
 * that is linked correctly forwards can still have a wrong link backwards. Each test builds its
 * own lists, so no state passes from one test to another.
 */
#include "platform/mfc/CList.h"
#include "platform/mfc/CPtrList.h"
#include "platform/mfc/CStringList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// GetNext returns the element at pos and then moves pos on, to null after the last element, which
// ends the loop. An empty list has a null head position and so gives an empty vector.
template <typename L>
auto forward(const L& list)
{
    // decltype does not evaluate GetHead, which matters because GetHead throws on an empty list.
    // decay_t strips const and reference from the type, since a vector cannot hold references.
    std::vector<std::decay_t<decltype(list.GetHead())>> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

template <typename L>
auto backward(const L& list)
{
    std::vector<std::decay_t<decltype(list.GetHead())>> out;
    for (POSITION pos = list.GetTailPosition(); pos;) out.push_back(list.GetPrev(pos));
    return out;
}

using Ints = std::vector<int>;

TEST(CList, HeadAndTailOperationsKeepBothDirectionsConsistent)
{
    CList<int, int> list;
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(2);
    list.AddTail(3);
    list.AddHead(1);
    EXPECT_EQ(forward(list), (Ints{1, 2, 3}));
    EXPECT_EQ(backward(list), (Ints{3, 2, 1}));
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetTail(), 3);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetSize(), 3);

    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.RemoveTail(), 3);
    EXPECT_EQ(forward(list), (Ints{2}));
    EXPECT_EQ(list.GetHeadPosition(), list.GetTailPosition());
    // Taking out the only element has to clear both ends; if just the tail were reset, the head
    // position would still name a removed node.
    EXPECT_EQ(list.RemoveTail(), 2);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CList, EmptyListAndBadPositionsThrowInsteadOfCrashing)
{
    CList<int, int> list;
    EXPECT_THROW(list.GetHead(), CInvalidArgException);
    EXPECT_THROW(list.GetTail(), CInvalidArgException);
    EXPECT_THROW(list.RemoveHead(), CInvalidArgException);
    EXPECT_THROW(list.RemoveTail(), CInvalidArgException);
    // GetNext changes the position it is given, so the null has to sit in a variable.
    POSITION none = nullptr;
    EXPECT_THROW(list.GetNext(none), CInvalidArgException);
    EXPECT_THROW(list.RemoveAt(nullptr), CInvalidArgException);

    CList<int, int> other;
    // This position is not null and names a live element, so a null check alone cannot refuse it.
    // The count at the end shows that the refused calls left the other list alone.
    POSITION foreign = other.AddTail(7);
    EXPECT_THROW(list.GetAt(foreign), CInvalidArgException);
    EXPECT_THROW(list.RemoveAt(foreign), CInvalidArgException);
    EXPECT_THROW(list.InsertAfter(foreign, 1), CInvalidArgException);
    EXPECT_EQ(other.GetCount(), 1);
}

TEST(CList, PositionsStayValidWhileOtherElementsComeAndGo)
{
    CList<int, int> list;
    list.AddTail(10);
    const POSITION middle = list.AddTail(20);
    const POSITION last = list.AddTail(30);

    for (int i = 0; i < 100; ++i) {
        list.AddHead(-i);
        list.AddTail(100 + i);
        // Each round puts a new 15 directly before middle and a new 25 directly after it, pushing
        // the earlier ones outwards. The neighbours of middle are therefore 15 and 25 after any
        // number of rounds.
        list.InsertBefore(middle, 15);
        list.InsertAfter(middle, 25);
    }
    list.RemoveHead();
    list.RemoveTail();
    list.RemoveAt(last);

    EXPECT_EQ(list.GetAt(middle), 20);
    list.SetAt(middle, 21);
    POSITION pos = middle;
    EXPECT_EQ(list.GetNext(pos), 21);
    EXPECT_EQ(list.GetAt(pos), 25);
    pos = middle;
    // Called only to move pos one element back; the returned value is 21 again.
    list.GetPrev(pos);
    EXPECT_EQ(list.GetAt(pos), 15);
    // Three elements at the start, four added in each of 100 rounds, then the head, the tail and
    // last removed: 400 remain.
    EXPECT_EQ(list.GetCount(), 3 + 400 - 3);
}

// A null position means the head for InsertBefore and the tail for InsertAfter. The list grows as
// {2}, {1,2}, {1,2,4}, {1,2,3,4} and finally {1,0,2,3,4}.
TEST(CList, InsertBeforeAndAfterWithNullPositionGoToTheEnds)
{
    CList<int, int> list;
    const POSITION two = list.InsertAfter(nullptr, 2); // into an empty list
    list.InsertBefore(nullptr, 1);                      // at the head
    list.InsertAfter(nullptr, 4);                       // at the tail
    const POSITION three = list.InsertAfter(two, 3);
    list.InsertBefore(two, 0);
    EXPECT_EQ(forward(list), (Ints{1, 0, 2, 3, 4}));
    EXPECT_EQ(backward(list), (Ints{4, 3, 2, 0, 1}));
    EXPECT_EQ(list.GetAt(three), 3);
}

TEST(CList, RemovingDuringIterationVisitsEveryElementOnce)
{
    CList<int, int> list;
    for (int i = 0; i < 10; ++i) list.AddTail(i);

    Ints seen;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION current = pos;
        // GetNext has to run before RemoveAt: it moves pos to the following element while current
        // is still linked. Removing first would leave pos on an element that is gone.
        const int value = list.GetNext(pos);
        seen.push_back(value);
        if (value % 2 == 0) list.RemoveAt(current);
    }
    EXPECT_EQ(seen, (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(forward(list), (Ints{1, 3, 5, 7, 9}));
    EXPECT_EQ(backward(list), (Ints{9, 7, 5, 3, 1}));

    // The same backwards, removing the head and the tail on the way.
    for (POSITION pos = list.GetTailPosition(); pos;) {
        const POSITION current = pos;
        const int value = list.GetPrev(pos);
        if (value == 9 || value == 1) list.RemoveAt(current);
    }
    EXPECT_EQ(forward(list), (Ints{3, 5, 7}));
    EXPECT_EQ(list.GetHead(), 3);
    EXPECT_EQ(list.GetTail(), 7);
}

TEST(CList, FindAndFindIndex)
{
    CStringList list;
    list.AddTail("a");
    list.AddTail(u"b");
    list.AddTail(CString("a"));

    const POSITION first = list.Find("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, list.GetHeadPosition());
    // The search begins after the given position, not at it. Starting from the first "a" therefore
    // finds the one at index 2, and starting from that one finds nothing.
    const POSITION second = list.Find("a", first);
    EXPECT_EQ(second, list.GetTailPosition());
    EXPECT_EQ(list.Find("a", second), nullptr);
    EXPECT_EQ(list.Find("A"), nullptr); // case matters

    const struct {
        INT_PTR index;
        const char* expected; // null: no position
    } cases[] = {{0, "a"}, {1, "b"}, {2, "a"}, {3, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        const POSITION pos = list.FindIndex(c.index);
        if (!c.expected) {
            EXPECT_EQ(pos, nullptr) << c.index;
        } else {
            ASSERT_NE(pos, nullptr) << c.index;
            EXPECT_EQ(list.GetAt(pos), CString(c.expected)) << c.index;
        }
    }
}

TEST(CList, AddingAListCopiesItsElementsInOrderEvenFromItself)
{
    CList<int, int> list;
    list.AddTail(1);
    list.AddTail(2);
    CList<int, int> other;
    other.AddTail(8);
    other.AddTail(9);

    list.AddTail(&other);
    EXPECT_EQ(forward(list), (Ints{1, 2, 8, 9}));
    // The block keeps its own order at the head. Adding its elements to the head one by one from
    // the front would give 9, 8.
    list.AddHead(&other);
    EXPECT_EQ(forward(list), (Ints{8, 9, 1, 2, 8, 9}));
    // With itself as the source, the list grows while it is being read. The copy must stop at the
    // elements present at the start, or it would never reach an end.
    other.AddTail(&other);
    EXPECT_EQ(forward(other), (Ints{8, 9, 8, 9}));
    other.AddHead(&other);
    EXPECT_EQ(forward(other), (Ints{8, 9, 8, 9, 8, 9, 8, 9}));
    EXPECT_EQ(backward(other).size(), 8u);
}

TEST(CList, RemoveAllLeavesAUsableEmptyList)
{
    CStringList list(10);
    list.AddTail("x");
    list.AddTail("y");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddHead("z");
    EXPECT_EQ(list.GetHead(), CString("z"));
    EXPECT_EQ(list.GetTail(), CString("z"));
}

TEST(CPtrList, FindsPointersByAddress)
{
    int a = 1, b = 2;
    CPtrList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    // a is in the list twice and b once, so b must be found at index 1, and the search for a after
    // the head must reach the tail.
    EXPECT_EQ(list.Find(&b), list.FindIndex(1));
    EXPECT_EQ(list.Find(&a, list.GetHeadPosition()), list.GetTailPosition());
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.GetHead(), &b);
}

} // namespace
