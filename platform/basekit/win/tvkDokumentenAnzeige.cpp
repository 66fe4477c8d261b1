/*
 * Shows a folder through a replaceable function kept in a function-local static, or through the
 * desktop when none is set, and reports in a message box what cannot be shown.
 */
#include "platform/basekit/win/tvkDokumentenAnzeige.h"

#include "platform/mfc/win/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {
tvkDokumentenAnzeige::FolderOpener& opener()
{
    static tvkDokumentenAnzeige::FolderOpener o;
    return o;
}
} // namespace

void tvkDokumentenAnzeige::SetFolderOpener(FolderOpener o) { opener() = std::move(o); }

BOOL tvkDokumentenAnzeige::showTutorials(const CString& folder)
{
    const QDir dir(folder.ToQString());
    // QDir takes an empty path for the current directory, so that case is tested separately.
    // Subfolders alone do not count.
    if (folder.IsEmpty() || !dir.exists() || dir.entryList(QDir::Files | QDir::Readable).isEmpty()) {
        AfxMessageBox(CString("Es sind keine Schulungsvideos installiert."), MB_ICONINFORMATION);
        return FALSE;
    }
    const CString shown(dir.absolutePath());
    if (opener() ? opener()(shown) : QDesktopServices::openUrl(QUrl::fromLocalFile(shown.ToQString()))) return TRUE;
    AfxMessageBox(CString::Formatted("Der Ordner %s kann nicht angezeigt werden.", shown),
                  MB_ICONERROR);
    return FALSE;
}
