#include "platform/basekit/CRegUtil.h"

#include "platform/basekit/PathFunctions.h"

#include <QSettings>
#include <QStandardPaths>

#include <limits>
#include <memory>

namespace {

struct RegistryKey {
    CString company;
    CString edition;
};

RegistryKey& registryKey()
{
    static RegistryKey key;
    return key;
}

std::unique_ptr<QSettings> openRegistry()
{
    const CString file = CRegUtil::getRegistryFile();
    if (file.IsEmpty()) return nullptr;
    return std::make_unique<QSettings>(file.ToQString(), QSettings::IniFormat);
}

// The QSettings key of a value: the key path's names joined by '/'. Empty
// when the value name is not usable.
QString settingsKey(const CString& keyPath, const CString& valueName)
{
    const QString& name = valueName.ToQString();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\')) return QString();
    QStringList parts;
    QString path = keyPath.ToQString();
    path.replace(u'\\', u'/');
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) parts.append(part);
    parts.append(name);
    return parts.join(u'/');
}

BOOL writeValue(const CString& keyPath, const CString& valueName, const QVariant& value)
{
    const QString key = settingsKey(keyPath, valueName);
    auto settings = openRegistry();
    if (key.isEmpty() || !settings || !settings->isWritable()) return FALSE;
    settings->setValue(key, value);
    settings->sync();
    return settings->status() == QSettings::NoError ? TRUE : FALSE;
}

BOOL getLanguageValue(const char* valueName, CString& lang, BOOL useDefault)
{
    CString stored;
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
    return CString::Formatted("Software\\%s\\%s\\Settings\\%s\\", key.company, key.edition, moduleKey);
}

CString CRegUtil::getCommonRegPath()
{
    const RegistryKey& key = registryKey();
    if (key.company.IsEmpty()) return CString();
    return CString::Formatted("Software\\%s\\Common\\", key.company);
}

CString CRegUtil::getRegistryFile()
{
    const RegistryKey& key = registryKey();
    if (key.company.IsEmpty()) return CString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) return CString();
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
            settings->beginGroup(key);
            QStringList keys = settings->allKeys();
            settings->endGroup();
            return keys;
        }();
        if (!subKeys.isEmpty()) {
            // Keep the subtree: rewrite it after removing the value.
            std::vector<std::pair<QString, QVariant>> kept;
            for (const QString& sub : subKeys) kept.emplace_back(key + u'/' + sub, settings->value(key + u'/' + sub));
            settings->remove(key);
            for (const auto& [k, v] : kept) settings->setValue(k, v);
        } else {
            settings->remove(key);
        }
        settings->sync();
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
    if (!IsPlainFileName(programName)) return CString();
    return getString(getCommonRegPath() + "InstalledPrograms\\" + programName + "\\", "InstallDir");
}
