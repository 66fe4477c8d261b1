// Feeds arbitrary bytes, taken as UTF-8, to the project date reader (the
// date text comes from the project file). It never throws; a text it takes
// names a real day of the years the time type holds, at local midnight, and
// the stored form of that day reads back as the same day.
#include "workbench/ProjectDate.h"

#include <QByteArray>
#include <QDate>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void fail(const char* what)
{
    std::fprintf(stderr, "project date broken: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64) return 0; // a date text is short; longer ones are refused by form alone
    const CString text(QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    const std::optional<CTime> date = ProjectDate::Read(text);
    if (!date) return 0;
    if (date->GetYear() < 1900 || date->GetYear() > 3000) fail("year out of range");
    if (!QDate(date->GetYear(), date->GetMonth(), date->GetDay()).isValid()) fail("no such day");
    if (date->GetHour() != 0 || date->GetMinute() != 0 || date->GetSecond() != 0) fail("not midnight");
    const std::optional<CTime> again = ProjectDate::Read(ProjectDate::Write(*date));
    if (!again || again->GetTime() != date->GetTime()) fail("stored form reads back otherwise");
    return 0;
}
