#pragma once
// What the program's non-window logic needs of the user interface: message
// boxes, questions and the splash text. The application implements it on its
// windows; tests implement it to see and answer what the user would.

#include "platform/mfc/CString.h"

class ShellUi {
public:
    enum class Icon { None, Error, Stop, Information, Question, Warning };
    enum class Answer { Yes, No, Cancel };

    virtual ~ShellUi() = default;

    // A message with an OK button; an empty caption means the program's title.
    virtual void ShowMessage(const CString& text, const CString& caption, Icon icon) = 0;
    // A question with Yes and No, or Yes, No and Cancel.
    virtual Answer Ask(const CString& text, bool withCancel, Icon icon) = 0;
    // The text of the splash window while modules load.
    virtual void SetSplashText(const CString& text) = 0;
};
