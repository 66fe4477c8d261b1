#pragma once
// What the whole module shares: its own library handle, its drawing-variable
// store and its translation module. The application object fills them when
// the library loads and clears them when it goes; every operation of the CAD
// interface reads them from here.

#include "platform/mfc/CString.h"
#include "platform/mfc/ModuleHandles.h"

class CTranslationModule;
class TORVEKVARS;

namespace AdapterModule {

// This library, found by an address inside it.
HMODULE Handle();

// The store of every variable operation; null while no application object
// exists.
TORVEKVARS* VarStore();
void SetVarStore(TORVEKVARS* store);

// Filled by the application object's base.
CTranslationModule*& Translation();
// The German source text translated; the text itself while there is no
// translation module.
CString Translate(const CString& sourceText);

} // namespace AdapterModule
