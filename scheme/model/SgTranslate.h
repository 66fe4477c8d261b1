#pragma once
// The scheme module's texts through the translation manager.

#include "platform/mfc/CString.h"

class CTranslationModule;

namespace SG {

CTranslationModule* TranslationModule();
CString Translate(const CString& text);
// The text in the print language when it differs from the interface
// language, else as Translate.
CString TranslateForPrint(const CString& text);

} // namespace SG
