#pragma once
// Edition: which edition of the program runs (its name, the version line it
// belongs to, the version number and, for a workspace installation, the
// workspace). Read once at start-up, from the command line or the edition
// file.
//
// The edition file (our format, UTF-8, at most 64 KiB) lists one or more
// editions, one section each:
//     # comment
//     [HVAC Desk Pro]
//     Version=HVACDESK
//     VersionNr=22
//     Workspace=ProgCS
// The section name is the edition name; "Version" (the version line) is
// required, "VersionNr" (0 to 9999) and "Workspace" are optional. Blanks
// around names and values are ignored; empty lines and lines starting with
// '#' too. Anything else (an unknown key, a key twice, a line outside a
// section, two sections of the same name, an edition name that is not a
// plain name) refuses the whole file.
//
// The command-line form holds one edition in one line, the same keys with
// "Name" for the edition name, separated by ';':
//     Name=HVAC Desk Pro;Version=HVACDESK;VersionNr=22
//
// The edition name becomes a registry key and a folder name, the version
// line and the workspace parts of file and value names, so each must be a
// plain name: no '\\' or '/', not "." or "..". A refused text or file leaves
// the current edition unchanged.

#include "platform/mfc/CString.h"

class Edition {
public:
    // One edition from the command-line form. FALSE when it is malformed.
    static BOOL ReadFromString(const CString& value);
    // An edition from the edition file. With several editions, the one last
    // selected under `selectionKey` is taken when the file still lists it,
    // else the first; the taken edition is remembered under the key (in the
    // user's "basekit/EditionSelection.ini"). There is no selection window
    // in this part of the program; `foregroundWindow` is accepted for the
    // window that would own one and not used. FALSE when the file cannot be
    // read or is refused.
    static BOOL LoadData(const CString& file, const CString& selectionKey, void* foregroundWindow = nullptr);

    // The edition file of the program in `folder`: kind 1 is "Edition.ppx";
    // no other kind exists (empty text).
    static CString GetEditionFileName(const CString& folder, int kind);

    static BOOL IsLoaded();
    static CString GetEditionName();
    static CString GetVersionName();
    static UINT GetVersionNr();
    // The workspace the edition names, or null when it names none. The text
    // stays valid until another edition is read.
    static const char16_t* GetWorkspaceName();
    // `key` followed by "_" and the workspace name when the current edition
    // names a workspace; otherwise `key` unchanged.
    static CString AddWorkspaceSuffix(const CString& key);
    // Whether the current edition has this name (letter case ignored).
    static BOOL Is(const CString& editionName);

    // Forgets the current edition (for tests).
    static void Reset();
};

// The product title the user sees: the product name, a blank and the
// version number ("HVAC Desk 22"); without a version number the name alone.
CString FmtVerStr(const CString& productName, UINT versionNr);
