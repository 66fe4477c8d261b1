#pragma once
// CRegUtil: the per-user registry of the program. On this system the
// registry is one INI file read and written through QSettings:
// "<user configuration folder>/<company>/Registry.ini", the configuration
// folder being $XDG_CONFIG_HOME (else ~/.config). It holds the program's
// whole view of HKEY_CURRENT_USER, keyed by the same paths as on Windows:
// the key path "Software\\<company>\\<edition>\\Settings\\" and the value
// name "BACKUP" are the INI key "Software/<company>/<edition>/Settings/BACKUP".
// Both '\\' and '/' separate keys in a path; empty key names are skipped.
// Names are compared with letter case, unlike on Windows.
//
// Outside a write batch every write is flushed to disk before it answers
// (QSettings replaces the file through a temporary file), so it survives the
// process and is seen by every later CRegUtil or QSettings. A write of the
// value that is stored already changes nothing and leaves the file alone.
// Inside a write batch all reads and writes use one open registry, and the
// file is replaced once, when the outermost batch ends, and only when a
// value changed. Until setRegistryKey has named a valid
// company there is no registry: reads answer their defaults, writes FALSE.
//
// Values of our own that stand for the Windows installation's data live in
// the company's common key "Software\\<company>\\Common\\":
//   "RegisteredOwner"  the registered owner (Windows keeps it per machine)
//   "Projektverwaltung", "OnlineUpdate2k", "AdrBuch"  program paths
//   "InstalledPrograms\\<name>"  key of the installation folder of <name>,
//                      value "InstallDir"
// The languages are values of the application's settings key
// (getAppRegPath): "Language" and "PrintLanguage".
// Used from the user-interface thread.

#include "platform/mfc/CString.h"

class CRegUtil {
public:
    // A batch of registry reads and writes (see above); batches nest.
    class WriteBatch {
    public:
        WriteBatch();
        // Commits when not committed yet.
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
        // Ends the batch; FALSE when the file could not be written (the old
        // file then stays). An inner batch ends without writing.
        BOOL Commit();

    private:
        bool m_done = false;
        BOOL m_result = TRUE;
    };
    // How often the registry file was replaced in this run.
    static int getFileReplacements();

    // Company and edition name form the application's key. Each must be a
    // plain key name (not empty, no '\\' or '/', not "." or ".."); FALSE and
    // no registry otherwise.
    static BOOL setRegistryKey(const CString& company, const CString& edition);
    static CString getRegCompany();
    // The application name: the edition name.
    static CString getRegApplikation();
    // "Software\\<company>\\<edition>\\Settings\\"
    static CString getAppRegPath();
    // "Software\\<company>\\<edition>\\Settings\\<module key>\\"
    static CString getAppModuleRegPath(const CString& moduleKey);
    // "Software\\<company>\\Common\\"
    static CString getCommonRegPath();
    // The user's online connection: "Software\\<company>\\Connectivity\\".
    static CString getConnectivityRegPath();
    // Its sub-key of the download component, which holds the online switch:
    // the common key's "DownloadComponentKey" ("Download" without one, or
    // when it is no plain key name).
    static CString getOnlineModeRegPath();
    // The INI file of the registry; empty while no company is set.
    static CString getRegistryFile();

    // Typed values under a key path. The readers answer FALSE (and leave
    // `value` unchanged) when the value is missing or, for numbers, not a
    // whole number in range. An empty value name or one holding '\\' or '/'
    // is refused (FALSE).
    static BOOL readInt(const CString& keyPath, const CString& valueName, int& value);
    static BOOL readString(const CString& keyPath, const CString& valueName, CString& value);
    static int getInt(const CString& keyPath, const CString& valueName, int defaultValue);
    static CString getString(const CString& keyPath, const CString& valueName, const CString& defaultValue = CString());
    static BOOL writeInt(const CString& keyPath, const CString& valueName, int value);
    static BOOL writeString(const CString& keyPath, const CString& valueName, const CString& value);
    // TRUE when the value is gone afterwards (also when it never existed).
    static BOOL deleteValue(const CString& keyPath, const CString& valueName);

    // The interface and print language ("DEU", "ENG", ...). FALSE with `lang`
    // unchanged when none is stored, unless `useDefault`: then "DEU" and TRUE.
    static BOOL getLanguage(CString& lang, BOOL useDefault);
    static BOOL getPrintLanguage(CString& lang, BOOL useDefault);
    // The values of the common key above; empty when not set.
    static CString getRegisteredOwner();
    static CString getProjektverwaltung();
    static CString getOnlineUpdate2k();
    static CString getAdrBuch();
    static CString findInstalledProgramDir(const CString& programName);
};
