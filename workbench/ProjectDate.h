#pragma once
// The project's date text ("dd.mm.yyyy") read into a time value: one reader
// for a newly created view and for every load.
//
// A four-digit year is taken as written (05.03.1965 is 5 March 1965); a
// two-digit year gives 20yy for 00 to 69 and 19yy for 70 to 99. Day and
// month have one or two digits. An empty text, another form or a day that
// does not exist (31.02.2020) is no date.

#include "platform/mfc/CString.h"
#include "platform/mfc/CTime.h"

#include <optional>

namespace ProjectDate {

// Local midnight of the day the text names; nothing when it names none.
std::optional<CTime> Read(const CString& text);
// The form the project stores: "05.03.1965".
CString Write(const CTime& date);

} // namespace ProjectDate
