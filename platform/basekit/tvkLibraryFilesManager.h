#pragma once
// tvkLibraryFilesManager: the base kit's manager of the library files
// (catalogues, symbols) that the program can fetch from its maker's server,
// over the user's online connection.
//
// This system fetches nothing from outside: the manager keeps the connection
// it would fetch through, read from the user's connection settings
// ("Software\\<company>\\Connectivity\\"), and reads it again when those
// settings change (reInit). It never needs the proxy password, so it does
// not read it.

#include "platform/mfc/CString.h"

class tvkLibraryFilesManager {
public:
    struct Connection {
        bool online = false;   // the online switch ("ONLINEMODE")
        bool useProxy = false; // "USEPROXY"
        CString proxyAddress, proxyPort, bypass, user;
        bool operator==(const Connection&) const = default;
    };

    // The one manager; its first use reads the connection.
    static tvkLibraryFilesManager* getInstance();

    // Reads the connection from the settings; defaults (offline, no proxy) where none are stored.
    void reInit();
    // The end at program exit: the connection is forgotten (offline, no
    // proxy) until reInit reads it again.
    void unInit() { m_connection = Connection(); }
    const Connection& GetConnection() const { return m_connection; }

private:
    tvkLibraryFilesManager() = default;
    Connection m_connection;
};
