#pragma once
// Translation of the program's German source texts. Each module registers
// with the manager and gets its translation module; a text is looked up in
// the current language's table of that module. A key may carry a context in
// front ("@Keller@KG"): the context picks the translation, and when there is
// none the text without the context is shown ("KG"). A text that starts with
// '@' but has no second '@' is an ordinary text and stays as it is.
//
// Translation tables are files of our own format: UTF-8 (a leading byte-order
// mark is allowed), one entry a line, "<key><TAB><translation>". Empty lines
// and lines starting with '#' are ignored. In both fields "\n", "\r", "\t"
// and "\\" stand for a line break, carriage return, tab and backslash; any
// other backslash sequence makes the line malformed.
//
// The manager is used from the user-interface thread only.

#include "platform/mfc/CString.h"

#include <map>
#include <memory>

class CTranslationModule {
public:
    explicit CTranslationModule(const CString& moduleName) : m_name(moduleName) {}

    const CString& GetModuleName() const { return m_name; }

    // The translation of `text` into the current language of the manager
    // (the print language while it is in use); the source text (context
    // stripped) when the table has none.
    CString TranslateText(const CString& text) const;
    // The same for the print language.
    CString TranslatePrintText(const CString& text) const;

    // Tables: language code ("DEU", "ENG", ...) -> source key -> translation.
    void AddTranslation(const CString& language, const CString& key, const CString& translation);
    // Loads a table file (format above) for one language and adds its
    // entries. FALSE when the file cannot be read, is larger than 16 MiB or
    // is not valid UTF-8; then nothing is added. Malformed lines are skipped
    // and counted in `skippedLines` when given.
    BOOL LoadTable(const CString& language, const CString& path, int* skippedLines = nullptr);

    // String table: numbered texts of the module (German source). The getter
    // answers the text translated into the current language, empty for an
    // unknown id.
    void SetStringTableText(UINT id, const CString& text) { m_strings[id] = text; }
    CString GetStringTableText(UINT id) const;

    // The text with a leading "@context@" removed; other texts unchanged.
    static CString StripContext(const CString& text);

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
    // same object for the same name afterwards. The manager owns it.
    CTranslationModule* AddModule(const CString& moduleName);
    // The registered module of that name, or null.
    CTranslationModule* FindModule(const CString& moduleName) const;

    // German ("DEU") is the source language and the default; an empty code
    // selects it.
    void SetLanguage(const CString& language);
    void SetPrintLanguage(const CString& language);
    // Makes the print language current for texts until ResetLanguage.
    void UsePrintLanguage() { m_printActive = true; }
    void ResetLanguage() { m_printActive = false; }
    // The language texts are translated into now: the print language while
    // it is in use, else the interface language.
    CString GetActualLanguage() const { return m_printActive ? m_printLanguage : m_language; }
    CString GetActualPrintLanguage() const { return m_printLanguage; }

    // The module's string-table text in the current language; empty when the
    // module is null or has no text of that id.
    CString GetStringTableText(UINT id, const CTranslationModule* module) const;

private:
    CTranslationManager() = default;
    std::map<CString, std::unique_ptr<CTranslationModule>> m_modules;
    CString m_language = "DEU";
    CString m_printLanguage = "DEU";
    bool m_printActive = false;
};
