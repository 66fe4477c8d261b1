/*
 * Fetches workbench texts through the translation module, looking it up again on each call.
 * Without that module a German text is still stripped of its context, and a command text missing
 * from the string table is sought in the string resources.
 */
#include "workbench/WorkbenchText.h"

#include "platform/mfc/win/Resources.h"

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
    // The program's own commands from its string table, the modules' from their string resources.
    CString found = wbStringTableText(id);
    if (found.IsEmpty()) AfxLoadString(id, found);
    const QString text = found.ToQString();
    const qsizetype lineBreak = text.indexOf(u'\n');
    // "Open\nOpens a project" gives "Opens a project"; later line breaks stay in the result.
    return lineBreak < 0 ? CString() : CString(text.mid(lineBreak + 1));
}
