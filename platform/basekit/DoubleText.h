#pragma once
// Texts of doubles exactly as std::to_chars writes and std::from_chars reads
// them, without their general algorithms for the values that fill node
// trees: decimals of at most 15 significant digits.

#include <QtGlobal>

#include <charconv>

// As std::to_chars(first, last, value): the shortest text that reads back
// to the same double.
std::to_chars_result ToShortestChars(char* first, char* last, double value);
// As std::to_chars(first, last, value, std::chars_format::fixed, 6): the
// "%f" form.
std::to_chars_result ToFixedChars(char* first, char* last, double value);

// The short decimals of node trees read without from_chars: an optional
// '-', at most 15 digits with at most one '.' between digits, no exponent.
// The value is then from_chars' value; false (value unchanged) for any
// other text, which from_chars has to read.
bool FromShortDecimal(const char16_t* p, qsizetype n, double& value);
