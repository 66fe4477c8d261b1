/*
 * Finds the file on disk that best fits a path for the current region and an optional version
 * name. withSuffix builds a candidate from the text alone, localizedVariant checks the region's
 * candidate, and localizedForVersion tries the version's candidates before it falls back on the
 * region's. Region, root and edition data share one static record. The version name stored by
 * SetEditionData plays no part in a lookup, which uses only the one passed to it.
 */
#include "platform/basekit/CLocalizer.h"

#include "platform/basekit/CFilePath.h"

#include <QFileInfo>

namespace {

struct LocalizerState {
    CString root;
    CString edition;
    CString version;
    CString region = "DEU";
};

LocalizerState& state()
{
    static LocalizerState s;
    return s;
}

// The path as a file on disk: '/' separators.
QString diskForm(const CString& path)
{
    // Used for the checks on disk only; answers keep the separators of the caller's path.
    QString s = path.ToQString();
    s.replace(u'\\', u'/');
    return s;
}

bool isFolderPath(const CString& path) { return !path.IsEmpty() && CFilePath::IsSeparator(path[path.GetLength() - 1]); }

// "<folder><name>_<suffix>.<ext>" of a file, "<folder><name>_<suffix>" plus the separator of a
// folder; empty when the path names neither.
CString withSuffix(const CString& path, const CString& suffix)
{
    if (path.IsEmpty()) return CString();
    const bool isFolder = isFolderPath(path);
    const char16_t last = path[path.GetLength() - 1];
    // Without its final separator a folder's own name counts as the file name. A path that is only
    // "/" has none left and gives the empty text.
    CFilePath file(isFolder ? path.Left(path.GetLength() - 1) : path);
    if (file.GetFileName().IsEmpty()) return CString();
    // The suffix goes behind the whole folder name: "v1.2\" becomes "v1.2_ENG\", where
    // SetShortFileName would take "2" for an extension and give "v1_ENG.2".
    if (isFolder) return file.GetPath() + "_" + suffix + CString(last);
    file.SetShortFileName(file.GetShortFileName() + "_" + suffix);
    return file.GetPath();
}

bool existsOnDisk(const CString& path)
{
    if (path.IsEmpty()) return false;
    const QFileInfo info(diskForm(path));
    // The kind has to match too: a folder that happens to bear the file's name does not count.
    return isFolderPath(path) ? info.isDir() : info.isFile();
}

CString localizedVariant(const CString& path)
{
    const CString variant = withSuffix(path, state().region);
    return existsOnDisk(variant) ? variant : path;
}

// The version's variant (itself localised) when one exists, else the path localised.
CString localizedForVersion(const CString& path, const CString& versionName)
{
    // A version name is one word of a file name, never a way into another folder.
    if (!versionName.IsEmpty() && versionName.Find(u'/') < 0 && versionName.Find(u'\\') < 0) {
        const CString variant = withSuffix(path, versionName);
        const CString localized = localizedVariant(variant);
        // localizedVariant hands back its argument when it finds nothing, so the answer needs its
        // own check. For "a.dwg", version "V2" and region "ENG" the order is a_V2_ENG.dwg,
        // a_V2.dwg, a_ENG.dwg, a.dwg.
        if (existsOnDisk(localized)) return localized;
    }
    return localizedVariant(path);
}

} // namespace

CLocalizer& CLocalizer::instance()
{
    static CLocalizer localizer;
    return localizer;
}

void CLocalizer::init(const CString& rootPath)
{
    state().root = rootPath;
}

CString CLocalizer::GetRootPath()
{
    return state().root;
}

void CLocalizer::SetEditionData(const CString& editionName, const CString& versionName)
{
    state().edition = editionName;
    state().version = versionName;
}

CString CLocalizer::GetEditionName()
{
    return state().edition;
}

CString CLocalizer::GetVersionName()
{
    return state().version;
}

CString CLocalizer::GetMyRegionsToken()
{
    return state().region;
}

BOOL CLocalizer::changeRegionTo(const CString& token, int /*flags*/)
{
    // The token becomes part of file names, so this check also keeps separators and dots out of
    // them.
    if (token.GetLength() != 3) return FALSE;
    for (int i = 0; i < 3; ++i)
        if (token[i] < u'A' || token[i] > u'Z') return FALSE;
    state().region = token;
    return TRUE;
}

CString CLocalizer::GetLocalizedFile(const CString& path, int /*flags*/)
{
    return localizedVariant(path);
}

CString CLocalizer::GetLocalizedFileEx(const CString& path, int, int, int, int, const char16_t* versionName)
{
    // A null version name becomes the empty text, which skips the version's candidates.
    return localizedForVersion(path, versionName ? CString(versionName) : CString());
}

CString CLocalizer::GetLocalizedFileEx(const CString& path, const CString& versionName)
{
    return localizedForVersion(path, versionName);
}

void CLocalizer::Reset()
{
    // Brings back "DEU" and empties the rest; the online switch below lies outside this record and
    // keeps its value.
    state() = LocalizerState();
}

namespace {
bool g_localizerOnline = false;
}

void setEnableLocalizerOnlineUsage(bool enable) { g_localizerOnline = enable; }
bool isLocalizerOnlineUsageEnabled() { return g_localizerOnline; }
