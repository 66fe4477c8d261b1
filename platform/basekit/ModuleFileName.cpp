/*
 * Maps a Windows module name to the built file's name by stripping extension and build suffix,
 * then choosing the prefix by a table lookup. The tables hold the whole rule, so a new plug-in
 * needs an entry in kPluginStems.
 */
#include "platform/basekit/ModuleFileName.h"

#include "platform/basekit/CFilePath.h"

#include <array>

namespace {

constexpr std::array<const char*, 4> kModuleExtensions = {"dll", "dbx", "arx", "crx"};
constexpr std::array<const char*, 2> kBuildSuffixes = {"_140x64", "_2k7x64"};
constexpr std::array<const char*, 17> kPluginStems = {
    "EnEV", "warmcalc", "warmcalcalt", "chillcalc", "radsizing", "panelheatcool",
    "LUFT", "ventunit", "taskplan", "Angebot", "netheating", "netdrinkwater",
    "netwastewater", "netgas", "Vorwand", "partsview", "chillcalcdyn"};

bool isPlugin(const CString& stem)
{
    for (const char* plugin : kPluginStems)
        if (stem.CompareNoCase(plugin) == 0) return true;
    return false;
}

} // namespace

CString LinuxModuleFileName(const CString& windowsName)
{
    CString name = windowsName;
    name.Replace(u'\\', u'/');
    const CFilePath path(name);

    bool isModule = false;
    for (const char* ext : kModuleExtensions)
        if (path.IsFileExt(ext)) isModule = true;
    if (!isModule) return name;

    CString stem = path.GetShortFileName();
    for (const char* suffix : kBuildSuffixes) {
        const CString s(suffix);
        // The stem must be longer than the suffix, so a stem of just "_140x64" is not emptied.
        if (stem.GetLength() > s.GetLength() && stem.Right(s.GetLength()).CompareNoCase(s) == 0) {
            stem = stem.Left(stem.GetLength() - s.GetLength());
            // At most one suffix goes: "a_140x64_2k7x64" becomes "a_140x64".
            break;
        }
    }
    if (stem.IsEmpty()) return name;
    return path.GetDirPath() + (isPlugin(stem) ? stem : CString("lib") + stem) + ".so";
}
