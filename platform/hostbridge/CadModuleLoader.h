#pragma once
// Loads CAD-side modules (shared libraries with the exports acrxEntryPoint
// and acrxGetApiVersion) and talks to them through their entry point. A
// module counts as loaded once its entry point has accepted kInitAppMsg; it
// gets kUnloadAppMsg before it is unloaded, and modules are unloaded in the
// reverse order of their loading.
//
// Module names are the program's Windows names ("...\\Enabler\\cadkit_2k7x64.dbx");
// LinuxModuleFileName maps them to the file our build makes
// (".../Enabler/libcadkit.so"). The packet of kInitAppMsg and kUnloadAppMsg
// is an opaque id of the module, the same for both messages.

#include "platform/arx/AcRx.h"
#include "platform/mfc/CString.h"

#include <memory>
#include <vector>

class QLibrary;

class CadModuleLoader {
public:
    enum class Result {
        kLoaded,          // loaded and initialised now
        kAlreadyLoaded,   // the same file is loaded already; nothing done
        kFileNotFound,
        kNotLoadable,     // the system refused the library (missing dependency, bad file)
        kNoEntryPoint,    // acrxEntryPoint or acrxGetApiVersion missing
        kWrongApiVersion, // built against another interface version
        kInitRefused      // acrxEntryPoint answered kInitAppMsg with an error
    };

    CadModuleLoader();
    ~CadModuleLoader();
    CadModuleLoader(const CadModuleLoader&) = delete;
    CadModuleLoader& operator=(const CadModuleLoader&) = delete;

    // Loads and initialises the module. On any failure the library is
    // unloaded again and lastError() holds a German text naming the file.
    Result load(const CString& modulePath);
    const CString& lastError() const { return m_lastError; }

    // Sends a message to every loaded module, in load order or in reverse.
    void sendToAll(AcRx::AppMsgCode msg, void* packet, bool reverse = false);
    // Sends a message to the module at a load position (nothing when none).
    void sendTo(int index, AcRx::AppMsgCode msg, void* packet);
    // kUnloadAppMsg to each module in reverse load order, then the library is
    // unloaded. The module's answer does not stop it: the host unloads only
    // when it ends.
    void unloadAll();

    int count() const { return static_cast<int>(m_modules.size()); }
    // The file on disk of the module at a load position.
    CString diskPath(int index) const;

    // The file name the loader opens for a program module name.
    static CString DiskFileName(const CString& modulePath);

private:
    using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
    struct Module {
        CString diskPath;
        std::unique_ptr<QLibrary> library;
        EntryPoint entry = nullptr;
    };
    Result fail(Result result, const CString& text);

    std::vector<std::unique_ptr<Module>> m_modules;
    CString m_lastError;
};
