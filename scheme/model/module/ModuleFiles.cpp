/*
 * Finds the file a loaded module came from and loads further libraries from places near it. In
 * LoadSiblingLibrary an address gives the module's folder, FindModuleFile picks a candidate from
 * there, and only the file test and dlopen use the name in its form on disk.
 */
#include "scheme/model/module/ModuleFiles.h"

#include "platform/basekit/CLogger.h"
#include "platform/basekit/ModuleFileName.h"
#include "scheme/model/module/JozUiHooks.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <dlfcn.h>

CString GetModuleFilePath(const void* addressInModule)
{
    Dl_info info{};
    if (!addressInModule || !dladdr(addressInModule, &info) || !info.dli_fname || !*info.dli_fname) return CString();
    const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
    const QString canonical = file.canonicalFilePath();
    // The canonical path is empty when the file no longer exists, so the absolute path stands in
    // for it.
    return CString(canonical.isEmpty() ? file.absoluteFilePath() : canonical);
}

CString GetModuleFolder(const void* addressInModule)
{
    const CString path = GetModuleFilePath(addressInModule);
    // Either separator may occur, and a missing one counts as -1, so the larger position is the
    // last separator of both kinds.
    const int cut = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
    return cut < 0 ? CString() : path.Left(cut + 1);
}

CString FindModuleFile(const CString& folder, const CString& fileName)
{
    const CString candidates[] = {
        folder + fileName,
        folder + "..\\Common Files\\Dll\\" + fileName,
        folder + "..\\..\\Common Files\\Dll\\" + fileName,
        folder + "..\\..\\..\\Common Files\\Dll\\" + fileName,
        folder + "Tools\\" + fileName,
    };
    for (const CString& path : candidates)
        if (QFileInfo(LinuxModuleFileName(path).ToQString()).isFile()) return path;
    return candidates[std::size(candidates) - 1];
}

void* LoadSiblingLibrary(const CString& fileName, const void* addressInModule, const CString& subFolder, bool quiet)
{
    const CString path = FindModuleFile(GetModuleFolder(addressInModule) + subFolder, fileName);
    // Cleared so that the code reported below cannot stem from an earlier call. dlopen need not
    // set errno, so the message may show 0.
    errno = 0;
    // RTLD_NOW resolves all symbols at once, so a missing one fails here and not at a later call.
    void* handle = dlopen(LinuxModuleFileName(path).ToQString().toLocal8Bit().constData(), RTLD_NOW);
    if (handle) return handle;
    const int code = errno;
    if (!quiet) {
        const CString text = CString::Formatted(CString("\nError loading module: %s\n%i"), fileName, code);
        // Without a window layer the text goes to the log.
        if (const auto& show = JozUiHooks().ShowError) show(text);
        else CLogger::Write(CString("schemeui"), text);
    }
    return nullptr;
}
