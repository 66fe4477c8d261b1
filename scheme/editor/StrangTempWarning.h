#pragma once
// The warning when a radiator moves to a strang with other flow or return
// temperatures. The user may tick "Hinweis nicht mehr anzeigen"; that is
// kept in the registry value "MovedToStrangTempWarning" under the user's
// "InfoMessages" key, and a value there that is a number other than 0
// silences the warning (a value that is no number counts as unset).

#include "platform/mfc/CString.h"

class CSgFiler;

// How the warning reaches the user: an information box with a check box.
class CStrangTempQuestion {
public:
    // Shows the text; answers whether the check box was ticked.
    virtual bool ShowInformation(const CString& text, const CString& checkBoxText) = 0;

protected:
    ~CStrangTempQuestion() = default;
};

// "Software\\<company>\\<application>\\InfoMessages\\"
CString GetInfoMessagesKey();

// TRUE when the warning was shown. Invalid strangs warn of nothing.
BOOL WarnStrangTemperatures(const CSgFiler& scheme, int oldStrang, int newStrang, CStrangTempQuestion& question);
