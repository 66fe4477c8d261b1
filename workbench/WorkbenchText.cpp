#include "workbench/WorkbenchText.h"

#include "platform/basekit/Translation.h"

CString WorkbenchText(const CString& german)
{
    const CTranslationModule* module = CTranslationManager::GetInstance()->FindModule(CString("hvacdesk"));
    return module ? module->TranslateText(german) : CTranslationModule::StripContext(german);
}

CString WorkbenchText(const char* german) { return WorkbenchText(CString(german)); }
