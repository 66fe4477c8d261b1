#include "workbench/WorkbenchText.h"

#include "platform/basekit/Translation.h"

CString WbTranslate(const CString& german)
{
    const CTranslationModule* module = CTranslationManager::GetInstance()->FindModule("hvacdesk");
    return module ? module->TranslateText(german) : CTranslationModule::StripContext(german);
}

CString wbStringTableText(UINT id)
{
    return CTranslationManager::GetInstance()->GetStringTableText(id, CTranslationManager::GetInstance()->FindModule("hvacdesk"));
}

CString wbCommandTooltip(UINT id)
{
    const QString text = wbStringTableText(id).ToQString();
    const qsizetype lineBreak = text.indexOf(u'\n');
    return lineBreak < 0 ? CString() : CString(text.mid(lineBreak + 1));
}
