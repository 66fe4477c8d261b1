#pragma once
// "--help" and "--version": answered before anything else, without a display
// or a settings file, on standard output.

#include <string>
#include <vector>

namespace ProgramInfo {

// The German usage text (the switches a user gives; the intern ones are not named).
std::string UsageText();
// "hvacdesk" and the version.
std::string VersionText();
// The version alone ("22.1.0").
std::string VersionNumber();
// The text for a command line that asks for one of the two, as its only
// argument after the program's name; nothing otherwise.
bool Answer(const std::vector<std::string>& arguments, std::string& text);

} // namespace ProgramInfo
