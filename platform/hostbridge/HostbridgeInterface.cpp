/*
 * Joins the module loader and the drawing databases in one process-wide Host, which every method
 * reaches through host(). A new database is announced to all modules and a new module is told of
 * all existing databases, so whichever comes first, a module hears of each database once. Messages
 * about a drawing run inside withWorkingDatabase. initHostbridge must come before loadCadModule
 * and setCurDb, which refuse otherwise; uninitHostbridge takes everything down and allows a new
 * start.
 */
#include "platform/hostbridge/HostbridgeInterface.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/basekit/DiskPath.h"
#include "platform/hostbridge/CadModuleLoader.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Host {
    bool started = false;
    CadModuleLoader modules;
    // In creation order, which is the order of the drawing messages.
    std::vector<std::pair<CString, std::unique_ptr<AcDbDatabase>>> databases;
    CString lastError;

    // Null for an unknown key. The pointer stays good when the vector grows, since the entries own
    // their databases through unique_ptr.
    AcDbDatabase* find(const CString& key) const
    {
        for (const auto& [k, db] : databases)
            if (k == key) return db.get();
        return nullptr;
    }
};

Host& host()
{
    static Host h;
    return h;
}

// Runs `send` with `db` as the working database and puts back the database
// that was current before.
template <typename Send>
void withWorkingDatabase(AcDbDatabase* db, Send send)
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* previous = services->workingDatabase();
    services->setWorkingDatabase(db);
    send();
    services->setWorkingDatabase(previous);
}

} // namespace

bool HostbridgeInterface::initHostbridge(BOOL, const CString&)
{
    host().started = true;
    return true;
}

bool HostbridgeInterface::isStarted() { return host().started; }

void HostbridgeInterface::uninitHostbridge()
{
    Host& h = host();
    if (!h.started) return;
    // Newest database first, and for each one the modules in reverse load order.
    for (auto it = h.databases.rbegin(); it != h.databases.rend(); ++it) {
        AcDbDatabase* db = it->second.get();
        withWorkingDatabase(db, [&] { h.modules.sendToAll(AcRx::kUnloadDwgMsg, db, true); });
    }
    // The databases are still alive here, so they exist while the modules handle kUnloadAppMsg.
    // The working database is reset before clear() so that it does not point at a deleted one.
    h.modules.unloadAll();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    h.databases.clear();
    h.lastError.Empty();
    h.started = false;
}

bool HostbridgeInterface::loadCadModule(const CString& modulePath)
{
    Host& h = host();
    if (!h.started) {
        h.lastError = "Der CAD-Host ist nicht gestartet.";
        return false;
    }
    const CadModuleLoader::Result result = h.modules.load(modulePath);
    // Must return before the announcement below: nothing was added, so the last module in the list
    // would hear of every drawing a second time.
    if (result == CadModuleLoader::Result::kAlreadyLoaded) return true;
    if (result != CadModuleLoader::Result::kLoaded) {
        h.lastError = h.modules.lastError();
        return false;
    }
    // The drawings that exist already are announced to the new module only.
    const int newest = h.modules.count() - 1;
    for (const auto& entry : h.databases) {
        AcDbDatabase* db = entry.second.get();
        withWorkingDatabase(db, [&] { h.modules.sendTo(newest, AcRx::kLoadDwgMsg, db); });
    }
    return true;
}

CString HostbridgeInterface::lastError() { return host().lastError; }

int HostbridgeInterface::loadedModuleCount() { return host().modules.count(); }

bool HostbridgeInterface::setCurDb(const CString& key, int create)
{
    Host& h = host();
    if (!h.started || key.IsEmpty()) return false;
    AcDbDatabase* db = h.find(key);
    if (!db) {
        if (!create) return false;
        auto fresh = std::make_unique<AcDbDatabase>(true, true);
        fresh->setInsunits(AcDb::kUnitsMillimeters);
        fresh->setMeasurement(AcDb::kMetric);
        db = fresh.get();
        // Stored before it is announced, so getDb already finds it while the modules handle
        // kLoadDwgMsg.
        h.databases.emplace_back(key, std::move(fresh));
        withWorkingDatabase(db, [&] { h.modules.sendToAll(AcRx::kLoadDwgMsg, db); });
    }
    // Needed for a new database too, because withWorkingDatabase has put the previous one back.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    return true;
}

// The host keeps ownership; the pointer ends with uninitHostbridge.
AcDbDatabase* HostbridgeInterface::getDb(const CString& key) { return host().find(key); }

bool HostbridgeInterface::saveDbToDwg(const CString& key, const CString& path)
{
    // No check of `started` is needed: databases are added only while the host runs and cleared
    // when it stops.
    AcDbDatabase* db = host().find(key);
    if (!db || path.IsEmpty()) return false;
    const CString diskPath = ToDiskPath(path);
    return db->dxfOut(diskPath.GetString()) == Acad::eOk;
}
