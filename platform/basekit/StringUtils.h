#pragma once
// Texts of numbers for the program's own fields: short, without trailing
// zeros, in the "C" conventions, and read back from what a user types
// (a decimal comma as well as a point).

#include "platform/mfc/CString.h"

namespace StringUtils {

// The value rounded to at most maxDecimals decimals, trailing zeros and a
// bare point left off ("1.5", "1200", "0.001"); "-0" is "0". A value that
// is not finite gives an empty text.
CString DoubleToString(double value, int maxDecimals = 6);

// The number a user typed: spaces around it allowed, one decimal point or
// comma, an optional sign and exponent. FALSE (value unchanged) for an
// empty text, anything else or a value that is not finite.
bool StringToDouble(const CString& text, double& value);

} // namespace StringUtils
