/*
 * Maps Windows-style registry paths to keys of one INI file and reads or writes them through
 * QSettings. Every access builds a key with settingsKey and takes a Registry handle, which borrows
 * the running batch's QSettings or opens its own. Writers report through Registry::Changed, which
 * syncs at once or leaves a mark for the outermost WriteBatch. The key names, the batch and the
 * counter are function-local statics shared without a lock. setRegistryKey has to succeed first,
 * because the paths and the file name are built from the company.
 */
#include "platform/basekit/CRegUtil.h"

#include "platform/basekit/PathFunctions.h"

#include <QSettings>
#include <QStandardPaths>

#include <limits>
#include <memory>

namespace {

// setRegistryKey fills or clears both names together, so the path builders only test the company;
// empty means no registry.
struct RegistryKey {
    CString company;
    CString edition;
};

RegistryKey& registryKey()
{
    static RegistryKey key;
    return key;
}

// The batch in progress: one open registry for every read and write, the
// file replaced once at its end when something changed.
struct Batch {
    // Number of WriteBatch objects not yet committed. Only the step from 0 to 1 opens the
    // settings, and only the step back to 0 writes them.
    int depth = 0;
    // Stays null when the batch began without a company; handles then open their own settings.
    std::unique_ptr<QSettings> settings;
    CString file;
    // Set by Registry::Changed; without it Commit closes the settings and counts no replacement.
    bool changed = false;
    bool failed = false;
};

Batch& batch()
{
    static Batch b;
    return b;
}

// Counts syncs that followed a change: one per write outside a batch, one for a whole batch.
int& replacements()
{
    static int count = 0;
    return count;
}

// The registry to use: the batch's while one runs (not owned), else a fresh
// one (owned by the handle).
class Registry {
public:
    Registry()
    {
        const CString file = CRegUtil::getRegistryFile();
        if (file.IsEmpty()) return;
        Batch& b = batch();
        // The file is compared too, because setRegistryKey may name another company during a
        // batch. Such accesses fall through to their own QSettings and are written at once.
        if (b.depth > 0 && b.settings && b.file == file) {
            m_settings = b.settings.get();
            m_inBatch = true;
            return;
        }
        m_owned = std::make_unique<QSettings>(file.ToQString(), QSettings::IniFormat);
        m_settings = m_owned.get();
    }
    // Null without a registry file, so callers test the handle before they use it.
    QSettings* operator->() const { return m_settings; }
    explicit operator bool() const { return m_settings != nullptr; }
    // After a change: written now outside a batch, at its end inside one.
    BOOL Changed()
    {
        // TRUE here only means the change was accepted; a write error shows up in the result of
        // the outermost Commit.
        if (m_inBatch) {
            batch().changed = true;
            return TRUE;
        }
        m_settings->sync();
        ++replacements();
        // The status is read after sync(), since the write to disk happens there.
        return m_settings->status() == QSettings::NoError ? TRUE : FALSE;
    }

private:
    QSettings* m_settings = nullptr;
    std::unique_ptr<QSettings> m_owned;
    bool m_inBatch = false;
};

Registry openRegistry() { return Registry(); }

// The QSettings key of a value: the key path's names joined by '/'. Empty
// when the value name is not usable.
QString settingsKey(const CString& keyPath, const CString& valueName)
{
    const QString& name = valueName.ToQString();
    // A separator in the name would move the value to another key path.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\')) return QString();
    QStringList parts;
    QString path = keyPath.ToQString();
    path.replace(u'\\', u'/');
    // Skipping empty parts absorbs doubled and trailing separators: the path "A\\\\B\\" with the
    // name "V" gives "A/B/V".
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) parts.append(part);
    parts.append(name);
    return parts.join(u'/');
}

BOOL writeValue(const CString& keyPath, const CString& valueName, const QVariant& value)
{
    const QString key = settingsKey(keyPath, valueName);
    auto settings = openRegistry();
    if (key.isEmpty() || !settings || !settings->isWritable()) return FALSE;
    // A value that is stored already is not written again: the file stays.
    const QVariant stored = settings->value(key);
    // Compared as text, because a number read from an INI file comes back as a string: a stored
    // "5" equals QVariant(5). Without isValid(), writing an empty text to a missing key would look
    // like a value stored already.
    if (stored.isValid() && stored.toString() == value.toString()) return TRUE;
    settings->setValue(key, value);
    return settings.Changed();
}

BOOL getLanguageValue(const char* valueName, CString& lang, BOOL useDefault)
{
    CString stored;
    // A stored but empty language counts as none.
    if (CRegUtil::readString(CRegUtil::getAppRegPath(), valueName, stored) && !stored.IsEmpty()) {
        lang = stored;
        return TRUE;
    }
    if (!useDefault) return FALSE;
    lang = "DEU";
    return TRUE;
}

} // namespace

BOOL CRegUtil::setRegistryKey(const CString& company, const CString& edition)
{
    RegistryKey& key = registryKey();
    if (!IsPlainFileName(company) || !IsPlainFileName(edition)) {
        // A refused name also drops the key set before, so nothing goes on under the old company.
        key = RegistryKey();
        return FALSE;
    }
    key.company = company;
    key.edition = edition;
    return TRUE;
}

CString CRegUtil::getRegCompany()
{
    return registryKey().company;
}

CString CRegUtil::getRegApplikation()
{
    return registryKey().edition;
}

CString CRegUtil::getAppRegPath()
{
    const RegistryKey& key = registryKey();
    if (key.company.IsEmpty()) return CString();
    return CString::Formatted("Software\\%s\\%s\\Settings\\", key.company, key.edition);
}

CString CRegUtil::getAppModuleRegPath(const CString& moduleKey)
{
    const RegistryKey& key = registryKey();
    if (key.company.IsEmpty()) return CString();
    // An empty moduleKey doubles the separator, which settingsKey skips, so the path then means
    // the settings key itself.
    return CString::Formatted("Software\\%s\\%s\\Settings\\%s\\", key.company, key.edition, moduleKey);
}

CString CRegUtil::getCommonRegPath()
{
    const RegistryKey& key = registryKey();
    if (key.company.IsEmpty()) return CString();
    return CString::Formatted("Software\\%s\\Common\\", key.company);
}

CString CRegUtil::getConnectivityRegPath()
{
    const RegistryKey& key = registryKey();
    if (key.company.IsEmpty()) return CString();
    return CString::Formatted("Software\\%s\\Connectivity\\", key.company);
}

CString CRegUtil::getOnlineModeRegPath()
{
    const CString connectivity = getConnectivityRegPath();
    if (connectivity.IsEmpty()) return CString();
    // Read on each call, so a changed component name takes effect with the next one.
    CString component = getString(getCommonRegPath(), "DownloadComponentKey", "Download");
    // A key name only: the installation's value must not lead elsewhere in the registry.
    if (component.IsEmpty() || component.Find('\\') >= 0 || component.Find('/') >= 0 || component == "." ||
        component == "..")
        component = "Download";
    return connectivity + component + "\\";
}

CString CRegUtil::getRegistryFile()
{
    const RegistryKey& key = registryKey();
    if (key.company.IsEmpty()) return CString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) return CString();
    // All editions of a company share this file; the edition name in the key path keeps their
    // settings apart.
    return CString(folder + u'/' + key.company.ToQString() + QStringLiteral("/Registry.ini"));
}

BOOL CRegUtil::readInt(const CString& keyPath, const CString& valueName, int& value)
{
    const QString key = settingsKey(keyPath, valueName);
    auto settings = openRegistry();
    if (key.isEmpty() || !settings) return FALSE;
    const QVariant stored = settings->value(key);
    if (!stored.isValid()) return FALSE;
    bool ok = false;
    // Parsed as 64 bits so that a number beyond int is refused and not cut: 2147483648 parses,
    // exceeds the maximum and gives FALSE.
    const qlonglong number = stored.toString().trimmed().toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return FALSE;
    value = static_cast<int>(number);
    return TRUE;
}

BOOL CRegUtil::readString(const CString& keyPath, const CString& valueName, CString& value)
{
    const QString key = settingsKey(keyPath, valueName);
    auto settings = openRegistry();
    if (key.isEmpty() || !settings) return FALSE;
    const QVariant stored = settings->value(key);
    if (!stored.isValid()) return FALSE;
    value = CString(stored.toString());
    return TRUE;
}

int CRegUtil::getInt(const CString& keyPath, const CString& valueName, int defaultValue)
{
    int value = defaultValue;
    // The result can be ignored: on failure readInt leaves the default in place.
    readInt(keyPath, valueName, value);
    return value;
}

CString CRegUtil::getString(const CString& keyPath, const CString& valueName, const CString& defaultValue)
{
    CString value = defaultValue;
    readString(keyPath, valueName, value);
    return value;
}

BOOL CRegUtil::writeInt(const CString& keyPath, const CString& valueName, int value)
{
    return writeValue(keyPath, valueName, QVariant(value));
}

BOOL CRegUtil::writeString(const CString& keyPath, const CString& valueName, const CString& value)
{
    return writeValue(keyPath, valueName, QVariant(value.ToQString()));
}

BOOL CRegUtil::deleteValue(const CString& keyPath, const CString& valueName)
{
    const QString key = settingsKey(keyPath, valueName);
    auto settings = openRegistry();
    if (key.isEmpty() || !settings || !settings->isWritable()) return FALSE;
    // remove() of a key that is also a key path would drop the whole subtree.
    if (settings->contains(key)) {
        const QStringList subKeys = [&] {
            // Inside the group allKeys() answers names relative to `key`. The group must be closed
            // before the next access, or its prefix would be put before those keys as well.
            settings->beginGroup(key);
            QStringList keys = settings->allKeys();
            settings->endGroup();
            return keys;
        }();
        if (!subKeys.isEmpty()) {
            // Keep the subtree: rewrite it after removing the value.
            std::vector<std::pair<QString, QVariant>> kept;
            // The values are copied before remove() drops them. Deleting "A/B" while "A/B/C"
            // exists keeps C's value here and sets it again afterwards.
            for (const QString& sub : subKeys) kept.emplace_back(key + u'/' + sub, settings->value(key + u'/' + sub));
            settings->remove(key);
            for (const auto& [k, v] : kept) settings->setValue(k, v);
        } else {
            settings->remove(key);
        }
        // Reached only when the key existed, so deleting a missing value does not touch the file.
        if (!settings.Changed()) return FALSE;
    }
    return settings->status() == QSettings::NoError && !settings->contains(key) ? TRUE : FALSE;
}

BOOL CRegUtil::getLanguage(CString& lang, BOOL useDefault)
{
    return getLanguageValue("Language", lang, useDefault);
}

BOOL CRegUtil::getPrintLanguage(CString& lang, BOOL useDefault)
{
    return getLanguageValue("PrintLanguage", lang, useDefault);
}

CString CRegUtil::getRegisteredOwner()
{
    return getString(getCommonRegPath(), "RegisteredOwner");
}

CString CRegUtil::getProjektverwaltung()
{
    return getString(getCommonRegPath(), "Projektverwaltung");
}

CString CRegUtil::getOnlineUpdate2k()
{
    return getString(getCommonRegPath(), "OnlineUpdate2k");
}

CString CRegUtil::getAdrBuch()
{
    return getString(getCommonRegPath(), "AdrBuch");
}

CString CRegUtil::findInstalledProgramDir(const CString& programName)
{
    // The name becomes part of a key path, where a separator would lead to a different key.
    if (!IsPlainFileName(programName)) return CString();
    return getString(getCommonRegPath() + "InstalledPrograms\\" + programName + "\\", "InstallDir");
}

CRegUtil::WriteBatch::WriteBatch()
{
    Batch& b = batch();
    // An inner batch only raises the depth and shares the outer one's settings and change mark.
    if (b.depth++ > 0) return;
    b.file = getRegistryFile();
    b.changed = false;
    b.failed = false;
    if (!b.file.IsEmpty()) b.settings = std::make_unique<QSettings>(b.file.ToQString(), QSettings::IniFormat);
}

// A write error is lost here; a caller that needs the result calls Commit itself.
CRegUtil::WriteBatch::~WriteBatch() { Commit(); }

BOOL CRegUtil::WriteBatch::Commit()
{
    // Keeps the destructor from lowering the depth a second time after an explicit Commit; later
    // calls repeat the first result.
    if (m_done) return m_result;
    m_done = true;
    Batch& b = batch();
    // TRUE from an inner batch says nothing about the disk, as the outermost one still has to
    // write.
    if (--b.depth > 0) return m_result = TRUE;
    if (b.settings && b.changed) {
        b.settings->sync();
        ++replacements();
        b.failed = b.settings->status() != QSettings::NoError;
    }
    m_result = b.failed ? FALSE : TRUE;
    // Released after the status was read; from here on handles open their own settings again.
    b.settings.reset();
    b.file.Empty();
    b.changed = false;
    return m_result;
}

int CRegUtil::getFileReplacements() { return replacements(); }
