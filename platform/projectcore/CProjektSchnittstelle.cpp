/*
 * Answers a start folder ending in '/', trying the open project's working path, then the
 * remembered folder, then the documents or home folder. An answer from an open project also
 * refreshes the remembered folder, so it still serves once no project is open.
 */
#include "platform/projectcore/CProjektSchnittstelle.h"

#include "platform/projectcore/CProjekt.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& lastFolder()
{
    static QString folder;
    return folder;
}

QString withSeparator(QString folder)
{
    // "C:/Projekte" becomes "C:/Projekte/"; a folder already ending in '/' stays unchanged.
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}
} // namespace

void CProjektSchnittstelle::setLastProjPath(const CString& folder)
{
    lastFolder() = folder.ToQString();
}

CString CProjektSchnittstelle::getActProjPath(int /*mode*/)
{
    if (const CProjekt* prj = kivPrj(); prj && !prj->getWorkingPath().IsEmpty()) {
        lastFolder() = prj->getWorkingPath().ToQString();
        return CString(withSeparator(lastFolder()));
    }
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return CString(withSeparator(lastFolder()));
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    return CString(withSeparator(documents));
}
