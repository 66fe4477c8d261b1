#pragma once
// The proxy of the online connection: the address rule of the system's proxy
// setting, the environment's proxy (http_proxy, else https_proxy; no_proxy
// is the bypass list), and the proxy password, which never goes into the
// registry file or the log: it is kept in a file only the user can read
// (0600 in a 0700 folder of the user's configuration folder).

#include "platform/mfc/CString.h"

namespace ProxySettings {

struct Address {
    CString host;
    CString port;
};

// "http=H:8080;https=H:8443" gives H and 8080; "H:3128" gives H and 3128;
// ',' counts as '.'; without a port the whole text is the host.
Address ParseProxyServer(const CString& value);

struct Environment {
    bool enabled = false; // a proxy is set
    Address address;
    CString bypass;       // no_proxy as it stands
};
// The environment's proxy; user and password in its address are not taken.
Environment FromEnvironment();

// The file of the password: <configuration folder>/<company>/Privat/Proxy-Kennwort.
CString PasswordFile();
// Stores the password (an empty one removes the file); false with a German error.
bool StorePassword(const CString& password, CString& error);
// The stored password; empty when there is none or the file is not ours alone.
CString ReadPassword();

} // namespace ProxySettings
