/*
 * Keeps the process's catalogues in one list and fills it from description files or from trees in
 * memory. init clears the list and gives each folder to readFolder, which passes the matching
 * files to readCatalogFile; that one checks and parses a file and ends in registerCatalog, the one
 * place that adds to the list. Lookups scan the list in order and hand out raw pointers that the
 * manager still owns, so a later init or release leaves them dangling.
 */
#include "platform/basekitext/tvkCatalogManager.h"

#include "platform/arx/base/AcutWcMatch.h"
#include "platform/arx/base/AdsCodes.h"
#include "platform/basekit/CLogger.h"
#include "platform/model3d/TvkAppDbx.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The slot is made on the first call and shared by getInstance and release; an empty slot means
// that the next getInstance makes a new manager.
std::unique_ptr<tvkCatalogManager>& instanceSlot()
{
    static std::unique_ptr<tvkCatalogManager> instance;
    return instance;
}

void logSkipped(const CString& path, const CString& reason)
{
    CLogger::Write("Katalogdatei übersprungen", path + ": " + reason);
}

bool contains(const CStringArray& ids, const CString& id)
{
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == id) return true;
    return false;
}

bool allowed(const tvkCatalogInfo& info, const tvkCatalogRestriction* restriction)
{
    // An empty activated list restricts nothing, while a filled one must name the id. The
    // deactivated list is asked last and wins: an id in both lists is refused.
    if (!restriction) return true;
    if (!restriction->activated.IsEmpty() && !contains(restriction->activated, info.getStrID())) return false;
    return !contains(restriction->deactivated, info.getStrID());
}

CString withSlash(const CString& folder)
{
    CString f = folder;
    // Backslashes are turned first so that the test of the last character knows one form: "C:\Kat"
    // and "C:/Kat/" both become "C:/Kat/". An empty folder stays empty, as a lone slash would name
    // the root.
    f.Replace(u'\\', u'/');
    if (!f.IsEmpty() && f[f.GetLength() - 1] != u'/') f += "/";
    return f;
}

} // namespace

tvkCatalogManager* tvkCatalogManager::getInstance()
{
    std::unique_ptr<tvkCatalogManager>& slot = instanceSlot();
    if (!slot) slot.reset(new tvkCatalogManager());
    return slot.get();
}

void tvkCatalogManager::release() { instanceSlot().reset(); }

int tvkCatalogManager::init(const CString& indexName, const CString& region, const CStringArray& folders)
{
    // Without this, registerCatalog would refuse each file read again, because its id would still
    // be known.
    m_catalogs.clear();
    m_indexName = indexName;
    m_region = region;
    if (folders.IsEmpty()) {
        const CString standard = TvkAppDbx::Get(6);
        if (!standard.IsEmpty()) readFolder(standard + "Catalogs/");
    } else {
        for (INT_PTR i = 0; i < folders.GetSize(); ++i) readFolder(withSlash(folders[i]));
    }
    return getCount();
}

void tvkCatalogManager::readFolder(const CString& diskFolder)
{
    const QDir dir(diskFolder.ToQString());
    if (!dir.exists()) return; // no catalogues there: nothing to say
    const QFileInfoList files =
        dir.entryInfoList(QStringList{"*.info"}, QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) readCatalogFile(CString(file.absoluteFilePath()));
}

bool tvkCatalogManager::readCatalogFile(const CString& diskPath)
{
    const QFileInfo file(diskPath.ToQString());
    if (!file.isFile()) {
        logSkipped(diskPath, "Die Datei ist nicht lesbar.");
        return false;
    }
    // The size is tested before the tree is read, so an oversized file is not parsed. A file of
    // exactly 8388608 bytes is still taken.
    if (file.size() > MaxFileBytes) {
        logSkipped(diskPath, "Die Datei ist größer als 8 MB.");
        return false;
    }
    CNode root;
    if (!TreeItems::ReadFromFile(diskPath, root)) {
        logSkipped(diskPath, "Die Datei ist nicht lesbar oder kein Knotenbaum.");
        return false;
    }
    CString fault;
    if (!registerCatalog(root, withSlash(CString(file.absolutePath())), fault)) {
        logSkipped(diskPath, fault);
        return false;
    }
    return true;
}

tvkCatalogInfo* tvkCatalogManager::registerCatalog(const CNode& root, const CString& rootFolder, CString& fault)
{
    std::unique_ptr<tvkCatalogInfo> info = tvkCatalogInfo::FromTree(root, rootFolder, fault);
    if (!info) return nullptr;
    // The first catalogue of an id stays; the new one is freed with the local pointer on return.
    if (findCatalogInfo(info->getStrID())) {
        fault = CString("Die Katalogkennung \"") + info->getStrID() + "\" ist schon vergeben.";
        return nullptr;
    }
    m_catalogs.push_back(std::move(info));
    // The vector holds pointers, so its growth does not move the catalogues and addresses answered
    // earlier stay valid.
    return m_catalogs.back().get();
}

void tvkCatalogManager::getCatalogList(CArray<tvkCatalogInfo*>& list, const CString& nameFilter,
                                       const ACHAR* category, const tvkCatalogRestriction* restriction) const
{
    list.RemoveAll();
    if (!category || !*category) return;
    const CString wanted(category);
    for (const std::unique_ptr<tvkCatalogInfo>& info : m_catalogs) {
        if (!info->hasCategory(wanted)) continue;
        if (!nameFilter.IsEmpty() && acutWcMatchEx(info->getStrID(), nameFilter, true) != RTNORM) continue;
        if (!allowed(*info, restriction)) continue;
        list.Add(info.get());
    }
}

CString tvkCatalogManager::ensureMMDLoaded(const tvkCatalogInfo* catalog, const CString& category) const
{
    // Nothing is loaded at this point: the text comes from the data tree copied at registration.
    return catalog ? catalog->dataOf(category) : CString();
}

tvkCatalogInfo* tvkCatalogManager::findCatalogInfo(const CString& id) const
{
    if (id.IsEmpty()) return nullptr;
    for (const std::unique_ptr<tvkCatalogInfo>& info : m_catalogs)
        if (info->getStrID() == id) return info.get();
    return nullptr;
}

namespace {
bool g_catalogOnline = false;
}

void setEnableCatalogManagerOnlineUsage(bool enable) { g_catalogOnline = enable; }
bool isCatalogManagerOnlineUsageEnabled() { return g_catalogOnline; }
