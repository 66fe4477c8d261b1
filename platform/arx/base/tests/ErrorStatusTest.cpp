/*
 * Checks that acadErrorStatusText gives a status its enumerator's spelling and gives values
 * outside the enumeration one fixed text.
 */
#include "platform/arx/base/AcadErrorStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorStatus, TextIsTheValuesName)
{
    EXPECT_EQ(Acad::eOk, 0);
    EXPECT_EQ(std::u16string(acadErrorStatusText(Acad::eOk)), u"eOk");
    EXPECT_EQ(std::u16string(acadErrorStatusText(Acad::eWasOpenedForWrite)), u"eWasOpenedForWrite");
    EXPECT_EQ(std::u16string(acadErrorStatusText(Acad::eOutOfMemory)), u"eOutOfMemory");
    // Probes one below eOk and one above eOutOfMemory, which therefore must stay the last value.
    EXPECT_EQ(std::u16string(acadErrorStatusText(static_cast<Acad::ErrorStatus>(-1))), u"eUnknownErrorStatus");
    EXPECT_EQ(std::u16string(acadErrorStatusText(static_cast<Acad::ErrorStatus>(Acad::eOutOfMemory + 1))),
              u"eUnknownErrorStatus");
}

} // namespace
