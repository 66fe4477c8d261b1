#pragma once
// The lock file that tells other users who has a project open: the project
// file's path with its last character replaced by '$' (Haus.pro -> Haus.pr$).
// Its content is the byte-order mark FF FE, the user name in UTF-16LE and
// one UTF-16 zero. Files written by older programs may hold the name as
// ANSI text without a mark; both are read. A lock file is outside input:
// at most MaxReadSize bytes of it are read.

#include "platform/mfc/CString.h"

#include <QtGlobal>

class ProjectLockFile {
public:
    static constexpr qint64 MaxReadSize = 4096;
    static constexpr int MaxUserNameLength = 512;

    // Empty for an empty project path.
    static CString LockPathFor(const CString& projectPath);
    // The login name of the user running the program; when there is none,
    // the registered owner of the installation.
    static CString CurrentUserName();

    // Writes the lock file anew (through a temporary file). False with a
    // German `error` when it cannot be written.
    static bool Write(const CString& lockPath, const CString& userName, CString* error = nullptr);
    static bool Exists(const CString& lockPath);
    // The user named in the lock file, without the closing zero. False (user
    // empty) when the file cannot be opened or read.
    static bool ReadUser(const CString& lockPath, CString& user);
    // True when the file is gone afterwards.
    static bool Remove(const CString& lockPath);
};
