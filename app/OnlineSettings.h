#pragma once
// The settings of the online connection that the page "Online
// Aktualisierung" edits: stored per user under
// "Software\\<company>\\Connectivity\\" (the online switch in the download
// component's sub-key, whose name is the common key's "DownloadComponentKey",
// "Download" without one). The proxy password never goes into the registry:
// it is kept by ProxySettings in a file only the user can read. The system's
// proxy is the environment's (ProxySettings::FromEnvironment).

#include "app/ProxySettings.h"
#include "platform/mfc/CString.h"

namespace OnlineSettings {

struct Values {
    bool onlineMode = false;
    bool useSystemOptions = true; // take the proxy from the system
    bool useSystemCredentials = false; // the page's switch only, never stored
    bool useProxy = false;
    bool systemProxyEnabled = false;
    CString address, port, user, password, bypass;       // our own proxy
    CString systemAddress, systemPort, systemBypass;     // the system's proxy
};

CString ConnectivityKey();
CString OnlineModeKey();

// The stored values (defaults where none are), the password from its file
// and the system's proxy from `system`.
Values Load(const ProxySettings::Environment& system);
// Writes what the page applies: with the system's options its proxy and no
// user or password, else our own values. False with a German error; the
// registry is not written then.
bool Store(const Values& values, CString& error);

// Which controls of the page can be used.
struct Enabling {
    bool useSystemOptions = false, useSystemCredentials = false, useProxy = false;
    bool address = false, port = false, bypass = false, user = false, password = false;
    // Address, port and bypass show the system's values.
    bool showsSystemValues = false;
};
Enabling EnablingOf(const Values& values);

} // namespace OnlineSettings
