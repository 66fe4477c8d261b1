#pragma once
// The program's string table: for every menu and toolbar command its status
// prompt and, after a line feed, its tooltip; and the framework's texts of
// the file dialogs, the open error and the save question.

#include "platform/mfc/CString.h"

#include <utility>
#include <vector>

class CTranslationModule;

// Id and text, in German as written.
const std::vector<std::pair<UINT, const char*>>& CommandPrompts();
// Fills the module's string table (translated when asked for) and the
// window layer's string resources (the translated text) from the table.
void RegisterCommandPrompts(CTranslationModule* translation);
