#include "scheme/model/module/ModuleTexts.h"

#include "platform/basekit/Translation.h"

CString TranslateModuleText(const CString& text)
{
    // The application object registers the module under its application name.
    static CTranslationModule* module = CTranslationManager::GetInstance()->AddModule(CString("schemeui22"));
    return module->TranslateText(text);
}
