/*
 * Translates workbench texts and looks up command texts, with one helper finding the translation
 * module for both. Without a module a text comes back unchanged.
 */
#include "workbench/WorkbenchTexts.h"

#include "platform/basekit/Translation.h"

namespace {
// Looked up anew per call, so a module registered later is found.
const CTranslationModule* programModule() { return CTranslationManager::GetInstance()->FindModule("hvacdesk"); }
} // namespace

CString wbTranslate(const CString& text)
{
    const CTranslationModule* module = programModule();
    return module ? module->TranslateText(text) : text;
}

CString wbStringTableText(UINT id)
{
    return CTranslationManager::GetInstance()->GetStringTableText(id, programModule());
}

CString wbCommandTooltip(UINT id)
{
    const QString text = wbStringTableText(id).ToQString();
    const qsizetype lineBreak = text.indexOf(u'\n');
    // A text without a line break has no tooltip.
    return lineBreak < 0 ? CString() : CString(text.mid(lineBreak + 1));
}
