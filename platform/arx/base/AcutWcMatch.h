#pragma once
// Wildcard matching of names, with the CAD rules:
//   #  one digit              @  one letter            .  one character that is
//   *  any run, also empty    ?  any one character        neither letter nor digit
//   [abc] [a-z]  one of the set; [~abc] one not in it ('-' first or last is literal,
//                ']' right after '[' or '[~' belongs to the set)
//   ~  at the start of a pattern: matches what the rest does not
//   `  takes the next character literally (also inside a set)
//   ,  separates alternative patterns; the string matches when one matches
// An alternative with an unclosed set or a trailing '`' matches nothing. The
// match takes time proportional to string length times pattern length.
// Both return RTNORM on a match and RTERROR otherwise.

#include "platform/arx/base/AcChar.h"

// Ignores case (the names it is used on are case-insensitive).
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);
int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase);
