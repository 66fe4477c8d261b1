#include "app/HostbridgeCadHost.h"

#include "platform/basekit/CLogger.h"
#include "platform/hostbridge/HostbridgeInterface.h"

bool HostbridgeCadHost::NeedsLibrary() const
{
#ifdef HVAC_HOSTBRIDGE_SHARED
    return true;
#else
    return false;
#endif
}

// The library loaded from the host folder is the one the program is linked
// against (the system maps one file once), so its entry points are ours.
bool HostbridgeCadHost::Attach(QLibrary&) { return true; }

bool HostbridgeCadHost::initHostbridge(bool withSolids, const CString& engineFolder)
{
    return HostbridgeInterface::initHostbridge(withSolids ? TRUE : FALSE, engineFolder);
}

bool HostbridgeCadHost::loadCadModule(const CString& path)
{
    if (HostbridgeInterface::loadCadModule(path)) return true;
    CLogger::Write("CAD-Modul nicht geladen", HostbridgeInterface::lastError());
    return false;
}

void HostbridgeCadHost::uninitHostbridge() { HostbridgeInterface::uninitHostbridge(); }
