#pragma once
// CLocalizer: the region the program runs for and the localised variants of
// its files. The region token is a language code of three letters ("DEU",
// the default, "ENG", "FRA", ...).
//
// The localised variant of a file "<folder><name>.<ext>" is
// "<folder><name>_<region>.<ext>" (of a file without extension
// "<folder><name>_<region>"; of a folder path ending with a separator
// "<folder><name>_<region>" plus the separator). GetLocalizedFile and
// GetLocalizedFileEx answer that variant when it exists on disk, else the
// path itself. Paths may use '\\' or '/'; the answer keeps the path's own
// form. With a version name, GetLocalizedFileEx prefers the version's own
// file, "<folder><name>_<version>.<ext>" (and its localised variant before
// it), when it exists on disk. The flags of GetLocalizedFileEx are accepted
// for the callers' sake and do not change the answer.
//
// Every operation is static; instance() serves callers that write
// CLocalizer::instance().GetLocalizedFileEx(...). Used from the
// user-interface thread.

#include "platform/mfc/CString.h"

class CLocalizer {
public:
    static CLocalizer& instance();

    // The program's root folder; kept for the callers that ask for it.
    static void init(const CString& rootPath);
    static CString GetRootPath();

    static void SetEditionData(const CString& editionName, const CString& versionName);
    static CString GetEditionName();
    static CString GetVersionName();

    static CString GetMyRegionsToken();
    // Switches to another region; FALSE (region unchanged) unless `token` is
    // three letters A-Z. `flags` is accepted and not used.
    static BOOL changeRegionTo(const CString& token, int flags);

    static CString GetLocalizedFile(const CString& path, int flags = 0);
    static CString GetLocalizedFileEx(const CString& path, int a, int b, int c, int d, const char16_t* versionName);
    static CString GetLocalizedFileEx(const CString& path, const CString& versionName);

    // Back to the state before init (for tests).
    static void Reset();


private:
    CLocalizer() = default;
};

// Whether the localiser may fetch localised files online. It finds its files
// on disk only, so the switch is kept and changes nothing.
void setEnableLocalizerOnlineUsage(bool enable);
bool isLocalizerOnlineUsageEnabled();
