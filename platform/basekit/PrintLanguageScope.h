#pragma once
// Texts that go onto a printed drawing are translated into the print
// language: the scope switches to it and back on every way out.

#include "platform/basekit/Translation.h"

class PrintLanguageScope {
public:
    PrintLanguageScope() { CTranslationManager::GetInstance()->UsePrintLanguage(); }
    ~PrintLanguageScope() { CTranslationManager::GetInstance()->ResetLanguage(); }
    PrintLanguageScope(const PrintLanguageScope&) = delete;
    PrintLanguageScope& operator=(const PrintLanguageScope&) = delete;
};
