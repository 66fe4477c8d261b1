/*
 * Resolves which edition the program runs as and judges it against the build constants. Load has
 * Edition read the text or file, and the outcome stays in Edition's shared state. VersionNumber,
 * Check and the wrong-exe message read it back from there, so Load must have answered Ok before
 * they are used.
 */
#include "app/EditionStartup.h"

#include "app/BuildConstants.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/CommandLine.h"
#include "platform/basekit/Edition.h"
#include "platform/basekit/Translation.h"

#include <QFileInfo>

CString EditionStartup::EditionFile(const CString& supportPath)
{
    CFilePath file(Edition::GetEditionFileName(supportPath, 1));
    file.Normalize();
    CFilePath variant(file);
    variant.SetShortFileName(file.GetShortFileName() + build::EditionFileSuffix);
    // Only an existing regular file makes the variant win; the plain path is returned untested.
    if (QFileInfo(variant.GetPath().ToQString()).isFile()) return variant.GetPath();
    return file.GetPath();
}

CString EditionStartup::SelectionKey()
{
    return Edition::AddWorkspaceSuffix(CString::Formatted("LastEdition%u", build::VersionNumber));
}

EditionStartup::Status EditionStartup::Load(const CString& commandLine, const CString& supportPath)
{
    CString value;
    BOOL read;
    // A command-line value that cannot be read gives Unreadable; the edition file is not tried
    // instead.
    if (GetArgumentFromCmdLine(commandLine, "Edition", value))
        read = Edition::ReadFromString(value);
    else
        read = Edition::LoadData(EditionFile(supportPath), SelectionKey(), nullptr);
    return read ? Status::Ok : Status::Unreadable;
}

UINT EditionStartup::VersionNumber()
{
    const UINT number = Edition::GetVersionNr();
    return number == 0 ? build::VersionForZero : number;
}

EditionStartup::Status EditionStartup::Check()
{
    const UINT number = VersionNumber();
    // Both ends of the range are accepted; without a workspace they coincide, so exactly one
    // number passes.
    const UINT oldest = Edition::GetWorkspaceName() ? build::OldestWorkspaceVersion : build::VersionNumber;
    if (number > build::VersionNumber || number < oldest) return Status::VersionOutOfRange;
    if (Edition::GetVersionName() != build::VersionLine) return Status::ForeignVersionLine;
    return Status::Ok;
}

CString EditionStartup::FailureMessage(Status status, const CTranslationModule* translation)
{
    switch (status) {
    case Status::Unreadable: {
        const CString text("Fehler beim Initialisieren des Programms.\nProgramm wird beendet");
        return (translation ? translation->TranslateText(text) : text) + ".";
    }
    case Status::ForeignVersionLine:
        return CString::Formatted("Starting %s with wrong exe file.", Edition::GetEditionName());
    // Neither has a text, so callers must tell them apart by the status.
    case Status::Ok:
    case Status::VersionOutOfRange:
        break;
    }
    return CString();
}
