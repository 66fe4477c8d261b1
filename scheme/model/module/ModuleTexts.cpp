#include "scheme/model/module/ModuleTexts.h"

#include "platform/basekit/Translation.h"

CString TranslateModuleText(const CString& text)
{
    static CTranslationModule* module = CTranslationManager::GetInstance()->AddModule(CString("schemeui"));
    return module->TranslateText(text);
}
