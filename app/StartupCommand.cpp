/*
 * Decides between a new project and a file to open. FromArguments sets the first choice,
 * PreferRecoveryFile may put a recovery file before it, and CheckFileExists must come last, as it
 * falls back through what the others stored.
 */
#include "app/StartupCommand.h"

#include "app/CommandLineSwitches.h"

#include <QFileInfo>

StartupCommand StartupCommand::FromArguments(const std::vector<CString>& arguments)
{
    StartupCommand command;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        if (argument.IsEmpty() || CommandLineSwitches::IsSwitch(argument)) continue;
        command.kind = Kind::FileOpen;
        command.file = CString(QFileInfo(argument.ToQString()).absoluteFilePath());
        break;
    }
    return command;
}

void StartupCommand::PreferRecoveryFile(const CString& recoveryFile, const CString& projectPath)
{
    if (recoveryFile.IsEmpty()) return;
    if (kind == Kind::FileOpen) m_displacedFile = file;
    kind = Kind::FileOpen;
    file = recoveryFile;
    recovery = true;
    recoveredProject = projectPath;
}

CString StartupCommand::CheckFileExists()
{
    CString message;
    // Runs at most twice: the displaced file is emptied once used, so a second miss leaves no file
    // and ends the loop with FileNew.
    while (kind == Kind::FileOpen && !QFileInfo(file.ToQString()).isFile()) {
        if (!message.IsEmpty()) message += "\n";
        message += CString::Formatted("Datei %s ist nicht vorhanden.", file);
        recovery = false;
        recoveredProject.Empty();
        file = m_displacedFile;
        m_displacedFile.Empty();
        if (file.IsEmpty()) kind = Kind::FileNew;
    }
    return message;
}
