/*
 * Looks up the scheme's texts in the translation module named schemeui, which is requested from
 * the manager on each call, so no module pointer is kept here.
 */
#include "scheme/model/SgTranslate.h"

#include "platform/basekit/Translation.h"

namespace SG {

CTranslationModule* TranslationModule() { return CTranslationManager::GetInstance()->AddModule(CString("schemeui")); }

CString Translate(const CString& text) { return TranslationModule()->TranslateText(text); }

CString TranslateForPrint(const CString& text)
{
    const CTranslationManager* manager = CTranslationManager::GetInstance();
    if (manager->GetActualLanguage() != manager->GetActualPrintLanguage())
        return TranslationModule()->TranslatePrintText(text);
    return Translate(text);
}

} // namespace SG
