// CProjekt: reading and writing the project file.
#include "platform/projectcore/CProjekt.h"

#include "platform/basekit/SafeFileWriter.h"
#include "platform/mfc/CFile.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/ProjectFile.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Clears the loading state however the read ends.
class LoadingScope {
public:
    // The flag is held by reference, so its owner must outlive the scope.
    explicit LoadingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~LoadingScope() { m_flag = false; }

private:
    bool& m_flag;
};
} // namespace

// Stores the result for GetLastFileError and turns it into the caller's BOOL: Ok gives TRUE,
// everything else FALSE. Success paths end here too, because storing Ok is what clears an earlier
// error.
BOOL CProjekt::fail(ProjectFileResult result)
{
    m_lastResult = result;
    return result == ProjectFileResult::Ok;
}

CString CProjekt::GetLastFileError() const
{
    switch (m_lastResult) {
    case ProjectFileResult::Ok: return CString();
    case ProjectFileResult::IoError: return "Die Projektdatei konnte nicht gelesen oder geschrieben werden.";
    case ProjectFileResult::NotAProject: return "Die Datei ist keine Projektdatei.";
    case ProjectFileResult::NewerVersion:
        return CString::Formatted("Die Projektdatei wurde mit einer neueren Programmversion gespeichert "
                                  "(Dateiformat %i) und kann nicht geöffnet werden.",
                                  m_nLastFileVersion);
    case ProjectFileResult::Damaged: return "Die Projektdatei ist beschädigt oder unvollständig.";
    case ProjectFileResult::TooLarge: return "Die Projektdatei ist zu groß.";
    case ProjectFileResult::BadMode: return "Unbekannte Leseart der Projektdatei.";
    }
    return CString();
}

// Both readers end here. The mode is only checked for being 0 or 1; a failed read leaves
// m_bModified alone and tells no module.
BOOL CProjekt::ReadFromData(const QByteArray& data, int mode)
{
    if (mode != 0 && mode != 1) return fail(ProjectFileResult::BadMode);
    ProjectFileResult result;
    {
        // The inner block ends the scope before the modules are told, so m_bLoading is already
        // false when OnProjectUpdate runs.
        LoadingScope loading(m_bLoading);
        result = ProjectFile::Read(*this, data, m_nLastFileVersion);
    }
    if (result != ProjectFileResult::Ok) return fail(result);
    // Cleared before the modules run, so that a modified state set during OnProjectUpdate
    // survives.
    m_bModified = FALSE;
    // The walk uses a copy, since a module that registers or removes one in OnProjectUpdate would
    // invalidate iterators of m_modules.
    const auto modules = m_modules;
    for (CKivExtensionModule* m : modules) m->OnProjectUpdate();
    return fail(ProjectFileResult::Ok);
}

BOOL CProjekt::Read(CFile* file, int mode)
{
    if (!file || !file->IsOpen()) return fail(ProjectFileResult::IoError);
    QByteArray data;
    try {
        const ULONGLONG length = file->GetLength();
        if (length > static_cast<ULONGLONG>(MaxFileSize)) return fail(ProjectFileResult::TooLarge);
        // Read to the end: the length may change under us, never past the bound.
        char buffer[64 * 1024];
        for (;;) {
            const UINT n = file->Read(buffer, sizeof buffer);
            if (n == 0) break;
            data.append(buffer, n);
            // Checked after each block, so the data can pass the bound by no more than one buffer
            // of 64 KiB before the read gives up.
            if (data.size() > MaxFileSize) return fail(ProjectFileResult::TooLarge);
        }
    } catch (const CException&) {
        return fail(ProjectFileResult::IoError);
    }
    return ReadFromData(data, mode);
}

BOOL CProjekt::ReadFromFile(const CString& path, int mode)
{
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly)) return fail(ProjectFileResult::IoError);
    if (file.size() > MaxFileSize) return fail(ProjectFileResult::TooLarge);
    // Asking for one byte beyond the bound exposes a file that grew after the size check: it
    // yields MaxFileSize + 1 bytes and is refused instead of being cut off silently.
    const QByteArray data = file.read(MaxFileSize + 1);
    if (data.size() > MaxFileSize) return fail(ProjectFileResult::TooLarge);
    if (!ReadFromData(data, mode)) return FALSE;
    // Only mode 0 takes over the file's folder and name; mode 1 loads the content and leaves
    // working path and title as they are.
    if (mode == 0) {
        const QFileInfo info(path.ToQString());
        m_strWorkingPath = CString(info.absolutePath() + u'/');
        m_strTitle = CString(info.completeBaseName());
    }
    return TRUE;
}

BOOL CProjekt::WriteToData(QByteArray& data)
{
    // Built in a local array, so the caller's data stays unchanged when writing fails.
    QByteArray out;
    if (!ProjectFile::Write(*this, out)) return fail(ProjectFileResult::TooLarge);
    data = std::move(out);
    return fail(ProjectFileResult::Ok);
}

BOOL CProjekt::Write(CFile* file)
{
    if (!file || !file->IsOpen()) return fail(ProjectFileResult::IoError);
    QByteArray data;
    if (!WriteToData(data)) return FALSE;
    try {
        for (qsizetype done = 0; done < data.size();) {
            // Blocks of at most 1 << 30 bytes keep the count within UINT; 2.5 GiB would go out as
            // 1, 1 and 0.5 GiB.
            const UINT n = static_cast<UINT>(std::min<qsizetype>(data.size() - done, 1 << 30));
            file->Write(data.constData() + done, n);
            done += n;
        }
        // Flushed inside the try block, so an exception raised only at this point still becomes
        // IoError.
        file->Flush();
    } catch (const CException&) {
        return fail(ProjectFileResult::IoError);
    }
    return fail(ProjectFileResult::Ok);
}

BOOL CProjekt::WriteToFile(const CString& path)
{
    QByteArray data;
    if (!WriteToData(data)) return FALSE;
    SafeFileWriter file;
    CString error; // callers get the documented IoError
    if (!file.WriteFile(path, data, error)) return fail(ProjectFileResult::IoError);
    // Path and title change only once the file is written, so a failed save keeps the old ones.
    // completeBaseName drops just the last suffix: "Haus.v2.abc" gives the title "Haus.v2".
    const QFileInfo info(path.ToQString());
    m_strWorkingPath = CString(info.absolutePath() + u'/');
    m_strTitle = CString(info.completeBaseName());
    return fail(ProjectFileResult::Ok);
}
