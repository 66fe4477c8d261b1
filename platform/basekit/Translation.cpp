/*
 * Looks up translations of source texts, with tables held per module and a single manager holding
 * the modules and the language state. A lookup asks the manager for the language code, then
 * searches the module's own table under the full key, context included. A miss falls back to the
 * source text, so an absent table or entry is no error. Tables are filled entry by entry or from a
 * file, and later entries replace earlier ones with the same key.
 */
#include "platform/basekit/Translation.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const CString kSourceLanguage = "DEU";
constexpr qint64 kMaxTableSize = 16 * 1024 * 1024;

// Undoes the escapes of a table field; false on a sequence we never write.
bool unescapeField(const QString& field, QString& out)
{
    out.clear();
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c != u'\\') {
            out += c;
            continue;
        }
        // Consumes the character after the backslash too, so an escaped backslash followed by "n"
        // stays a backslash and an "n". A lone backslash at the end fails.
        if (++i == field.size()) return false;
        switch (field.at(i).unicode()) {
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u'\\': out += u'\\'; break;
        default: return false;
        }
    }
    return true;
}

} // namespace

CString CTranslationModule::StripContext(const CString& text)
{
    const QString& s = text.ToQString();
    if (!s.startsWith(u'@')) return text;
    // In "@Keller@KG" the second '@' is at 7, so the text from 8 on, "KG", remains.
    const qsizetype end = s.indexOf(u'@', 1);
    if (end < 0) return text;
    return CString(s.mid(end + 1));
}

CString CTranslationModule::translate(const CString& language, const CString& text) const
{
    const auto table = m_tables.find(language);
    if (table != m_tables.end()) {
        const auto entry = table->second.find(text);
        if (entry != table->second.end()) return entry->second;
    }
    // An entry stored under plain "KG" is not tried for "@Keller@KG"; the stripped source is
    // returned directly.
    return StripContext(text);
}

CString CTranslationModule::TranslateText(const CString& text) const
{
    return translate(CTranslationManager::GetInstance()->GetActualLanguage(), text);
}

CString CTranslationModule::TranslatePrintText(const CString& text) const
{
    return translate(CTranslationManager::GetInstance()->GetActualPrintLanguage(), text);
}

void CTranslationModule::AddTranslation(const CString& language, const CString& key, const CString& translation)
{
    m_tables[language][key] = translation;
}

BOOL CTranslationModule::LoadTable(const CString& language, const CString& path, int* skippedLines)
{
    if (skippedLines) *skippedLines = 0;
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly)) return FALSE;
    if (file.size() > kMaxTableSize) return FALSE;
    // The size reported before may not match what is read, so one byte beyond the limit is
    // requested to detect an oversized file.
    const QByteArray bytes = file.read(kMaxTableSize + 1);
    if (bytes.size() > kMaxTableSize) return FALSE;

    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError()) return FALSE;
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    // Entries gather here first, so the module's table is changed only after the whole file is
    // parsed.
    std::map<CString, CString> entries;
    int skipped = 0;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype tab = line.indexOf(u'\t');
        QString key;
        QString translation;
        // Covers a missing tab (-1) and an empty key (0). An empty translation is accepted and
        // later shown as empty text.
        if (tab <= 0 || line.indexOf(u'\t', tab + 1) >= 0
            || !unescapeField(line.left(tab), key) || !unescapeField(line.mid(tab + 1), translation)) {
            ++skipped;
            continue;
        }
        entries[CString(key)] = CString(translation);
    }
    // Merges into the existing table: keys the file does not mention keep their translations.
    auto& table = m_tables[language];
    for (auto& [key, translation] : entries) table[key] = translation;
    if (skippedLines) *skippedLines = skipped;
    return TRUE;
}

CString CTranslationModule::GetStringTableText(UINT id) const
{
    const auto it = m_strings.find(id);
    // The stored text serves as the lookup key at each call, so a language switch takes effect
    // without reloading.
    return it == m_strings.end() ? CString() : TranslateText(it->second);
}

CTranslationManager* CTranslationManager::GetInstance()
{
    static CTranslationManager instance;
    return &instance;
}

CTranslationModule* CTranslationManager::AddModule(const CString& moduleName)
{
    auto& slot = m_modules[moduleName];
    // Modules are held by pointer and not erased here, so returned pointers stay valid as more are
    // added.
    if (!slot) slot = std::make_unique<CTranslationModule>(moduleName);
    return slot.get();
}

CTranslationModule* CTranslationManager::FindModule(const CString& moduleName) const
{
    const auto it = m_modules.find(moduleName);
    return it == m_modules.end() ? nullptr : it->second.get();
}

void CTranslationManager::SetLanguage(const CString& language)
{
    // While the print language is in use, this change shows only after ResetLanguage.
    m_language = language.IsEmpty() ? kSourceLanguage : language;
}

void CTranslationManager::SetPrintLanguage(const CString& language)
{
    m_printLanguage = language.IsEmpty() ? kSourceLanguage : language;
}

CString CTranslationManager::GetStringTableText(UINT id, const CTranslationModule* module) const
{
    return module ? module->GetStringTableText(id) : CString();
}
