/*
 * Moves the online settings between the per-user registry, the password file and the page's
 * values, and works out which controls the page enables. Load and Store use the same keys and
 * value names, so a name changed in one must change in the other. EnablingOf depends on nothing
 * but the values it is given.
 */
#include "app/OnlineSettings.h"

#include "platform/basekit/CRegUtil.h"

namespace OnlineSettings {

CString ConnectivityKey() { return CRegUtil::getConnectivityRegPath(); }

CString OnlineModeKey() { return CRegUtil::getOnlineModeRegPath(); }

Values Load(const ProxySettings::Environment& system)
{
    Values v;
    const CString key = ConnectivityKey();
    v.onlineMode = CRegUtil::getInt(OnlineModeKey(), "ONLINEMODE", 0) != 0;
    // Defaults to 1, so a user with nothing stored starts with the system's proxy.
    v.useSystemOptions = CRegUtil::getInt(key, "USEIESETTINGS", 1) != 0;
    v.useProxy = CRegUtil::getInt(key, "USEPROXY", 0) != 0;
    v.address = CRegUtil::getString(key, "PROXYADRESSE");
    v.port = CRegUtil::getString(key, "PROXYPORT");
    v.bypass = CRegUtil::getString(key, "PROXYOVERRIDE");
    v.user = CRegUtil::getString(key, "PROXYUSER");
    v.password = ProxySettings::ReadPassword();
    v.systemProxyEnabled = system.enabled;
    v.systemAddress = system.address.host;
    v.systemPort = system.address.port;
    v.systemBypass = system.bypass;
    return v;
}

// Storing with the system's options replaces our own proxy: its address, port and bypass are
// overwritten and the user and password emptied.
bool Store(const Values& v, CString& error)
{
    const bool system = v.useSystemOptions;
    // The password first: when its file cannot be written nothing changes.
    if (!ProxySettings::StorePassword(system ? CString() : v.password, error)) return false;
    const CString key = ConnectivityKey();
    CRegUtil::WriteBatch batch;
    bool ok = CRegUtil::writeInt(OnlineModeKey(), "ONLINEMODE", v.onlineMode ? 1 : 0);
    // The write stands before "&& ok", so it runs even after an earlier one failed.
    ok = CRegUtil::writeInt(key, "USEIESETTINGS", system ? 1 : 0) && ok;
    ok = CRegUtil::writeInt(key, "USEPROXY", (system ? v.systemProxyEnabled : v.useProxy) ? 1 : 0) && ok;
    ok = CRegUtil::writeString(key, "PROXYADRESSE", system ? v.systemAddress : v.address) && ok;
    ok = CRegUtil::writeString(key, "PROXYPORT", system ? v.systemPort : v.port) && ok;
    ok = CRegUtil::writeString(key, "PROXYOVERRIDE", system ? v.systemBypass : v.bypass) && ok;
    ok = CRegUtil::writeString(key, "PROXYUSER", system ? CString() : v.user) && ok;
    // A password an older run may have left in the registry goes.
    CRegUtil::deleteValue(key, "PROXYPASSWORD");
    ok = batch.Commit() && ok;
    if (!ok) error = CString("Die Einstellungen der Online-Verbindung konnten nicht gespeichert werden.");
    return ok;
}

Enabling EnablingOf(const Values& v)
{
    Enabling e;
    // Everything is still false here: offline, no control can be used.
    if (!v.onlineMode) return e;
    e.useSystemOptions = true;
    if (v.useSystemOptions) {
        e.showsSystemValues = true;
        return e;
    }
    e.useProxy = true;
    e.useSystemCredentials = true;
    // These follow the proxy switch; user and password follow the credentials switch alone.
    e.address = e.port = e.bypass = v.useProxy;
    e.user = e.password = !v.useSystemCredentials;
    return e;
}

} // namespace OnlineSettings
