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
    QString s = path.ToQString();
    s.replace(u'\\', u'/');
    return s;
}

CString localizedVariant(const CString& path)
{
    if (path.IsEmpty()) return path;
    const char16_t last = path[path.GetLength() - 1];
    const bool isFolder = CFilePath::IsSeparator(last);
    CFilePath file(isFolder ? path.Left(path.GetLength() - 1) : path);
    if (file.GetFileName().IsEmpty()) return path;

    const CString region = state().region;
    CString variant;
    if (isFolder) {
        variant = file.GetPath() + "_" + region + CString(last);
    } else {
        file.SetShortFileName(file.GetShortFileName() + "_" + region);
        variant = file.GetPath();
    }
    const QFileInfo info(diskForm(variant));
    const bool found = isFolder ? info.isDir() : info.isFile();
    return found ? variant : path;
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

CString CLocalizer::GetLocalizedFileEx(const CString& path, int, int, int, int, const char16_t*)
{
    return localizedVariant(path);
}

CString CLocalizer::GetLocalizedFileEx(const CString& path, const CString&)
{
    return localizedVariant(path);
}

void CLocalizer::Reset()
{
    state() = LocalizerState();
}
