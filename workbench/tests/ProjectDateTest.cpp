// The project date text read as a day: four-digit years as written, two-digit
// years by the creation rule, and texts that name no day.

#include "workbench/ProjectDate.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ProjectDate, ReadsTheDayTheTextNames)
{
    const struct {
        const char* text;
        int y, mo, d; // 0: no date
    } cases[] = {
        {"05.03.21", 2021, 3, 5},     {"05.03.1965", 1965, 3, 5}, {"05.03.2021", 2021, 3, 5},
        {"5.3.70", 1970, 3, 5},       {"31.12.99", 1999, 12, 31}, {"01.01.00", 2000, 1, 1},
        {"01.01.69", 2069, 1, 1},     {"29.02.2024", 2024, 2, 29}, {" 01.01.1900 ", 1900, 1, 1},
        {"", 0, 0, 0},                {"31.02.2020", 0, 0, 0},    {"29.02.2023", 0, 0, 0},
        {"00.01.2020", 0, 0, 0},      {"01.13.2020", 0, 0, 0},    {"05.03.196", 0, 0, 0},
        {"05-03-2021", 0, 0, 0},      {"05.03.2021x", 0, 0, 0},   {"ab.cd.efgh", 0, 0, 0},
        {"31.12.1899", 0, 0, 0},      {"05.03", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CTime> date = ProjectDate::Read(CString(c.text));
        ASSERT_EQ(date.has_value(), c.y != 0);
        if (!date) continue;
        EXPECT_EQ(date->GetYear(), c.y);
        EXPECT_EQ(date->GetMonth(), c.mo);
        EXPECT_EQ(date->GetDay(), c.d);
        EXPECT_EQ(date->GetHour(), 0);
        EXPECT_EQ(date->GetMinute(), 0);
    }
}

TEST(ProjectDate, WritesTheStoredForm)
{
    EXPECT_EQ(ProjectDate::Write(CTime(1965, 3, 5, 0, 0, 0)), CString("05.03.1965"));
    EXPECT_EQ(ProjectDate::Write(CTime(2021, 12, 24, 18, 30, 0)), CString("24.12.2021"));
    // What is written reads back as the same day.
    EXPECT_EQ(ProjectDate::Read(ProjectDate::Write(CTime(1949, 7, 1, 0, 0, 0)))->GetDay(), 1);
}

} // namespace
