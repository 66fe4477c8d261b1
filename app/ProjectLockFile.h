#pragma once
// The lock file that tells other users who has a project open: the project
// file's path with its last character replaced by '$' (Haus.pro -> Haus.pr$).
// Its content is the byte-order mark FF FE, the user name in UTF-16LE and
// one UTF-16 zero. Files written by older programs may hold the name as
// ANSI text without a mark (UTF-8 when it is valid UTF-8); both are read.
// A lock file is outside input: at most MaxReadSize bytes of it are read,
// and what does not look like a user name is not shown as one.

#include "platform/mfc/CString.h"

#include <QtGlobal>

#include <functional>

class ProjectLockFile {
public:
    static constexpr qint64 MaxReadSize = 4096;
    // In characters, after trimming.
    static constexpr int MaxUserNameLength = 64;

    // Empty for an empty project path.
    static CString LockPathFor(const CString& projectPath);
    // The login name of the user running the program; when there is none,
    // the registered owner of the installation.
    static CString CurrentUserName();

    // Writes the lock file anew (through a temporary file). False with a
    // German `error` when it cannot be written.
    static bool Write(const CString& lockPath, const CString& userName, CString* error = nullptr);
    static bool Exists(const CString& lockPath);
    // The user named in the lock file, without the closing zero and trimmed.
    // False (user empty) when the file cannot be opened or read, or when it
    // names no one readable: empty, control or unassigned characters, broken
    // UTF-16, more than MaxUserNameLength characters.
    static bool ReadUser(const CString& lockPath, CString& user);
    // The question before opening a project whose lock file `lockPath` is not
    // ours: it names the user, or an unknown user when the lock names no one
    // readable. `translate` turns the German text into the user's language.
    static CString OpenDespiteLockQuestion(const CString& projectPath, const CString& lockPath,
                                           const std::function<CString(const CString&)>& translate);
    // True when the file is gone afterwards.
    static bool Remove(const CString& lockPath);
};
