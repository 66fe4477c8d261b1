#pragma once
// Constants of this build of the main program: the version line it belongs
// to, the registry company, the suffix of its own edition file and the
// version numbers it accepts. Editions of another version line are refused
// at start.

namespace build {

// The version line an edition must name ("Version=" in the edition file).
inline constexpr const char* VersionLine = "HVACDESK";
// The company key below "Software" in the registry.
inline constexpr const char* RegistryCompany = "Torvek";
// An edition file carrying this suffix in front of its extension
// ("Edition_HD.ppx") is preferred over the plain one.
inline constexpr const char* EditionFileSuffix = "_HD";
// The version number of this build; a workspace edition may also be one
// version older.
inline constexpr unsigned VersionNumber = 22;
inline constexpr unsigned OldestWorkspaceVersion = 21;
// An edition that gives no version number (0) counts as this build's.
inline constexpr unsigned VersionForZero = 22;

} // namespace build
