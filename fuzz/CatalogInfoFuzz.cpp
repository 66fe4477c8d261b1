// Feeds arbitrary bytes, taken as UTF-8, as a catalogue description file to
// the catalogue manager. A file is taken whole or skipped; a catalogue taken
// has an id, is found by it and listed under each of its categories, and
// nothing is listed under an empty category.
#include "platform/basekitext/tvkCatalogManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "catalogue reader broken: %s\n", what);
    std::abort();
}

bool listed(const tvkCatalogManager& manager, const tvkCatalogInfo* info, const CString& category)
{
    CArray<tvkCatalogInfo*> list;
    manager.getCatalogList(list, CString(), category);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == info) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid()) fail("no temporary folder");
    {
        QFile file(QDir(dir.path()).filePath("fuzz.info"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("cannot write the input");
        if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            fail("cannot write the input");
    }
    tvkCatalogManager::release();
    tvkCatalogManager* manager = tvkCatalogManager::getInstance();
    CStringArray folders;
    folders.Add(CString(dir.path()));
    const int taken = manager->init(CString("Desktop.info"), CString(), folders);
    if (taken != manager->getCount() || taken > 1) fail("one file gave more than one catalogue");
    if (const tvkCatalogInfo* info = manager->getAt(0)) {
        if (info->getStrID().IsEmpty()) fail("a catalogue without id was taken");
        if (manager->findCatalogInfo(info->getStrID()) != info) fail("the catalogue is not found by its id");
        if (!info->getOrgInfoRootNode()) fail("no description tree");
        for (INT_PTR i = 0; i < info->getCategories().GetSize(); ++i)
            if (!listed(*manager, info, info->getCategories()[i])) fail("a category does not list its catalogue");
        if (listed(*manager, info, CString())) fail("an empty category listed a catalogue");
        (void)manager->ensureMMDLoaded(info, CString("RS_TW"));
    }
    tvkCatalogManager::release();
    return 0;
}
