#pragma once
// Translation of the program's German source texts. Each module registers
// with the manager and gets its translation module; a text is looked up in
// the current language's table of that module. A key may carry a context in
// front ("@Keller@KG"): the context picks the translation, and when there is
// none the text without the context is shown ("KG").

#include "platform/mfc/CString.h"

#include <map>
#include <memory>

class CTranslationModule {
public:
    explicit CTranslationModule(const CString& moduleName) : m_name(moduleName) {}

    const CString& GetModuleName() const { return m_name; }

    // The translation of `text` into the module's language; the source text
    // (context stripped) when the table has none.
    CString TranslateText(const CString& text) const;
    // The same for the print language.
    CString TranslatePrintText(const CString& text) const;

    // Tables: language code ("DEU", "ENG", ...) -> source key -> translation.
    void AddTranslation(const CString& language, const CString& key, const CString& translation);
    // Loads "<key>\t<translation>" lines (UTF-8) for one language; FALSE
    // when the file cannot be read. Malformed lines are skipped.
    BOOL LoadTable(const CString& language, const CString& path);

    // String table: numbered texts of the module (German source).
    void SetStringTableText(UINT id, const CString& text) { m_strings[id] = text; }
    CString GetStringTableText(UINT id) const;

private:
    CString translate(const CString& language, const CString& text) const;

    CString m_name;
    std::map<CString, std::map<CString, CString>> m_tables;
    std::map<UINT, CString> m_strings;
};

class CTranslationManager {
public:
    static CTranslationManager* GetInstance();

    // The module's translation module, created on first registration; the
    // same object for the same name afterwards.
    CTranslationModule* AddModule(const CString& moduleName);
    CTranslationModule* FindModule(const CString& moduleName) const;

    // German ("DEU") is the source language and the default.
    void SetLanguage(const CString& language);
    void SetPrintLanguage(const CString& language);
    // Makes the print language current for texts until ResetLanguage.
    void UsePrintLanguage();
    void ResetLanguage();
    CString GetActualLanguage() const;
    CString GetActualPrintLanguage() const { return m_printLanguage; }

    CString GetStringTableText(UINT id, const CTranslationModule* module) const;

private:
    CTranslationManager() = default;
    std::map<CString, std::unique_ptr<CTranslationModule>> m_modules;
    CString m_language = "DEU";
    CString m_printLanguage = "DEU";
    bool m_printActive = false;
};
