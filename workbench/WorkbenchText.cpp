#include "workbench/WorkbenchText.h"

#include "platform/basekit/Translation.h"

CString WbTranslate(const CString& german)
{
    const CTranslationModule* module = CTranslationManager::GetInstance()->FindModule("hvacdesk");
    return module ? module->TranslateText(german) : CTranslationModule::StripContext(german);
}
