#pragma once
// Lets GoogleTest print CString values in failure messages (UTF-8). Internal
// to each test file, so it never clashes with another file's printer.

#include "platform/mfc/CString.h"

#include <ostream>

[[maybe_unused]] static void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.ToUtf8() << '"';
}
