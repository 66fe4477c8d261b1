#pragma once
// The program-wide settings in the registry section "Settings" of the
// application profile ("Software\\<company>\\<edition>\\Settings\\"): read
// once at start, written once at exit. Most of them belong to the project
// core's configuration record and project; the rest are kept here.
// A value that cannot be read takes its default; no message is shown.
// Without a registry (no company set) nothing is read and nothing written.

#include "platform/mfc/CString.h"

class CProjekt;
class CTranslationModule;
class VisualStyleList;

class AppSettings {
public:
    // The autosave intervals (seconds) a stored "BACKUP" may hold; any other
    // value becomes the default.
    static constexpr int DefaultAutosaveInterval = 900;
    static bool IsAcceptedAutosaveInterval(int seconds);

    // What the settings are read against.
    struct Context {
        const CTranslationModule* translation = nullptr;
        const VisualStyleList* styles = nullptr;
        CString editionName;
        CString versionName; // the edition's version line
    };

    // Reads every value, then chooses the style and the head logo.
    // Answers false when there is no registry (all defaults kept).
    bool ReadSettings(CProjekt& prj, const Context& context);
    // Writes the values back; false when there is no registry or a value
    // could not be written.
    bool WriteSettings(CProjekt& prj) const;

    // The command-line switches of the two intern modes. They are values of
    // the installation: read, never written.
    void ReadInternSwitches();

    // The settings section of the registry.
    static CString SectionPath();
    // A registry file that could not be replaced keeps its old content; the log says so.
    static void LogWriteFailure();

    CString m_strDruckKopf;
    int m_nBeepAtError = 1;
    int m_nAutosaveInterval = -1; // -1 until read
    CString m_strStyleFile;       // the chosen "*Style.xml" (file name)
    int m_nShowModuleOverview = 1;
    int m_nShowAusgabeleiste = 1;
    CString m_strExceptionBackup;     // crash-recovery file, taken once
    CString m_strExceptionBackupPath; // the recovered project's own file, taken with it
    CString m_strInternSwitch = "QUORBLATH";
    CString m_strInternSwitch2 = "PAVOLDMESKUR";

private:
    void readHeadLogo(CProjekt& prj, const Context& context) const;
};
