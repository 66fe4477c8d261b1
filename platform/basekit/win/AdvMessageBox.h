#pragma once
// advMessageBox: a message box with the program's own button texts
// ("Aktivieren;Deaktivieren;Abbrechen") and an optional check box
// ("Hinweis nicht mehr anzeigen"). With own buttons it answers the number of
// the button chosen (1 for the first; closing the box answers the last one);
// without, it has the buttons of nType and answers IDOK, IDYES ... as a
// message box does. Under a test script the answer and the check box come
// from the script.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinStyles.h"

#include <QFont>

class CWnd;
class CFont;

int advMessageBox(CWnd* pOwner, const CString& text, const CString& caption, UINT nType,
                  const CString& buttons = CString(), const CString& checkText = CString(), BOOL* pChecked = nullptr,
                  int nDefaultButton = 1);

class AdvMsgBox {
public:
    // The font of the boxes (the frame's regular font); null keeps the default.
    static void SetFont(CFont* pFont);
    static QFont Font();
};

// The message of a library or function that could not be loaded (error icon, OK).
void ShowDliFailureMessage(const CString& text);
