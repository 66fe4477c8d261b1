/*
 * Keeps the user's connection settings in one shared object, which is filled from the registry on
 * first use and again at each reInit.
 */
#include "platform/basekit/tvkLibraryFilesManager.h"

#include "platform/basekit/CRegUtil.h"

tvkLibraryFilesManager* tvkLibraryFilesManager::getInstance()
{
    static tvkLibraryFilesManager* manager = [] {
        static tvkLibraryFilesManager m;
        m.reInit();
        return &m;
    }();
    return manager;
}

void tvkLibraryFilesManager::reInit()
{
    const CString key = CRegUtil::getConnectivityRegPath();
    // Built afresh from defaults, so with an empty key no earlier settings survive the assignment
    // at the end.
    Connection c;
    if (!key.IsEmpty()) {
        c.online = CRegUtil::getInt(CRegUtil::getOnlineModeRegPath(), "ONLINEMODE", 0) != 0;
        c.useProxy = CRegUtil::getInt(key, "USEPROXY", 0) != 0;
        c.proxyAddress = CRegUtil::getString(key, "PROXYADRESSE");
        c.proxyPort = CRegUtil::getString(key, "PROXYPORT");
        c.bypass = CRegUtil::getString(key, "PROXYOVERRIDE");
        c.user = CRegUtil::getString(key, "PROXYUSER");
    }
    m_connection = c;
}
