#pragma once
// The database's text unit: UTF-16, as the program's strings are.

using ACHAR = char16_t;
