/*
 * Translates between module names, addresses, handles and paths by asking the dynamic loader. The
 * look-ups by name and by address first find the path under which the loader lists a library, then
 * pass it to LoadedHandle, which fetches the handle without loading anything. A handle is the
 * plain dlopen handle, so dlsym and dlinfo accept it as it is.
 */
#include "platform/mfc/ModuleHandles.h"

#include "platform/mfc/CString.h"

#include <dlfcn.h>
#include <link.h>

#include <QFileInfo>

namespace {

// The handle the loader gives for a library it holds already. The extra
// reference of the look-up is given back at once, so the handle does not
// keep the library loaded, as on Windows.
HMODULE LoadedHandle(const char* path)
{
    void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return static_cast<HMODULE>(handle);
}

struct Search {
    QString baseName;
    QByteArray path;
};

int VisitLibrary(dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<Search*>(data);
    // The main program is listed with an empty name and so never matches. Returning 0 goes on to
    // the next library, 1 ends the walk at the first match.
    if (!info->dlpi_name || !*info->dlpi_name) return 0;
    if (QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).fileName() != search->baseName) return 0;
    search->path = info->dlpi_name;
    return 1;
}

} // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (!moduleName) return LoadedHandle(nullptr);
    QString name = CString(moduleName).ToQString();
    // QFileInfo splits at slashes only: "bin\libx.so" becomes "bin/libx.so" and is searched as
    // "libx.so".
    name.replace(u'\\', u'/');
    Search search{QFileInfo(name).fileName(), {}};
    if (search.baseName.isEmpty()) return nullptr;
    dl_iterate_phdr(VisitLibrary, &search);
    return search.path.isEmpty() ? nullptr : LoadedHandle(search.path.constData());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (!module || !procName) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, procName));
}

HMODULE ModuleOfAddress(const void* address)
{
    Dl_info info{};
    if (!address || !dladdr(address, &info) || !info.dli_fname) return nullptr;
    return LoadedHandle(info.dli_fname);
}

CString GetModuleFilePath(HMODULE module)
{
    if (!module) return CString(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name) return CString();
    return CString(QFileInfo(QString::fromLocal8Bit(map->l_name)).absoluteFilePath());
}
