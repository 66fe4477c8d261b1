#pragma once
// The switches of the program's command line. Every argument after the
// program's own name whose first character is '-', '/' or '\\' is a switch;
// what follows the prefix selects it, tested in this order:
//   "DEB" in any letter case, anything after it   debug flag
//   another text beginning with 'D' or 'd'          nothing
//   exactly the intern-mode switch                  intern mode
//   another text beginning with 'I' or 'i'          nothing
//   exactly the second intern-mode switch           intern mode and second intern flag
//   another text beginning with 'L' or 'l'          nothing
//   any other text containing "BETACODE:"           beta codes (BetaCode::AddFromArgument)
// The two intern-mode switches are settings of the installation (see
// AppSettings), compared with letter case. Arguments without a prefix (the
// project file) are left to the shell command. On this system a file path
// may begin with '/': an argument with a second '/' is a path, not a switch
// (no switch name holds one).

#include "platform/mfc/CString.h"

#include <optional>
#include <vector>

struct CommandLineSwitches {
    // Whether the argument is a switch (see above), not a file.
    static bool IsSwitch(const CString& argument);

    bool debug = false;
    bool internMode = false;
    bool internMode2 = false;
    int betaCodes = 0; // number of beta codes registered

    // `arguments` holds the whole command line, the program first. Beta codes
    // are registered with BetaCode as they are met.
    static CommandLineSwitches Parse(const std::vector<CString>& arguments, const CString& internSwitch,
                                     const CString& internSwitch2);

    // The CAD version to connect to from the value of "AutoConnectTo":
    // "Revit 2019" gives 2019 (the text after the first six characters),
    // "AutoCAD_24" gives 24 (after the first eight); text that is no number
    // gives 0. Nothing for any other value and for the number -1.
    static std::optional<int> ParseAutoConnectTo(const CString& value);
};
