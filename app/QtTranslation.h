#pragma once
// Qt's own texts (standard buttons, file and print dialogs) in the
// interface language: its "qtbase_<code>" translation and the widgets'
// locale. Numbers the program writes keep the "C" form; only what Qt
// shows follows the locale.

#include "platform/mfc/CString.h"

#include <QString>

// The two-letter code Qt takes for the program's three-letter language
// abbreviation ("DEU" gives "de", letter case ignored); "en" for one this
// program does not know.
QString QtLanguageOf(const CString& language);

// Installs the translation for the program's language abbreviation ("DEU")
// in place of one installed before; without a translation file Qt stays
// English. Answers whether a translation was installed.
bool InstallQtTranslation(const CString& language);
