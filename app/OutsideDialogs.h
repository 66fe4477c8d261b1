#pragma once
// The small input dialogs behind the project core's editing commands (find
// and replace, room copy, component exchange, user standards manager): a
// few text fields, or one choice from a list. They only ask; the commands
// do the work on the project's data. A test answers in their place.

#include "platform/mfc/CString.h"

#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

struct DialogInput {
    QStringList texts; // the fields' texts, in order
    int choice = -1;   // the chosen entry of the list
};

namespace OutsideDialogs {

// title -> the user's input, or nothing when cancelled.
using Answer = std::function<std::optional<DialogInput>(const CString& title)>;
void SetAnswer(Answer answer);

std::optional<DialogInput> AskTexts(QWidget* parent, const CString& title, const QStringList& labels);
std::optional<DialogInput> AskChoice(QWidget* parent, const CString& title, const CString& label,
                                     const QStringList& choices);

} // namespace OutsideDialogs
