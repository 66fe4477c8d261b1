#pragma once
// Texts of doubles exactly as std::to_chars writes them, without its general
// algorithms for the values that fill node trees: decimals of at most 15
// significant digits between 0.001 and 10^15.

#include <charconv>

// As std::to_chars(first, last, value): the shortest text that reads back
// to the same double.
std::to_chars_result ToShortestChars(char* first, char* last, double value);
// As std::to_chars(first, last, value, std::chars_format::fixed, 6): the
// "%f" form.
std::to_chars_result ToFixedChars(char* first, char* last, double value);
