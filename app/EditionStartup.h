#pragma once
// The edition the program starts as: read from the command-line argument
// "Edition" or from the edition file of the support folder, then checked
// against this build's version line and accepted version numbers.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

class CTranslationModule;

class EditionStartup {
public:
    enum class Status {
        Ok,
        Unreadable,       // no edition could be read: the program ends with a message
        VersionOutOfRange, // ends without a message
        ForeignVersionLine // ends with "Starting %s with wrong exe file."
    };

    // The edition file of the support folder: "Edition.ppx", or its variant
    // with this build's suffix in front of the extension when that exists.
    static CString EditionFile(const CString& supportPath);
    // The value name under which the last edition choice is remembered.
    static CString SelectionKey();

    // Reads the edition from `commandLine` (argument "Edition") or else from
    // the edition file of `supportPath`; Ok or Unreadable.
    static Status Load(const CString& commandLine, const CString& supportPath);
    // The read edition's version number, 0 counting as this build's.
    static UINT VersionNumber();
    // Checks the read edition: the version number first (22, or 21 and 22
    // for a workspace edition), then the version line.
    static Status Check();

    // The message the user sees for `status`; empty when none is shown.
    static CString FailureMessage(Status status, const CTranslationModule* translation);
};
