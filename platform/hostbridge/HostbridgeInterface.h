#pragma once
// The CAD host: it hosts the drawing database engine inside the program,
// loads the CAD-side modules into it and keeps one drawing database per
// caller, named by the caller's key ("netheating", "netdrinkwater", ...).
// The current database is the engine's working database, on which every
// CAD-side module works.
//
// Messages the modules get through their entry point: kInitAppMsg when
// loaded; kLoadDwgMsg for every database the host creates (and, for a module
// loaded later, for the databases that exist then), with the database as
// packet and current while the message runs; at the end kUnloadDwgMsg for
// each database and kUnloadAppMsg, modules in reverse load order.
//
// There is no solid modeler and no engine folder to start: initHostbridge
// accepts both for the caller's sake. The host lives on the user-interface
// thread.

#include "platform/mfc/CString.h"

class AcDbDatabase;

class HostbridgeInterface {
public:
    // Starts the host once; later calls answer true and change nothing.
    static bool initHostbridge(BOOL withSolidModeler, const CString& engineFolder);
    // Unloads the modules (see above), deletes the databases and stops the
    // host. Nothing happens when it was not started.
    static void uninitHostbridge();
    static bool isStarted();

    // Loads a CAD-side module by its program name (CadModuleLoader). False
    // when the host is not started, or the file is missing, not loadable,
    // lacks the entry points or refuses to start; lastError() then gives the
    // German reason. A module that is loaded already answers true.
    static bool loadCadModule(const CString& modulePath);
    static CString lastError();
    static int loadedModuleCount();

    // Makes the caller's database current. A missing one is created (a new
    // drawing in millimetres) when `create` is not 0; false when the host is
    // not started, the key is empty, or there is none and none is created.
    static bool setCurDb(const CString& key, int create);
    // The caller's database, null when there is none.
    static AcDbDatabase* getDb(const CString& key);
    // Saves the caller's database as a drawing file: the program's ".dwg"
    // path becomes the DXF file of that name (ToDiskPath), written whole or
    // not at all. False when there is no such database or the write fails.
    static bool saveDbToDwg(const CString& key, const CString& path);
};
