#pragma once
// The CAD host as start-up uses it: the library is loaded by file name from
// the program's "hostbridge" folder, then started with its engine folder,
// then asked to load each CAD-side module. Kept abstract so that start-up
// runs the same against the real host and against a test's host.

#include "platform/mfc/CString.h"

class QLibrary;

class CadHost {
public:
    virtual ~CadHost() = default;

    // Whether the host comes as a library file of the "hostbridge" folder
    // that start-up loads first; false when it is part of the program.
    virtual bool NeedsLibrary() const { return true; }

    // Takes the host's entry points from its loaded library; false when the
    // library does not offer them.
    virtual bool Attach(QLibrary& library) = 0;
    // Starts the engine (with its solid modeler when asked); true when it runs.
    virtual bool initHostbridge(bool withSolids, const CString& engineFolder) = 0;
    // Loads one CAD-side module by its absolute file path; false when it is absent
    // or could not be started.
    virtual bool loadCadModule(const CString& path) = 0;
    virtual void uninitHostbridge() = 0;
};
