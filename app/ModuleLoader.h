#pragma once
// Loading the program's modules at start: the library search, the CAD host
// and its CAD-side modules in their fixed order, the calculation plug-ins
// with their export "hvacdeskFunc10", and the initialisation of every
// module once all are loaded.
//
// Modules keep their Windows names in this code ("Fenwor\\schemeui_2k7x64.dbx");
// DiskPath turns each into the file our build makes (LinuxModuleFileName).
// Libraries are loaded only by absolute path below the program's own
// folders, never through the working directory or the system's search
// path, and the working directory is never changed. Every symbol of a
// library is resolved when it loads, so a module with a missing dependency
// fails to load instead of failing later at a call. Libraries stay loaded
// for the life of the process.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

class CadHost;
class CKivExtensionModule;
class CTranslationModule;
class QLibrary;
class ShellUi;

class ModuleLoader {
public:
    // The plug-in export: called with no arguments, answers the module object.
    using ModuleExport = CKivExtensionModule* (*)();

    struct LoadError {
        int code = 0;  // a system error number (errno)
        CString text;  // what the system says about it
    };

    // `rootPath` is the program's folder (ending with a separator), the base
    // of every module path.
    ModuleLoader(const CString& rootPath, ShellUi& ui, const CTranslationModule* translation);
    virtual ~ModuleLoader();

    // The absolute file on disk for a program path with Windows names:
    // separators unified, "." and ".." resolved, the module name mapped.
    static CString DiskPath(const CString& programPath);
    // The file name of a program path (after its last separator).
    static CString FileNameOf(const CString& programPath);

    // The first existing candidate of folder + name, the "Common Files\\Dll"
    // folders one to three levels up, and "Tools\\"; the last one when none
    // exists. Answers the file on disk.
    CString FindModuleFile(const CString& folder, const CString& name) const;
    // Loads a program library found by FindModuleFile in the program folder
    // joined with `subFolder`; null (after "\nError loading module: %s\n%i"
    // unless `quiet`) when it cannot be loaded.
    QLibrary* LoadModuleLibrary(const CString& name, const CString& subFolder, bool quiet);

    // Loads the CAD host library, starts the host and loads the CAD-side
    // modules. False when the host library cannot be loaded: start-up ends
    // (after "Failed to load module:..." was shown).
    bool StartCadHost(CadHost& host);
    bool IsCadHostStarted() const { return m_cadHostStarted; }
    // The folder of the CAD-side modules: "..\\CAD\\" or "CAD\\" below the
    // program folder when it exists, else "..\\ProgCS\\".
    CString CadFolder() const;
    void LoadCadModules(CadHost& host);

    // The calculation plug-ins in their fixed order.
    void LoadCalcModules();
    // TRUE when the plug-in at `path` was loaded and handed to the project.
    BOOL LoadCalcModule(const CString& path);
    // Initialises every registered module; `addMasterDataButton` puts the
    // master-data button on the workbench (none without a workbench).
    int InitModules(const std::function<void()>& addMasterDataButton);

    // The stems of the plug-ins and the CAD-side module rows, in loading order.
    static const std::vector<CString>& CalcModuleStems();

protected:
    // Loads a library by absolute path; null with `error` filled when it fails.
    virtual QLibrary* LoadLibraryFile(const CString& diskPath, LoadError& error);

private:
    CString translate(const CString& text) const;

    CString m_root;
    ShellUi& m_ui;
    const CTranslationModule* m_translation;
    bool m_cadHostStarted = false;
    std::vector<std::unique_ptr<QLibrary>> m_libraries;
    std::set<CString> m_reportedParts; // missing libraries and functions shown once
};
