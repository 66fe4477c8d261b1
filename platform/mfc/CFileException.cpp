/*
 * Turns causes and errno values into exceptions with German messages. ThrowErrno maps the number
 * to a cause with ErrnoToException and throws; the constructor has messageFor build the text for
 * the CException base. Both GetErrorMessage forms call messageFor again, so they follow later
 * changes to m_cause and m_strFileName.
 */
#include "platform/mfc/CFileException.h"

#include <algorithm>
#include <cerrno>

namespace {

CString messageFor(int cause, const CString& fileName)
{
    // An exception without a file name still needs something between the quotes.
    const CString name = fileName.IsEmpty() ? CString("(unbenannt)") : fileName;
    switch (cause) {
    case CFileException::none:
        return CString("Es ist kein Fehler aufgetreten.");
    case CFileException::fileNotFound:
        return CString::Formatted("Die Datei \"%s\" wurde nicht gefunden.", name);
    case CFileException::badPath:
        return CString::Formatted("Der Pfad der Datei \"%s\" ist ungültig oder existiert nicht.", name);
    case CFileException::tooManyOpenFiles:
        return CString::Formatted("Die Datei \"%s\" kann nicht geöffnet werden, weil zu viele Dateien geöffnet sind.", name);
    case CFileException::accessDenied:
        return CString::Formatted("Der Zugriff auf die Datei \"%s\" wurde verweigert.", name);
    case CFileException::invalidFile:
        return CString::Formatted("Die Datei \"%s\" ist nicht geöffnet.", name);
    case CFileException::removeCurrentDir:
        return CString::Formatted("Das aktuelle Verzeichnis \"%s\" kann nicht entfernt werden.", name);
    case CFileException::directoryFull:
        return CString::Formatted("Das Verzeichnis für \"%s\" kann keine weiteren Einträge aufnehmen.", name);
    case CFileException::badSeek:
        return CString::Formatted("Die Position in der Datei \"%s\" kann nicht gesetzt werden.", name);
    case CFileException::hardIO:
        return CString::Formatted("Beim Zugriff auf die Datei \"%s\" ist ein Ein-/Ausgabefehler aufgetreten.", name);
    case CFileException::sharingViolation:
        return CString::Formatted("Die Datei \"%s\" wird von einem anderen Programm verwendet.", name);
    case CFileException::lockViolation:
        return CString::Formatted("Ein Bereich der Datei \"%s\" ist gesperrt.", name);
    case CFileException::diskFull:
        return CString::Formatted("Der Datenträger ist voll; die Datei \"%s\" kann nicht geschrieben werden.", name);
    case CFileException::endOfFile:
        return CString::Formatted("Das Ende der Datei \"%s\" wurde unerwartet erreicht.", name);
    // Takes genericException as well as numbers outside the enum, so a text always results.
    default:
        return CString::Formatted("Beim Zugriff auf die Datei \"%s\" ist ein unbekannter Fehler aufgetreten.", name);
    }
}

} // namespace

CFileException::CFileException(int cause, LONG lOsError, const CString& fileName)
    : CException(messageFor(cause, fileName)), m_cause(cause), m_lOsError(lOsError), m_strFileName(fileName)
{
}

CString CFileException::GetErrorMessage() const
{
    // Built anew instead of taken from the base, whose text dates from construction: CFile::Open
    // assigns a whole new exception, but a caller may also set the public members one by one.
    return messageFor(m_cause, m_strFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext) *pnHelpContext = 0;
    // Without room for even the terminator nothing is written; the help context has been set to 0
    // by then.
    if (!lpszError || nMaxError == 0) return FALSE;
    const std::u16string text = GetErrorMessage().ToU16();
    // nMaxError includes the terminator: with 10, at most 9 UTF-16 units are copied and the zero
    // goes to index 9 or earlier. With 1, only the zero is written. A shortened text still returns
    // TRUE.
    const size_t n = std::min(text.size(), static_cast<size_t>(nMaxError - 1));
    std::copy_n(text.data(), n, lpszError);
    lpszError[n] = u'\0';
    return TRUE;
}

int CFileException::ErrnoToException(int nErrno)
{
    // Several numbers share one cause, so the mapping cannot be reversed; m_lOsError keeps the
    // exact number.
    switch (nErrno) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    // CFile::Rename relies on ENOTDIR becoming badPath when the target's folder is missing.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    // CFile::Rename ends here when the target already exists, as does EXDEV for a folder moved to
    // another file system.
    case EEXIST:
    case ENOTEMPTY:
    case EXDEV:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case ENOLCK:
        return lockViolation;
    // A used-up quota and a file grown beyond the permitted size count as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowErrno(int nErrno, const CString& fileName)
{
    // Throws even for 0, then with the cause none, so call it only after a failure.
    throw CFileException(ErrnoToException(nErrno), nErrno, fileName);
}
