#pragma once
// Text helpers of the database engine: UTF-16 <-> UTF-8, copies handed to
// callers, and the small string functions of the command-level interface.

#include "platform/arx/base/AcChar.h"

#include <string>
#include <string_view>

std::string arxToUtf8(std::u16string_view text);
// Invalid UTF-8 bytes become U+FFFD.
std::u16string arxFromUtf8(std::string_view text);
// Windows-1252 bytes (drawings of older versions).
std::u16string arxFromCp1252(std::string_view text);
// A copy for the caller, freed with acutDelString (or delete[]).
ACHAR* arxNewString(std::u16string_view text);
std::u16string arxText(const ACHAR* text);

// Frees a string the interface handed out and nulls the pointer.
void acutDelString(ACHAR*& string);
// A copy of the string for the caller (null for null).
ACHAR* acutNewString(const ACHAR* string);
// Prints to the command line: there is none, so it goes to standard output
// and to the log kept for tests (arxPrintedText).
int acutPrintf(const ACHAR* format, ...);
// What acutPrintf printed so far in this process (for tests), and clearing it.
const std::u16string& arxPrintedText();
void arxClearPrintedText();
