/*
 * Holds the one edition the program runs as and fills it from a short text or from an edition
 * file. ReadFromString and LoadData parse into local EditionData through splitKeyValue and setKey,
 * and replace the shared value only after isComplete has accepted the data, so a failed load keeps
 * the earlier edition. A file may list several editions; LoadData picks the one remembered in a
 * per-user INI file. Until a load succeeds the getters answer empty, zero or null.
 */
#include "platform/basekit/Edition.h"

#include "platform/basekit/PathFunctions.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace {

struct EditionData {
    CString name;
    CString versionName;
    // Stays 0 when no number is given, which FmtVerStr takes as no number to show.
    UINT versionNr = 0;
    CString workspace;
};

std::optional<EditionData>& current()
{
    static std::optional<EditionData> edition;
    return edition;
}

constexpr qint64 kMaxEditionFileSize = 64 * 1024;

// Sets one key of an edition; false for an unknown key, a key given twice or
// a bad value.
bool setKey(EditionData& edition, QStringList& seen, const QString& key, const QString& value)
{
    // A repeated key is refused even when it carries the same value.
    if (seen.contains(key)) return false;
    seen.append(key);
    if (key == u"Name") {
        edition.name = CString(value);
    } else if (key == u"Version") {
        edition.versionName = CString(value);
    } else if (key == u"VersionNr") {
        bool ok = false;
        const uint number = value.toUInt(&ok);
        // 9999 passes, 10000 does not; "+5" would parse and is therefore refused separately.
        if (!ok || number > 9999 || value.startsWith(u'+')) return false;
        edition.versionNr = number;
    } else if (key == u"Workspace") {
        edition.workspace = CString(value);
    } else {
        return false;
    }
    return true;
}

bool isComplete(const EditionData& edition)
{
    // Name, version line and workspace end up in registry keys and file names.
    return IsPlainFileName(edition.name) && IsPlainFileName(edition.versionName)
           && (edition.workspace.IsEmpty() || IsPlainFileName(edition.workspace));
}

bool splitKeyValue(const QString& item, QString& key, QString& value)
{
    const qsizetype eq = item.indexOf(u'=');
    // Covers a missing '=' and an empty key. Only the first '=' splits, so "Name=A=B" gives the
    // value "A=B".
    if (eq <= 0) return false;
    key = item.left(eq).trimmed();
    value = item.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

bool parseFile(const QString& text, std::vector<EditionData>& editions)
{
    QStringList seen;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) return false;
            // Each edition is checked when the next heading begins, the last one after the loop;
            // one incomplete edition fails the whole file.
            if (!editions.empty() && !isComplete(editions.back())) return false;
            EditionData edition;
            edition.name = CString(line.mid(1, line.size() - 2).trimmed());
            // Names must differ in more than letter case, because Edition::Is ignores case and
            // could not tell them apart.
            for (const EditionData& other : editions)
                if (other.name.CompareNoCase(edition.name) == 0) return false;
            editions.push_back(edition);
            // The heading has set the name; the other keys may appear once per section.
            seen = QStringList{QStringLiteral("Name")};
            continue;
        }
        QString key;
        QString value;
        if (editions.empty() || !splitKeyValue(line, key, value) || key == u"Name") return false;
        if (!setKey(editions.back(), seen, key, value)) return false;
    }
    return !editions.empty() && isComplete(editions.back());
}

QString selectionFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/basekit/EditionSelection.ini");
}

} // namespace

BOOL Edition::ReadFromString(const CString& value)
{
    EditionData edition;
    QStringList seen;
    for (const QString& item : value.ToQString().split(u';')) {
        // Allows a trailing or doubled ';'.
        if (item.trimmed().isEmpty()) continue;
        QString key;
        QString text;
        if (!splitKeyValue(item, key, text) || !setKey(edition, seen, key, text)) return FALSE;
    }
    if (!isComplete(edition)) return FALSE;
    current() = edition;
    return TRUE;
}

BOOL Edition::LoadData(const CString& file, const CString& selectionKey, void* /*foregroundWindow*/)
{
    QFile in(file.ToQString());
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxEditionFileSize) return FALSE;
    // One byte more than the limit is asked for, so a file that grew after the size test is
    // noticed, while one of exactly 65536 bytes passes.
    const QByteArray bytes = in.read(kMaxEditionFileSize + 1);
    if (bytes.size() > kMaxEditionFileSize) return FALSE;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    // The decoding runs during the conversion to QString, so the error state is known only after
    // it.
    if (decoder.hasError()) return FALSE;
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    std::vector<EditionData> editions;
    if (!parseFile(text, editions)) return FALSE;

    // The first edition is used when nothing is remembered or the remembered name is no longer in
    // the file.
    size_t chosen = 0;
    const QString store = selectionFile();
    const QString key = selectionKey.ToQString();
    if (!store.isEmpty() && !key.isEmpty()) {
        QSettings selection(store, QSettings::IniFormat);
        const QString last = selection.value(key).toString();
        for (size_t i = 0; i < editions.size(); ++i)
            if (editions[i].name.ToQString() == last) chosen = i;
        // Remembering is a convenience; a failed write does not stop start-up.
        selection.setValue(key, editions[chosen].name.ToQString());
        selection.sync();
    }
    current() = editions[chosen];
    return TRUE;
}

CString Edition::GetEditionFileName(const CString& folder, int kind)
{
    if (kind != 1) return CString();
    return CompleteFilePath("Edition.ppx", folder, CString());
}

BOOL Edition::IsLoaded()
{
    return current().has_value() ? TRUE : FALSE;
}

CString Edition::GetEditionName()
{
    return current() ? current()->name : CString();
}

CString Edition::GetVersionName()
{
    return current() ? current()->versionName : CString();
}

UINT Edition::GetVersionNr()
{
    return current() ? current()->versionNr : 0;
}

// The pointer leads into the shared edition: use or copy it before the next load or Reset. Null
// stands for no edition as well as for no workspace.
const char16_t* Edition::GetWorkspaceName()
{
    if (!current() || current()->workspace.IsEmpty()) return nullptr;
    return current()->workspace.GetString();
}

CString Edition::AddWorkspaceSuffix(const CString& key)
{
    const char16_t* workspace = GetWorkspaceName();
    // The key "Layout" becomes "Layout_A" with the workspace "A" and stays "Layout" without one.
    return workspace ? key + "_" + CString(workspace) : key;
}

BOOL Edition::Is(const CString& editionName)
{
    return current() && current()->name.CompareNoCase(editionName) == 0 ? TRUE : FALSE;
}

void Edition::Reset()
{
    current().reset();
}

CString FmtVerStr(const CString& productName, UINT versionNr)
{
    // "Viewer" with 12 gives "Viewer 12", with 0 just "Viewer".
    if (versionNr == 0) return productName;
    return CString::Formatted("%s %u", productName, versionNr);
}
