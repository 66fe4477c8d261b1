#include "workbench/WorkbenchText.h"

#include "platform/basekit/Translation.h"

CString WorkbenchText(const char* germanText)
{
    const CString text(germanText);
    const CTranslationModule* module = CTranslationManager::GetInstance()->FindModule(CString("hvacdesk"));
    return module ? module->TranslateText(text) : text;
}
