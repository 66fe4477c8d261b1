/*
 * Exercises the named-pointer service through its public functions, with the addresses of two
 * static integers as the registered objects. The table lives as long as the process, so a test
 * that registers something also removes it again; otherwise later tests would find the name taken.
 */
#include "platform/namedptr/NamedPointers.h"

#include <gtest/gtest.h>

namespace {

// Only the addresses matter; the values are never read.
int heating = 1;
int drinking = 2;

TEST(NamedPointers, RegisteredObjectIsFoundByEitherTextForm)
{
    ASSERT_TRUE(NamedObjectRegister("JOZNETHEATING2_PTR", &heating));
    EXPECT_EQ(NamedObjectLookup("JOZNETHEATING2_PTR", 0), &heating);
    EXPECT_EQ(NamedObjectLookup(u"JOZNETHEATING2_PTR", 0), &heating);
    EXPECT_TRUE(NamedObjectUnregister(u"JOZNETHEATING2_PTR", &heating));
    EXPECT_EQ(NamedObjectLookup("JOZNETHEATING2_PTR", 0), nullptr);
}

TEST(NamedPointers, UnknownNullAndEmptyNamesGiveNull)
{
    // This name is never registered successfully in these tests, so it can stand for an unknown
    // one in any test order.
    EXPECT_EQ(NamedObjectLookup("JOZNETGAS_PTR", 0), nullptr);
    EXPECT_EQ(NamedObjectLookup(static_cast<const char*>(nullptr), 0), nullptr);
    EXPECT_EQ(NamedObjectLookup(static_cast<const char16_t*>(nullptr), 0), nullptr);
    EXPECT_EQ(NamedObjectLookup("", 0), nullptr);
}

TEST(NamedPointers, NamesCompareWithLetterCase)
{
    ASSERT_TRUE(NamedObjectRegister("JOZNETDRINKWATER_PTR", &drinking));
    EXPECT_EQ(NamedObjectLookup("joznetdrinkwater_ptr", 0), nullptr);
    // The trailing space makes it a different name: nothing is trimmed.
    EXPECT_EQ(NamedObjectLookup("JOZNETDRINKWATER_PTR ", 0), nullptr);
    EXPECT_TRUE(NamedObjectUnregister("JOZNETDRINKWATER_PTR", &drinking));
}

TEST(NamedPointers, AHeldNameIsNotTakenOverOrRemovedByAnother)
{
    ASSERT_TRUE(NamedObjectRegister("JOZNETWASTEWATER_PTR", &heating));
    EXPECT_TRUE(NamedObjectRegister("JOZNETWASTEWATER_PTR", &heating)); // the same object again
    EXPECT_FALSE(NamedObjectRegister("JOZNETWASTEWATER_PTR", &drinking));
    EXPECT_FALSE(NamedObjectUnregister("JOZNETWASTEWATER_PTR", &drinking));
    // Neither refused call may have disturbed the entry, so the first object must still be there.
    EXPECT_EQ(NamedObjectLookup("JOZNETWASTEWATER_PTR", 0), &heating);
    EXPECT_TRUE(NamedObjectUnregister("JOZNETWASTEWATER_PTR", &heating));
    // The entry is already gone, so removing it a second time fails even for its former holder.
    EXPECT_FALSE(NamedObjectUnregister("JOZNETWASTEWATER_PTR", &heating));
}

TEST(NamedPointers, RefusesNullObjectsAndEmptyNames)
{
    EXPECT_FALSE(NamedObjectRegister("JOZNETGAS_PTR", nullptr));
    EXPECT_FALSE(NamedObjectRegister("", &heating));
    EXPECT_FALSE(NamedObjectRegister(static_cast<const char*>(nullptr), &heating));
    EXPECT_EQ(NamedObjectLookup("JOZNETGAS_PTR", 0), nullptr);
}

TEST(NamedPointers, Utf8AndUtf16NamesAreTheSameName)
{
    // The name contains a non-ASCII letter, so it matches only when the char form is really
    // converted from UTF-8; plain ASCII names would not show a wrong conversion.
    ASSERT_TRUE(NamedObjectRegister("GRÖSSE_PTR", &heating));
    EXPECT_EQ(NamedObjectLookup(u"GRÖSSE_PTR", 0), &heating);
    EXPECT_TRUE(NamedObjectUnregister(u"GRÖSSE_PTR", &heating));
}

} // namespace
