#include "app/ShellFileType.h"

#include "platform/basekit/SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString dataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// A program path as one quoted argument of a desktop entry's Exec line.
QString execQuoted(const QString& path)
{
    QString quoted;
    for (QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    // The desktop-entry format escapes backslashes once more in string values.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

bool writeWhenMissing(const QString& path, const QByteArray& content)
{
    if (QFileInfo::exists(path)) return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    SafeFileWriter file;
    CString error; // registering the file type is a convenience: false is the answer
    return file.WriteFile(CString(path), content, error);
}

// A single-line value: line breaks would start new keys.
QString oneLine(QString text)
{
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

} // namespace

CString ShellFileType::MimePackageFile() { return CString(dataHome() + QStringLiteral("/mime/packages/hvacdesk-project.xml")); }

CString ShellFileType::DesktopEntryFile() { return CString(dataHome() + QStringLiteral("/applications/hvacdesk.desktop")); }

bool ShellFileType::RegisterWhenMissing(const CString& extension, const CString& programPath, const CString& typeName)
{
    QString ext = extension.ToQString();
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    if (ext.isEmpty() || ext.contains(u'/') || ext.contains(u'*')) return false;

    const QString mime = QStringLiteral(
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"%1\">\n"
                             "    <comment>%2</comment>\n"
                             "    <glob pattern=\"*.%3\"/>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n")
                             .arg(QString::fromLatin1(MimeType), xmlEscaped(typeName.ToQString()), xmlEscaped(ext));
    const QString desktop = QStringLiteral(
                                "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=%1\n"
                                "Exec=%2 %f\n"
                                "MimeType=%3;\n"
                                "Terminal=false\n")
                                .arg(oneLine(typeName.ToQString()), execQuoted(programPath.ToQString()),
                                     QString::fromLatin1(MimeType));
    const bool mimeOk = writeWhenMissing(MimePackageFile().ToQString(), mime.toUtf8());
    const bool desktopOk = writeWhenMissing(DesktopEntryFile().ToQString(), desktop.toUtf8());
    return mimeOk && desktopOk;
}
