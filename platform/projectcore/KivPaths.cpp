/*
 * Answers where the program's folders are and which edition is running, from one static record
 * that the setters fill. The support folder is derived from the root at each call, so a new root
 * moves it as well.
 */
#include "platform/projectcore/KivPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
struct Facts {
    CString root;
    CString versionName;
    DWORD first = 0;
    DWORD second = 0;
};

Facts& facts()
{
    static Facts f;
    return f;
}

CString withSlash(QString folder)
{
    if (!folder.endsWith(u'/')) folder += u'/';
    return CString(folder);
}
} // namespace

CString kivGetRootPath()
{
    if (!facts().root.IsEmpty()) return facts().root;
    if (QCoreApplication::instance()) return withSlash(QCoreApplication::applicationDirPath());
    // Before the application object exists the executable's own link names it.
    return withSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

void kivSetRootPath(const CString& folder)
{
    // withSlash would turn an empty text into "/", the root of the file system, so empty is stored
    // as empty and kivGetRootPath falls back to the program's folder.
    facts().root = folder.IsEmpty() ? CString() : withSlash(folder.ToQString());
}

CString kivGetSupportPath() { return kivGetRootPath() + "data/"; }

CString kivGetUserStandardsPath()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/hvacdesk/Standards"));
}

CString kivAppVersionName() { return facts().versionName; }

void kivSetAppVersionName(const CString& name) { facts().versionName = name; }

void kivSetVersionFlags(DWORD first, DWORD second)
{
    facts().first = first;
    facts().second = second;
}

// With a first word of 4, asking for a = 6 gives TRUE because one shared bit is enough; asking for
// 0 and 0 gives FALSE in every edition.
BOOL kivIsVersion(DWORD a, DWORD b) { return ((facts().first & a) != 0 || (facts().second & b) != 0) ? TRUE : FALSE; }
