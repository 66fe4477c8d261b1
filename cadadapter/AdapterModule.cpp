/*
 * Keeps two plain pointers, the variable store and the translation module, that other code sets
 * and reads through accessors; both start as null, and Translate then returns its source text
 * unchanged.
 */
#include "cadadapter/AdapterModule.h"

#include "platform/basekit/Translation.h"

namespace {
TORVEKVARS* g_varStore = nullptr;
CTranslationModule* g_translation = nullptr;
} // namespace

namespace AdapterModule {

HMODULE Handle() { return ModuleOfAddress(reinterpret_cast<const void*>(&Handle)); }

TORVEKVARS* VarStore() { return g_varStore; }
void SetVarStore(TORVEKVARS* store) { g_varStore = store; }

CTranslationModule*& Translation() { return g_translation; }

CString Translate(const CString& sourceText)
{
    return g_translation ? g_translation->TranslateText(sourceText) : sourceText;
}

} // namespace AdapterModule
