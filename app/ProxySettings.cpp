/*
 * Turns a proxy setting, taken as the system's text or from the environment, into host and port,
 * and keeps the proxy password in a file of its own. FromEnvironment tries QUrl first and falls
 * back on ParseProxyServer when that finds no host. StorePassword and ReadPassword both work on
 * the path PasswordFile gives, and an empty path means that no password can be kept.
 */
#include "app/ProxySettings.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace ProxySettings {

Address ParseProxyServer(const CString& value)
{
    QString text = value.ToQString().trimmed();
    const qsizetype http = text.indexOf(QStringLiteral("http="));
    if (http >= 0) text = text.mid(http + 5);
    const qsizetype semicolon = text.indexOf(u';');
    if (semicolon >= 0) text.truncate(semicolon);
    text.replace(u',', u'.');
    const qsizetype colon = text.lastIndexOf(u':');
    // A colon in first place has no host before it, so the whole text then stays the host.
    if (colon >= 1) return {CString(text.left(colon)), CString(text.mid(colon + 1))};
    return {CString(text), CString()};
}

Environment FromEnvironment()
{
    Environment env;
    QString proxy = qEnvironmentVariable("http_proxy");
    if (proxy.isEmpty()) proxy = qEnvironmentVariable("https_proxy");
    // The bypass list is filled in even when no proxy is set and enabled stays false.
    env.bypass = CString(qEnvironmentVariable("no_proxy"));
    if (proxy.trimmed().isEmpty()) return env;
    env.enabled = true;
    const QUrl url = QUrl::fromUserInput(proxy.trimmed());
    if (url.isValid() && !url.host().isEmpty()) {
        env.address.host = CString(url.host());
        // QUrl gives -1 for a missing port, which leaves the port text empty.
        if (url.port() > 0) env.address.port = CString(QString::number(url.port()));
    } else {
        env.address = ParseProxyServer(CString(proxy));
    }
    return env;
}

CString PasswordFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const CString company = CRegUtil::getRegCompany();
    if (config.isEmpty() || company.IsEmpty()) return CString();
    return CString(config + u'/' + company.ToQString() + QStringLiteral("/Privat/Proxy-Kennwort"));
}

bool StorePassword(const CString& password, CString& error)
{
    const QString path = PasswordFile().ToQString();
    if (path.isEmpty()) {
        error = CString("Das Kennwort kann nicht gespeichert werden: es ist kein Benutzerordner bekannt.");
        return false;
    }
    if (password.IsEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            error = CString::Formatted("Die Datei %s kann nicht gelöscht werden.", CString(path));
            return false;
        }
        return true;
    }
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath leaves the mode of an existing folder alone, so chmod sets it every time.
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0) {
        error = CString::Formatted("Der Ordner %s kann nicht angelegt werden.", CString(folder));
        return false;
    }
    SafeFileWriter writer;
    writer.SetFileMode(0600);
    return writer.WriteFile(CString(path), password.ToQString().toUtf8(), error);
}

CString ReadPassword()
{
    const QString path = PasswordFile().ToQString();
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link fails the regular-file test below.
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0) return CString();
    // A file others can read or that is not ours is not trusted with a password.
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) return CString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return CString();
    return CString(QString::fromUtf8(file.read(4096)));
}

} // namespace ProxySettings
