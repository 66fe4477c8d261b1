/*
 * Writes, reads and removes the lock file beside a project and words the question asked when one
 * is found. Write and ReadUser are a pair: the mark at the start tells the reader how to decode,
 * and the first zero ends the name. ReadUser accepts a name only after isReadableName has checked
 * it, and OpenDespiteLockQuestion falls back to an unknown user when it fails. No state is kept
 * here; who owns a lock is the caller's business.
 */
#include "app/ProjectLockFile.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <pwd.h>
#include <unistd.h>

namespace {

// What a person could have typed as a name: printable characters and
// spaces, whole UTF-16, at most `maxLength` characters.
bool isReadableName(const QString& name, int maxLength)
{
    if (name.isEmpty()) return false;
    int count = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t code = name[i].unicode();
        // A surrogate pair is one character: it is judged by its full code point and counted once.
        // A half without its partner fails the name.
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        } else if (name[i].isSurrogate()) {
            return false;
        }
        switch (QChar::category(code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: return false;
        default: break;
        }
        // The replacement character is what decoders put in place of broken input, so it marks
        // text that was not read properly.
        if (code == QChar::ReplacementCharacter || ++count > maxLength) return false;
    }
    return true;
}

// Text without a byte-order mark: UTF-8 when it is that, else ANSI.
QString decodeWithoutMark(const QByteArray& data)
{
    // Stateless makes a sequence cut off at the end an error instead of leaving it waiting for
    // more data.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(data);
    // "Büro" in ANSI holds the byte FC, which is not valid UTF-8, so the data is read as Latin-1,
    // where FC is ü.
    return utf8.hasError() ? QString::fromLatin1(data) : text;
}

} // namespace

CString ProjectLockFile::LockPathFor(const CString& projectPath)
{
    if (projectPath.IsEmpty()) return CString();
    CString lock = projectPath;
    // The empty path is turned away above because it has no last character to replace.
    lock.SetAt(lock.GetLength() - 1, u'$');
    return lock;
}

CString ProjectLockFile::CurrentUserName()
{
    QString name;
    // getpwuid returns null when the user id has no entry; the environment and then the registered
    // owner step in.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) name = QString::fromLocal8Bit(entry->pw_name);
    if (name.isEmpty()) name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = CRegUtil::getRegisteredOwner().ToQString();
    // Longer names would not be read back as names.
    name.truncate(MaxUserNameLength);
    return CString(name);
}

bool ProjectLockFile::Write(const CString& lockPath, const CString& userName, CString* error)
{
    // The bytes are put together one by one, low byte first, so the file is the same on any
    // machine. The name "AB" gives FF FE 41 00 42 00 00 00.
    QByteArray content("\xFF\xFE", 2);
    const std::u16string name = userName.ToU16();
    for (char16_t c : name) {
        content.append(static_cast<char>(c & 0xFF));
        content.append(static_cast<char>(c >> 8));
    }
    content.append(2, '\0');

    // Whole or not at all: a full disk must not leave an empty lock that reads as held.
    SafeFileWriter writer;
    CString cause;
    if (writer.WriteFile(lockPath, content, cause)) return true;
    if (error) *error = CString::Formatted("Die Sperrdatei %s konnte nicht geschrieben werden.\n%s", lockPath, cause);
    return false;
}

bool ProjectLockFile::Exists(const CString& lockPath)
{
    return !lockPath.IsEmpty() && QFileInfo::exists(lockPath.ToQString());
}

bool ProjectLockFile::ReadUser(const CString& lockPath, CString& user)
{
    // Emptied first, so each return of false below leaves no old name behind.
    user.Empty();
    QFile file(lockPath.ToQString());
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The limit is ample: 64 characters take at most 256 bytes in UTF-16, plus mark and closing
    // zero.
    const QByteArray data = file.read(MaxReadSize);
    if (file.error() != QFileDevice::NoError) return false;

    QString text;
    if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF && static_cast<unsigned char>(data[1]) == 0xFE) {
        // An odd last byte is dropped: 7 bytes give (7 - 2) / 2 = 2 units, and the loop stays
        // inside the data.
        const qsizetype units = (data.size() - 2) / 2;
        text.reserve(units);
        for (qsizetype i = 0; i < units; ++i) {
            // char may be signed; without the cast a byte such as E4 would become negative and
            // spoil the combined unit.
            const auto lo = static_cast<unsigned char>(data[2 + 2 * i]);
            const auto hi = static_cast<unsigned char>(data[3 + 2 * i]);
            text.append(QChar(static_cast<char16_t>(lo | (hi << 8))));
        }
    } else {
        text = decodeWithoutMark(data);
    }
    // The name ends at the closing zero.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    // Cut before trimming, so that blanks in front of the zero go too and whatever follows it is
    // not checked as part of the name.
    if (zero >= 0) text.truncate(zero);
    text = text.trimmed();
    if (!isReadableName(text, MaxUserNameLength)) return false;
    user = CString(text);
    return true;
}

CString ProjectLockFile::OpenDespiteLockQuestion(const CString& projectPath, const CString& lockPath,
                                                 const std::function<CString(const CString&)>& translate)
{
    CString user;
    if (!ReadUser(lockPath, user))
        return CString::Formatted(
            translate("Die Datei %s wird z.Z. von einem unbekannten Benutzer bearbeitet.\nSoll sie trotzdem geöffnet werden?"),
            projectPath);
    return CString::Formatted(translate("Die Datei %s wird z.Z. durch: %s bearbeitet.\nSoll sie trotzdem geöffnet werden?"),
                              projectPath, user);
}

bool ProjectLockFile::Remove(const CString& lockPath)
{
    if (lockPath.IsEmpty()) return true;
    QFile::remove(lockPath.ToQString());
    // The disk decides, not the result of remove: a file that was already gone counts as removed.
    return !QFileInfo::exists(lockPath.ToQString());
}
