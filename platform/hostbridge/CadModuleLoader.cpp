/*
 * Takes a module from a path to a running library in fixed stages: find the file, load it, resolve
 * both exports, compare the interface version, send kInitAppMsg. A module joins m_modules only
 * after the last stage, so the list holds initialised modules alone, and its order is the load
 * order that the message and unload methods work by. A stage that fails leaves through fail, which
 * keeps the text for lastError.
 */
#include "platform/hostbridge/CadModuleLoader.h"

#include "platform/basekit/ModuleFileName.h"

#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

CadModuleLoader::CadModuleLoader() = default;

// After an explicit unloadAll the list is empty and this does nothing.
CadModuleLoader::~CadModuleLoader() { unloadAll(); }

CString CadModuleLoader::DiskFileName(const CString& modulePath)
{
    return LinuxModuleFileName(modulePath);
}

// Hands `result` straight back, so that load can record the text and return in one statement.
CadModuleLoader::Result CadModuleLoader::fail(Result result, const CString& text)
{
    m_lastError = text;
    return result;
}

CadModuleLoader::Result CadModuleLoader::load(const CString& modulePath)
{
    m_lastError.Empty();
    const QFileInfo info(DiskFileName(modulePath).ToQString());
    if (modulePath.IsEmpty() || !info.isFile())
        return fail(Result::kFileNotFound, CString::Formatted("CAD-Modul nicht gefunden: %s", modulePath));
    // Canonical, so that one file reached by two spellings loads once.
    const CString diskPath(info.canonicalFilePath());
    // The isFile check has to come first: canonicalFilePath gives an empty string for a file that
    // does not exist.
    for (const auto& m : m_modules)
        if (m->diskPath == diskPath) return Result::kAlreadyLoaded;

    // On the heap, because the address serves as the module's id in kInitAppMsg and kUnloadAppMsg
    // and must not change when m_modules grows.
    auto module = std::make_unique<Module>();
    module->diskPath = diskPath;
    module->library = std::make_unique<QLibrary>(diskPath.ToQString());
    // All symbols now: a module with an unresolved import is refused here
    // instead of failing later in the middle of a call.
    module->library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module->library->load())
        return fail(Result::kNotLoadable, CString::Formatted("CAD-Modul kann nicht geladen werden: %s\n%s", diskPath,
                                                             CString(module->library->errorString())));

    auto entry = reinterpret_cast<EntryPoint>(module->library->resolve("acrxEntryPoint"));
    auto apiVersion = reinterpret_cast<int (*)()>(module->library->resolve("acrxGetApiVersion"));
    if (!entry || !apiVersion) {
        // Destroying a QLibrary does not unload it, so each refusal from here on unloads
        // explicitly.
        module->library->unload();
        return fail(Result::kNoEntryPoint,
                    CString::Formatted("CAD-Modul %s exportiert %s nicht.", diskPath,
                                       CString(entry ? "acrxGetApiVersion" : "acrxEntryPoint")));
    }
    // Checked before the entry point is called, so a module built for another version never
    // receives a message.
    const int version = apiVersion();
    if (version != kAcrxApiVersion) {
        module->library->unload();
        return fail(Result::kWrongApiVersion,
                    CString::Formatted("CAD-Modul %s ist für die Schnittstellenversion %i gebaut, erwartet wird %i.",
                                       diskPath, version, kAcrxApiVersion));
    }
    module->entry = entry;
    // The module is not in the list yet: one that refuses gets no kUnloadAppMsg later, and count()
    // does not include it while it initialises.
    if (entry(AcRx::kInitAppMsg, module.get()) != AcRx::kRetOK) {
        module->library->unload();
        return fail(Result::kInitRefused,
                    CString::Formatted("CAD-Modul %s hat seine Initialisierung abgelehnt.", diskPath));
    }
    m_modules.push_back(std::move(module));
    return Result::kLoaded;
}

void CadModuleLoader::sendToAll(AcRx::AppMsgCode msg, void* packet, bool reverse)
{
    // A copy of the order: a module may not unload others, but a message
    // must not see the list change under it either.
    std::vector<Module*> order;
    for (const auto& m : m_modules) order.push_back(m.get());
    if (reverse) std::reverse(order.begin(), order.end());
    for (Module* m : order) m->entry(msg, packet);
}

void CadModuleLoader::sendTo(int index, AcRx::AppMsgCode msg, void* packet)
{
    if (index < 0 || index >= count()) return;
    m_modules[static_cast<size_t>(index)]->entry(msg, packet);
}

void CadModuleLoader::unloadAll()
{
    while (!m_modules.empty()) {
        // Taken off the list first, so count() no longer includes the module while it handles its
        // last message. The local pointer keeps the id valid until the library is gone, and the
        // message must precede unload because the entry point's code lives in the library.
        std::unique_ptr<Module> m = std::move(m_modules.back());
        m_modules.pop_back();
        m->entry(AcRx::kUnloadAppMsg, m.get());
        m->library->unload();
    }
}

CString CadModuleLoader::diskPath(int index) const
{
    if (index < 0 || index >= count()) return CString();
    return m_modules[static_cast<size_t>(index)]->diskPath;
}
