/*
 * Builds a symbol's caption from its display name in the symbol files.
 */
#include "platform/netobjects/SymbolCaption.h"

#include "platform/basekit/Translation.h"
#include "platform/designui/CSymbolFileManager.h"

CString SymbolCaption(const CString& blockName)
{
    const CNode* symbol = CSymbolFileManager::GetInstance()->LookupSymbol(blockName);
    CString name = symbol ? CTranslationModule::StripContext(symbol->GetStrValue(CString("DisplayName"))) : CString();
    name.Trim();
    // Names that differ only in case would give a caption like "Pumpe (PUMPE)".
    if (name.IsEmpty() || name.CompareNoCase(blockName) == 0) return blockName;
    return name + " (" + blockName + ")";
}
