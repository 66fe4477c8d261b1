#pragma once
// Reading named arguments from the program's command line.
//
// The line is split into arguments by the usual Windows rules: blanks and
// tabs separate arguments; double quotes group text with blanks (the quotes
// themselves are dropped, and a quoted part may sit inside an argument);
// inside quotes "" is one literal quote; 2n backslashes before a quote give
// n backslashes, 2n+1 give n backslashes and a literal quote; other
// backslashes are literal.
//
// A named argument is one argument made of a prefix '-', '/' or '\\', the
// name (letter case ignored), ':' or '=', and the value:
//   /Edition:Name=X;Version=Y          -AutoConnectTo=AutoCAD_24
//   "/AutoConnectTo:Revit 2019"        /AutoConnectTo:"Revit 2019"
// The prefix keeps the argument a switch, so it is never taken for a file
// to open. The first argument of that name counts; the value may be empty.

#include "platform/mfc/CString.h"

#include <vector>

std::vector<CString> SplitCommandLine(const CString& line);

// TRUE and the value when `line` carries the named argument; FALSE (value
// unchanged) otherwise.
BOOL GetArgumentFromCmdLine(const CString& line, const CString& name, CString& value);
