#include "app/ProjectLockFile.h"

#include "platform/basekit/CRegUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <pwd.h>
#include <unistd.h>

CString ProjectLockFile::LockPathFor(const CString& projectPath)
{
    if (projectPath.IsEmpty()) return CString();
    CString lock = projectPath;
    lock.SetAt(lock.GetLength() - 1, u'$');
    return lock;
}

CString ProjectLockFile::CurrentUserName()
{
    QString name;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) name = QString::fromLocal8Bit(entry->pw_name);
    if (name.isEmpty()) name = qEnvironmentVariable("USER");
    name.truncate(MaxUserNameLength);
    if (name.isEmpty()) return CRegUtil::getRegisteredOwner();
    return CString(name);
}

bool ProjectLockFile::Write(const CString& lockPath, const CString& userName, CString* error)
{
    QByteArray content("\xFF\xFE", 2);
    const std::u16string name = userName.ToU16();
    for (char16_t c : name) {
        content.append(static_cast<char>(c & 0xFF));
        content.append(static_cast<char>(c >> 8));
    }
    content.append(2, '\0');

    QSaveFile file(lockPath.ToQString());
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit()) return true;
    if (error)
        *error = CString::Formatted("Die Sperrdatei %s konnte nicht geschrieben werden.\n%s", lockPath,
                                    CString(file.errorString()));
    return false;
}

bool ProjectLockFile::Exists(const CString& lockPath)
{
    return !lockPath.IsEmpty() && QFileInfo::exists(lockPath.ToQString());
}

bool ProjectLockFile::ReadUser(const CString& lockPath, CString& user)
{
    user.Empty();
    QFile file(lockPath.ToQString());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.read(MaxReadSize);
    if (file.error() != QFileDevice::NoError) return false;

    QString text;
    if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF && static_cast<unsigned char>(data[1]) == 0xFE) {
        const qsizetype units = (data.size() - 2) / 2;
        text.reserve(units);
        for (qsizetype i = 0; i < units; ++i) {
            const auto lo = static_cast<unsigned char>(data[2 + 2 * i]);
            const auto hi = static_cast<unsigned char>(data[3 + 2 * i]);
            text.append(QChar(static_cast<char16_t>(lo | (hi << 8))));
        }
    } else {
        text = QString::fromLatin1(data);
    }
    // The name ends at the closing zero.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0) text.truncate(zero);
    text.truncate(MaxUserNameLength);
    user = CString(text);
    return true;
}

bool ProjectLockFile::Remove(const CString& lockPath)
{
    if (lockPath.IsEmpty()) return true;
    QFile::remove(lockPath.ToQString());
    return !QFileInfo::exists(lockPath.ToQString());
}
